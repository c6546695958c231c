// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/tourproofs.h"

#include "drawnposition.h"
#include "model/quindorgame.h"
#include "model/toursearch.h"
#include "support/runtimehooks.h"

#include <gtest/gtest.h>

namespace {

struct ProofCase {
    const char *name;
    std::vector<std::string> rows;
    TNoTour reason;
    std::vector<TPosition> unreachable; // column by column
};
void PrintTo(const ProofCase &c, std::ostream *out) { *out << c.name; }

class Proofs : public ::testing::TestWithParam<ProofCase> {};

TEST_P(Proofs, NameWhyNoTourIsLeftAndTheCellsCutOff)
{
    const ProofCase c = GetParam();
    const DrawnPosition p(c.rows);
    EXPECT_EQ(WhyNoTour(p.board, p.size, p.knight, p.moveCount), c.reason);
    EXPECT_EQ(UnreachableFreeCells(p.board, p.size, p.knight, p.moveCount), c.unreachable);
}

// (x + y) even is the colour of the corners.
INSTANTIATE_TEST_SUITE_P(
    Positions, Proofs,
    ::testing::Values(
        ProofCase{"Empty5x5", std::vector<std::string>(5, ". . . . ."), TNoTour::None, {}},
        // No walk of the search completes it, but a tour exists.
        ProofCase{"Empty6x6", std::vector<std::string>(6, ". . . . . ."), TNoTour::None, {}},
        // The first moves of a complete tour.
        ProofCase{"AGameInProgress8x8",
                  {"1 . 3 . . . . .", "4 . . . . . . .", ". 2 . . . . . .", ". 5 . . . . . .",
                   ". . . . . . . .", "6 . . . . . . .", ". . . . . . . .", ". 7 . . . . . ."},
                  TNoTour::None,
                  {}},
        // The top right corner's only way is the knight's: the knight may
        // jump there, but it cannot go on.
        ProofCase{"ACornerOnlyTheKnightReaches8x8",
                  {"1 . . . . . . .", ". . 2 . . 5 . .", ". . . . 3 . 7 .", ". . . . 6 . 4 .",
                   ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."},
                  TNoTour::Split,
                  {}},
        // One free cell parts the others into three pieces.
        ProofCase{"ThreePiecesAtOneCell5x5",
                  {"9 . 7 . .", ". . 10 . 6", "3 8 . . .", ". . 2 5 .", "1 4 . . ."},
                  TNoTour::Split,
                  {}},
        // The bottom right corner has one way, so a tour would end there;
        // but 48 moves from the knight end on the knight's colour, and the
        // corner has the other.
        ProofCase{"TheLastCellOfTheWrongColour8x8",
                  {". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
                   "1 . . . . . . .", ". . 10 . 14 . . 5", "9 2 . 12 7 4 15 .", ". 11 8 3 16 13 6 ."},
                  TNoTour::Split,
                  {}},
        // Both of the corner's targets are taken, though the colours allow a tour.
        ProofCase{"ACornerCutOff8x8",
                  {". . . . . . . .", ". . 1 4 . . . .", ". 3 . . . . . .", ". . . 2 . . . .",
                   ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."},
                  TNoTour::Unreachable,
                  {{0, 0}}},
        ProofCase{"AnEdgeCellCutOff5x5",
                  {". . . . .", "5 . . . 3", ". 1 4 7 .", ". 6 . 2 .", ". . . . 8"},
                  TNoTour::Unreachable,
                  {{2, 0}}},
        // Each corner keeps one way only: both would have to be the last cell.
        ProofCase{"TwoCornersWithOneWayEach8x8",
                  {". . . . . . . .", ". . 1 . 3 . . .", ". . . . . . 4 .", ". . . 2 5 . . .",
                   ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."},
                  TNoTour::DeadEnds,
                  {}},
        // One cell of one way is the tour's last: still possible.
        ProofCase{"OneCornerWithOneWay8x8",
                  {". . . . . . . .", ". . 1 . . . . .", ". . . . . . . .", ". . . 2 . . . .",
                   ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."},
                  TNoTour::None,
                  {}},
        ProofCase{"FirstMoveOnTheSmallerColour5x5",
                  {". 1 . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
                  TNoTour::Colours,
                  {}},
        // From a random game: cells of two ways each ask one of their
        // neighbours for more than the two uses a tour gives it, though no
        // cell is cut off, at most one has one way and the colours allow it.
        ProofCase{"CellsOfTwoWaysAskTooMuch8x8",
                  {". 36 . . 23 . 43 40", "2 . . 37 42 39 22 .", "35 48 1 . . 24 41 44", ". 3 . . 38 21 . 25",
                   ". 34 47 14 . 18 45 20", "4 13 . 31 46 9 26 17", "33 30 11 6 15 28 19 8",
                   "12 5 32 29 10 7 16 27"},
                  TNoTour::Crowded,
                  {}},
        ProofCase{"AComplete5x5",
                  {"1 12 25 18 3", "22 17 2 13 24", "11 8 23 4 19", "16 21 6 9 14", "7 10 15 20 5"},
                  TNoTour::None,
                  {}},
        ProofCase{"TheLastCellOneMoveAway5x5",
                  {"1 12 . 18 3", "22 17 2 13 24", "11 8 23 4 19", "16 21 6 9 14", "7 10 15 20 5"},
                  TNoTour::None,
                  {}},
        ProofCase{"TheLastTwoCells5x5",
                  {"1 12 . 18 3", "22 17 2 13 .", "11 8 23 4 19", "16 21 6 9 14", "7 10 15 20 5"},
                  TNoTour::None,
                  {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProofsOf, AStuckKnightLeavesEveryFreeCellOutOfReach)
{
    // The knight's only targets from the corner region are taken.
    DrawnPosition p({"3 . . . .", ". . 1 . .", ". 2 . . .", ". . . . .", ". . . . ."});
    ASSERT_EQ(p.knight, (TPosition{0, 0}));
    EXPECT_EQ(WhyNoTour(p.board, p.size, p.knight, p.moveCount), TNoTour::Unreachable);
    EXPECT_EQ(UnreachableFreeCells(p.board, p.size, p.knight, p.moveCount).size(), 25u - 3u);
}

TEST(ProofsOf, ABoardBeforeItsFirstMoveHasNoKnightToReachFrom)
{
    // Only a damaged saved game holds numbers without a move: two pieces.
    DrawnPosition p = DrawnPosition::Empty(5);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            p.board[x][y] = x == 0 && y == 0 ? 0 : (x == 4 && y == 4 ? 0 : 7);
    p.moveCount = 0;
    EXPECT_TRUE(UnreachableFreeCells(p.board, p.size, p.knight, p.moveCount).empty());
    EXPECT_EQ(WhyNoTour(p.board, p.size, p.knight, p.moveCount), TNoTour::Unreachable);
}

TEST(ProofsOf, DamagedPositionsAreReadWithoutGoingOffTheBoard)
{
    // A knight beside the board, far off it, and a board smaller than Size.
    DrawnPosition p = DrawnPosition::Empty(5);
    for (const TPosition knight : {TPosition{5, 2}, TPosition{6, 6}, TPosition{60000, 3}}) {
        p.board[0][0] = 1;
        const auto cut = UnreachableFreeCells(p.board, 5, knight, 1);
        EXPECT_LE(cut.size(), 24u);
        (void)WhyNoTour(p.board, 5, knight, 1);
        (void)WhyNoTour(p.board, 9, knight, 1);
        (void)UnreachableFreeCells(p.board, 9, knight, 1);
    }
    EXPECT_EQ(UnreachableFreeCells(p.board, 5, {6, 6}, 1).size(), 24u) << "no move reaches the board";
    EXPECT_EQ(WhyNoTour(p.board, 0, {}, 1), TNoTour::None);
}

TEST(ProofsOf, AGameIsReadThroughItsFields)
{
    RuntimeHooks hooks;
    TQuindorGame game;
    for (const auto &[x, y] : {std::pair{2, 1}, {3, 3}, {1, 2}, {3, 1}})
        game.PlayMove(x, y);
    ASSERT_EQ(game.MoveCount, 4);
    EXPECT_EQ(WhyNoTour(game), TNoTour::Unreachable);
    EXPECT_EQ(UnreachableFreeCells(game), (std::vector<TPosition>{{0, 0}}));
    EXPECT_TRUE(ColoursAllowTour(game.Board, game.Size, game.Position, game.MoveCount));
}

} // namespace
