// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

// Checks the move rules without any clicks: the table of knight moves, IsWrongMove for a single
// target, and IsDeadEnd for a cell with no free target left. The tests write Board, MoveCount and
// Position directly or through SetCells, which lets them set up positions that no game would
// reach. Coordinates are column first, and a cell holding 0 is free.
class Moves : public ::testing::Test {
protected:
    TestHooks hooks;
    TQuindorPan board;
};

TEST_F(Moves, KnightMovesKeepTheirFixedOrder)
{
    const std::vector<std::pair<int, int>> expected{{2, 1}, {2, -1}, {-2, 1}, {-2, -1},
                                                    {1, 2}, {1, -2}, {-1, 2}, {-1, -2}};
    // The order is compared entry by entry, so swapping two moves fails even though the set of
    // moves stays the same.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(KnightMoves[i].dx, expected[i].first) << "entry " << i + 1;
        EXPECT_EQ(KnightMoves[i].dy, expected[i].second) << "entry " << i + 1;
    }
}

TEST_F(Moves, FirstMoveMayGoToAnyFreeCellWhereverPositionPoints)
{
    // If Position counted here, only (5, 6) and (6, 5) would be legal.
    board.Position = {7, 7};
    board.Board[3][3] = 9; // left over, though no move is counted
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(board.IsWrongMove(x, y), x == 3 && y == 3) << x << "," << y;
}

struct MoveCase {
    int x;
    int y;
    bool wrong;
    const char *why;
};

class MovesFromKnight : public Moves, public ::testing::WithParamInterface<MoveCase> {};

// The knight on (3, 3) after its second move; (1, 2) is its first cell.
TEST_P(MovesFromKnight, OnlyKnightMovesToFreeCellsAreLegal)
{
    // Each string is a row and each entry in it a column, so the 1 in the third string is at (1,
    // 2) and the 2 in the fourth at (3, 3).
    SetCells(board, {". . . . . . . .", ". . . . . . . .", ". 1 . . . . . .", ". . . 2 . . . ."});
    const MoveCase &c = GetParam();
    EXPECT_EQ(board.IsWrongMove(c.x, c.y), c.wrong) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, MovesFromKnight,
                         ::testing::Values(MoveCase{5, 4, false, "a knight move to a free cell"},
                                           MoveCase{1, 4, false, "another knight move"},
                                           MoveCase{4, 1, false, "a knight move upwards"},
                                           MoveCase{4, 4, true, "one step diagonally"},
                                           MoveCase{3, 4, true, "one step down"},
                                           MoveCase{3, 3, true, "the knight's own cell"},
                                           MoveCase{1, 2, true, "a visited cell a knight move away"},
                                           MoveCase{7, 7, true, "far away"}));

TEST_F(Moves, CellsOffTheBoardAreWrongWithOrWithoutMoves)
{
    for (std::uint16_t moves : {0, 1}) {
        board.MoveCount = moves;
        // From (1, 0) the targets (-1, 1) and (3, -1) have the shape of a knight move, so only the
        // bounds check can reject them once a move is counted.
        board.Position = {1, 0};
        for (auto [x, y] :
             std::vector<std::pair<int, int>>{{-1, 0}, {8, 0}, {0, -1}, {0, 8}, {-1, 1}, {3, -1}})
            EXPECT_TRUE(board.IsWrongMove(x, y)) << x << "," << y << " with " << moves << " moves";
    }
}

TEST_F(Moves, TargetsLeftOfAndAboveTheCornerNeverMatchACell)
{
    // From (0, 0) the moves to (-2, -1) etc. are off the board, not wrapped.
    SetCells(board, {"1"});
    EXPECT_TRUE(board.IsWrongMove(-2, -1));
    EXPECT_FALSE(board.IsWrongMove(2, 1));
    EXPECT_FALSE(board.IsWrongMove(1, 2));
}

TEST_F(Moves, DeadEndOnASmallBoard)
{
    board.SetSize(5);
    EXPECT_FALSE(board.IsDeadEnd(0, 0));
    // On this board the corner has just two targets, (2, 1) and (1, 2). It becomes a dead end when
    // the second one is taken, not the first.
    board.Board[2][1] = 1;
    EXPECT_FALSE(board.IsDeadEnd(0, 0));
    board.Board[1][2] = 2;
    EXPECT_TRUE(board.IsDeadEnd(0, 0));
}

TEST_F(Moves, EveryCellOfTinyBoardsIsADeadEnd)
{
    for (std::uint8_t side : {1, 2}) {
        board.SetSize(side);
        // A knight move needs a step of 2 along one axis, and coordinates here run no further than
        // 1.
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y)
                EXPECT_TRUE(board.IsDeadEnd(x, y)) << int{side} << ": " << x << "," << y;
    }
}

TEST_F(Moves, AFullBoardIsADeadEndEverywhere)
{
    board.SetSize(5);
    std::uint16_t n = 0;
    // The tour numbers the cells 1 to 25 and leaves none at 0. MoveCount is not touched, so the
    // answer has to come from the cells.
    for (auto [x, y] : Tour5x5)
        board.Board[x][y] = ++n;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_TRUE(board.IsDeadEnd(x, y));
}

TEST_F(Moves, DeadEndIgnoresTheCellItselfAndTheKnight)
{
    board.SetSize(5);
    board.Board[0][0] = 1;
    board.MoveCount = 1;
    board.Position = {4, 4};
    EXPECT_FALSE(board.IsDeadEnd(0, 0));
}

} // namespace
