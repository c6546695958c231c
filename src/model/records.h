// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Best times, statistics and the history of finished games, per kind of game
// and board side, kept in Records.txt in the data folder. The file is text, a
// version line first and then one record a line:
//
//   Quindor records 1
//   side 8 played 12 won 5 helped 2
//   best 8 83412 2026-12-25T08:30:00Z
//   closed side 8 played 3 won 1 helped 0
//   closed best 8 95000 2026-12-26T10:00:00Z
//   puzzle-hard side 8 played 2 won 1 helped 1
//   daily 2026-12-20 2026-12-26
//   game open 8 won 83412 64 2026-12-25T08:30:00Z
//   game puzzle-hard 8 won-helped 412000 64 2026-12-26T09:00:00Z 2026-12-26
//
// "side" and "best" lines with no kind before them are the open tour's, as
// the file has always had them: a copy of the program from before the other
// kinds reads those and drops the rest. "best": side, milliseconds, the
// moment of the win in UTC. "game": kind, side, result, milliseconds, moves,
// the moment of its end and, for the day's puzzle, its day. "daily": the
// first and the last day (UTC) of a run of days whose puzzle was solved on
// its day. Lines that cannot be read are dropped and the rest kept; a UTF-8
// byte-order mark before the version line (an editor may add one) is
// skipped. Other copies of the program read the file too: it is written only
// in this form.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// What a row of the records counts: a goal of the game, or the puzzles of one
// difficulty.
enum class TRecordKind { Open, Closed, EasyPuzzle, MediumPuzzle, HardPuzzle };
inline constexpr TRecordKind RecordKinds[] = {TRecordKind::Open, TRecordKind::Closed, TRecordKind::EasyPuzzle,
                                              TRecordKind::MediumPuzzle, TRecordKind::HardPuzzle};
constexpr bool IsPuzzle(TRecordKind kind) { return kind >= TRecordKind::EasyPuzzle; }
// The kind's word in the file and in exported tables: "open", "closed",
// "puzzle-easy", "puzzle-medium", "puzzle-hard".
QByteArray RecordKindWord(TRecordKind kind);

struct TBestTime {
    std::int64_t Milliseconds = 0;
    QDateTime When; // UTC, to the second
    bool operator==(const TBestTime &) const = default;
};

// A game from its first move to its win or loss; a game given up, cleared or
// loaded from a file (whose time is not known) is none.
struct TFinishedGame {
    TRecordKind Kind = TRecordKind::Open;
    int Side = 0;
    bool Won = false;
    bool Helped = false;           // a hint, an undo or an assist
    std::int64_t Milliseconds = 0; // the game's clock
    int Moves = 0;                 // the numbers on the board at its end, 1 to Side * Side
    QDateTime When;                // its end, UTC, to the second
    QDate Day;                     // the day's puzzle: the day (UTC) it is of; null for any other game
    bool operator==(const TFinishedGame &) const = default;
};

struct TSideRecords {
    int Played = 0; // games from their first move on
    int Won = 0;    // of them, won; Helped of these with a hint, an undo or an assist
    int Helped = 0;
    std::vector<TBestTime> Best; // at most BestTimes, best first
    bool operator==(const TSideRecords &) const = default;
};

// Days in a row, both ends included.
struct TDayRun {
    QDate First;
    QDate Last;
    bool operator==(const TDayRun &) const = default;
};

struct TStreak {
    int Current = 0; // the run of days solved that reaches today, or yesterday while today is still open
    int Longest = 0;
    bool operator==(const TStreak &) const = default;
};

// What a finished game changed.
struct TGameEntered {
    std::optional<int> BestPlace; // as AddBestTime gives it: a clean win among the best times
    bool DaySolved = false;       // the day's puzzle, solved on its day
};

struct TRecords {
    static constexpr int BestTimes = 5;
    static constexpr int Version = 1;
    // The counts stop here rather than overflow: a line beyond it is damage.
    static constexpr int MostGames = 1'000'000'000;
    // No tour is clicked faster (24 aimed clicks on the smallest board): a
    // shorter time is a fault of the clock or of the file, and never a record.
    static constexpr std::int64_t FastestWin = 1000;
    static constexpr int HistoryGames = 1000;
    // The largest file read. A thousand games of every side of both goals
    // and of the puzzles' sizes take some 10 MiB; the file is kept within
    // this by dropping the oldest games first (KeepWithin), so that what is
    // written can always be read.
    static constexpr qint64 MostFileBytes = 16 << 20;

    std::map<int, TSideRecords> Sides; // the open tour's, by board side
    std::map<int, TSideRecords> Closed;
    std::map<int, TSideRecords> EasyPuzzles;
    std::map<int, TSideRecords> MediumPuzzles;
    std::map<int, TSideRecords> HardPuzzles;
    // The last HistoryGames finished games of each kind and side, oldest
    // first (by their end, then by their other fields, so that the order is
    // the same in every copy).
    std::map<std::pair<TRecordKind, int>, std::vector<TFinishedGame>> History;
    // Sorted, apart from one another (not even touching).
    std::vector<TDayRun> DaysSolved;

    std::map<int, TSideRecords> &Of(TRecordKind kind);
    const std::map<int, TSideRecords> &Of(TRecordKind kind) const;
    // The history of a kind and side; empty when it has none.
    const std::vector<TFinishedGame> &HistoryOf(TRecordKind kind, int side) const;

    // The open tour's records, as they have always been kept.
    // A game of `side` begun; counts that have reached MostGames stay there.
    void CountPlayed(int side) { CountPlayed(TRecordKind::Open, side); }
    // A game of `side` won, `helped` or not. A win is a game played, also
    // where the count of its start was lost; the counts stay within
    // MostGames and Helped <= Won <= Played, as the file takes them.
    void CountWon(int side, bool helped) { CountWon(TRecordKind::Open, side, helped); }
    // Enters a winning time; its place among the best of its side (0 for the
    // best), or nothing when it is not among the five or below FastestWin.
    // Lower is better, and of equal times the earlier win.
    std::optional<int> AddBestTime(int side, const TBestTime &time)
    {
        return AddBestTime(TRecordKind::Open, side, time);
    }

    // The same for every kind.
    void CountPlayed(TRecordKind kind, int side);
    void CountWon(TRecordKind kind, int side, bool helped);
    std::optional<int> AddBestTime(TRecordKind kind, int side, const TBestTime &time);

    // A game that has ended, won or lost: into the history of its kind and
    // side (the oldest beyond HistoryGames goes); a win is counted as
    // CountWon counts it and, unhelped, entered as AddBestTime enters it; the
    // day's puzzle won on its day marks the day. Its start is not counted
    // here (CountPlayed, at the first move). A game whose fields the file
    // cannot hold (a side beyond any board, moves beyond its cells, no time
    // of its end, a day on a game that is not a puzzle) changes nothing; the
    // end is kept to the second.
    TGameEntered AddFinishedGame(const TFinishedGame &game);
    // A loss taken back (undone, the game goes on): its entry leaves the
    // history; true when it was there. Counts and best times are not touched.
    bool TakeBackFinishedGame(const TFinishedGame &game);

    // The day's puzzle of `day` solved on its day.
    void MarkDaySolved(const QDate &day);
    bool SolvedOnItsDay(const QDate &day) const;
    // The runs of days solved as they stand on `today` (UTC).
    TStreak Streak(const QDate &today) const;

    // The best times of every side of every kind go; the counts and the
    // history stay.
    void ClearBestTimes();
    // Drops the oldest games of the history, whatever their kind and side,
    // and then the oldest runs of days, until the text takes at most `bytes`.
    void KeepWithin(qint64 bytes);

    QByteArray ToText() const;
    // Nothing when the text is not a records file of this version (its first
    // line); otherwise every line that reads, within the limits.
    static std::optional<TRecords> FromText(const QByteArray &text);

    bool operator==(const TRecords &) const = default;
};

// Every game of the history, of every kind, as a table of comma-separated
// values: a header line naming the columns, then a line a game in the order
// of their ends; lines end in CR LF, fields are quoted where they must be.
//   kind,difficulty,side,result,helped,milliseconds,time,moves,finished,puzzle_day
// kind "open", "closed" or "puzzle"; difficulty "easy", "medium", "hard" for a
// puzzle; result "won" or "lost"; helped "yes" or "no"; time as h:mm:ss.zzz;
// finished in ISO 8601 UTC (2026-12-25T08:30:00Z); puzzle_day the day of the
// day's puzzle (2026-12-25), empty for any other game.
QByteArray HistoryCsv(const TRecords &records);
// One line of such a table: a field holding a comma, a quote, a line break or
// a space at either end is quoted, its quotes doubled.
QByteArray CsvLine(const QStringList &fields);

// Records.txt in the data folder; empty when the system names no data folder.
QString RecordsFilePath();

// The records kept in the file: none when it does not exist. A file that
// cannot be read at all (not a records file, far too large) is left as it
// is under another name, the same with ".bad" appended (or ".bad1" to
// ".bad99" when that is taken; where it stands when all are), and none are
// read.
TRecords LoadRecordsFile();

// What came of an update of the file; true when it was written.
struct TRecordsUpdate {
    enum TResult {
        Written,
        // Another copy of the program holds the lock: nothing was written.
        Busy,
        // The file is there but could not be read (no right to read it, a
        // folder in its place): it is never written over.
        Unreadable,
        // The file is not a records file and every name to set it aside
        // under is taken: it is left as it is.
        NoRoomAside,
        // The file could not be written (a full disk, a folder that cannot
        // be made); the old one is as it was.
        Failed,
    };
    TResult Result;
    explicit operator bool() const { return Result == Written; }
};

// Applies `change` to the records in the file as they are now (another copy
// of the program may have written since), writes them back and gives them
// to `records`, all under a lock that other copies respect. Where the file
// cannot be read, `records` stands for it. `records` gets the change even
// when nothing is written, with the old file as it was. A lock held by
// another copy is waited for `waitMilliseconds` at most: by default not at
// all, so that the caller never hangs on a copy that is stuck. What is
// written is kept within MostFileBytes (KeepWithin).
TRecordsUpdate UpdateRecordsFile(TRecords &records, const std::function<void(TRecords &)> &change,
                                 int waitMilliseconds = 0);
