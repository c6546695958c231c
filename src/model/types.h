// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The board's data types; no widget code here, so the solver and the file
// formats can be used and tested on their own.

#include <array>
#include <cstdint>
#include <vector>

// Game states, one byte each; the values are stored in saved games.
constexpr std::uint8_t psPlaying = 0;
constexpr std::uint8_t psStopped = 1;
constexpr std::uint8_t psReady = 2;
constexpr std::uint8_t psReplay = 3;
constexpr std::uint8_t psThinking = 4;
constexpr std::uint8_t psCancel = 5;
constexpr std::uint8_t psTakeBest = 6;

// The cursor number under which the knight cursor is registered.
constexpr int KnightCursor = 5;

// A square grid of move numbers indexed [x][y]: x is the column, y the row.
// One flat block, column after column, so a column is contiguous as in a
// two-dimensional array whose outer index is x.
class TBoard {
public:
    /* n >= 0; every cell becomes 0 */
    void SetLength(int n)
    {
        side_ = n;
        cells_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    }
    int Length() const { return side_; }

    /* 0 <= x < Length() */
    std::uint16_t *operator[](int x) { return cells_.data() + static_cast<std::size_t>(x) * side_; }
    const std::uint16_t *operator[](int x) const
    {
        return cells_.data() + static_cast<std::size_t>(x) * side_;
    }

    bool operator==(const TBoard &) const = default;

private:
    int side_ = 0;
    std::vector<std::uint16_t> cells_;
};

struct TPosition {
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
    bool operator==(const TPosition &) const = default;
};

// A complete or partial tour in the encoding of the game board.
struct TSolution {
    TBoard Cells;
    TPosition Knight;
    std::uint16_t MoveCount = 0;
};

struct TKnightMove {
    std::int8_t dx;
    std::int8_t dy;
};

// Every walk over the knight's moves follows this order.
constexpr std::array<TKnightMove, 8> KnightMoves{{
    {+2, +1},
    {+2, -1},
    {-2, +1},
    {-2, -1},
    {+1, +2},
    {+1, -2},
    {-1, +2},
    {-1, -2},
}};
