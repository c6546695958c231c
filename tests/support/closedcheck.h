// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// What every tour must be, whatever made it: every cell of the board
// numbered once from 1 to size², consecutive numbers a knight's move apart,
// the knight on the last, and for a closed tour the last a knight's move
// from the first.
// Model types only, and no test framework, for the benchmarks too.

#include "model/types.h"

#include <cstdlib>
#include <string>
#include <vector>

// What is wrong with the tour, empty when nothing; with `closed` it must
// close as well.
inline std::string TourError(const TSolution &tour, int size, bool closed)
{
    const int area = size * size;
    if (size < 1 || tour.Cells.Length() != size || tour.MoveCount != area)
        return "the tour does not cover the board";
    std::vector<TPosition> at(static_cast<std::size_t>(area) + 1);
    std::vector<bool> seen(static_cast<std::size_t>(area) + 1, false);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            const int v = tour.Cells[x][y];
            if (v < 1 || v > area || seen[static_cast<std::size_t>(v)])
                return "the number " + std::to_string(v) + " at " + std::to_string(x) + ","
                       + std::to_string(y) + " is out of place";
            seen[static_cast<std::size_t>(v)] = true;
            at[static_cast<std::size_t>(v)] = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        }
    const auto apart = [&](int a, int b) {
        const TPosition p = at[static_cast<std::size_t>(a)];
        const TPosition q = at[static_cast<std::size_t>(b)];
        return std::abs(p.X - q.X) * std::abs(p.Y - q.Y) == 2;
    };
    for (int v = 2; v <= area; ++v)
        if (!apart(v, v - 1))
            return "move " + std::to_string(v) + " is no knight's move";
    if (closed && !apart(area, 1))
        return "the last cell is no knight's move from the first";
    if (!(tour.Knight == at[static_cast<std::size_t>(area)]))
        return "the knight is not on the last cell";
    return {};
}

inline std::string ClosedTourError(const TSolution &tour, int size) { return TourError(tour, size, true); }

// The same for a tour that completes a game: the game's moves kept too.
/* start has size x size cells */
inline std::string CompletionError(const TSolution &tour, const TBoard &start, int size, bool closed)
{
    if (std::string error = TourError(tour, size, closed); !error.empty())
        return error;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (start[x][y] != 0 && tour.Cells[x][y] != start[x][y])
                return "the game's move " + std::to_string(start[x][y]) + " changed";
    return {};
}

inline std::string ClosedCompletionError(const TSolution &tour, const TBoard &start, int size)
{
    return CompletionError(tour, start, size, true);
}
