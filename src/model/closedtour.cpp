// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/closedtour.h"

#include "model/runtime.h"
#include "model/toursearch.h"

#include <algorithm>
#include <utility>

std::optional<TPosition> CellOfNumber(const TBoard &board, int size, int number)
{
    const int side = std::min(size, board.Length());
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            if (board[x][y] == number)
                return TPosition{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    return std::nullopt;
}

std::optional<TPosition> FirstCell(const TBoard &board, int size) { return CellOfNumber(board, size, 1); }

bool EndsNextToFirst(const TBoard &board, int size, TPosition last)
{
    const std::optional<TPosition> first = FirstCell(board, size);
    return first && KnightsMoveApart(*first, last);
}

TBoard ClosedTour(int side)
{
    if (!HasClosedTour(side))
        return {};
    // A walk by the second rule covers the board at its first attempt at
    // nearly every size (what it leaves on the smallest boards is taken in
    // by turning it round); turned round at its end, each turn a reversal
    // of part of it, its end then comes next to its first cell within some
    // dozens of turns. A fixed seed makes the tour the same on every call;
    // the tests go through every side to 100, and another seed is tried
    // should one ever fail.
    constexpr int Tries = 16;
    constexpr int Turns = 10000;
    TBoard empty;
    empty.SetLength(side);
    TTourSearch search;
    TSolution walk;
    walk.Cells.SetLength(side);
    for (std::uint32_t seed = 1; seed <= Tries; ++seed) {
        std::mt19937 random(seed);
        if (!search.Start(empty, side, TPosition{}, 0))
            break;
        walk.MoveCount = search.WarnsdorffAttempt(random);
        walk.Knight = search.Knight();
        search.CopyCellsTo(walk.Cells);
        if (CompleteByTurning(walk, 0, side, random, Turns, true))
            return std::move(walk.Cells);
    }
    return {};
}

void TurnClosedTour(TBoard &tour, TPosition first, bool backwards)
{
    const int side = tour.Length();
    const int area = side * side;
    if (first.X >= side || first.Y >= side)
        return;
    const int start = tour[first.X][first.Y];
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            const int v = tour[x][y];
            const int step = backwards ? start - v : v - start;
            tour[x][y] = static_cast<std::uint16_t>((step % area + area) % area + 1);
        }
}

bool ClosedTourFrom(TSolution &tour, int size, TPosition first, std::mt19937 &random)
{
    if (first.X >= size || first.Y >= size)
        return false;
    const TBoard made = ClosedTour(size);
    if (made.Length() != size)
        return false;
    // Bit 0 mirrors the columns, bit 1 the rows, bit 2 swaps the two.
    const int mirror = RandomBelow(random, 8);
    const bool backwards = RandomBelow(random, 2) == 1;
    TBoard cells;
    cells.SetLength(size);
    const int last = size - 1;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            int tx = (mirror & 1) != 0 ? last - x : x;
            int ty = (mirror & 2) != 0 ? last - y : y;
            if ((mirror & 4) != 0)
                std::swap(tx, ty);
            cells[tx][ty] = made[x][y];
        }
    TurnClosedTour(cells, first, backwards);
    const auto area = static_cast<std::uint16_t>(size * size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (cells[x][y] == area)
                tour.Knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    tour.Cells = std::move(cells);
    tour.MoveCount = area;
    return true;
}
