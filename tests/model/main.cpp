// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/testprocess.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const TestProcess process;
    ::testing::InitGoogleTest(&argc, argv);
    // The rules need no screen: a core application is all there is.
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
