// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The goal a game is played for, and whether its full board meets it.

#include "model/quindorgame.h"

bool TQuindorGame::SetGoal(TGoal goal)
{
    if (State != psReady && State != psStopped)
        return false;
    goal_ = goal;
    return true;
}

// A puzzle's one tour is the one its givens allow, whether it closes or not.
TGoal TQuindorGame::Goal() const { return Size % 2 == 0 && !puzzle_ ? goal_ : TGoal::Open; }

bool TQuindorGame::TourCloses() const
{
    const int side = Side();
    // The knight's cell holds the last number of a full board's walk.
    return side > 0 && MoveCount == side * side && OnBoard(Position.X, Position.Y)
           && Board[Position.X][Position.Y] == MoveCount && EndsNextToFirst(Board, side, Position);
}

bool TQuindorGame::NotClosed() const
{
    return Goal() == TGoal::Closed
           && static_cast<std::int16_t>(MoveCount) == static_cast<std::int16_t>(Size * Size) && !TourCloses();
}
