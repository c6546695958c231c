// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The solver's attempts, without widgets: one greedy weighted walk after
// another from the same start position.

#include "model/types.h"

#include <cstdint>
#include <random>
#include <vector>

// The weight of a cell: 1 + the distance to the nearest side column + the
// distance to the nearest side row. Lower weights are preferred.
/* 0 <= x, y < size */
constexpr int CellWeight(int x, int y, int size)
{
    return 1 + (x < size - 1 - x ? x : size - 1 - x) + (y < size - 1 - y ? y : size - 1 - y);
}

// Every cell's weight.
void FillWeights(TBoard &weights, int size);

// Where an attempt on an empty board begins: a corner drawn from `random`.
/* size >= 1 */
TPosition StartCorner(int size, std::mt19937 &random);

// Runs attempts from one start position on a board bordered by two rows and
// columns of blocked cells, so a knight move never needs a bounds check, and
// with a mask of the free knight-neighbours kept per cell, so a step visits
// only free targets and the dead-end test is one read. Every attempt draws exactly what the plain walk over
// Board draws, in the same order: a result never depends on this representation.
// A knight up to two cells off the board stands in the border and walks on
// from there, as on Board.
class TTourSearch {
public:
    // False for a position no walk can go on from in this form: a knight
    // further off the board after moves were made, or move numbers that would
    // wrap round to 0 and free a visited cell again (both only from damaged
    // saved games). The caller treats such a knight as stuck.
    /* board has at least size x size cells */
    bool Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount);

    // One attempt from the start position, drawing from `random`, until the
    // knight is stuck or has made move number `until`; returns its move count.
    std::uint16_t Attempt(std::mt19937 &random, std::uint16_t until = 0xFFFF);

    // The walk of the last attempt.
    TPosition Knight() const;
    std::uint16_t MoveCount() const { return moveCount_; }
    /* cells has size x size cells */
    void CopyCellsTo(TBoard &cells) const;

private:
    static constexpr std::uint16_t Blocked = 0xFFFF;
    static constexpr int Border = 2;

    int Index(int x, int y) const { return (x + Border) * stride_ + (y + Border); }

    // What one step reads of a target, in one load.
    struct TCell {
        std::uint16_t number; // the move number, 0 = free, Blocked off the board
        std::uint8_t free;    // bit i: the neighbour KnightMoves[i] away is free
        std::uint8_t weight;  // fits: no side exceeds 255 here
    };

    int size_ = 0;
    int stride_ = 0;
    int offsets_[8] = {};
    std::uint8_t backBits_[8] = {}; // the bit by which neighbour i sees this cell
    std::vector<TCell> start_;
    std::vector<TCell> cells_;
    int startIndex_ = 0;
    std::uint16_t startCount_ = 0;
    int index_ = 0;
    std::uint16_t moveCount_ = 0;
};
