// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/startwarmup.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

// A start that fails before the application object exists (no display, say)
// still ends: the thread does not wait for an object that never comes.
TEST(StartWarmUp, EndsWhenNoApplicationObjectCame)
{
    {
        TStartWarmUp warmUp;
    }
    EXPECT_NE(FcConfigGetCurrent(), nullptr);
}

// Told of the application object, it fills the font list on its thread while
// this one asks for fonts too, and ends when it goes.
TEST(StartWarmUp, FillsTheFontListBesideTheMainThread)
{
    QStringList families;
    {
        TStartWarmUp warmUp;
        warmUp.ApplicationMade();
        warmUp.ApplicationMade();
        families = QFontDatabase::families();
    }
    EXPECT_FALSE(families.isEmpty());
    EXPECT_EQ(QFontDatabase::families(), families);
}
