// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "model/options.h"
#include "support/fixtures.h"
#include "support/specialfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Checks how the board's settings are turned into a 28-byte record, where that record is stored
// and what happens when it cannot be read or written. A typical test puts bytes on disk, creates a
// board, which loads its options while being constructed, and compares the fields; saving and
// creating another board stands for a restart. Files therefore have to be in place before the
// board is created. Later fixtures add the second place, the configuration folder, and put
// folders, pipes, links and devices where the file would be.
class OptionsFile : public ::testing::Test {
protected:
    TestHooks hooks;

    void WriteFile(const QByteArray &bytes)
    {
        QFile file(hooks.FilePath(QStringLiteral("Options.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A failed ASSERT leaves only this helper, not the calling test. The file is closed on
        // return, so a board created next finds all the bytes.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ReadFile()
    {
        QFile file(hooks.FilePath(QStringLiteral("Options.dat")));
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // A record that differs from the defaults in every field.
    static QByteArray CustomRecord()
    {
        // Bytes 0 to 2 are the flags, 3 is padding, 4 to 23 hold five colours of four bytes each,
        // 24 and 25 the version, and 26 and 27 are padding again. The version is 0x7B = 123,
        // against 124 in the factory settings.
        return QByteArray::fromHex("00 00 01 00 11 22 33 00 44 55 66 00 77 88 99 00"
                                   "AA BB CC 00 DD EE FF 00 7B 00 00 00");
    }
};

TEST_F(OptionsFile, WithoutAFileTheFactorySettingsApply)
{
    TQuindorPan board;
    EXPECT_EQ(board.DefaultOptions, FactoryOptions());
    EXPECT_EQ(board.Options, FactoryOptions());
    EXPECT_EQ(board.Options.CheckErrors, 1);
    EXPECT_EQ(board.Options.SoundOn, 1);
    EXPECT_EQ(board.Options.ShowLines, 0);
    EXPECT_EQ(board.Options.DarkCellColor, 0x000000u);
    EXPECT_EQ(board.Options.LightCellColor, 0xFFFFFFu);
    EXPECT_EQ(board.Options.DarkTextColor, 0xFFFFFFu);
    EXPECT_EQ(board.Options.LightTextColor, 0x000000u);
    EXPECT_EQ(board.Options.LineColor, 0x000000u);
    EXPECT_EQ(board.Options.Version, 124);
}

TEST_F(OptionsFile, RememberingTheDefaultsWritesTheExactRecord)
{
    TQuindorPan board;
    board.SaveOptions();
    // The version 124 appears as 7C at byte 24, with the low byte first.
    EXPECT_EQ(ReadFile(), QByteArray::fromHex("01 01 00 00 00 00 00 00 FF FF FF 00 FF FF FF 00"
                                              "00 00 00 00 00 00 00 00 7C 00 00 00"));
}

TEST_F(OptionsFile, EveryFieldHasItsPlace)
{
    WriteFile(CustomRecord());
    TQuindorPan board;
    EXPECT_EQ(board.Options.CheckErrors, 0);
    EXPECT_EQ(board.Options.SoundOn, 0);
    EXPECT_EQ(board.Options.ShowLines, 1);
    // Colours are stored low byte first: 11 22 33 00 reads as 0x332211.
    EXPECT_EQ(board.Options.DarkCellColor, 0x332211u);
    EXPECT_EQ(board.Options.LightCellColor, 0x665544u);
    EXPECT_EQ(board.Options.DarkTextColor, 0x998877u);
    EXPECT_EQ(board.Options.LightTextColor, 0xCCBBAAu);
    EXPECT_EQ(board.Options.LineColor, 0xFFEEDDu);
    EXPECT_EQ(board.Options.Version, 123);
    // Loading a file changes Options only; DefaultOptions keeps the factory values.
    EXPECT_EQ(board.DefaultOptions, FactoryOptions());
    // And it goes back out byte for byte.
    board.SaveOptions();
    EXPECT_EQ(ReadFile(), CustomRecord());
}

TEST_F(OptionsFile, AlignmentBytesAreIgnoredWhenReadAndWrittenAsZero)
{
    QByteArray record = CustomRecord();
    // Byte 3 follows the three flags, and bytes 26 and 27 follow the two-byte version. Had the
    // board kept the raw record, these values would come back on saving.
    record[3] = '\x5A';
    record[26] = '\x5A';
    record[27] = '\x5A';
    WriteFile(record);
    TQuindorPan board;
    board.SaveOptions();
    EXPECT_EQ(ReadFile(), CustomRecord());
}

struct LengthCase {
    int length;
    bool accepted;
};

class OptionsFileLength : public OptionsFile, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(OptionsFileLength, OnlyOneWholeRecordIsAccepted)
{
    QByteArray bytes = CustomRecord();
    // Cuts the record when the length is below 28 and otherwise pads it with 0x01 bytes, which
    // must not find their way into the options.
    bytes = bytes.leftJustified(GetParam().length, '\x01', true);
    WriteFile(bytes);
    TQuindorPan board;
    // The custom record differs from the defaults in each field, so equality with the factory
    // settings means that the file was rejected.
    EXPECT_EQ(board.Options == FactoryOptions(), !GetParam().accepted) << GetParam().length;
    if (GetParam().accepted) {
        EXPECT_EQ(board.Options, OptionsFromBytes(CustomRecord()));
    }
}

// Accepted lengths are those where length / 28 is 1: 27 gives 0, 28 and 55 give 1, 56 gives 2 and
// 84 gives 3. A partial second record is ignored, but a complete one makes the file invalid.
INSTANTIATE_TEST_SUITE_P(Lengths, OptionsFileLength,
                         ::testing::Values(LengthCase{0, false}, LengthCase{27, false}, LengthCase{28, true},
                                           LengthCase{40, true}, LengthCase{55, true}, LengthCase{56, false},
                                           LengthCase{84, false}));

TEST_F(OptionsFile, ADirectoryInPlaceOfTheFileGivesTheDefaults)
{
    ASSERT_TRUE(QDir(hooks.FilePath(QString())).mkdir(QStringLiteral("Options.dat")));
    TQuindorPan board;
    EXPECT_EQ(board.Options, FactoryOptions());
    // Remembering cannot replace a directory; the settings go to the
    // configuration folder, where the next start finds them.
    board.Options.ShowLines = 1;
    board.SaveOptions();
    EXPECT_TRUE(QFileInfo(hooks.FilePath(QStringLiteral("Options.dat"))).isDir());
    TQuindorPan restarted;
    EXPECT_EQ(restarted.Options.ShowLines, 1);
}

TEST_F(OptionsFile, APipeInPlaceOfTheFileGivesTheDefaultsWithoutWaiting)
{
    // Opening a pipe for reading would wait for a writer that never comes.
    const QByteArray path = QFile::encodeName(hooks.FilePath(QStringLiteral("Options.dat")));
    ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
    TQuindorPan board;
    EXPECT_EQ(board.Options, FactoryOptions());
}

TEST_F(OptionsFile, AWriteProtectedFileIsStillRead)
{
    WriteFile(CustomRecord());
    QFile::setPermissions(hooks.FilePath(QStringLiteral("Options.dat")), QFile::ReadOwner);
    TQuindorPan board;
    // 123 can only come from the file, as the factory version is 124.
    EXPECT_EQ(board.Options.Version, 123);
}

TEST_F(OptionsFile, EveryBoardReadsTheFileWhenCreated)
{
    TQuindorPan first;
    first.Options.ShowLines = 1;
    first.SaveOptions();
    TQuindorPan second;
    EXPECT_EQ(second.Options.ShowLines, 1);
    EXPECT_EQ(first.Options.ShowLines, 1);
}

// Where the file is kept: beside the executable for a program in a folder of
// its own, in the user's configuration folder for an installed one.
class OptionsPlace : public OptionsFile {
protected:
    // A program folder nobody can write, root included: it would lie under a
    // regular file.
    void MakeProgramFolderUnwritable()
    {
        WriteFile(QByteArray("not a folder"));
        // From here on ReadFile returns the text "not a folder", not any options, because the
        // place beside the executable has moved below that file.
        SetExecutableDirForTests(hooks.FilePath(QStringLiteral("Options.dat/bin")));
    }

    void WriteConfigFile(const QByteArray &bytes)
    {
        // The configuration folder does not exist at the start of a test, and opening a file for
        // writing would not create it.
        ASSERT_TRUE(QDir().mkpath(hooks.ConfigDirPath()));
        QFile file(hooks.ConfigFilePath(QStringLiteral("Options.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ConfigFile()
    {
        QFile file(hooks.ConfigFilePath(QStringLiteral("Options.dat")));
        // A missing file gives empty bytes instead of a failure, so the caller's comparison
        // reports it.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray FactoryRecord() { return OptionsToBytes(FactoryOptions()); }
};

// A starting situation and the place where saving must then put the file. The place beside the
// executable is chosen only when its folder is writable and no configuration file exists yet.
struct PlaceCase {
    const char *name;
    bool programFolderWritable;
    bool configFileExists;
    bool writtenBesideExecutable; // else into the configuration folder
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlaceCase. Without it, failures would print the struct as raw bytes.
void PrintTo(const PlaceCase &c, std::ostream *out) { *out << c.name; }

class OptionsPlaceCases : public OptionsPlace, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(OptionsPlaceCases, RememberingWritesWhereTheNextStartReads)
{
    const PlaceCase c = GetParam();
    if (!c.programFolderWritable)
        MakeProgramFolderUnwritable();
    // The factory record differs from the one saved below, so finding the custom bytes there later
    // proves that the file was rewritten.
    if (c.configFileExists)
        WriteConfigFile(FactoryRecord());
    // Taken after the setup, since making the folder unwritable also changes the executable's
    // directory.
    const QString besideExecutable = ExecutableOptionsFilePath();

    EXPECT_TRUE(SaveOptionsFile(OptionsFromBytes(CustomRecord())));

    if (c.writtenBesideExecutable) {
        EXPECT_EQ(ReadFile(), CustomRecord());
        EXPECT_FALSE(QFileInfo::exists(hooks.ConfigDirPath())) << "the configuration folder stays untouched";
    } else {
        EXPECT_EQ(ConfigFile(), CustomRecord());
        EXPECT_FALSE(QFileInfo::exists(besideExecutable));
    }
    // The restart finds what was remembered.
    TQuindorPan restarted;
    EXPECT_EQ(restarted.Options, OptionsFromBytes(CustomRecord()));
}

INSTANTIATE_TEST_SUITE_P(Places, OptionsPlaceCases,
                         ::testing::Values(PlaceCase{"WritableFolder", true, false, true},
                                           PlaceCase{"UnwritableFolderCreatesTheConfigFolder", false, false,
                                                     false},
                                           PlaceCase{"WritableFolderWithAConfigFile", true, true, false},
                                           PlaceCase{"UnwritableFolderWithAConfigFile", false, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(OptionsPlace, TheConfigFolderFileIsReadFirstWhenItExists)
{
    WriteFile(CustomRecord());
    {
        TQuindorPan withoutConfigFile;
        EXPECT_EQ(withoutConfigFile.Options, OptionsFromBytes(CustomRecord()));
    }
    QByteArray config = FactoryRecord();
    // Byte 2 is ShowLines. The result now differs from both the factory settings and the file
    // beside the executable, so the comparison shows which file was read.
    config[2] = 1; // lines on
    WriteConfigFile(config);
    TQuindorPan board;
    EXPECT_EQ(board.Options, OptionsFromBytes(config));
    EXPECT_EQ(OptionsFilePath(), hooks.ConfigFilePath(QStringLiteral("Options.dat")));
}

TEST_F(OptionsPlace, ADamagedConfigFolderFileGivesTheDefaults)
{
    // It is the file in use: the older one beside the executable is not
    // brought back in its place.
    WriteFile(CustomRecord());
    // One byte short of a record.
    WriteConfigFile(CustomRecord().left(27));
    TQuindorPan board;
    EXPECT_EQ(board.Options, FactoryOptions());
}

TEST_F(OptionsPlace, RememberingFailsWhenNeitherPlaceCanBeWritten)
{
    MakeProgramFolderUnwritable();
    // The configuration folder is also placed below the regular file written by the line above, so
    // it cannot be created either.
    SetConfigDirForTests(hooks.FilePath(QStringLiteral("Options.dat/config")));
    EXPECT_FALSE(SaveOptionsFile(FactoryOptions()));
    EXPECT_EQ(ReadFile(), QByteArray("not a folder"));
}

TEST_F(OptionsPlace, ARememberThatFailsPartWayKeepsTheRememberedFile)
{
    // Below the record's 28 bytes: the write starts and then fails, as on a
    // full disk, in both places.
    WriteFile(CustomRecord());
    TQuindorPan board;
    // The stored record has lines on. With them off, a save that did get through would change the
    // file's bytes.
    board.Options.ShowLines = 0;
    {
        // The block ends the limit object's life right after the save, before the files are
        // checked and the next board is created.
        FileSizeLimit limit(10);
        EXPECT_FALSE(board.SaveOptions());
    }
    EXPECT_EQ(ReadFile(), CustomRecord());
    // No half-written or temporary file may stay behind beside the old one.
    EXPECT_EQ(NamesIn(hooks.FilePath(QString())), QStringList{QStringLiteral("Options.dat")});
    EXPECT_FALSE(QFileInfo::exists(hooks.ConfigFilePath(QStringLiteral("Options.dat"))));
    TQuindorPan restarted;
    EXPECT_EQ(restarted.Options, OptionsFromBytes(CustomRecord()));
}

// A special file in one of the two places, and whether saving can still succeed. Beside the
// executable it is passed over and the settings go to the configuration folder. In the
// configuration folder it blocks saving: that place is read first, so a file written beside the
// executable would not be found by the next start.
struct SpecialPlaceCase {
    const char *name;
    bool besideExecutable; // else in the configuration folder
    bool throughLink;      // a link there points to the special file
    bool device;           // a device node, else a pipe
    bool remembered;       // into the other place
};
void PrintTo(const SpecialPlaceCase &c, std::ostream *out) { *out << c.name; }

class OptionsSpecialPlace : public OptionsPlace, public ::testing::WithParamInterface<SpecialPlaceCase> {};

TEST_P(OptionsSpecialPlace, IsLeftAloneAndTheSettingsGoWhereTheNextStartReads)
{
    const SpecialPlaceCase c = GetParam();
    ASSERT_TRUE(QDir().mkpath(hooks.ConfigDirPath()));
    const QString place = c.besideExecutable ? hooks.FilePath(QStringLiteral("Options.dat"))
                                             : hooks.ConfigFilePath(QStringLiteral("Options.dat"));
    // With a link, the pipe or device gets a name of its own and the link takes the place of
    // Options.dat; without one, the special file is in that place itself.
    const QString special = c.throughLink ? hooks.FilePath(QStringLiteral("special")) : place;
    if (c.device) {
        if (!MakeDevice(special))
            GTEST_SKIP() << "device nodes can only be made as root (mknod); run as root to cover this case";
    } else {
        MakePipe(special);
    }
    if (c.throughLink)
        MakeLink(place, special);
    // Recorded before saving, because replacing the entry with a new regular file would succeed
    // and yet destroy the link or pipe.
    const QString before = Describe(place);

    EXPECT_EQ(SaveOptionsFile(OptionsFromBytes(CustomRecord())), c.remembered);
    EXPECT_EQ(Describe(place), before);
    EXPECT_EQ(Describe(special), c.device ? QStringLiteral("device") : QStringLiteral("pipe"));
    TQuindorPan restarted;
    // Where nothing could be remembered, the restart must fall back to the factory settings and
    // must not wait on the pipe.
    EXPECT_EQ(restarted.Options, c.remembered ? OptionsFromBytes(CustomRecord()) : FactoryOptions());
}

INSTANTIATE_TEST_SUITE_P(
    Places, OptionsSpecialPlace,
    ::testing::Values(SpecialPlaceCase{"PipeBesideTheExecutable", true, false, false, true},
                      SpecialPlaceCase{"LinkToADeviceBesideTheExecutable", true, true, true, true},
                      SpecialPlaceCase{"PipeInTheConfigFolder", false, false, false, false},
                      SpecialPlaceCase{"LinkToAPipeInTheConfigFolder", false, true, false, false},
                      SpecialPlaceCase{"LinkToADeviceInTheConfigFolder", false, true, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OptionsConfigFolder, IsTheProgramsFolderInTheUsersConfiguration)
{
    // The tests' main points XDG_CONFIG_HOME at a temporary folder.
    EXPECT_EQ(ConfigDir(), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Quindor/"));
}

TEST(OptionsRecord, IsExactlyTheFilesBytes)
{
    // 3 flags + 1 padding byte + 5 colours of 4 bytes + 2 bytes of version + 2 of padding = 28.
    EXPECT_EQ(sizeof(TPanOptions), 28u);
    EXPECT_EQ(OptionsToBytes(OptionsFromBytes(QByteArray::fromHex(
                  "01 00 01 00 01 02 03 00 04 05 06 00 07 08 09 00 0A 0B 0C 00 0D 0E 0F 00 34 12 00 00"))),
              QByteArray::fromHex(
                  "01 00 01 00 01 02 03 00 04 05 06 00 07 08 09 00 0A 0B 0C 00 0D 0E 0F 00 34 12 00 00"));
    // With all other bytes at zero, 34 12 at offset 24 must read as 0x1234, which pins both the
    // position and the byte order of the version.
    EXPECT_EQ(OptionsFromBytes(
                  QByteArray::fromHex(
                      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 34 12 00 00"))
                  .Version,
              0x1234);
}

} // namespace
