// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/gameclock.h"
#include "model/quindorgame.h"
#include "model/records.h"

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The game the clock and the records follow, from its first move to its end
// (and on again when its end is taken back), and the records' changes that
// wait to be written. What counts:
// - a game is played from its first move, unless it came from a saved game
//   (its time before the save is not known);
// - a win counts as won, and enters the best times unless it was helped: a
//   hint, an undo, an assist, or the solver's own replay;
// - a change that could not be written is tried again with the next, from
//   the file as it was last read or written, so it is never counted twice.
class TGameTally : public QObject {
    Q_OBJECT

public:
    // What the tally needs of the board, after any change of it.
    struct TBoard {
        std::uint32_t number = 0; // the board's game number
        int side = 0;
        bool inPlay = false; // played or replayed, with a move made
        bool replay = false; // the solver's replay is playing it
        int moves = 0;
        TRecordKind kind = TRecordKind::Open;
        QDate day; // the day's puzzle: its day; null for any other game
    };
    // A new best time of the latest win.
    struct TNewBest {
        TRecordKind kind;
        int side;
        TBestTime time;
    };
    static TBoard BoardOf(const TQuindorGame &game);
    enum class TOutcome { Won, Lost, Abandoned };
    // What a kept game takes along to go on as it was.
    struct TKept {
        std::int64_t elapsed = 0;
        bool helped = false;
        bool counted = false; // counted as played: not one from a saved game
        friend bool operator==(const TKept &, const TKept &) = default;
    };
    // Writes the records' file; UpdateRecordsFile unless a test says otherwise.
    using TWriter = std::function<TRecordsUpdate(TRecords &, const std::function<void(TRecords &)> &, int)>;

    /* clock outlives the tally */
    explicit TGameTally(TGameClock &clock, QObject *parent = nullptr);

    // Reads the records' file afresh.
    void Load();
    // As last read or written, with the changes that wait.
    const TRecords &Records() const { return records_; }
    void SetWriter(TWriter writer) { writer_ = std::move(writer); }

    // After any change of the board: a cleared or loaded board ends the game
    // it held; a first move begins one; a move after a taken-back end goes
    // on with the same game, helped.
    void Follow(const TBoard &board);
    // The game's end; `moves` are the numbers on the board at its end.
    void End(TOutcome outcome, int moves);
    void MarkHelped();
    // The assists are on: whatever is played meanwhile is helped.
    void SetAssists(bool on);
    // While a saved game is read in: what it begins is not counted.
    void SetLoading(bool on) { loading_ = on; }
    // While the solver works for the player: what it begins or wins is helped.
    void SetHinting(bool on) { hinting_ = on; }
    bool Hinting() const { return hinting_; }

    // The game in play, for keeping it; none when no game is on.
    std::optional<TKept> Kept() const;
    // The game just loaded on board goes on as the kept one it was.
    void GoOn(const TBoard &board, const TKept &kept);

    // Writes the changes that wait, the lock waited for `waitMilliseconds`
    // at most. While another copy holds it they wait, tried again in
    // RetryMilliseconds and with every later write.
    void Flush(int waitMilliseconds = 0);
    // A change of the records, written from the event loop, not in the
    // middle of a move.
    void Change(std::function<void(TRecords &)> change);
    // The latest win's place among the best times, once its records have been
    // written; taken once.
    std::optional<TNewBest> TakeNewBest();

    // How long the end of the program waits for a lock that another copy
    // holds: enough for any write of theirs, short enough to end promptly.
    static constexpr int EndWaitMilliseconds = 500;
    static constexpr int RetryMilliseconds = 1000;

signals:
    // The clock was started, stopped or set going again.
    void ClockChanged();
    // A write failed for a reason other than another copy's lock: once for a
    // run of the same failure.
    void RecordsFailed(TRecordsUpdate::TResult result);

private:
    void Begin(const TBoard &board);
    // Follows the board's game from now, its clock at `elapsed`.
    void Start(const TBoard &board, bool loaded, bool helped, std::int64_t elapsed);

    struct TFollowed {
        bool begun = false; // a game was begun on the board's present game number
        bool on = false;    // begun and not ended
        std::uint32_t number = 0;
        int side = 0;
        TRecordKind kind = TRecordKind::Open;
        QDate day;
        bool loaded = false; // it came from a saved game: its time is unknown
        bool helped = false;
        // Its loss as the history holds it, until it is taken back.
        std::optional<TFinishedGame> lost;
    };
    TGameClock &clock_;
    TFollowed followed_;
    bool loading_ = false;
    bool hinting_ = false;
    bool assists_ = false;
    TRecords records_;
    TRecords base_; // as the file held them when last read or written
    std::vector<std::function<void(TRecords &)>> changes_;
    QTimer timer_;
    TWriter writer_;
    // The failure last told of, Written when none.
    TRecordsUpdate::TResult told_ = TRecordsUpdate::Written;
    std::optional<TNewBest> newBest_;
    int wins_ = 0;
};
