// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/undostack.h"

#include <utility>

void TUndoStack::Push(TUndoEntry step)
{
    undone_.clear();
    done_.push_back(std::move(step));
}

void TUndoStack::Extend(TPosition cell)
{
    if (done_.empty())
        return;
    undone_.clear();
    done_.back().cells.push_back(cell);
}

void TUndoStack::SetLastEnded(bool ended)
{
    if (!done_.empty())
        done_.back().ended = ended;
}

void TUndoStack::SetLastKind(TUndoKind kind)
{
    if (!done_.empty())
        done_.back().kind = kind;
}

// A run with from 4 and cells A, B, C becomes three moves with from 4, 5 and 6, whose knights are
// the run's own, A and B. Each gets ended false, whatever the run had; a run without cells just
// disappears.
void TUndoStack::SplitLast()
{
    if (done_.empty())
        return;
    // Moved out first, because pop_back destroys the entry and the loop still reads its cells
    // while done_ grows.
    const TUndoEntry run = std::move(done_.back());
    done_.pop_back();
    TPosition knight = run.knight;
    auto from = run.from;
    for (const TPosition &cell : run.cells) {
        done_.push_back(TUndoEntry{TUndoKind::Move, from, knight, {cell}});
        knight = cell;
        ++from;
    }
}

const TUndoEntry &TUndoStack::TakeBack()
{
    // The reference points into undone_, so it is valid only until that vector next changes, as in
    // Push or MakeAgain.
    const TUndoEntry &step = undone_.emplace_back(std::move(done_.back()));
    done_.pop_back();
    return step;
}

const TUndoEntry &TUndoStack::TakeBack(TUndoEntry step) { return undone_.emplace_back(std::move(step)); }

const TUndoEntry &TUndoStack::MakeAgain()
{
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return done_.back();
}

void TUndoStack::Clear()
{
    done_.clear();
    undone_.clear();
}
