// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Small positions for the complete searches' tests, and the oracle they are
// held against: trying every walk. Model types only.

#include "model/knightsteps.h"
#include "model/toursearch.h"
#include "model/types.h"

#include <random>
#include <tuple>
#include <utility>
#include <vector>

// Whether a walk from the knight (from any free cell before the first move)
// covers every free cell, by trying every walk: no cut, nothing clever.
inline bool PlainSearchFinds(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
{
    TBoard cells = board;
    int left = 0;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            left += cells[x][y] == 0 ? 1 : 0;
    const auto from = [&](auto &&self, int x, int y, int rest) -> bool {
        if (rest == 0)
            return true;
        return ForEachKnightTarget(x, y, size, [&](std::int32_t tx, std::int32_t ty) {
            if (cells[tx][ty] != 0)
                return false;
            cells[tx][ty] = 1;
            const bool found = self(self, tx, ty, rest - 1);
            cells[tx][ty] = 0;
            return found;
        });
    };
    if (moveCount != 0)
        return from(from, knight.X, knight.Y, left);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            cells[x][y] = 1;
            if (from(from, x, y, left - 1))
                return true;
            cells[x][y] = 0;
        }
    return false;
}

struct SmallPosition {
    TBoard board;
    int size;
    TPosition knight;
    std::uint16_t moveCount;
};

// The i-th of a series of random positions of 5 x 5 and 6 x 6 (odd i 6 x 6).
// Half are complete tours of the second rule cut short, then walked on at
// random for a few moves (a tour may be left or not); the others random
// walks, some with a cell off the walk taken too, as by an old game.
inline SmallPosition DrawSmallPosition(std::mt19937 &random, int i)
{
    const int size = i % 2 == 0 ? 5 : 6;
    TBoard board;
    board.SetLength(size);
    int x = static_cast<int>(random() % size);
    int y = static_cast<int>(random() % size);
    std::uint16_t moves = 1;
    int length = size * size - 8 - static_cast<int>(random() % 10);
    if (i % 4 < 2) {
        TTourSearch tours;
        tours.Start(board, size, {}, 0);
        while (tours.WarnsdorffAttempt(random) != size * size) {
        }
        tours.CopyCellsTo(board);
        moves = static_cast<std::uint16_t>(8 + random() % (size * size - 10));
        for (int cx = 0; cx < size; ++cx)
            for (int cy = 0; cy < size; ++cy) {
                if (board[cx][cy] == moves) {
                    x = cx;
                    y = cy;
                }
                if (board[cx][cy] > moves)
                    board[cx][cy] = 0;
            }
        length = moves + static_cast<int>(random() % 4);
    } else {
        board[x][y] = 1;
    }
    while (moves < length) {
        std::vector<std::pair<int, int>> targets;
        ForEachKnightTarget(x, y, size, [&](std::int32_t tx, std::int32_t ty) {
            if (board[tx][ty] == 0)
                targets.push_back({tx, ty});
        });
        if (targets.empty())
            break;
        std::tie(x, y) = targets[random() % targets.size()];
        board[x][y] = ++moves;
    }
    const TPosition knight{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    if (i % 4 == 3) {
        const int tx = static_cast<int>(random() % size);
        const int ty = static_cast<int>(random() % size);
        if (board[tx][ty] == 0)
            board[tx][ty] = 1;
    }
    return {board, size, knight, moves};
}
