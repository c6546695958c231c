// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/records.h"
#include "support/files.h"
#include "support/lockholder.h"
#include "support/ordinaryuser.h"
#include "support/runtimehooks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QDateTime At(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

TBestTime Time(std::int64_t milliseconds, const char *iso) { return {milliseconds, At(iso)}; }

// What the good lines of every damaged case below say.
TRecords GoodPart()
{
    TRecords records;
    records.Sides[8] = {12, 5, 2, {Time(83'412, "2026-12-25T08:30:00Z")}};
    return records;
}

const QByteArray GoodLines = "Quindor records 1\n"
                             "side 8 played 12 won 5 helped 2\n"
                             "best 8 83412 2026-12-25T08:30:00Z\n";

TEST(RecordsFile, LivesInTheDataFolderAndKeepsWhatWasWritten)
{
    RuntimeHooks hooks;
    EXPECT_EQ(RecordsFilePath(), hooks.DataFilePath(QStringLiteral("Records.txt")));
    EXPECT_EQ(LoadRecordsFile(), TRecords{});

    TRecords records;
    EXPECT_TRUE(UpdateRecordsFile(records, [](TRecords &r) {
        r.Sides[5] = {3, 1, 0, {Time(40'000, "2026-12-24T10:00:00Z")}};
        r.Sides[8] = {12, 5, 2, {}};
        for (int i = 0; i < 7; ++i)
            r.AddBestTime(8, Time(100'000 - i * 1000, "2026-12-25T08:30:00Z"));
    }));
    ASSERT_EQ(records.Sides.at(8).Best.size(), 5u) << "five best are kept";
    EXPECT_EQ(records.Sides.at(8).Best.front().Milliseconds, 94'000);
    EXPECT_EQ(LoadRecordsFile(), records);
    EXPECT_TRUE(
        ReadFile(RecordsFilePath()).startsWith("Quindor records 1\nside 5 played 3 won 1 helped 0\n"));
}

TEST(RecordsFile, LowerTimesComeFirstAndTiesGoToTheEarlierWin)
{
    TRecords records;
    EXPECT_EQ(records.AddBestTime(8, Time(50'000, "2026-12-25T10:00:00Z")), 0);
    EXPECT_EQ(records.AddBestTime(8, Time(50'000, "2026-12-25T09:00:00Z")), 0) << "the earlier of a tie";
    EXPECT_EQ(records.AddBestTime(8, Time(50'000, "2026-12-25T11:00:00Z")), 2);
    EXPECT_EQ(records.AddBestTime(8, Time(40'000, "2026-12-25T12:00:00Z")), 0);
    EXPECT_EQ(records.AddBestTime(8, Time(90'000, "2026-12-25T12:00:00Z")), 4);
    EXPECT_EQ(records.AddBestTime(8, Time(95'000, "2026-12-25T12:00:00Z")), std::nullopt) << "a sixth";
    EXPECT_EQ(records.AddBestTime(8, Time(10'000, "2026-12-25T12:00:00Z")), 0);
    EXPECT_EQ(records.Sides.at(8).Best.back().Milliseconds, 50'000) << "the slowest went";

    EXPECT_EQ(records.AddBestTime(9, Time(0, "2026-12-25T12:00:00Z")), std::nullopt) << "no moves at all";
    EXPECT_EQ(records.AddBestTime(9, Time(TRecords::FastestWin - 1, "2026-12-25T12:00:00Z")), std::nullopt);
    EXPECT_EQ(records.AddBestTime(9, Time(TRecords::FastestWin, "2026-12-25T12:00:00Z")), 0);

    records.Sides[8].Played = 9;
    records.ClearBestTimes();
    EXPECT_TRUE(records.Sides.at(8).Best.empty());
    EXPECT_EQ(records.Sides.at(8).Played, 9) << "the counts stay";
}

struct Damage {
    const char *what;
    QByteArray line;
};

// Each case: the good lines with one bad line among them. The bad line goes,
// the rest is read as if it were not there.
TEST(RecordsFile, DropsLinesThatCannotBeReadAndKeepsTheRest)
{
    const std::vector<Damage> damages{
        {"words of nothing", "hello there"},
        {"an empty line", ""},
        {"a side of 0", "side 0 played 1 won 0 helped 0"},
        {"a side too large for any board", "side 182 played 1 won 0 helped 0"},
        {"a negative count", "side 9 played -1 won 0 helped 0"},
        {"a sign", "side 9 played +1 won 0 helped 0"},
        {"a count too large", "side 9 played 99999999999 won 0 helped 0"},
        {"more won than played", "side 9 played 1 won 2 helped 0"},
        {"more helped than won", "side 9 played 3 won 2 helped 3"},
        {"a word missing", "side 9 played 3 won 2"},
        {"a word too many", "side 9 played 3 won 2 helped 1 more"},
        {"tabs", "side\t9\tplayed\t3\twon\t2\thelped\t1"},
        {"a second line for a side", "side 8 played 99 won 99 helped 0"},
        {"a negative time", "best 8 -5 2026-12-25T08:30:00Z"},
        {"a time of years", "best 8 999999999999 2026-12-25T08:30:00Z"},
        {"no date", "best 8 1000"},
        {"a date that is none", "best 8 1000 2026-13-45T08:30:00Z"},
        {"a date with no zone", "best 8 1000 2026-12-25T08:30:00"},
        {"a date long ago", "best 8 1000 1970-01-01T00:00:00Z"},
        {"a best time of side 0", "best 0 1000 2026-12-25T08:30:00Z"},
        {"bytes of no text", QByteArray("\x00\xff\xfe side 8", 10)},
        {"a very long line", "side 9 played 1 won 0 helped 0" + QByteArray(5000, ' ')},
        {"a line cut short", "side 9 pla"},
        {"the same best time again", "best 8 83412 2026-12-25T08:30:00Z"},
        {"a time of no moves", "best 8 0 2026-12-25T08:30:00Z"},
        {"a time faster than any tour is clicked", "best 8 999 2026-12-25T08:30:00Z"},
    };
    RuntimeHooks hooks;
    for (const Damage &d : damages) {
        WriteFileBytes(RecordsFilePath(), GoodLines + d.line + '\n');
        EXPECT_EQ(LoadRecordsFile(), GoodPart()) << d.what;
        EXPECT_TRUE(QFileInfo::exists(RecordsFilePath())) << d.what << ": the file stays where it is";
    }
    // Windows line ends read as well.
    QByteArray crlf = GoodLines;
    crlf.replace("\n", "\r\n");
    WriteFileBytes(RecordsFilePath(), crlf);
    EXPECT_EQ(LoadRecordsFile(), GoodPart());
    // So does a file an editor saved with a byte-order mark.
    WriteFileBytes(RecordsFilePath(), "\xEF\xBB\xBF" + GoodLines);
    EXPECT_EQ(LoadRecordsFile(), GoodPart());
    EXPECT_FALSE(QFileInfo::exists(RecordsFilePath() + QStringLiteral(".bad")));
    // Twenty copies of one win are one best time, not five.
    WriteFileBytes(RecordsFilePath(),
                   GoodLines + QByteArray("best 8 83412 2026-12-25T08:30:00Z\n").repeated(19));
    EXPECT_EQ(LoadRecordsFile(), GoodPart());
}

// A file that is not a records file at all is put aside, untouched, under
// its name with ".bad"; the program starts with none.
TEST(RecordsFile, AFileThatCannotBeReadAtAllIsPutAsideAndNoneAreRead)
{
    const std::vector<Damage> unreadable{
        {"no version line", "side 8 played 12 won 5 helped 2\n"},
        {"another version", "Quindor records 2\nside 8 played 12 won 5 helped 2\n"},
        {"another program's", "\x89PNG\r\n\x1a\n"},
        {"far too large", "Quindor records 1\n" + QByteArray(2 << 20, 'x')},
    };
    for (const Damage &d : unreadable) {
        RuntimeHooks hooks;
        const QString path = RecordsFilePath();
        WriteFileBytes(path, d.line);
        WriteFileBytes(path + QStringLiteral(".bad"), "an older one");
        EXPECT_EQ(LoadRecordsFile(), TRecords{}) << d.what;
        EXPECT_FALSE(QFileInfo::exists(path)) << d.what;
        EXPECT_EQ(ReadFile(path + QStringLiteral(".bad")), "an older one") << d.what << ": not overwritten";
        EXPECT_EQ(ReadFile(path + QStringLiteral(".bad1")), d.line) << d.what;

        TRecords records;
        EXPECT_TRUE(UpdateRecordsFile(records, [](TRecords &r) { ++r.Sides[8].Played; })) << d.what;
        EXPECT_EQ(LoadRecordsFile().Sides.at(8).Played, 1) << d.what << ": a fresh file";
    }
}

TEST(RecordsFile, AFolderInItsPlaceIsLeftAloneAndWritingFails)
{
    RuntimeHooks hooks;
    ASSERT_TRUE(QDir().mkpath(RecordsFilePath()));
    EXPECT_EQ(LoadRecordsFile(), TRecords{});
    TRecords records;
    EXPECT_FALSE(UpdateRecordsFile(records, [](TRecords &r) { ++r.Sides[8].Played; }));
    EXPECT_EQ(records.Sides.at(8).Played, 1) << "this run still knows";
    EXPECT_TRUE(QFileInfo(RecordsFilePath()).isDir());
}

TEST(RecordsFile, AFailedWriteKeepsTheOldFile)
{
    RuntimeHooks hooks;
    TRecords records;
    ASSERT_TRUE(UpdateRecordsFile(records, [](TRecords &r) { r.Sides[8].Played = 3; }));
    const QByteArray old = ReadFile(RecordsFilePath());
    // The folder cannot take the new file (also for root: no folder at all
    // can be made inside a plain file).
    WriteFileBytes(hooks.DataFilePath(QStringLiteral("plain")), "not a folder");
    SetDataDirForTests(hooks.DataFilePath(QStringLiteral("plain/inside")));
    EXPECT_FALSE(UpdateRecordsFile(records, [](TRecords &r) { ++r.Sides[8].Played; }));
    EXPECT_EQ(records.Sides.at(8).Played, 4);
    SetDataDirForTests(hooks.DataDirPath());
    EXPECT_EQ(ReadFile(RecordsFilePath()), old);
}

// Two copies of the program, each with the records it read at its start:
// every update merges into what the file holds by then.
TEST(RecordsFile, TwoCopiesWritingInTurnLoseNothingOfEachOther)
{
    RuntimeHooks hooks;
    TRecords first = LoadRecordsFile();
    TRecords second = LoadRecordsFile();
    ASSERT_TRUE(UpdateRecordsFile(first, [](TRecords &r) { ++r.Sides[8].Played; }));
    ASSERT_TRUE(UpdateRecordsFile(second, [](TRecords &r) {
        ++r.Sides[8].Played;
        ++r.Sides[5].Played;
    }));
    ASSERT_TRUE(UpdateRecordsFile(first, [](TRecords &r) {
        ++r.Sides[8].Won;
        r.AddBestTime(8, Time(70'000, "2026-12-25T09:00:00Z"));
    }));
    ASSERT_TRUE(UpdateRecordsFile(second, [](TRecords &r) {
        ++r.Sides[8].Won;
        r.AddBestTime(8, Time(60'000, "2026-12-25T09:05:00Z"));
    }));
    const TRecords kept = LoadRecordsFile();
    EXPECT_EQ(kept, second) << "the last writer knows everything";
    EXPECT_EQ(kept.Sides.at(8).Played, 2);
    EXPECT_EQ(kept.Sides.at(8).Won, 2);
    EXPECT_EQ(kept.Sides.at(5).Played, 1);
    EXPECT_EQ(kept.Sides.at(8).Best, (std::vector<TBestTime>{Time(60'000, "2026-12-25T09:05:00Z"),
                                                             Time(70'000, "2026-12-25T09:00:00Z")}));
    EXPECT_FALSE(QFileInfo::exists(RecordsFilePath() + QStringLiteral(".lock"))) << "the lock is let go";
}

struct Count {
    const char *what;
    TSideRecords before;
    std::function<void(TRecords &)> game;
    TSideRecords after;
};

// The counts stop at their limit, and every line written is read back as it
// was: the first move and the win of one game on a side at its limit must
// not lose the side's line.
TEST(RecordsFile, CountsStopAtTheirLimitAndTheFileReadsBackWhatIsWritten)
{
    constexpr int most = TRecords::MostGames;
    const auto played = [](TRecords &r) { r.CountPlayed(8); };
    const auto won = [](TRecords &r) { r.CountWon(8, false); };
    const auto helped = [](TRecords &r) { r.CountWon(8, true); };
    const auto whole = [](TRecords &r) {
        r.CountPlayed(8);
        r.CountWon(8, false);
    };
    const std::vector<Count> counts{
        {"a first game", {0, 0, 0, {}}, played, {1, 0, 0, {}}},
        {"a first win", {1, 0, 0, {}}, won, {1, 1, 0, {}}},
        {"a first win with help", {1, 0, 0, {}}, helped, {1, 1, 1, {}}},
        {"a game to the limit", {most - 1, 0, 0, {}}, played, {most, 0, 0, {}}},
        {"a game at the limit", {most, 5, 2, {}}, played, {most, 5, 2, {}}},
        {"a whole game at the limit", {most, 5, 2, {}}, whole, {most, 6, 2, {}}},
        {"a win to the limit", {most, most - 1, 0, {}}, won, {most, most, 0, {}}},
        {"a win at the limit", {most, most, 0, {}}, won, {most, most, 0, {}}},
        {"a helped win at the limit", {most, most, most, {}}, helped, {most, most, most, {}}},
        {"a helped win to the limit", {most, most, most - 1, {}}, helped, {most, most, most, {}}},
        {"a win whose start was not counted", {3, 3, 0, {}}, won, {4, 4, 0, {}}},
        {"a win on a side never counted", {0, 0, 0, {}}, helped, {1, 1, 1, {}}},
    };
    for (const Count &c : counts) {
        RuntimeHooks hooks;
        TRecords start;
        start.Sides[8] = c.before;
        WriteFileBytes(RecordsFilePath(), start.ToText());
        ASSERT_EQ(LoadRecordsFile(), start) << c.what << ": the file at the start reads";
        TRecords records;
        ASSERT_TRUE(UpdateRecordsFile(records, c.game)) << c.what;
        EXPECT_EQ(records.Sides.at(8), c.after) << c.what;
        EXPECT_EQ(LoadRecordsFile(), records) << c.what << ": read back as written";
        EXPECT_EQ(TRecords::FromText(records.ToText()), records) << c.what;
    }
}

// A player's own file that they may write but not read (mode 200): the
// program never learns what it holds, so it never writes over it. Its
// changes wait with the caller until the file reads again.
TEST(RecordsFile, AFileThatCannotBeOpenedForReadingIsNeverWrittenOver)
{
    RuntimeHooks hooks;
    const QString path = RecordsFilePath();
    WriteFileBytes(path, GoodLines);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    TRecords records;
    {
        OrdinaryUser user(hooks.DataDirPath());
        EXPECT_EQ(LoadRecordsFile(), TRecords{});
        const TRecordsUpdate update = UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(5); });
        EXPECT_FALSE(update);
        EXPECT_EQ(update.Result, TRecordsUpdate::Unreadable);
        EXPECT_EQ(records.Sides.at(5).Played, 1) << "this run still knows";
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(FileBytes(path), GoodLines) << "not written over, nor set aside";
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bad")));

    // Readable again: the change goes into what the file holds.
    ASSERT_TRUE(UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(5); }));
    TRecords expected = GoodPart();
    expected.Sides[5].Played = 1;
    EXPECT_EQ(LoadRecordsFile(), expected);
}

// A damaged file with every ".bad" name taken is left where it is, as it
// is: never written over.
TEST(RecordsFile, ADamagedFileWithEveryBadNameTakenIsLeftAlone)
{
    RuntimeHooks hooks;
    const QString path = RecordsFilePath();
    const QByteArray damaged = "Quindor records 7\nside 8 played 12 won 5 helped 2\n";
    const auto badName = [&](int i) {
        return path + QStringLiteral(".bad") + (i == 0 ? QString() : QString::number(i));
    };
    for (int i = 0; i < 100; ++i)
        WriteFileBytes(badName(i), "older " + QByteArray::number(i));
    WriteFileBytes(path, damaged);

    EXPECT_EQ(LoadRecordsFile(), TRecords{});
    EXPECT_EQ(FileBytes(path), damaged);
    TRecords records;
    const TRecordsUpdate update = UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(8); });
    EXPECT_EQ(update.Result, TRecordsUpdate::NoRoomAside);
    EXPECT_EQ(records.Sides.at(8).Played, 1);
    EXPECT_EQ(FileBytes(path), damaged) << "left as it is";
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(FileBytes(badName(i)), "older " + QByteArray::number(i)) << i;

    // With a name free again it goes there, and what this copy knows is written.
    QFile::remove(badName(42));
    ASSERT_TRUE(UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(8); }));
    EXPECT_EQ(FileBytes(badName(42)), damaged);
    EXPECT_EQ(LoadRecordsFile().Sides.at(8).Played, 2);
}

// Another copy of the program holds the lock (it is writing, or stuck): the
// update does not wait for it, writes nothing and says so; once the lock is
// let go, the next update writes everything.
TEST(RecordsFile, ALockHeldByAnotherProcessDefersTheWriteAtOnceAndNothingIsLost)
{
    RuntimeHooks hooks;
    TRecords records;
    ASSERT_TRUE(UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(8); }));
    const QByteArray before = FileBytes(RecordsFilePath());
    LockHolder holder(RecordsFilePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(holder.Holding());

    QElapsedTimer timer;
    timer.start();
    const TRecordsUpdate update = UpdateRecordsFile(records, [](TRecords &r) {
        r.CountPlayed(5);
        r.CountWon(5, false);
    });
    // A hang guard far above the microseconds it takes; it used to wait five
    // seconds for the lock.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(update);
    EXPECT_EQ(update.Result, TRecordsUpdate::Busy);
    EXPECT_EQ(FileBytes(RecordsFilePath()), before) << "nothing written without the lock";
    EXPECT_EQ(records.Sides.at(5).Won, 1) << "the change is known meanwhile";
    EXPECT_EQ(records.Sides.at(8).Played, 1) << "over what the file holds";

    // A wait the caller asks for ends too, the lock still held.
    TRecords waited;
    EXPECT_EQ(UpdateRecordsFile(
                  waited, [](TRecords &r) { r.CountPlayed(7); }, 50)
                  .Result,
              TRecordsUpdate::Busy);
    EXPECT_EQ(FileBytes(RecordsFilePath()), before);

    holder.Release();
    TRecords after;
    ASSERT_TRUE(UpdateRecordsFile(after, [](TRecords &r) {
        r.CountPlayed(5);
        r.CountWon(5, false);
    }));
    const TRecords kept = LoadRecordsFile();
    EXPECT_EQ(kept.Sides.at(8).Played, 1);
    EXPECT_EQ(kept.Sides.at(5), (TSideRecords{1, 1, 0, {}}));
}

// A copy killed while it held the lock leaves the lock file behind: its pid
// is gone, and the next update takes the lock over at once.
TEST(RecordsFile, ALockLeftByAKilledCopyIsTakenOver)
{
    RuntimeHooks hooks;
    ASSERT_TRUE(QDir().mkpath(hooks.DataDirPath()));
    const QString lock = RecordsFilePath() + QStringLiteral(".lock");
    LockHolder holder(lock);
    ASSERT_TRUE(holder.Holding());
    holder.Kill();
    ASSERT_TRUE(QFileInfo::exists(lock)) << "the killed copy's lock file stays";

    TRecords records;
    EXPECT_TRUE(UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(8); }));
    EXPECT_EQ(LoadRecordsFile().Sides.at(8).Played, 1);
    EXPECT_FALSE(QFileInfo::exists(lock));
}

} // namespace
