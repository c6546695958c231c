// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// A numbered puzzle: a board with some move numbers given, cell 1 always
// among them, and the one tour that fits them. The player walks the knight
// from cell 1 as in a game; the rules here say which moves the givens allow.
// Qt Core only.

#include "model/types.h"

#include <QDate>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

enum class TPuzzleLevel : std::uint8_t { Easy = 0, Medium = 1, Hard = 2 };

// The sides a puzzle comes in.
constexpr std::array<int, 4> PuzzleSides{6, 8, 10, 12};
constexpr bool IsPuzzleSide(int side) { return side == 6 || side == 8 || side == 10 || side == 12; }

struct TPuzzle {
    int Side = 0;
    TPuzzleLevel Level = TPuzzleLevel::Easy;
    // The given move numbers, 0 where none is given; Side x Side cells.
    TBoard Given;
    // The tour, numbers 1 .. Side * Side; it holds every given number.
    TBoard Solution;
    // The day (UTC) of the puzzle of the day; invalid for any other puzzle.
    QDate Day;

    bool operator==(const TPuzzle &) const = default;
};

// How many numbers the puzzle gives.
int GivenCount(const TPuzzle &puzzle);
// The cell where `number` is given, if it is.
std::optional<TPosition> GivenCell(const TPuzzle &puzzle, int number);

// What a move of the puzzle comes to. The board holds the moves made so far
// (numbers 1 .. moveCount, the knight on moveCount's cell); a given number
// that is not reached yet is not on it.
enum class TPuzzleMove {
    Allowed,
    OffBoard,
    NotAKnightMove,      // not a knight's move from the knight's cell
    Visited,             // the cell holds a move already
    OtherNumberGiven,    // the cell holds a given number other than the move's
    NumberGivenElsewhere // the move's number is given on another cell
};

// Judges the move to (x, y) as move moveCount + 1. The first move must go to
// the cell of number 1, so moveCount 0 takes no knight and only that cell.
/* board has puzzle.Side x puzzle.Side cells */
TPuzzleMove JudgePuzzleMove(const TPuzzle &puzzle, const TBoard &board, std::uint16_t moveCount,
                            TPosition knight, std::int32_t x, std::int32_t y);

// The cells JudgePuzzleMove allows, in the order of KnightMoves (the cell of
// number 1 alone before the first move). None on a full board, and none
// when the knight is stuck among refused moves: such a walk cannot go on.
/* board has puzzle.Side x puzzle.Side cells */
std::vector<TPosition> AllowedPuzzleMoves(const TPuzzle &puzzle, const TBoard &board, std::uint16_t moveCount,
                                          TPosition knight);

// True when the moves on the board are a walk the puzzle allows: 1 ..
// moveCount each once, each a knight's move from the one before, move 1 on
// the cell of number 1, every given number up to moveCount on its own cell
// and no move on a cell given another number, the knight on the last.
bool FitsPuzzle(const TPuzzle &puzzle, const TBoard &board, std::uint16_t moveCount, TPosition knight);

// The first move (1 .. moveCount) that leaves the puzzle's solution, 0 when
// the moves so far follow it. The solution is the only tour the givens
// allow, so a walk that has left it can never fill the board: a hint then
// has no next move to give, and the walk is to be taken back to before this.
/* board has puzzle.Side x puzzle.Side cells */
int FirstStrayMove(const TPuzzle &puzzle, const TBoard &board, std::uint16_t moveCount);

// The solution's cell of move `number` (1 .. Side * Side).
TPosition SolutionCell(const TPuzzle &puzzle, int number);

// True when the puzzle is whole: a side of PuzzleSides, a solution that is a
// tour over every cell, givens that it holds, number 1 among them.
bool IsValidPuzzle(const TPuzzle &puzzle);
