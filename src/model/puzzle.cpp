// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/puzzle.h"

#include "model/knightsteps.h"

#include <cstdlib>

namespace {

// Checks walks on a board against a numbered puzzle, and checks the puzzle itself. Boards are
// indexed [x][y] and 0 means no number, both in the givens and among the moves. JudgePuzzleMove
// rules on one further move and AllowedPuzzleMoves filters the knight's targets through it, while
// FitsPuzzle tests a whole walk at once and IsValidPuzzle tests the givens against the solution.
// The functions keep no state, so each call works only from the puzzle, board, move count and
// knight it is handed.
bool HasSide(const TBoard &board, int side) { return board.Length() == side; }

bool KnightApart(TPosition a, TPosition b)
{
    const int dx = std::abs(int{a.X} - int{b.X});
    const int dy = std::abs(int{a.Y} - int{b.Y});
    // The product is 2 only for distances 1 and 2 in either order: (0, 0) to (1, 2) gives 2, while
    // (2, 2) gives 4 and a straight step gives 0.
    return dx * dy == 2;
}

} // namespace

int GivenCount(const TPuzzle &puzzle)
{
    int count = 0;
    for (int x = 0; x < puzzle.Given.Length(); ++x)
        for (int y = 0; y < puzzle.Given.Length(); ++y)
            count += puzzle.Given[x][y] != 0 ? 1 : 0;
    return count;
}

std::optional<TPosition> GivenCell(const TPuzzle &puzzle, int number)
{
    // A cell without a given holds 0, so searching for 0 would report such a cell as a given one.
    if (number <= 0)
        return std::nullopt;
    for (int x = 0; x < puzzle.Given.Length(); ++x)
        for (int y = 0; y < puzzle.Given.Length(); ++y)
            if (puzzle.Given[x][y] == number)
                return TPosition{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    return std::nullopt;
}

TPuzzleMove JudgePuzzleMove(const TPuzzle &puzzle, const TBoard &board, std::uint16_t moveCount,
                            TPosition knight, std::int32_t x, std::int32_t y)
{
    const int side = puzzle.Side;
    // This comes before the casts and the indexing: a negative x would wrap when cast to 16 bits.
    // The board may be larger than the puzzle here, whereas FitsPuzzle wants the sides equal.
    if (!OnBoard(x, y, side) || !HasSide(puzzle.Given, side) || board.Length() < side)
        return TPuzzleMove::OffBoard;
    const TPosition target{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    if (moveCount != 0 && !KnightApart(knight, target))
        return TPuzzleMove::NotAKnightMove;
    if (board[x][y] != 0)
        return TPuzzleMove::Visited;
    const int number = moveCount + 1;
    const std::uint16_t given = puzzle.Given[x][y];
    if (given != 0 && given != number)
        return TPuzzleMove::OtherNumberGiven;
    // With 4 moves made the next is 5: a cell without a given is refused if 5 is given on another
    // cell, since the walk would otherwise miss that given.
    if (given == 0 && GivenCell(puzzle, number))
        return TPuzzleMove::NumberGivenElsewhere;
    return TPuzzleMove::Allowed;
}

std::vector<TPosition> AllowedPuzzleMoves(const TPuzzle &puzzle, const TBoard &board, std::uint16_t moveCount,
                                          TPosition knight)
{
    std::vector<TPosition> allowed;
    if (moveCount == 0) {
        // Before the first move there is no knight to step from, so the cell of number 1 is the
        // only candidate; if 1 is not given the list stays empty.
        if (const auto first = GivenCell(puzzle, 1);
            first && JudgePuzzleMove(puzzle, board, 0, knight, first->X, first->Y) == TPuzzleMove::Allowed)
            allowed.push_back(*first);
        return allowed;
    }
    // The lambda returns nothing, so the walk is not cut short and goes through every target on
    // the board.
    ForEachKnightTarget(knight.X, knight.Y, puzzle.Side, [&](std::int32_t x, std::int32_t y) {
        if (JudgePuzzleMove(puzzle, board, moveCount, knight, x, y) == TPuzzleMove::Allowed)
            allowed.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    });
    return allowed;
}

bool FitsPuzzle(const TPuzzle &puzzle, const TBoard &board, std::uint16_t moveCount, TPosition knight)
{
    const int side = puzzle.Side;
    if (side <= 0 || !HasSide(puzzle.Given, side) || !HasSide(board, side) || moveCount > side * side)
        return false;
    // Indexed by move number, with entry 0 unused; the test above caps the size at side * side +
    // 1.
    std::vector<TPosition> at(static_cast<std::size_t>(moveCount) + 1);
    std::vector<bool> seen(static_cast<std::size_t>(moveCount) + 1, false);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            const std::uint16_t number = board[x][y];
            const std::uint16_t given = puzzle.Given[x][y];
            if (number == 0) {
                // A given number already passed must have been walked onto.
                if (given != 0 && given <= moveCount)
                    return false;
                continue;
            }
            // The range test must come first, as it keeps the index into seen within bounds.
            if (number > moveCount || seen[number])
                return false;
            if (given != 0 && given != number)
                return false;
            seen[number] = true;
            at[number] = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        }
    for (int number = 1; number <= moveCount; ++number) {
        // Catches gaps: with moveCount 3 and only 1 and 3 on the board, number 2 was never seen.
        if (!seen[static_cast<std::size_t>(number)])
            return false;
        if (number > 1
            && !KnightApart(at[static_cast<std::size_t>(number) - 1], at[static_cast<std::size_t>(number)]))
            return false;
    }
    // With no moves, at has only entry 0, so at[1] below must not be reached; the knight's
    // position is not compared in this case.
    if (moveCount == 0)
        return true;
    const auto first = GivenCell(puzzle, 1);
    return first && *first == at[1] && at[moveCount] == knight;
}

int FirstStrayMove(const TPuzzle &puzzle, const TBoard &board, std::uint16_t moveCount)
{
    for (int number = 1; number <= moveCount; ++number) {
        const TPosition cell = SolutionCell(puzzle, number);
        // Counting upwards finds the earliest departure: if moves 1 to 4 follow the solution and 5
        // went elsewhere, the solution's cell for 5 does not hold 5, and 5 is returned.
        if (board[cell.X][cell.Y] != number)
            return number;
    }
    return 0;
}

TPosition SolutionCell(const TPuzzle &puzzle, int number)
{
    for (int x = 0; x < puzzle.Solution.Length(); ++x)
        for (int y = 0; y < puzzle.Solution.Length(); ++y)
            if (puzzle.Solution[x][y] == number)
                return {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    return {};
}

bool IsValidPuzzle(const TPuzzle &puzzle)
{
    const int side = puzzle.Side;
    if (!IsPuzzleSide(side) || !HasSide(puzzle.Given, side) || !HasSide(puzzle.Solution, side))
        return false;
    const int cells = side * side;
    std::vector<TPosition> at(static_cast<std::size_t>(cells) + 1);
    std::vector<bool> seen(static_cast<std::size_t>(cells) + 1, false);
    bool first = false;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            const std::uint16_t number = puzzle.Solution[x][y];
            const std::uint16_t given = puzzle.Given[x][y];
            // Every cell must hold a different number from 1 to cells, so passing all cells means
            // each number occurs exactly once; no later search for gaps is needed, unlike in
            // FitsPuzzle.
            if (number == 0 || number > cells || seen[number] || (given != 0 && given != number))
                return false;
            seen[number] = true;
            first = first || given == 1;
            at[number] = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        }
    // Only consecutive numbers are compared, so the tour need not close from its last cell back to
    // its first.
    for (int number = 2; number <= cells; ++number)
        if (!KnightApart(at[static_cast<std::size_t>(number) - 1], at[static_cast<std::size_t>(number)]))
            return false;
    return first;
}
