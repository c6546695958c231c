// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The solver's walk written as plainly as it can be: nested loops over a
// vector of columns, the dead-end test by looking at all eight neighbours, the
// program's one random generator. The tests hold the real solver to it, and
// the benchmark measures against it.

#include "model/runtime.h"
#include "model/types.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class ReferenceTour {
public:
    using Columns = std::vector<std::vector<std::uint16_t>>;

    ReferenceTour(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
        : size_(size),
          startKnight_(knight),
          startCount_(moveCount)
    {
        start_.assign(size, std::vector<std::uint16_t>(size, 0));
        weights_.assign(size, std::vector<std::uint16_t>(size, 0));
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y) {
                start_[x][y] = board[x][y];
                weights_[x][y] =
                    static_cast<std::uint16_t>(1 + std::min(x, size - 1 - x) + std::min(y, size - 1 - y));
            }
    }

    // One attempt from the start; returns its move count.
    std::uint16_t Attempt()
    {
        cells = start_;
        knight = startKnight_;
        moveCount = startCount_;
        if (moveCount == 0) {
            const auto last = static_cast<std::uint16_t>(size_ - 1);
            const TPosition corners[] = {{0, 0}, {last, 0}, {0, last}, {last, last}};
            Move(corners[Random(4)]);
        }
        while (!DeadEnd(knight))
            Step();
        return moveCount;
    }

    // Attempts until one covers the board; the first longest one is kept.
    void SearchComplete()
    {
        std::uint16_t bestLength = startCount_;
        do {
            if (Attempt() > bestLength) {
                bestLength = moveCount;
                best = cells;
                bestKnight = knight;
            }
        } while (bestLength != size_ * size_);
    }

    Columns cells;
    TPosition knight;
    std::uint16_t moveCount = 0;
    Columns best;
    TPosition bestKnight;

private:
    bool Free(int x, int y) const { return x >= 0 && x < size_ && y >= 0 && y < size_ && cells[x][y] == 0; }

    bool DeadEnd(TPosition p) const
    {
        for (const auto &m : KnightMoves)
            if (Free(p.X + m.dx, p.Y + m.dy))
                return false;
        return true;
    }

    void Move(TPosition p)
    {
        ++moveCount;
        cells[p.X][p.Y] = moveCount;
        knight = p;
    }

    void Step()
    {
        std::uint16_t bestWeight = 0xFFFF;
        TPosition chosen{};
        for (const auto &m : KnightMoves) {
            const int x = knight.X + m.dx;
            const int y = knight.Y + m.dy;
            if (!Free(x, y))
                continue;
            const TPosition target{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            std::uint16_t w = weights_[x][y];
            if (DeadEnd(target))
                w = static_cast<std::uint16_t>(w + 10000);
            if (w < bestWeight) {
                chosen = target;
                bestWeight = w;
            } else if (w == bestWeight && Random(2) == 0) {
                chosen = target;
            }
        }
        Move(chosen);
    }

    int size_;
    TPosition startKnight_;
    std::uint16_t startCount_;
    Columns start_;
    Columns weights_;
};
