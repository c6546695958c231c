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

// Exercises loading and saving the settings file against real files on disk. A test builds a
// RuntimeHooks first, then asks SettingsFilePath() where the file belongs, puts bytes or a folder
// there, and compares what LoadSettingsFile() returns with an expected TSettings. Loading yields
// usable settings even from damaged input, falling back to defaults, while SaveSettingsFile()
// reports failure by returning false. The later tests also look at the disk itself, since loading
// may rename a file that is too large.
TEST(SettingsFile, LivesInTheConfigurationFolderAndStartsAtTheDefaults)
{
    RuntimeHooks hooks;
    EXPECT_EQ(SettingsFilePath(), hooks.ConfigFilePath(QStringLiteral("Settings.conf")));
    EXPECT_EQ(LoadSettingsFile(), TSettings{});
}

TEST(SettingsFile, KeepsWhatWasSaved)
{
    RuntimeHooks hooks;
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

// One file text and the settings it must load as. The pointer refers to a string literal, so
// copying a case is cheap and nothing needs freeing.
struct DamagedCase {
    const char *content;
    TSettings expected;
};

// An unusable value costs only its own key: ShowMoves=perhaps stays at the default while
// CellSize=16 in the next section is still taken. A number too big for 64 bits also gives the
// default. Keys count only under their own section and in exact case, so showmoves, or ShowMoves
// under [Board], changes nothing.
TEST(SettingsFile, TakesWhatIsReadableOfADamagedFile)
{
    TSettings movesOn;
    movesOn.ShowMoves = true;
    TSettings small;
    small.CellSize = 16;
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
             // A section line left open is damage to the whole file, as to QSettings.
             DamagedCase{"[Assists]\nShowMoves=true\n[Board\nCellSize=16\n", TSettings{}},
             DamagedCase{"[Assists]\nShowMoves=true\n[[[", TSettings{}},
             DamagedCase{"ShowMoves=true\n[Board]\nShowMoves=true\n", TSettings{}},
             DamagedCase{"[Assists]\nshowmoves=true\n", TSettings{}},
             DamagedCase{"[Assists]\nShowMoves=true, false\n", TSettings{}},
         }) {
        RuntimeHooks hooks;
        WriteFileBytes(SettingsFilePath(), QByteArray(c.content, static_cast<int>(qstrlen(c.content))));
        // The text is printed on failure because the loop gives no other hint of which case broke.
        EXPECT_EQ(LoadSettingsFile(), c.expected) << c.content;
    }
}

// What QSettings reads in a file edited by hand reads the same.
TEST(SettingsFile, ReadsTheFileAsQSettingsWould)
{
    TSettings movesOn;
    movesOn.ShowMoves = true;
    TSettings small;
    small.CellSize = 16;
    // Later lines win, so true followed by false ends as false, and a second [Assists] continues
    // the first. Case matters for keys but not for the value TRUE.
    for (const DamagedCase &c : {
             DamagedCase{"\xEF\xBB\xBF[Assists]\nShowMoves=true\n", movesOn},
             DamagedCase{"[Assists]\r\nShowMoves=true\r\n", movesOn},
             DamagedCase{"[Assists]\rShowMoves=true\r", movesOn},
             DamagedCase{"[ Assists ]\n\t ShowMoves \t= TRUE \n", movesOn},
             DamagedCase{"[Assists]\nShowMoves=\"true\"\n", movesOn},
             DamagedCase{"; remembered\n[Assists]\nShowMoves=1 ; by hand\n", movesOn},
             DamagedCase{"[Assists]\nShowMoves=true\nShowMoves=false\n", TSettings{}},
             DamagedCase{"[Assists]\nShowMoves=false\n[Board]\nCellSize=16\n[Assists]\nShowMoves=true\n",
                         TSettings{true, false, 16, false, false}},
             DamagedCase{"[Board]x\nCellSize=16\nnothing here\n=16\n", small},
         }) {
        RuntimeHooks hooks;
        WriteFileBytes(SettingsFilePath(), QByteArray(c.content, static_cast<int>(qstrlen(c.content))));
        EXPECT_EQ(LoadSettingsFile(), c.expected) << c.content;
    }
}

// Good settings, padded out with blanks to `bytes`.
QByteArray SettingsOfSize(qint64 bytes)
{
    // These lines take 45 bytes, so `bytes` must be at least that; asking for 100 appends 55
    // blanks. They follow the last newline and so leave CellSize=16 intact.
    QByteArray text("[Assists]\nShowMoves=true\n[Board]\nCellSize=16\n");
    text.append(QByteArray(static_cast<qsizetype>(bytes) - text.size(), ' '));
    return text;
}

TEST(SettingsFile, AFileAtTheLimitIsRead)
{
    RuntimeHooks hooks;
    const QByteArray text = SettingsOfSize(SettingsFileMostBytes);
    WriteFileBytes(SettingsFilePath(), text);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(LoadSettingsFile(), (TSettings{true, false, 16, false, false}));
    EXPECT_EQ(FileBytes(SettingsFilePath()), text);
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath() + QStringLiteral(".bad")));
}

TEST(SettingsFile, ALargerFileIsSetAsideAndGivesTheDefaults)
{
    RuntimeHooks hooks;
    const QString path = SettingsFilePath();
    // One byte over the limit; with the test above this fixes the limit as inclusive.
    const QByteArray text = SettingsOfSize(SettingsFileMostBytes + 1);
    WriteFileBytes(path, text);
    // Occupies the first choice of name, so the file must move to .bad1 and leave the older one
    // intact.
    WriteFileBytes(path + QStringLiteral(".bad"), "an older one");
    EXPECT_EQ(LoadSettingsFile(), TSettings{});
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(FileBytes(path + QStringLiteral(".bad")), "an older one");
    EXPECT_EQ(FileBytes(path + QStringLiteral(".bad1")), text);
    // Remembering afterwards writes a file of its own.
    TSettings changed;
    changed.ShowPath = true;
    ASSERT_TRUE(SaveSettingsFile(changed));
    EXPECT_EQ(LoadSettingsFile(), changed);
    EXPECT_EQ(FileBytes(path + QStringLiteral(".bad1")), text);
}

TEST(SettingsFile, ALargerFileStaysWhereItIsWhenEveryOtherNameIsTaken)
{
    RuntimeHooks hooks;
    const QString path = SettingsFilePath();
    const QByteArray text = SettingsOfSize(SettingsFileMostBytes + 1);
    WriteFileBytes(path, text);
    WriteFileBytes(path + QStringLiteral(".bad"), "taken");
    // Takes .bad1 to .bad99, which with .bad makes 100 names.
    for (int i = 1; i < 100; ++i)
        WriteFileBytes(path + QStringLiteral(".bad") + QString::number(i), "taken");
    EXPECT_EQ(LoadSettingsFile(), TSettings{});
    EXPECT_EQ(FileBytes(path), text);
    // Nor is it written over.
    TSettings changed;
    changed.ShowPath = true;
    // Saving has to fail here, or the only copy of the oversized text would be lost.
    EXPECT_FALSE(SaveSettingsFile(changed));
    EXPECT_EQ(FileBytes(path), text);
}

TEST(SettingsFile, AFolderInItsPlaceIsLeftAloneAndReadsAsDefaults)
{
    RuntimeHooks hooks;
    // Creates a directory, parents included, under the very name of the settings file.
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
    // DataDir() ends in a slash and DataDirPath() does not.
    EXPECT_EQ(DataDir(), hooks.DataDirPath() + QLatin1Char('/'));
}

} // namespace
