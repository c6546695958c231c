// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Best times and statistics per board side, kept in Records.txt in the data
// folder. The file is text, a version line first and then one record a line:
//
//   Quindor records 1
//   side 8 played 12 won 5 helped 2
//   best 8 83412 2026-12-25T08:30:00Z
//
// ("best": side, milliseconds, the moment of the win in UTC). Lines that
// cannot be read are dropped and the rest kept; a UTF-8 byte-order mark
// before the version line (an editor may add one) is skipped. Other copies
// of the program read the file too: it is written only in this form.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

struct TBestTime {
    std::int64_t Milliseconds = 0;
    QDateTime When; // UTC, to the second
    bool operator==(const TBestTime &) const = default;
};

struct TSideRecords {
    int Played = 0; // games from their first move on
    int Won = 0;    // of them, won; Helped of these with a hint, an undo or an assist
    int Helped = 0;
    std::vector<TBestTime> Best; // at most BestTimes, best first
    bool operator==(const TSideRecords &) const = default;
};

struct TRecords {
    static constexpr int BestTimes = 5;
    static constexpr int Version = 1;
    // The counts stop here rather than overflow: a line beyond it is damage.
    static constexpr int MostGames = 1'000'000'000;
    // No tour is clicked faster (24 aimed clicks on the smallest board): a
    // shorter time is a fault of the clock or of the file, and never a record.
    static constexpr std::int64_t FastestWin = 1000;

    std::map<int, TSideRecords> Sides; // by board side

    // A game of `side` begun; counts that have reached MostGames stay there.
    void CountPlayed(int side);
    // A game of `side` won, `helped` or not. A win is a game played, also
    // where the count of its start was lost; the counts stay within
    // MostGames and Helped <= Won <= Played, as the file takes them.
    void CountWon(int side, bool helped);
    // Enters a winning time; its place among the best of its side (0 for the
    // best), or nothing when it is not among the five or below FastestWin.
    // Lower is better, and of equal times the earlier win.
    std::optional<int> AddBestTime(int side, const TBestTime &time);
    // The best times of every side go; the counts stay.
    void ClearBestTimes();

    QByteArray ToText() const;
    // Nothing when the text is not a records file of this version (its first
    // line); otherwise every line that reads, within the limits.
    static std::optional<TRecords> FromText(const QByteArray &text);

    bool operator==(const TRecords &) const = default;
};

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
// all, so that the caller never hangs on a copy that is stuck.
TRecordsUpdate UpdateRecordsFile(TRecords &records, const std::function<void(TRecords &)> &change,
                                 int waitMilliseconds = 0);
