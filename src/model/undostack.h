// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The steps a game can take back and make again. The stack knows nothing of
// the board: the game checks a step against it before taking it back or
// making it again.

#include "model/types.h"

#include <cstdint>
#include <vector>

// Who made a step, which decides how it comes back.
enum class TUndoKind : std::uint8_t {
    Move,   // a player's move
    Hint,   // the move a hint made for the player
    Solve,  // "Сразу!": the solver's moves to the end of its tour
    Replay, // a replay's moves, one step once it has run to its end
};

// One step: the cells it numbered, in order, after the knight's cell.
struct TUndoEntry {
    TUndoKind kind = TUndoKind::Move;
    std::uint16_t from = 0;       // MoveCount before the step
    TPosition knight{0, 0};       // the knight before the step; meaningful when from > 0
    std::vector<TPosition> cells; // numbered from + 1, from + 2, ... in this order
    // The step stopped the game (a loss, or the solver's last move), and
    // nothing has happened since: taking it back puts the game in play.
    bool ended = false;

    // The solver's moves, which go back and come again as one step.
    bool IsRun() const { return kind == TUndoKind::Solve || kind == TUndoKind::Replay; }
    bool operator==(const TUndoEntry &) const = default;
};

// The steps made (the undo side) and the steps taken back (the redo side),
// the latest of each on top.
class TUndoStack {
public:
    // The step an undo takes back; nullptr when none is kept.
    const TUndoEntry *Last() const { return done_.empty() ? nullptr : &done_.back(); }
    // The step a redo makes again; nullptr when none is kept.
    const TUndoEntry *Next() const { return undone_.empty() ? nullptr : &undone_.back(); }
    std::size_t Done() const { return done_.size(); }
    std::size_t Undone() const { return undone_.size(); }

    // A new step: the steps taken back can no longer be made again.
    void Push(TUndoEntry step);
    // The last step takes one more cell, a new step as far as the steps
    // taken back are concerned. Nothing without a last step.
    void Extend(TPosition cell);
    // Whether the last step ended the game; nothing without a last step.
    void SetLastEnded(bool ended);
    // Who made the last step (a hint's move is first made as any move is);
    // nothing without a last step.
    void SetLastKind(TUndoKind kind);
    // The last step, a run, becomes one player's move per cell: the player
    // has taken over from it.
    void SplitLast();

    /* Last() != nullptr; the step now on the redo side */
    const TUndoEntry &TakeBack();
    // A step kept nowhere (one the board's numbers tell) taken back.
    const TUndoEntry &TakeBack(TUndoEntry step);
    /* Next() != nullptr; the step now on the undo side */
    const TUndoEntry &MakeAgain();

    void DropUndone() { undone_.clear(); }
    void Clear();

private:
    std::vector<TUndoEntry> done_;
    std::vector<TUndoEntry> undone_;
};
