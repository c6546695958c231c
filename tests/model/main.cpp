// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/runtime.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Whatever a test forgets to redirect stays out of the user's own settings.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    // One search thread unless a test asks for more: the seeded tests rely on
    // the one sequence of draws a single thread makes.
    SetSearchThreadsForTests(1);
    ::testing::InitGoogleTest(&argc, argv);
    // The rules need no screen: a core application is all there is.
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
