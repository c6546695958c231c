// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/application.h"
#include "platform/language.h"
#include "support/testprocess.h"

#include <QFontInfo>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // No display is needed: the tests run on Qt's offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TestProcess process;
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
