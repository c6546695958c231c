// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Closed tours: the goal a game may be played for, where the last cell is a
// knight's move from the first, so the walk could go round again; a closed
// tour of any board that has one, and what a walk needs to close.

#include "model/types.h"

#include <cstdint>
#include <optional>
#include <random>

// What a full board must be to win: any tour (open, the default), or one
// whose last cell is a knight's move from its first (closed).
enum class TGoal : std::uint8_t { Open, Closed };

// Whether a square board of this side has a closed tour: the even sides from
// 6. On an odd board the colours differ by a cell, and a closed tour, which
// alternates them round and round, needs as many of each; 2 x 2 and 4 x 4
// are too cramped.
constexpr bool HasClosedTour(int side) { return side >= 6 && side % 2 == 0; }

// Whether the two cells are a knight's move apart.
constexpr bool KnightsMoveApart(TPosition a, TPosition b)
{
    const int dx = a.X > b.X ? a.X - b.X : b.X - a.X;
    const int dy = a.Y > b.Y ? a.Y - b.Y : b.Y - a.Y;
    return dx * dy == 2;
}

// The cell numbered `number` on the board's first size x size cells; nothing
// on a board without one.
std::optional<TPosition> CellOfNumber(const TBoard &board, int size, int number);
// The cell numbered 1, where a closed tour comes back to.
std::optional<TPosition> FirstCell(const TBoard &board, int size);

// Whether the walk on the board, whose last cell is `last`, ends a knight's
// move from its cell 1; false without a cell 1.
bool EndsNextToFirst(const TBoard &board, int size, TPosition last);

// A closed tour of the side x side board, its cells numbered 1 .. side²:
// the same tour for the same side, made in about a quarter of a
// millisecond at 100 x 100. A board of side 0 where HasClosedTour(side) is
// false.
TBoard ClosedTour(int side);

// Renumbers a closed tour so that it begins on `first`, going on the way it
// went or, with `backwards`, the other way round: a closed tour can begin
// anywhere along it, in either direction.
/* tour is a closed tour of its side; first lies on it */
void TurnClosedTour(TBoard &tour, TPosition first, bool backwards);

// A closed tour of the size x size board beginning on `first`, drawn from
// `random` among the eight mirror images of ClosedTour's and its two
// directions: the cells, MoveCount size² and the knight on the last cell.
// False, and `tour` left as it was, where the board has none or `first` is
// off it.
bool ClosedTourFrom(TSolution &tour, int size, TPosition first, std::mt19937 &random);
