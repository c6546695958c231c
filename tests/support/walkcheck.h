// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// What every walk of every method must be, whatever method made it: the
// numbers 1..n each once with no gap, consecutive ones a knight's move
// apart, n on the knight. Model types only, for the model's tests too.

#include "model/types.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

inline ::testing::AssertionResult IsWalk(const TSolution &s)
{
    std::vector<TPosition> at(s.MoveCount + 1);
    std::vector<int> seen(s.MoveCount + 1, 0);
    for (int x = 0; x < s.Cells.Length(); ++x)
        for (int y = 0; y < s.Cells.Length(); ++y) {
            const std::uint16_t v = s.Cells[x][y];
            if (v == 0)
                continue;
            if (v > s.MoveCount || seen[v]++)
                return ::testing::AssertionFailure() << "number " << v << " out of place";
            at[v] = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        }
    for (int v = 1; v <= s.MoveCount; ++v)
        if (!seen[v])
            return ::testing::AssertionFailure() << "no cell holds " << v;
    for (int v = 2; v <= s.MoveCount; ++v) {
        const int dx = std::abs(at[v].X - at[v - 1].X);
        const int dy = std::abs(at[v].Y - at[v - 1].Y);
        if (dx * dy != 2)
            return ::testing::AssertionFailure() << "move " << v << " is not a knight move";
    }
    if (s.MoveCount != 0 && !(at[s.MoveCount] == s.Knight))
        return ::testing::AssertionFailure() << "the knight is not on the last cell";
    return ::testing::AssertionSuccess();
}

// The walk keeps every move of the position it began from.
inline ::testing::AssertionResult KeepsMoves(const TSolution &walk, const TBoard &start, int size)
{
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (start[x][y] != 0 && walk.Cells[x][y] != start[x][y])
                return ::testing::AssertionFailure() << "the game's move at " << x << "," << y << " changed";
    return ::testing::AssertionSuccess();
}
