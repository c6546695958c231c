// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/gametally.h"

#include <QDateTime>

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
    return {game.GameNumber(), game.Size, (game.State == psPlaying || replay) && game.MoveCount > 0, replay};
}

void TGameTally::Load() { records_ = base_ = LoadRecordsFile(); }

void TGameTally::Follow(const TBoard &board)
{
    if (followed_.begun && board.number != followed_.number) {
        End(TOutcome::Abandoned);
        followed_.begun = false;
    }
    if (board.inPlay && !followed_.begun) {
        Begin(board);
    } else if (board.inPlay && !followed_.on) {
        // Its end was taken back: the same game goes on, with help.
        followed_.on = true;
        followed_.helped = true;
        clock_.Resume();
        emit ClockChanged();
    }
    if (assists_)
        MarkHelped();
}

void TGameTally::Begin(const TBoard &board)
{
    followed_ = TFollowed{};
    followed_.begun = followed_.on = true;
    followed_.number = board.number;
    followed_.side = board.side;
    followed_.loaded = loading_;
    // Begun by a hint, or by the solver's own replay.
    followed_.helped = hinting_ || board.replay;
    clock_.Start();
    emit ClockChanged();
    if (!followed_.loaded) {
        const int side = followed_.side;
        Change([side](TRecords &records) { records.CountPlayed(side); });
    }
}

void TGameTally::GoOn(const TBoard &board, const TKept &kept)
{
    followed_ = TFollowed{};
    followed_.begun = followed_.on = true;
    followed_.number = board.number;
    followed_.side = board.side;
    followed_.loaded = !kept.counted;
    followed_.helped = kept.helped || assists_;
    clock_.Start(kept.elapsed);
    emit ClockChanged();
}

std::optional<TGameTally::TKept> TGameTally::Kept() const
{
    if (!followed_.on)
        return std::nullopt;
    return TKept{clock_.Elapsed(), followed_.helped, !followed_.loaded};
}

void TGameTally::End(TOutcome outcome)
{
    if (!followed_.on)
        return;
    followed_.on = false;
    clock_.Stop();
    emit ClockChanged();
    if (outcome != TOutcome::Won || followed_.loaded)
        return;
    const int side = followed_.side;
    // A hint's own move may be the winning one.
    const bool helped = followed_.helped || hinting_;
    const TBestTime time{clock_.Elapsed(),
                         QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC)};
    newBest_.reset();
    const int win = ++wins_;
    // Not started: the win's records are written once its notice has been
    // seen, by the caller's Flush.
    changes_.push_back([side, helped, time, win, this](TRecords &records) {
        records.CountWon(side, helped);
        // Only the latest win, not one tried again after a failed write,
        // is a new best to show.
        if (!helped && records.AddBestTime(side, time).has_value() && win == wins_)
            newBest_ = std::pair(side, time);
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
    timer_.start(0);
}

std::optional<std::pair<int, TBestTime>> TGameTally::TakeNewBest()
{
    return std::exchange(newBest_, std::nullopt);
}

void TGameTally::Flush(int waitMilliseconds)
{
    timer_.stop();
    if (changes_.empty())
        return;
    TRecords updated = base_;
    const TRecordsUpdate update = writer_(
        updated,
        [this](TRecords &records) {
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
    if (update.Result == told_)
        return;
    told_ = update.Result;
    emit RecordsFailed(update.Result);
}
