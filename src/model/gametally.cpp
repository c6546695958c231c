// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/gametally.h"

#include <QDateTime>

// Turns snapshots of the board into a running clock and changes to the records. Follow compares
// each snapshot with followed_ and begins, abandons or resumes a game; End stops the clock and
// queues the result. Changes wait as functions in changes_, and Flush hands the whole queue to the
// writer with a copy of base_, so a change may run more than once before it is written.
TGameTally::TGameTally(TGameClock &clock, QObject *parent)
    : QObject(parent),
      clock_(clock),
      writer_(&UpdateRecordsFile)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Flush(); });
}

TGameTally::TBoard TGameTally::BoardOf(const TQuindorGame &game)
{
    const bool replay = game.State == psReplay;
    TBoard board;
    board.number = game.GameNumber();
    board.side = game.Size;
    board.inPlay = (game.State == psPlaying || replay) && game.MoveCount > 0;
    board.replay = replay;
    board.moves = game.MoveCount;
    board.kind = game.Goal() == TGoal::Closed ? TRecordKind::Closed : TRecordKind::Open;
    // A puzzle is counted by its level, and the day's by its day too.
    if (const std::optional<TPuzzle> &puzzle = game.Puzzle()) {
        board.kind = puzzle->Level == TPuzzleLevel::Easy     ? TRecordKind::EasyPuzzle
                     : puzzle->Level == TPuzzleLevel::Medium ? TRecordKind::MediumPuzzle
                                                             : TRecordKind::HardPuzzle;
        board.day = puzzle->Day;
    }
    return board;
}

void TGameTally::Load() { records_ = base_ = LoadRecordsFile(); }

void TGameTally::Follow(const TBoard &board)
{
    // A new game number ends the old game first; clearing begun lets the same call begin the next
    // one below.
    if (followed_.begun && board.number != followed_.number) {
        End(TOutcome::Abandoned, board.moves);
        followed_.begun = false;
    }
    if (board.inPlay && !followed_.begun) {
        Begin(board);
    } else if (board.inPlay && !followed_.on) {
        // Its end was taken back: the same game goes on, with help, and its
        // loss leaves the history.
        followed_.on = true;
        followed_.helped = true;
        if (followed_.lost) {
            // The exchange empties lost, so one loss is taken back once only.
            const TFinishedGame lost = *std::exchange(followed_.lost, std::nullopt);
            Change([lost](TRecords &records) { records.TakeBackFinishedGame(lost); });
        }
        clock_.Resume();
        emit ClockChanged();
    }
    // Comes last so that a game begun or resumed just above is marked too.
    if (assists_)
        MarkHelped();
}

void TGameTally::Start(const TBoard &board, bool loaded, bool helped, std::int64_t elapsed)
{
    followed_ = TFollowed{};
    followed_.begun = followed_.on = true;
    followed_.number = board.number;
    followed_.side = board.side;
    followed_.kind = board.kind;
    followed_.day = board.day;
    followed_.loaded = loaded;
    followed_.helped = helped;
    clock_.Start(elapsed);
    emit ClockChanged();
}

void TGameTally::Begin(const TBoard &board)
{
    // Begun by a hint, or by the solver's own replay.
    Start(board, loading_, hinting_ || board.replay, 0);
    if (!followed_.loaded) {
        const int side = followed_.side;
        const TRecordKind kind = followed_.kind;
        Change([side, kind](TRecords &records) { records.CountPlayed(kind, side); });
    }
}

void TGameTally::GoOn(const TBoard &board, const TKept &kept)
{
    // Goes to Start directly, past Begin, so the game is not counted as played a second time. An
    // uncounted one stays loaded, which keeps its end out of the records too.
    Start(board, !kept.counted, kept.helped || assists_, kept.elapsed);
}

std::optional<TGameTally::TKept> TGameTally::Kept() const
{
    if (!followed_.on)
        return std::nullopt;
    return TKept{clock_.Elapsed(), followed_.helped, !followed_.loaded};
}

void TGameTally::End(TOutcome outcome, int moves)
{
    if (!followed_.on)
        return;
    followed_.on = false;
    clock_.Stop();
    emit ClockChanged();
    // The clock has stopped by now in these cases too; only the records are left alone.
    if (outcome == TOutcome::Abandoned || followed_.loaded)
        return;
    // A hint's own move may be the winning one.
    const TFinishedGame game{followed_.kind,
                             followed_.side,
                             outcome == TOutcome::Won,
                             followed_.helped || hinting_,
                             clock_.Elapsed(),
                             moves,
                             QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC),
                             followed_.day};
    if (!game.Won) {
        // Kept so that Follow can take this very entry out again when play goes on.
        followed_.lost = game;
        Change([game](TRecords &records) { records.AddFinishedGame(game); });
        return;
    }
    newBest_.reset();
    // Were win 1 still waiting when win 2 is queued, one Flush runs both; wins_ is then 2, so only
    // win 2 can set newBest_.
    const int win = ++wins_;
    // Not started: the win's records are written once its notice has been
    // seen, by the caller's Flush.
    changes_.push_back([game, win, this](TRecords &records) {
        const std::optional<int> place = records.AddFinishedGame(game).BestPlace;
        // Only the latest win, not one tried again after a failed write,
        // is a new best to show.
        if (place.has_value() && win == wins_)
            newBest_ = TNewBest{game.Kind, game.Side, {game.Milliseconds, game.When}};
    });
}

void TGameTally::MarkHelped()
{
    if (followed_.on)
        followed_.helped = true;
}

void TGameTally::SetAssists(bool on)
{
    assists_ = on;
    if (on)
        MarkHelped();
}

void TGameTally::Change(std::function<void(TRecords &)> change)
{
    changes_.push_back(std::move(change));
    // A zero timeout fires once control is back in the event loop; further changes before then
    // restart it and share one write.
    timer_.start(0);
}

std::optional<TGameTally::TNewBest> TGameTally::TakeNewBest()
{
    return std::exchange(newBest_, std::nullopt);
}

void TGameTally::Flush(int waitMilliseconds)
{
    timer_.stop();
    if (changes_.empty())
        return;
    // base_ is left untouched until the write succeeds, so a retry starts without the changes of
    // the failed attempt.
    TRecords updated = base_;
    const TRecordsUpdate update = writer_(
        updated,
        [this](TRecords &records) {
            // In the order queued: a loss must be added before its taking back.
            for (const auto &change : changes_)
                change(records);
        },
        waitMilliseconds);
    records_ = updated;
    if (update) {
        base_ = updated;
        changes_.clear();
        told_ = TRecordsUpdate::Written;
        return;
    }
    // Another copy is writing: nothing to tell, the changes wait.
    if (update.Result == TRecordsUpdate::Busy) {
        timer_.start(RetryMilliseconds);
        return;
    }
    // The queue is kept but no timer is set: the next Change or Flush tries again. A success
    // resets told_, so the same failure later is told anew.
    if (update.Result == told_)
        return;
    told_ = update.Result;
    emit RecordsFailed(update.Result);
}
