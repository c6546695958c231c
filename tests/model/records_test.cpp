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
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Gives "(missing)" for a file that cannot be opened, so that a failed comparison tells a missing
// file from an empty one.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Reads a moment in ISO form. A trailing Z makes it UTC, so the tests do not depend on the time
// zone of the machine.
QDateTime At(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

TBestTime Time(std::int64_t milliseconds, const char *iso) { return {milliseconds, At(iso)}; }

// What the good lines of every damaged case below say.
TRecords GoodPart()
{
    // These are the values that GoodLines spells out, so the two must be changed together. The
    // damaged cases compare whole records with this, so a bad line that is half read shows up as
    // well.
    TRecords records;
    records.Sides[8] = {12, 5, 2, {Time(83'412, "2026-12-25T08:30:00Z")}};
    return records;
}

// Ends with a line break, so that a test can append one more line to it directly.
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
        // The times run from 100'000 down to 94'000, each better than the one before. Each
        // therefore enters at the front, and the two slowest, 100'000 and 99'000, drop off the end
        // of the five.
        for (int i = 0; i < 7; ++i)
            r.AddBestTime(8, Time(100'000 - i * 1000, "2026-12-25T08:30:00Z"));
    }));
    ASSERT_EQ(records.Sides.at(8).Best.size(), 5u) << "five best are kept";
    EXPECT_EQ(records.Sides.at(8).Best.front().Milliseconds, 94'000);
    EXPECT_EQ(LoadRecordsFile(), records);
    // The sides are written in rising order, and all the count lines of this start come before any
    // best time.
    EXPECT_TRUE(
        ReadFile(RecordsFilePath()).startsWith("Quindor records 1\nside 5 played 3 won 1 helped 0\n"));
}

TEST(RecordsFile, LowerTimesComeFirstAndTiesGoToTheEarlierWin)
{
    TRecords records;
    // AddBestTime returns the place taken, counted from 0, or nothing when the time does not
    // enter. The three equal times stand as 09:00, 10:00, 11:00; then 40'000 goes in front and
    // 90'000 comes fifth, at place 4. Once 10'000 enters, 90'000 drops out and the last one left
    // is 50'000.
    EXPECT_EQ(records.AddBestTime(8, Time(50'000, "2026-12-25T10:00:00Z")), 0);
    EXPECT_EQ(records.AddBestTime(8, Time(50'000, "2026-12-25T09:00:00Z")), 0) << "the earlier of a tie";
    EXPECT_EQ(records.AddBestTime(8, Time(50'000, "2026-12-25T11:00:00Z")), 2);
    EXPECT_EQ(records.AddBestTime(8, Time(40'000, "2026-12-25T12:00:00Z")), 0);
    EXPECT_EQ(records.AddBestTime(8, Time(90'000, "2026-12-25T12:00:00Z")), 4);
    EXPECT_EQ(records.AddBestTime(8, Time(95'000, "2026-12-25T12:00:00Z")), std::nullopt) << "a sixth";
    EXPECT_EQ(records.AddBestTime(8, Time(10'000, "2026-12-25T12:00:00Z")), 0);
    EXPECT_EQ(records.Sides.at(8).Best.back().Milliseconds, 50'000) << "the slowest went";

    EXPECT_EQ(records.AddBestTime(9, Time(0, "2026-12-25T12:00:00Z")), std::nullopt) << "no moves at all";
    // The limit itself is allowed: a win one millisecond faster is turned away, one of exactly
    // FastestWin takes place 0.
    EXPECT_EQ(records.AddBestTime(9, Time(TRecords::FastestWin - 1, "2026-12-25T12:00:00Z")), std::nullopt);
    EXPECT_EQ(records.AddBestTime(9, Time(TRecords::FastestWin, "2026-12-25T12:00:00Z")), 0);

    records.Sides[8].Played = 9;
    records.ClearBestTimes();
    EXPECT_TRUE(records.Sides.at(8).Best.empty());
    EXPECT_EQ(records.Sides.at(8).Played, 9) << "the counts stay";
}

// A name for the failure message and the raw bytes to write. In most tests `line` is a single line
// without its line break; in the test of unreadable files it is the whole file.
struct Damage {
    const char *what;
    QByteArray line;
};

// Each case: the good lines with one bad line among them. The bad line goes,
// the rest is read as if it were not there.
TEST(RecordsFile, DropsLinesThatCannotBeReadAndKeepsTheRest)
{
    // Lines for side 9 would show up as an extra side if they were accepted. Lines for side 8
    // would change what the good lines say: the second count line must lose to the first, so 12
    // played stays and 99 is not taken. The bytes with a zero among them need their length given,
    // since a plain literal would end at the zero.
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
        // Each round writes the whole file anew, so one data folder serves all the cases.
        WriteFileBytes(RecordsFilePath(), GoodLines + d.line + '\n');
        EXPECT_EQ(LoadRecordsFile(), GoodPart()) << d.what;
        // Dropping a line is not a reason to put the file aside. That is kept for files whose
        // first line or size rules them out.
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
    // Looked at after all the cases, so it covers every file written above in this folder.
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
    // The last file does begin with the right version line, but that line plus MostFileBytes more
    // bytes is over the limit. Its size alone must rule it out.
    const std::vector<Damage> unreadable{
        {"no version line", "side 8 played 12 won 5 helped 2\n"},
        {"another version", "Quindor records 2\nside 8 played 12 won 5 helped 2\n"},
        {"another program's", "\x89PNG\r\n\x1a\n"},
        {"far too large", "Quindor records 1\n" + QByteArray(TRecords::MostFileBytes, 'x')},
    };
    for (const Damage &d : unreadable) {
        // Made anew for each case, because a case leaves a ".bad1" behind and the next one expects
        // that name to be free.
        RuntimeHooks hooks;
        const QString path = RecordsFilePath();
        WriteFileBytes(path, d.line);
        // With ".bad" already taken, the file must go to the next free name, ".bad1", and the
        // older one must keep its bytes.
        WriteFileBytes(path + QStringLiteral(".bad"), "an older one");
        EXPECT_EQ(LoadRecordsFile(), TRecords{}) << d.what;
        EXPECT_FALSE(QFileInfo::exists(path)) << d.what;
        EXPECT_EQ(ReadFile(path + QStringLiteral(".bad")), "an older one") << d.what << ": not overwritten";
        EXPECT_EQ(ReadFile(path + QStringLiteral(".bad1")), d.line) << d.what;

        // Once the unreadable file is out of the way, an update can start a new one from empty
        // records.
        TRecords records;
        EXPECT_TRUE(UpdateRecordsFile(records, [](TRecords &r) { ++r.Sides[8].Played; })) << d.what;
        EXPECT_EQ(LoadRecordsFile().Sides.at(8).Played, 1) << d.what << ": a fresh file";
    }
}

TEST(RecordsFile, AFolderInItsPlaceIsLeftAloneAndWritingFails)
{
    RuntimeHooks hooks;
    // Makes a folder with the very name of the records file, so it can be neither read nor
    // replaced as a file.
    ASSERT_TRUE(QDir().mkpath(RecordsFilePath()));
    EXPECT_EQ(LoadRecordsFile(), TRecords{});
    TRecords records;
    EXPECT_FALSE(UpdateRecordsFile(records, [](TRecords &r) { ++r.Sides[8].Played; }));
    // The change is applied to the caller's records even when the write fails. The return value
    // alone tells whether it reached the disk.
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
    // From here on the data folder lies inside a plain file and cannot be made, so the update
    // fails while the real records file is not involved at all.
    SetDataDirForTests(hooks.DataFilePath(QStringLiteral("plain/inside")));
    EXPECT_FALSE(UpdateRecordsFile(records, [](TRecords &r) { ++r.Sides[8].Played; }));
    EXPECT_EQ(records.Sides.at(8).Played, 4);
    // Points back to the first folder, so that the comparison reads the file written at the start
    // and not the path that failed.
    SetDataDirForTests(hooks.DataDirPath());
    EXPECT_EQ(ReadFile(RecordsFilePath()), old);
}

// Two copies of the program, each with the records it read at its start:
// every update merges into what the file holds by then.
TEST(RecordsFile, TwoCopiesWritingInTurnLoseNothingOfEachOther)
{
    RuntimeHooks hooks;
    // Both copies start from a missing file, so `second` knows nothing of the first update. An
    // update applies its function to what the file holds at that moment and hands the result back
    // to the caller. That is why side 8 ends at 2 played, although `second` still had 0 in memory
    // when it counted its own game.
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
    // Only `second` can equal the file: `first` made its last update before the time of 60'000 was
    // added.
    EXPECT_EQ(kept, second) << "the last writer knows everything";
    EXPECT_EQ(kept.Sides.at(8).Played, 2);
    EXPECT_EQ(kept.Sides.at(8).Won, 2);
    EXPECT_EQ(kept.Sides.at(5).Played, 1);
    EXPECT_EQ(kept.Sides.at(8).Best, (std::vector<TBestTime>{Time(60'000, "2026-12-25T09:05:00Z"),
                                                             Time(70'000, "2026-12-25T09:00:00Z")}));
    // The lock is a file beside the records, and it must be gone once an update returns. One left
    // behind by a running process would make the next update report Busy.
    EXPECT_FALSE(QFileInfo::exists(RecordsFilePath() + QStringLiteral(".lock"))) << "the lock is let go";
}

// One step on side 8: the counts before it, the calls made inside the update, and the counts
// expected after it.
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
    // Each count stops at its limit by itself: a whole game at the limit leaves `played` alone but
    // still takes `won` from 5 to 6. A win must also never leave more won than played, because
    // such a line is dropped on reading. So 3 played and 3 won become 4 and 4, and a win on an
    // untouched side counts as 1 played too.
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
        // Makes sure that the starting counts can be read at all. Otherwise the update would start
        // from a file that had lost its line, and the case would prove nothing.
        ASSERT_EQ(LoadRecordsFile(), start) << c.what << ": the file at the start reads";
        TRecords records;
        ASSERT_TRUE(UpdateRecordsFile(records, c.game)) << c.what;
        EXPECT_EQ(records.Sides.at(8), c.after) << c.what;
        EXPECT_EQ(LoadRecordsFile(), records) << c.what << ": read back as written";
        // Reads the text back without the disk, which tells a fault in the format from one in the
        // file handling.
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
    // Leaves the owner the right to write and takes away the right to read. A program that looked
    // only at whether it may write would replace a file whose contents it had never seen.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    TRecords records;
    {
        // Root can read a file whatever its mode, so these checks need a process without root's
        // rights. The block ends before the permissions are given back.
        OrdinaryUser user(hooks.DataDirPath());
        EXPECT_EQ(LoadRecordsFile(), TRecords{});
        const TRecordsUpdate update = UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(5); });
        // The result counts as false when nothing was written, and its Result says why. Unreadable
        // is kept apart from Busy and NoRoomAside, so a caller can tell the reasons from each
        // other.
        EXPECT_FALSE(update);
        EXPECT_EQ(update.Result, TRecordsUpdate::Unreadable);
        EXPECT_EQ(records.Sides.at(5).Played, 1) << "this run still knows";
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(FileBytes(path), GoodLines) << "not written over, nor set aside";
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bad")));

    // Readable again: the change goes into what the file holds.
    ASSERT_TRUE(UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(5); }));
    // Side 5 stands at 1, not 2. The second update starts from what the file now holds, and the
    // change of the failed one is not applied again by itself; a caller whose update failed has to
    // bring its change along in the next one.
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
        // The names run ".bad", ".bad1" and so on to ".bad99", a hundred in all, and 0 stands for
        // the one without a number. Each gets its own text, so that a wrongly replaced one can be
        // told from the rest.
        return path + QStringLiteral(".bad") + (i == 0 ? QString() : QString::number(i));
    };
    for (int i = 0; i < 100; ++i)
        WriteFileBytes(badName(i), "older " + QByteArray::number(i));
    WriteFileBytes(path, damaged);

    EXPECT_EQ(LoadRecordsFile(), TRecords{});
    EXPECT_EQ(FileBytes(path), damaged);
    TRecords records;
    const TRecordsUpdate update = UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(8); });
    // With nowhere to move the damaged file, the update gives up instead of writing over it. The
    // caller's records still take the change.
    EXPECT_EQ(update.Result, TRecordsUpdate::NoRoomAside);
    EXPECT_EQ(records.Sides.at(8).Played, 1);
    EXPECT_EQ(FileBytes(path), damaged) << "left as it is";
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(FileBytes(badName(i)), "older " + QByteArray::number(i)) << i;

    // With a name free again it goes there, and what this copy knows is written.
    QFile::remove(badName(42));
    // Here the outcome is 2, unlike after an unreadable file. The damaged file gives nothing to
    // merge into, so the update starts from the caller's own records, which already count the game
    // of the failed update: 1 + 1.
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
    // Holds the lock from another process, as a second copy of the program would. If it could not
    // take the lock, the checks below would be about an ordinary update, hence the assertion.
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
    // A busy update still hands back complete records: the new game of side 5 together with side 8
    // from the earlier write.
    EXPECT_EQ(records.Sides.at(8).Played, 1) << "over what the file holds";

    // A wait the caller asks for ends too, the lock still held.
    TRecords waited;
    EXPECT_EQ(UpdateRecordsFile(
                  waited, [](TRecords &r) { r.CountPlayed(7); }, 50)
                  .Result,
              TRecordsUpdate::Busy);
    EXPECT_EQ(FileBytes(RecordsFilePath()), before);

    holder.Release();
    // Starts from empty records and makes the deferred change again. Side 8 must still be there
    // afterwards, since the update merges into the file and does not replace it with what the
    // caller knows.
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
    // Nothing has been written in this test yet, so the data folder is made first; the lock file
    // needs it to exist.
    ASSERT_TRUE(QDir().mkpath(hooks.DataDirPath()));
    const QString lock = RecordsFilePath() + QStringLiteral(".lock");
    LockHolder holder(lock);
    ASSERT_TRUE(holder.Holding());
    // Killing differs from the Release of the test above: the process gets no chance to remove its
    // lock file. The next assertion makes sure that it really stayed behind.
    holder.Kill();
    ASSERT_TRUE(QFileInfo::exists(lock)) << "the killed copy's lock file stays";

    TRecords records;
    EXPECT_TRUE(UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(8); }));
    EXPECT_EQ(LoadRecordsFile().Sides.at(8).Played, 1);
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// --- Kinds of game, the history and the day's puzzle --------------------------

TFinishedGame Finished(TRecordKind kind, int side, bool won, bool helped, std::int64_t milliseconds,
                       const char *iso, QDate day = {})
{
    // The moves follow from the result: a won game has walked the whole board, 64 moves on side 8,
    // and a lost one gets as many moves as the side, here 8. Both lie within 1 to side * side, so
    // the game can be entered.
    return {kind, side, won, helped, milliseconds, won ? side * side : side, At(iso), day};
}

// Games on one side, a minute apart from `iso` on, each a second slower.
std::vector<TFinishedGame> Series(TRecordKind kind, int side, int count, const char *iso)
{
    std::vector<TFinishedGame> games;
    for (int i = 0; i < count; ++i) {
        // Every third game is lost, beginning with the first, and every fifth is helped, won or
        // not. The times grow with i, so later games are never faster.
        TFinishedGame game = Finished(kind, side, i % 3 != 0, i % 5 == 0, 60'000 + i * 1000, iso);
        game.When = game.When.addSecs(60 * i);
        games.push_back(game);
    }
    return games;
}

// A file of this version with every kind of line in it.
const QByteArray EveryKindOfLine =
    "Quindor records 1\n"
    "side 8 played 12 won 5 helped 2\n"
    "best 8 83412 2026-12-25T08:30:00Z\n"
    "closed side 8 played 3 won 1 helped 0\n"
    "closed best 8 95000 2026-12-26T10:00:00Z\n"
    "puzzle-hard side 8 played 2 won 1 helped 1\n"
    "daily 2026-12-20 2026-12-26\n"
    "game open 8 won 83412 64 2026-12-25T08:30:00Z\n"
    "game closed 8 lost 40000 37 2026-12-26T09:00:00Z\n"
    "game puzzle-hard 8 won-helped 412000 64 2026-12-26T09:00:00Z 2026-12-26\n";

TRecords EveryKind()
{
    // Counts, best times and history are kept apart and need not agree: side 8 has 12 games played
    // here but a single open one in its history. This must match EveryKindOfLine line by line.
    TRecords records;
    records.Sides[8] = {12, 5, 2, {Time(83'412, "2026-12-25T08:30:00Z")}};
    records.Closed[8] = {3, 1, 0, {Time(95'000, "2026-12-26T10:00:00Z")}};
    records.HardPuzzles[8] = {2, 1, 1, {}};
    records.DaysSolved = {{QDate(2026, 12, 20), QDate(2026, 12, 26)}};
    records.History[{TRecordKind::Open, 8}] = {
        {TRecordKind::Open, 8, true, false, 83'412, 64, At("2026-12-25T08:30:00Z"), {}}};
    records.History[{TRecordKind::Closed, 8}] = {
        {TRecordKind::Closed, 8, false, false, 40'000, 37, At("2026-12-26T09:00:00Z"), {}}};
    records.History[{TRecordKind::HardPuzzle, 8}] = {{TRecordKind::HardPuzzle, 8, true, true, 412'000, 64,
                                                      At("2026-12-26T09:00:00Z"), QDate(2026, 12, 26)}};
    return records;
}

TEST(RecordsHistory, EveryKindOfLineReadsAndIsWrittenAsItWas)
{
    const std::optional<TRecords> read = TRecords::FromText(EveryKindOfLine);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, EveryKind());
    // Writing must give the same bytes, so the text above has to list its lines in the order in
    // which ToText writes them, not merely in one that can be read.
    EXPECT_EQ(EveryKind().ToText(), EveryKindOfLine);
}

// A file of the open tour alone, as every earlier copy of the program wrote
// it, reads as it was and is written again byte for byte while nothing of
// the other kinds comes.
TEST(RecordsHistory, AFileFromBeforeTheKindsLoadsAndIsWrittenTheSame)
{
    RuntimeHooks hooks;
    const QByteArray old = "Quindor records 1\n"
                           "side 5 played 3 won 1 helped 0\n"
                           "side 8 played 12 won 5 helped 2\n"
                           "best 5 40000 2026-12-24T10:00:00Z\n"
                           "best 8 83412 2026-12-25T08:30:00Z\n"
                           "best 8 90000 2026-12-25T09:30:00Z\n";
    WriteFileBytes(RecordsFilePath(), old);
    TRecords expected;
    expected.Sides[5] = {3, 1, 0, {Time(40'000, "2026-12-24T10:00:00Z")}};
    expected.Sides[8] = {
        12, 5, 2, {Time(83'412, "2026-12-25T08:30:00Z"), Time(90'000, "2026-12-25T09:30:00Z")}};
    const TRecords loaded = LoadRecordsFile();
    EXPECT_EQ(loaded, expected);
    EXPECT_TRUE(loaded.History.empty());
    EXPECT_TRUE(loaded.Closed.empty());
    TRecords records = loaded;
    ASSERT_TRUE(UpdateRecordsFile(records, [](TRecords &r) { r.CountPlayed(8); }));
    // One more game played may change nothing but that number. The words "played 12" occur once in
    // the file, so the replacement touches a single line, and any extra line for the new kinds
    // would break the comparison.
    QByteArray counted = old;
    counted.replace("played 12", "played 13");
    EXPECT_EQ(FileBytes(RecordsFilePath()), counted);
}

// An older copy reads "side" lines of eight words and "best" lines of four
// and drops every other line: the other kinds must never look like those.
TEST(RecordsHistory, AnOlderCopyFindsOnlyTheOpenTourInTheLinesItReads)
{
    TRecords records = EveryKind();
    // Adds wins and best times of other kinds on a side the open tour does not have. If one of
    // their lines passed for an open one, side 6 would turn up among the sides read.
    for (const TFinishedGame &game : Series(TRecordKind::Closed, 6, 4, "2026-12-27T10:00:00Z"))
        records.AddFinishedGame(game);
    for (const TFinishedGame &game : Series(TRecordKind::EasyPuzzle, 6, 4, "2026-12-27T10:00:00Z"))
        records.AddFinishedGame(game);
    // Plays the part of the older reader. A line such as "closed side 8 played 3 won 1 helped 0"
    // has nine words and begins with "closed", so it fails on both counts; "closed best" lines
    // fail in the same way.
    QByteArray oldLines = "Quindor records 1\n";
    for (const QByteArray &line : records.ToText().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if ((words.size() == 8 && words[0] == "side") || (words.size() == 4 && words[0] == "best"))
            oldLines += line + '\n';
    }
    TRecords open;
    open.Sides = records.Sides;
    EXPECT_EQ(TRecords::FromText(oldLines), open);
}

// The games are entered in order within one update, and `places` holds the BestPlace that each of
// them returned.
struct KindCase {
    const char *what;
    std::vector<TFinishedGame> games;
    TRecordKind kind; // the kind whose side 8 is looked at; every other kind has nothing
    TSideRecords expected;
    std::vector<std::optional<int>> places;
};

TEST(RecordsKinds, EachKindCountsItsWinsAndKeepsItsBestTimesApart)
{
    using K = TRecordKind;
    // AddFinishedGame counts a win, and `played` rises with it where the start was never counted,
    // hence 1 and 1 without a call of CountPlayed. A loss leaves the counts alone. The two closed
    // wins both report place 0, because the second is faster and pushes the first down; the easy
    // puzzles report 0 and 1.
    const std::vector<KindCase> cases{
        {"an open win",
         {Finished(K::Open, 8, true, false, 60'000, "2026-12-25T10:00:00Z")},
         K::Open,
         {1, 1, 0, {Time(60'000, "2026-12-25T10:00:00Z")}},
         {0}},
        {"a closed win",
         {Finished(K::Closed, 8, true, false, 90'000, "2026-12-25T10:00:00Z"),
          Finished(K::Closed, 8, true, false, 80'000, "2026-12-25T11:00:00Z")},
         K::Closed,
         {2, 2, 0, {Time(80'000, "2026-12-25T11:00:00Z"), Time(90'000, "2026-12-25T10:00:00Z")}},
         {0, 0}},
        {"a helped win counts and enters no best time",
         {Finished(K::Closed, 8, true, true, 30'000, "2026-12-25T10:00:00Z")},
         K::Closed,
         {1, 1, 1, {}},
         {std::nullopt}},
        {"a loss counts nothing",
         {Finished(K::HardPuzzle, 8, false, false, 30'000, "2026-12-25T10:00:00Z")},
         K::HardPuzzle,
         {},
         {std::nullopt}},
        {"a win faster than any tour is clicked",
         {Finished(K::MediumPuzzle, 8, true, false, 999, "2026-12-25T10:00:00Z")},
         K::MediumPuzzle,
         {1, 1, 0, {}},
         {std::nullopt}},
        {"puzzles of each difficulty apart",
         {Finished(K::EasyPuzzle, 8, true, false, 20'000, "2026-12-25T10:00:00Z"),
          Finished(K::EasyPuzzle, 8, true, false, 25'000, "2026-12-25T10:05:00Z")},
         K::EasyPuzzle,
         {2, 2, 0, {Time(20'000, "2026-12-25T10:00:00Z"), Time(25'000, "2026-12-25T10:05:00Z")}},
         {0, 1}},
    };
    for (const KindCase &c : cases) {
        RuntimeHooks hooks;
        TRecords records;
        std::vector<std::optional<int>> places;
        ASSERT_TRUE(UpdateRecordsFile(records, [&](TRecords &r) {
            for (const TFinishedGame &game : c.games)
                places.push_back(r.AddFinishedGame(game).BestPlace);
        })) << c.what;
        EXPECT_EQ(places, c.places) << c.what;
        for (const TRecordKind kind : RecordKinds) {
            const auto side = records.Of(kind).find(8);
            // A kind that gained nothing must have no entry for the side at all, not one full of
            // zeros. This holds for the kind of the lost game as well, whose expected counts are
            // empty.
            if (kind == c.kind && c.expected != TSideRecords{})
                EXPECT_EQ(side != records.Of(kind).end() ? side->second : TSideRecords{}, c.expected)
                    << c.what;
            else
                EXPECT_EQ(side, records.Of(kind).end()) << c.what << ": another kind has nothing";
            // The history takes each of these games, also the lost one, the helped one and the one
            // too fast for a best time.
            EXPECT_EQ(records.HistoryOf(kind, 8).size(), kind == c.kind ? c.games.size() : 0u) << c.what;
        }
        EXPECT_EQ(LoadRecordsFile(), records) << c.what << ": read back as written";
    }
}

// The calls of the open tour's records keep their meaning beside the kinds.
TEST(RecordsKinds, TheOpenTourCallsTouchTheOpenTourAlone)
{
    // The calls without a kind mean the open tour. Each kind is given other numbers, so a mix-up
    // between two of them cannot go unnoticed.
    TRecords records;
    records.CountPlayed(8);
    records.CountPlayed(TRecordKind::Closed, 8);
    records.CountPlayed(TRecordKind::Closed, 8);
    records.CountWon(8, true);
    EXPECT_EQ(records.AddBestTime(8, Time(50'000, "2026-12-25T10:00:00Z")), 0);
    EXPECT_EQ(records.AddBestTime(TRecordKind::HardPuzzle, 8, Time(70'000, "2026-12-25T10:00:00Z")), 0);
    EXPECT_EQ(records.Sides.at(8), (TSideRecords{1, 1, 1, {Time(50'000, "2026-12-25T10:00:00Z")}}));
    EXPECT_EQ(records.Closed.at(8), (TSideRecords{2, 0, 0, {}}));
    EXPECT_EQ(records.HardPuzzles.at(8), (TSideRecords{0, 0, 0, {Time(70'000, "2026-12-25T10:00:00Z")}}));
    // Compares addresses: Of must give the very map of the open tour and not a copy, or changes
    // made through one would be missing from the other.
    EXPECT_EQ(&records.Of(TRecordKind::Open), &records.Sides);

    records.ClearBestTimes();
    EXPECT_TRUE(records.Sides.at(8).Best.empty());
    EXPECT_TRUE(records.HardPuzzles.at(8).Best.empty()) << "every kind's";
}

TEST(RecordsHistory, KeepsTheLastThousandGamesOfEachKindAndSide)
{
    RuntimeHooks hooks;
    // 1003 games a minute apart, three more than are kept, so the list must begin with games[3].
    const std::vector<TFinishedGame> games = Series(TRecordKind::Open, 8, 1003, "2026-01-01T00:00:00Z");
    TRecords records;
    ASSERT_TRUE(UpdateRecordsFile(records, [&](TRecords &r) {
        for (const TFinishedGame &game : games)
            r.AddFinishedGame(game);
        // These two games ended before all the others. They would be the first to go if the limit
        // were shared between sides or kinds.
        r.AddFinishedGame(Finished(TRecordKind::Open, 9, false, false, 5000, "2025-06-01T00:00:00Z"));
        r.AddFinishedGame(Finished(TRecordKind::Closed, 8, false, false, 5000, "2025-06-01T00:00:00Z"));
    }));
    const std::vector<TFinishedGame> &kept = records.HistoryOf(TRecordKind::Open, 8);
    ASSERT_EQ(kept.size(), 1000u);
    EXPECT_EQ(kept.front(), games[3]) << "the three oldest went";
    EXPECT_EQ(kept.back(), games.back());
    EXPECT_EQ(records.HistoryOf(TRecordKind::Open, 9).size(), 1u) << "another side keeps its own";
    EXPECT_EQ(records.HistoryOf(TRecordKind::Closed, 8).size(), 1u) << "another kind keeps its own";
    // Of the games 0 to 1002, the 335 whose number divides by 3 are lost, which leaves 668 won.
    // The three dropped from the history still count: 1 and 2 were won.
    EXPECT_EQ(records.Sides.at(8).Won, 668) << "the counts are of every game";
    EXPECT_EQ(LoadRecordsFile(), records);

    // A game older than the thousand kept does not enter; a newer one pushes
    // the oldest out.
    records.AddFinishedGame(Finished(TRecordKind::Open, 8, true, true, 1000, "2025-12-31T00:00:00Z"));
    EXPECT_EQ(records.HistoryOf(TRecordKind::Open, 8).front(), games[3]);
    records.AddFinishedGame(Finished(TRecordKind::Open, 8, true, true, 1000, "2027-01-01T00:00:00Z"));
    EXPECT_EQ(records.HistoryOf(TRecordKind::Open, 8).front(), games[4]);
    EXPECT_EQ(records.HistoryOf(TRecordKind::Open, 8).size(), 1000u);

    // A file of more games, out of order and one written twice, reads as
    // the latest thousand in order.
    QByteArray text = "Quindor records 1\n";
    // Writes 1203 games, latest first, each a second apart from 10:00:00 on. The extra line after
    // the loop repeats game 1202, at 10:20:02. Counted twice, it would push out one game too many;
    // as it is, 1203 - 1000 = 203 go, and the first one kept ended 203 seconds in, at 10:03:23.
    for (int i = 1202; i >= 0; --i)
        text += "game open 8 lost 5000 7 2026-01-01T"
                + QByteArray::number(10 + i / 3600).rightJustified(2, '0') + ':'
                + QByteArray::number(i / 60 % 60).rightJustified(2, '0') + ':'
                + QByteArray::number(i % 60).rightJustified(2, '0') + "Z\n";
    text += "game open 8 lost 5000 7 2026-01-01T10:20:02Z\n";
    const std::optional<TRecords> read = TRecords::FromText(text);
    ASSERT_TRUE(read);
    const std::vector<TFinishedGame> &history = read->HistoryOf(TRecordKind::Open, 8);
    ASSERT_EQ(history.size(), 1000u);
    EXPECT_EQ(history.front().When, At("2026-01-01T10:03:23Z")) << "game 203 of 0 to 1202";
    EXPECT_EQ(history.back().When, At("2026-01-01T10:20:02Z"));
    EXPECT_TRUE(
        std::is_sorted(history.begin(), history.end(),
                       [](const TFinishedGame &a, const TFinishedGame &b) { return a.When < b.When; }));
    // Looking at neighbours is enough to find doubles, because the list has just been shown to be
    // in order.
    EXPECT_EQ(std::adjacent_find(history.begin(), history.end()), history.end()) << "each game once";
}

TEST(RecordsHistory, AGameTheFileCannotHoldChangesNothingAndTheEndIsKeptToTheSecond)
{
    using K = TRecordKind;
    // These are games whose lines the reader would drop, so entering one would lose it at the next
    // start. The ones written with braces need a move count or an end that Finished cannot give,
    // such as 65 moves on a board of 64 cells.
    const std::vector<std::pair<const char *, TFinishedGame>> refused{
        {"side 0", Finished(K::Open, 0, true, false, 60'000, "2026-12-25T10:00:00Z")},
        {"a side beyond any board", Finished(K::Open, 182, true, false, 60'000, "2026-12-25T10:00:00Z")},
        {"no moves", {K::Open, 8, false, false, 60'000, 0, At("2026-12-25T10:00:00Z"), {}}},
        {"more moves than cells", {K::Open, 8, true, false, 60'000, 65, At("2026-12-25T10:00:00Z"), {}}},
        {"a negative time", {K::Open, 8, false, false, -1, 10, At("2026-12-25T10:00:00Z"), {}}},
        {"no end", {K::Open, 8, true, false, 60'000, 64, QDateTime(), {}}},
        {"a day on an open tour",
         Finished(K::Open, 8, true, false, 60'000, "2026-12-25T10:00:00Z", QDate(2026, 12, 25))},
    };
    for (const auto &[what, game] : refused) {
        TRecords records = EveryKind();
        const TGameEntered entered = records.AddFinishedGame(game);
        // Compares everything, so a refused win may not slip into the counts or the best times
        // either.
        EXPECT_EQ(records, EveryKind()) << what;
        EXPECT_FALSE(entered.BestPlace) << what;
    }
    TRecords records;
    TFinishedGame game = Finished(K::Open, 8, true, false, 60'000, "2026-12-25T10:00:00Z");
    // The same moment plus 999 milliseconds, told in a zone an hour ahead of UTC. It must be cut
    // down to the full second, not rounded up, in the history and in the best time alike. The file
    // holds whole seconds, so a finer value would not compare equal after reading.
    game.When = game.When.addMSecs(999).toTimeZone(QTimeZone(3600));
    records.AddFinishedGame(game);
    ASSERT_EQ(records.HistoryOf(K::Open, 8).size(), 1u);
    EXPECT_EQ(records.HistoryOf(K::Open, 8).front().When, At("2026-12-25T10:00:00Z"));
    EXPECT_EQ(records.Sides.at(8).Best.front().When, At("2026-12-25T10:00:00Z"));
    EXPECT_EQ(TRecords::FromText(records.ToText()), records);
}

TEST(RecordsHistory, ALossTakenBackLeavesNoTrace)
{
    TRecords records = EveryKind();
    const TFinishedGame loss = Finished(TRecordKind::Closed, 10, false, true, 30'000, "2026-12-27T10:00:00Z");
    records.CountPlayed(TRecordKind::Closed, 10);
    // Taken after the game was counted as played: taking back a loss undoes its history entry, not
    // its start.
    const TRecords begun = records;
    records.AddFinishedGame(loss);
    ASSERT_EQ(records.HistoryOf(TRecordKind::Closed, 10).size(), 1u);
    EXPECT_TRUE(records.TakeBackFinishedGame(loss));
    EXPECT_EQ(records, begun);
    EXPECT_FALSE(records.TakeBackFinishedGame(loss)) << "once";
    // This is the open win of EveryKind but for one second in its end, so it must not match and
    // nothing may be removed.
    EXPECT_FALSE(records.TakeBackFinishedGame(
        Finished(TRecordKind::Open, 8, true, false, 83'412, "2026-12-25T08:30:01Z")))
        << "only the very game";
    EXPECT_EQ(records, begun);
}

// Each case: the lines of every kind with one bad line among them.
TEST(RecordsHistory, DropsLinesOfTheKindsThatCannotBeReadAndKeepsTheRest)
{
    // Most of these lines differ in one thing from one that would be read. The repeated game and
    // the second count line for closed side 8 are well formed by themselves and go because the
    // file already has them; the first count line stays, with 3 played and not 30.
    const std::vector<Damage> damages{
        {"a kind of no game", "game chess 8 won 83412 64 2026-12-25T08:30:00Z"},
        {"a kind's counts with no kind", "puzzle side 8 played 1 won 0 helped 0"},
        {"the open tour's counts with its kind", "open side 9 played 1 won 0 helped 0"},
        {"a kind's counts that do not add up", "closed side 9 played 1 won 2 helped 0"},
        {"a kind's second line for a side", "closed side 8 played 30 won 10 helped 0"},
        {"a kind's best time faster than any tour", "closed best 8 999 2026-12-25T08:30:00Z"},
        {"a kind's best time with no date", "closed best 8 95000"},
        {"a game of side 0", "game open 0 won 83412 64 2026-12-25T08:30:00Z"},
        {"a game of a side beyond any board", "game open 182 won 83412 64 2026-12-25T08:30:00Z"},
        {"a game of no moves", "game open 8 lost 83412 0 2026-12-25T08:30:00Z"},
        {"a game of more moves than cells", "game open 8 won 83412 65 2026-12-25T08:30:00Z"},
        {"a result of no game", "game open 8 drawn 83412 64 2026-12-25T08:30:00Z"},
        {"helped with no result", "game open 8 helped 83412 64 2026-12-25T08:30:00Z"},
        {"a negative time", "game open 8 won -5 64 2026-12-25T08:30:00Z"},
        {"a time of years", "game open 8 won 999999999999 64 2026-12-25T08:30:00Z"},
        {"a game with no end", "game open 8 won 83412 64"},
        {"a game's end with no zone", "game open 8 won 83412 64 2026-12-25T08:30:00"},
        {"a day on an open tour", "game open 8 won 83412 64 2026-12-25T08:30:00Z 2026-12-25"},
        {"a day that is none", "game puzzle-easy 8 won 83412 64 2026-12-25T08:30:00Z 2026-02-30"},
        {"a day in another form", "game puzzle-easy 8 won 83412 64 2026-12-25T08:30:00Z 2026-12-5"},
        {"a word too many", "game puzzle-easy 8 won 83412 64 2026-12-25T08:30:00Z 2026-12-25 more"},
        {"a run that ends before it begins", "daily 2026-12-26 2026-12-20"},
        {"a run of one date", "daily 2026-12-26"},
        {"a run long ago", "daily 1970-01-01 1970-01-02"},
        {"a run with a time", "daily 2026-12-20T00:00:00Z 2026-12-26"},
        {"the same game again", "game closed 8 lost 40000 37 2026-12-26T09:00:00Z"},
        {"a game line cut short", "game puzzle-hard 8 won-hel"},
    };
    RuntimeHooks hooks;
    for (const Damage &d : damages) {
        WriteFileBytes(RecordsFilePath(), EveryKindOfLine + d.line + '\n');
        EXPECT_EQ(LoadRecordsFile(), EveryKind()) << d.what;
        EXPECT_TRUE(QFileInfo::exists(RecordsFilePath())) << d.what << ": the file stays where it is";
    }
}

struct StreakCase {
    const char *what;
    std::vector<TFinishedGame> games; // day's puzzles, in the order they are played
    QDate today;
    // The first number is the run of days that reaches today or yesterday, the second the longest
    // run there is. A run that ended the day before yesterday therefore gives 0 and 3.
    TStreak expected;
};

// The day's puzzle of `day` finished at `iso`.
TFinishedGame DayPuzzle(QDate day, const char *iso, bool won = true, bool helped = false)
{
    // Kind, side and time are the same for every day, so the cases differ in nothing but dates and
    // results.
    return Finished(TRecordKind::MediumPuzzle, 8, won, helped, 300'000, iso, day);
}

TEST(RecordsDaily, TheStreakCountsTheDaysWhosePuzzleWasSolvedOnItsDay)
{
    const QDate d(2026, 12, 20);
    // A puzzle counts for its day when the win ended on that date. The 19th's puzzle solved at
    // midnight on the 20th comes a second too late, and the 20th's solved at 23:59:59 on the 19th
    // a second too early. A win with help counts, a loss does not, and a puzzle of today still
    // unsolved does not break the run up to yesterday.
    const std::vector<StreakCase> cases{
        {"none", {}, d, {0, 0}},
        {"today", {DayPuzzle(d, "2026-12-20T09:00:00Z")}, d, {1, 1}},
        {"yesterday and today",
         {DayPuzzle(d.addDays(-1), "2026-12-19T22:00:00Z"), DayPuzzle(d, "2026-12-20T07:00:00Z")},
         d,
         {2, 2}},
        {"three days to yesterday, today still open",
         {DayPuzzle(d.addDays(-3), "2026-12-17T12:00:00Z"), DayPuzzle(d.addDays(-2), "2026-12-18T12:00:00Z"),
          DayPuzzle(d.addDays(-1), "2026-12-19T12:00:00Z")},
         d,
         {3, 3}},
        {"three days to the day before yesterday",
         {DayPuzzle(d.addDays(-4), "2026-12-16T12:00:00Z"), DayPuzzle(d.addDays(-3), "2026-12-17T12:00:00Z"),
          DayPuzzle(d.addDays(-2), "2026-12-18T12:00:00Z")},
         d,
         {0, 3}},
        {"a gap, then a shorter run up to today",
         {DayPuzzle(d.addDays(-6), "2026-12-14T12:00:00Z"), DayPuzzle(d.addDays(-5), "2026-12-15T12:00:00Z"),
          DayPuzzle(d.addDays(-4), "2026-12-16T12:00:00Z"), DayPuzzle(d.addDays(-1), "2026-12-19T12:00:00Z"),
          DayPuzzle(d, "2026-12-20T12:00:00Z")},
         d,
         {2, 3}},
        {"the gap filled later in the list, out of order",
         {DayPuzzle(d, "2026-12-20T12:00:00Z"), DayPuzzle(d.addDays(-2), "2026-12-18T12:00:00Z"),
          DayPuzzle(d.addDays(-1), "2026-12-19T12:00:00Z")},
         d,
         {3, 3}},
        {"solved the day after its day", {DayPuzzle(d.addDays(-1), "2026-12-20T00:00:00Z")}, d, {0, 0}},
        {"solved in its day's last second", {DayPuzzle(d, "2026-12-20T23:59:59Z")}, d, {1, 1}},
        {"solved before its day (a clock set wrong)", {DayPuzzle(d, "2026-12-19T23:59:59Z")}, d, {0, 0}},
        {"lost on its day", {DayPuzzle(d, "2026-12-20T09:00:00Z", false)}, d, {0, 0}},
        {"won with help on its day", {DayPuzzle(d, "2026-12-20T09:00:00Z", true, true)}, d, {1, 1}},
        {"the same day twice",
         {DayPuzzle(d, "2026-12-20T09:00:00Z"), DayPuzzle(d, "2026-12-20T10:00:00Z")},
         d,
         {1, 1}},
        {"over the year's end",
         {DayPuzzle(QDate(2026, 12, 31), "2026-12-31T20:00:00Z"),
          DayPuzzle(QDate(2027, 1, 1), "2027-01-01T08:00:00Z")},
         QDate(2027, 1, 1),
         {2, 2}},
        {"over a leap day",
         {DayPuzzle(QDate(2028, 2, 28), "2028-02-28T20:00:00Z"),
          DayPuzzle(QDate(2028, 2, 29), "2028-02-29T08:00:00Z"),
          DayPuzzle(QDate(2028, 3, 1), "2028-03-01T08:00:00Z")},
         QDate(2028, 3, 2),
         {3, 3}},
        {"a game that is not the day's puzzle",
         {Finished(TRecordKind::MediumPuzzle, 8, true, false, 300'000, "2026-12-20T09:00:00Z")},
         d,
         {0, 0}},
    };
    for (const StreakCase &c : cases) {
        RuntimeHooks hooks;
        TRecords records;
        ASSERT_TRUE(UpdateRecordsFile(records, [&](TRecords &r) {
            for (const TFinishedGame &game : c.games)
                r.AddFinishedGame(game);
        })) << c.what;
        EXPECT_EQ(records.Streak(c.today), c.expected) << c.what;
        // The streak must survive the file as well, where the solved days are stored as runs of
        // dates of their own.
        EXPECT_EQ(LoadRecordsFile().Streak(c.today), c.expected) << c.what << ": read back";
        EXPECT_EQ(LoadRecordsFile(), records) << c.what;
    }
}

TEST(RecordsDaily, RunsOfDaysJoinAndSayWhichDaysWereSolved)
{
    TRecords records;
    // The days come out of order on purpose. The 3rd, 1st and 5th begin as three runs, and the 2nd
    // joins the first two into 1 to 3. Later the 4th closes the last gap, which leaves one run
    // from 1 to 5.
    for (const QDate &day : {QDate(2026, 12, 3), QDate(2026, 12, 1), QDate(2026, 12, 5), QDate(2026, 12, 2)})
        records.MarkDaySolved(day);
    EXPECT_EQ(records.DaysSolved, (std::vector<TDayRun>{{QDate(2026, 12, 1), QDate(2026, 12, 3)},
                                                        {QDate(2026, 12, 5), QDate(2026, 12, 5)}}));
    EXPECT_TRUE(records.SolvedOnItsDay(QDate(2026, 12, 2)));
    EXPECT_FALSE(records.SolvedOnItsDay(QDate(2026, 12, 4)));
    EXPECT_FALSE(records.SolvedOnItsDay(QDate(2026, 11, 30)));
    records.MarkDaySolved(QDate(2026, 12, 4));
    EXPECT_EQ(records.DaysSolved, (std::vector<TDayRun>{{QDate(2026, 12, 1), QDate(2026, 12, 5)}}));
    // Seen from the 6th, whose own puzzle is not solved, the run up to yesterday still stands, so
    // both numbers are 5.
    EXPECT_EQ(records.Streak(QDate(2026, 12, 6)), (TStreak{5, 5}));

    // Runs in a file that overlap, touch or repeat are one run.
    const std::optional<TRecords> read = TRecords::FromText("Quindor records 1\n"
                                                            "daily 2026-12-10 2026-12-12\n"
                                                            "daily 2026-12-01 2026-12-05\n"
                                                            "daily 2026-12-04 2026-12-08\n"
                                                            "daily 2026-12-09 2026-12-09\n"
                                                            "daily 2026-12-01 2026-12-05\n"
                                                            "daily 2026-12-20 2026-12-20\n");
    ASSERT_TRUE(read);
    // The runs 1 to 5 and 4 to 8 overlap and give 1 to 8; the 9th touches that, and 10 to 12
    // touches the 9th, which makes 1 to 12. The 20th stays alone. So on the 21st the current
    // streak is 1 and the longest 12.
    EXPECT_EQ(read->DaysSolved, (std::vector<TDayRun>{{QDate(2026, 12, 1), QDate(2026, 12, 12)},
                                                      {QDate(2026, 12, 20), QDate(2026, 12, 20)}}));
    EXPECT_EQ(read->Streak(QDate(2026, 12, 21)), (TStreak{1, 12}));
}

// The file never grows past what it can read: the oldest games go first,
// whatever their kind, then the oldest runs of days.
TEST(RecordsFile, KeptWithinALimitTheOldestGamesGoFirst)
{
    TRecords records = EveryKind();
    // The two series run side by side, the closed games half a minute after the open ones.
    // Dropping the oldest must then take from both sides in turn.
    for (const TFinishedGame &game : Series(TRecordKind::Open, 8, 20, "2027-01-01T10:00:00Z"))
        records.AddFinishedGame(game);
    for (const TFinishedGame &game : Series(TRecordKind::Closed, 6, 20, "2027-01-01T10:00:30Z"))
        records.AddFinishedGame(game);
    const QByteArray whole = records.ToText();
    // 600 bytes are about a dozen game lines: the three of December and some from January.
    const qint64 limit = whole.size() - 600;
    TRecords kept = records;
    kept.KeepWithin(limit);
    EXPECT_LE(kept.ToText().size(), limit);
    // Games go one at a time, and a line here is shorter than 100 bytes. If the text ended up
    // further below the limit, at least one game would have been dropped needlessly.
    EXPECT_GT(kept.ToText().size(), limit - 100) << "no more than needed went";
    EXPECT_TRUE(kept.HistoryOf(TRecordKind::Closed, 8).empty()) << "December's games went first";
    EXPECT_TRUE(kept.HistoryOf(TRecordKind::HardPuzzle, 8).empty());
    // A side left without games loses its entry in the map too, so that the records stay equal to
    // what is read back from their text.
    EXPECT_EQ(kept.History.count({TRecordKind::HardPuzzle, 8}), 0u);
    // Then January's, the two sides' in turn as they ended.
    const auto &open = kept.HistoryOf(TRecordKind::Open, 8);
    const auto &closed = kept.HistoryOf(TRecordKind::Closed, 6);
    ASSERT_FALSE(open.empty());
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(open.back(), records.HistoryOf(TRecordKind::Open, 8).back());
    EXPECT_LE(std::abs(static_cast<int>(open.size()) - static_cast<int>(closed.size())), 1);
    EXPECT_EQ(kept.Sides, records.Sides) << "counts and best times stay";
    EXPECT_EQ(kept.DaysSolved, records.DaysSolved);

    TRecords small = EveryKind();
    small.History.clear();
    // A limit of 0 cannot be met. The runs of days go, but the counts and best times are kept even
    // though the text stays over the limit.
    small.KeepWithin(0);
    EXPECT_TRUE(small.DaysSolved.empty()) << "with no game left, the runs";
    EXPECT_EQ(small.Sides, EveryKind().Sides);

    // A text of exactly the limit is within it.
    records.KeepWithin(whole.size());
    EXPECT_EQ(records.ToText(), whole) << "within the limit nothing goes";
}

// Moments and days are written as Qt writes them in ISO 8601, and read back
// as they were, at the ends of the years the file takes.
TEST(RecordsFile, MomentsAndDaysAreWrittenInIsoFormAndReadBack)
{
    // The first and last moments are the ends of the range that is read; those between try a
    // month's end, a leap day and a year's end.
    for (const char *iso : {"2000-01-01T00:00:00Z", "2026-02-28T23:59:59Z", "2028-02-29T12:00:00Z",
                            "2026-12-31T23:59:59Z", "9999-12-31T23:59:59Z"}) {
        const QDateTime when = At(iso);
        ASSERT_TRUE(when.isValid()) << iso;
        TRecords records;
        // The puzzle's day is the date on which it was won, so the game is written with both its
        // moment and its day, and the day is marked as solved besides. All 36 cells of 6 x 6 are
        // walked.
        records.AddFinishedGame({TRecordKind::HardPuzzle, 6, true, false, 5000, 36, when, when.date()});
        const QByteArray text = records.ToText();
        EXPECT_TRUE(text.contains(' ' + when.toUTC().toString(Qt::ISODate).toLatin1() + ' '
                                  + when.toUTC().date().toString(Qt::ISODate).toLatin1() + '\n'))
            << iso << ": " << text.toStdString();
        EXPECT_EQ(TRecords::FromText(text), records) << iso;
    }
    // Beyond those years nothing is read back.
    TRecords records;
    // Entering the time works; it is the reader that drops its line, one second before the first
    // year allowed. The side itself must still be found, with an empty list.
    records.AddBestTime(8, Time(5000, "1999-12-31T23:59:59Z"));
    EXPECT_EQ(TRecords::FromText(records.ToText())->Sides.at(8).Best.size(), 0u);
}

TEST(RecordsCsv, AHeaderLineThenAGameALineInTheOrderTheyEnded)
{
    TRecords records = EveryKind();
    // Entered last but ended first, so it must become the first row: the rows follow the end of
    // the games, not the order of entry. Its time is an hour, two minutes, three seconds and four
    // milliseconds: 3'600'000 + 120'000 + 3'000 + 4.
    records.AddFinishedGame(
        {TRecordKind::EasyPuzzle, 6, false, false, 3'723'004, 20, At("2026-12-24T23:00:00Z"), {}});
    // The puzzle kinds are split into "puzzle" and a difficulty, while the tours leave that column
    // empty. The last column stays empty for a game that is not a day's puzzle, so its row ends in
    // a comma and each row has ten fields.
    EXPECT_EQ(HistoryCsv(records).toStdString(),
              "kind,difficulty,side,result,helped,milliseconds,time,moves,finished,puzzle_day\r\n"
              "puzzle,easy,6,lost,no,3723004,1:02:03.004,20,2026-12-24T23:00:00Z,\r\n"
              "open,,8,won,no,83412,0:01:23.412,64,2026-12-25T08:30:00Z,\r\n"
              "closed,,8,lost,no,40000,0:00:40.000,37,2026-12-26T09:00:00Z,\r\n"
              "puzzle,hard,8,won,yes,412000,0:06:52.000,64,2026-12-26T09:00:00Z,2026-12-26\r\n");
    // No games still give the header, so a table is never an empty file.
    EXPECT_EQ(HistoryCsv(TRecords{}), "kind,difficulty,side,result,helped,milliseconds,time,moves,finished,"
                                      "puzzle_day\r\n");
}

TEST(RecordsCsv, AFieldIsQuotedWhereItMustBe)
{
    // A field is quoted for a comma, a quote, either line break character, or a space at one of
    // its ends; a space within is left alone. A quote inside is doubled, so a field that is a
    // single quote becomes four of them. Text beyond ASCII is written as UTF-8 without quotes, and
    // a line of no fields is just its line end.
    const std::vector<std::pair<QStringList, QByteArray>> lines{
        {{"plain", "8", ""}, "plain,8,\r\n"},
        {{"a,b"}, "\"a,b\"\r\n"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
        {{"\""}, "\"\"\"\"\r\n"},
        {{"two\nlines", "x"}, "\"two\nlines\",x\r\n"},
        {{"a\rb"}, "\"a\rb\"\r\n"},
        {{" lead", "trail "}, "\" lead\",\"trail \"\r\n"},
        {{"in side"}, "in side\r\n"},
        {{QStringLiteral("8 × 8")}, "8 \xC3\x97 8\r\n"},
        {{}, "\r\n"},
    };
    for (const auto &[fields, expected] : lines)
        EXPECT_EQ(CsvLine(fields), expected) << fields.join(QLatin1Char('|')).toStdString();
}

} // namespace
