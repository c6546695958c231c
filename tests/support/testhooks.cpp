// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/testhooks.h"

#include "platform/application.h"
#include "platform/environment.h"
#include "platform/sound.h"

TestHooks::~TestHooks()
{
    SetMessageResponder({});
    SetFileDialogResponder({});
    SetColorDialogResponder({});
    SetShellOpenResponder({});
    SetSoundRecorderForTests({});
    SetScreenSizeForTests(std::nullopt);
    SetTerminateHandlerForTests({});
}

void TestHooks::Sounds(std::function<void(const QString &name)> recorder)
{
    SetSoundRecorderForTests(std::move(recorder));
}

void TestHooks::Screen(QSize size) { SetScreenSizeForTests(size); }

void TestHooks::Terminate(std::function<void()> handler) { SetTerminateHandlerForTests(std::move(handler)); }
