// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// What every test program sets up before its first test, for the whole run
// (Qt Core only, for the model's tests too): whatever a test forgets to
// redirect stays out of the user's own settings and data, in temporary
// homes that go with the program; and the search has the one thread the
// seeded tests rely on unless a test asks for more (see runtimehooks.h).
// Made first in main, before the application object.

#include "support/runtimehooks.h"

#include <QTemporaryDir>
#include <QtGlobal>

class TestProcess {
public:
    TestProcess()
    {
        qputenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
        SetSearchThreadsForTests(RuntimeHooks::SearchThreadsInTests);
    }
    TestProcess(const TestProcess &) = delete;
    TestProcess &operator=(const TestProcess &) = delete;

private:
    QTemporaryDir configHome_;
    QTemporaryDir dataHome_;
};
