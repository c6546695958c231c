// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/exacttour.h"

#include "drawnposition.h"
#include "model/knightsteps.h"
#include "model/tourproofs.h"
#include "model/toursearch.h"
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

// Whether a walk from the knight (from any free cell before the first move)
// covers every free cell, by trying every walk: no cut, nothing clever.
bool PlainSearchFinds(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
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

// The exact search's cuts and the quick proofs never rule out a tour: over random positions of
// 5 x 5 and 6 x 6 it finds a tour exactly where trying every walk finds one.
// Half are complete tours of the second rule cut short, then walked on at
// random for a few moves (a tour may be left or not); the others random
// walks, some with a cell off the walk taken too, as by an old game.
TEST(ExactOf, AgreesWithTryingEveryWalk)
{
    std::mt19937 random(5);
    int found = 0;
    int none = 0;
    for (int i = 0; i < 600; ++i) {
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
