// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/application.h"
#include "platform/environment.h"
#include "platform/language.h"

#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // No display is needed: the tests run on Qt's offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever a test forgets to redirect stays out of the user's own settings.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    // One search thread unless a test asks for more: the seeded tests rely on
    // the one sequence of draws a single thread makes.
    SetSearchThreadsForTests(1);
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    // The assertions are in the source language, whatever the desktop says;
    // the language tests choose theirs.
    UseLanguage(TLanguage::Russian);

    // Without fonts the text would be drawn as boxes and pixel checks would pass
    // for the wrong reason.
    if (QFontInfo(QApplication::font()).family().isEmpty()) {
        fprintf(stderr, "no usable font: install fonts-liberation2\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
