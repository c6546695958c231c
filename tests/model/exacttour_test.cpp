// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/exacttour.h"

#include "drawnposition.h"
#include "model/knightsteps.h"
#include "model/tourproofs.h"
#include "model/toursearch.h"
#include "support/smallpositions.h"
#include "support/walkcheck.h"

#include <gtest/gtest.h>
#include <random>
#include <tuple>
#include <vector>

namespace {

struct ExactCase {
    const char *name;
    std::vector<std::string> rows;
    TExactTour::TResult result;
};
void PrintTo(const ExactCase &c, std::ostream *out) { *out << c.name; }

class Exact : public ::testing::TestWithParam<ExactCase> {};

// Settled in slices of one move each as in one call; a tour found is a walk
// that keeps the position's moves and covers the board.
TEST_P(Exact, FindsATourOrProvesThereIsNone)
{
    const ExactCase c = GetParam();
    const DrawnPosition p(c.rows);
    TExactTour whole;
    TExactTour sliced;
    ASSERT_TRUE(whole.Start(p.board, p.size, p.knight, p.moveCount));
    ASSERT_TRUE(sliced.Start(p.board, p.size, p.knight, p.moveCount));
    EXPECT_EQ(whole.Run(100'000'000), c.result);
    while (sliced.Run(1) == TExactTour::TResult::Searching) {
    }
    EXPECT_EQ(sliced.Result(), c.result);

    TSolution walk;
    walk.Cells.SetLength(p.size);
    sliced.CopyLongestTo(walk);
    EXPECT_TRUE(IsWalk(walk));
    EXPECT_EQ(walk.MoveCount, sliced.LongestLength());
    for (int x = 0; x < p.size; ++x)
        for (int y = 0; y < p.size; ++y)
            if (p.board[x][y] != 0) {
                EXPECT_EQ(walk.Cells[x][y], p.board[x][y]);
            }
    if (c.result == TExactTour::TResult::Found) {
        EXPECT_EQ(walk.MoveCount, p.size * p.size);
    } else {
        EXPECT_LT(walk.MoveCount, p.size * p.size);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, Exact,
    ::testing::Values(
        ExactCase{"Empty5x5", std::vector<std::string>(5, ""), TExactTour::TResult::Found},
        ExactCase{"Empty6x6", std::vector<std::string>(6, ""), TExactTour::TResult::Found},
        // No open tour exists on 4 x 4, though no quick proof says so.
        ExactCase{"Empty4x4", std::vector<std::string>(4, ""), TExactTour::TResult::NoTour},
        ExactCase{"Empty3x3", std::vector<std::string>(3, ""), TExactTour::TResult::NoTour},
        ExactCase{"AGameInProgress6x6",
                  {"1 . . . . .", ". . 2 . . .", ". . . . 3 .", ". . . . . .", ". . . . . .", ". . . . . ."},
                  TExactTour::TResult::Found},
        ExactCase{"TheLastCellOneMoveAway5x5",
                  {"1 12 . 18 3", "22 17 2 13 24", "11 8 23 4 19", "16 21 6 9 14", "7 10 15 20 5"},
                  TExactTour::TResult::Found},
        ExactCase{"ACornerCutOff7x7",
                  {". . . . . . .", ". . 1 4 . . .", ". 3 . . . . .", ". . . 2 . . .", ". . . . . . .",
                   ". . . . . . .", ". . . . . . ."},
                  TExactTour::TResult::NoTour},
        // Settled only with the colours of the two pieces a cell splits
        // the rest into: trying walks alone takes over 100 million moves.
        ExactCase{"NoTourLeftAfterSixteenMoves8x8",
                  {". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
                   "1 . . . . . . .", ". . 10 . 14 . . 5", "9 2 . 12 7 4 15 .", ". 11 8 3 16 13 6 ."},
                  TExactTour::TResult::NoTour}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ExactOf, Empty4x4HasNoQuickProof)
{
    const DrawnPosition p = DrawnPosition::Empty(4);
    EXPECT_EQ(WhyNoTour(p.board, p.size, p.knight, p.moveCount), TNoTour::None);
}

TEST(ExactOf, TakesOnlyFewFreeCellsAndAKnightItCanReach)
{
    TExactTour exact;
    const DrawnPosition seven = DrawnPosition::Empty(7);
    EXPECT_FALSE(exact.Start(seven.board, 7, {}, 0)) << "49 free cells";
    DrawnPosition full({"1 12 25 18 3", "22 17 2 13 24", "11 8 23 4 19", "16 21 6 9 14", "7 10 15 20 5"});
    EXPECT_FALSE(exact.Start(full.board, 5, full.knight, full.moveCount)) << "nothing left to walk";
    DrawnPosition one({"1 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
    EXPECT_FALSE(exact.Start(one.board, 5, {9, 9}, 1)) << "far off the board";
    EXPECT_TRUE(exact.Start(one.board, 5, {5, 2}, 1)) << "in the border round the board";
}

} // namespace

namespace {

// The exact search's cuts and the quick proofs never rule out a tour: over random positions of
// 5 x 5 and 6 x 6 it finds a tour exactly where trying every walk finds one.
TEST(ExactOf, AgreesWithTryingEveryWalk)
{
    std::mt19937 random(5);
    int found = 0;
    int none = 0;
    for (int i = 0; i < 600; ++i) {
        const auto [board, size, knight, moves] = DrawSmallPosition(random, i);
        const bool exists = PlainSearchFinds(board, size, knight, moves);
        // Nor do the quick proofs.
        if (exists) {
            EXPECT_EQ(WhyNoTour(board, size, knight, moves), TNoTour::None) << i;
        }
        TExactTour exact;
        if (!exact.Start(board, size, knight, moves))
            continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(exact.Run(100'000'000), exists ? TExactTour::TResult::Found : TExactTour::TResult::NoTour);
        (exists ? found : none) += 1;
    }
    // Both answers were put to the test.
    EXPECT_GT(found, 100);
    EXPECT_GT(none, 100);
}

} // namespace
