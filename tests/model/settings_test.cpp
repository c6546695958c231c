// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/settings.h"
#include "support/files.h"
#include "support/runtimehooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Checks that settings survive saving and loading, and that what cannot be read falls back to its
// default. The tests save through SaveSettingsFile or write raw text to SettingsFilePath(), then
// compare what LoadSettingsFile returns with a whole TSettings. RuntimeHooks supplies the folders.
TEST(SettingsFile, LivesInTheConfigurationFolderAndStartsAtTheDefaults)
{
    RuntimeHooks hooks;
    EXPECT_EQ(SettingsFilePath(), hooks.ConfigFilePath(QStringLiteral("Settings.conf")));
    EXPECT_EQ(LoadSettingsFile(), TSettings{});
}

TEST(SettingsFile, KeepsWhatWasSaved)
{
    RuntimeHooks hooks;
    // A setting only proves that it is kept if its value here differs from the default, which also
    // goes for fields added later.
    TSettings saved;
    saved.ShowMoves = true;
    saved.WarnDeadEnds = true;
    saved.CellSize = 12;
    saved.ShowPath = true;
    saved.ResumeGame = true;
    ASSERT_TRUE(SaveSettingsFile(saved));
    EXPECT_EQ(LoadSettingsFile(), saved);
    // Saving again replaces, rather than adds to, what was there.
    ASSERT_TRUE(SaveSettingsFile(TSettings{}));
    EXPECT_EQ(LoadSettingsFile(), TSettings{});
}

struct DamagedCase {
    const char *content;
    TSettings expected;
};

TEST(SettingsFile, TakesWhatIsReadableOfADamagedFile)
{
    TSettings movesOn;
    movesOn.ShowMoves = true;
    TSettings small;
    small.CellSize = 16;
    // Each key is judged by itself: "perhaps" leaves ShowMoves at its default while CellSize=16
    // from the same file is taken. Being a number is not enough either, as 24 and -25 give the
    // default size and ShowPath=2 leaves the flag off.
    for (const DamagedCase &c : {
             DamagedCase{"", TSettings{}},
             DamagedCase{"\x00\xff\xfe garbage \n[[[", TSettings{}},
             DamagedCase{"[Assists]\nShowMoves=true\n", movesOn},
             DamagedCase{"[Assists]\nShowMoves=perhaps\n[Board]\nCellSize=16\n", small},
             DamagedCase{"[Board]\nCellSize=24\n", TSettings{}},
             DamagedCase{"[Board]\nCellSize=-25\n", TSettings{}},
             DamagedCase{"[Board]\nCellSize=99999999999999999999\n", TSettings{}},
             DamagedCase{"[Assists]\nShowMoves=true\n[Board]\nCellSize=16\nShowPath=2\n",
                         TSettings{true, false, 16, false, false}},
         }) {
        RuntimeHooks hooks;
        WriteFileBytes(SettingsFilePath(), QByteArray(c.content, static_cast<int>(qstrlen(c.content))));
        EXPECT_EQ(LoadSettingsFile(), c.expected) << c.content;
    }
}

TEST(SettingsFile, AFolderInItsPlaceIsLeftAloneAndReadsAsDefaults)
{
    RuntimeHooks hooks;
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    EXPECT_EQ(LoadSettingsFile(), TSettings{});
    TSettings changed;
    changed.ShowPath = true;
    EXPECT_FALSE(SaveSettingsFile(changed));
    EXPECT_TRUE(QFileInfo(SettingsFilePath()).isDir());
}

TEST(DataDir, IsTheTestsOwnFolder)
{
    RuntimeHooks hooks;
    // The folder comes with its closing slash, so a file name can be appended directly.
    EXPECT_EQ(DataDir(), hooks.DataDirPath() + QLatin1Char('/'));
}

} // namespace
