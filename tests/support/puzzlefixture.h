// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// A small puzzle written out, for the tests of the rules and of the file:
// what they check does not hang on what the maker draws.

#include "model/puzzle.h"

#include <optional>
#include <vector>

// A board from rows of numbers, row y = 0 first: rows[y][x].
inline TBoard BoardOfRows(const std::vector<std::vector<int>> &rows)
{
    TBoard board;
    board.SetLength(static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            board[static_cast<int>(x)][static_cast<int>(y)] = static_cast<std::uint16_t>(rows[y][x]);
    return board;
}

// A 6 x 6 puzzle with one solution and seven givens:
//   36  21 [32]  7 [10] 19
//   25   8  35  20 [31] [6]
//   22  33  24   9  18  11
//   [1] 26  15 [34]  5  30
//   14  23  28   3  12  17
//   27   2  13 [16] 29   4
inline TPuzzle SmallPuzzle()
{
    TPuzzle puzzle;
    puzzle.Side = 6;
    puzzle.Level = TPuzzleLevel::Medium;
    puzzle.Solution = BoardOfRows({{36, 21, 32, 7, 10, 19},
                                   {25, 8, 35, 20, 31, 6},
                                   {22, 33, 24, 9, 18, 11},
                                   {1, 26, 15, 34, 5, 30},
                                   {14, 23, 28, 3, 12, 17},
                                   {27, 2, 13, 16, 29, 4}});
    puzzle.Given = BoardOfRows({{0, 0, 32, 0, 10, 0},
                                {0, 0, 0, 0, 31, 6},
                                {0, 0, 0, 0, 0, 0},
                                {1, 0, 0, 34, 0, 0},
                                {0, 0, 0, 0, 0, 0},
                                {0, 0, 0, 16, 0, 0}});
    return puzzle;
}

// The board after the solution's first `moves` moves.
inline TBoard SolutionPrefix(const TPuzzle &puzzle, int moves)
{
    TBoard board;
    board.SetLength(puzzle.Side);
    for (int x = 0; x < puzzle.Side; ++x)
        for (int y = 0; y < puzzle.Side; ++y)
            if (puzzle.Solution[x][y] <= moves)
                board[x][y] = puzzle.Solution[x][y];
    return board;
}

// After the solution's first `moves` moves, a cell the givens allow for the
// next move that is not the solution's: the first step off its tour. None
// where the next move has no other cell.
inline std::optional<TPosition> StrayMove(const TPuzzle &puzzle, int moves)
{
    const TBoard board = SolutionPrefix(puzzle, moves);
    const TPosition knight = moves == 0 ? TPosition{} : SolutionCell(puzzle, moves);
    const TPosition next = SolutionCell(puzzle, moves + 1);
    for (const TPosition cell : AllowedPuzzleMoves(puzzle, board, static_cast<std::uint16_t>(moves), knight))
        if (!(cell == next))
            return cell;
    return std::nullopt;
}
