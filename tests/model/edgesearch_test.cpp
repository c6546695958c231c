// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/edgesearch.h"

#include "drawnposition.h"
#include "model/exacttour.h"
#include "model/tourproofs.h"
#include "support/smallpositions.h"
#include "support/walkcheck.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using TResult = TEdgeSearch::TResult;

// Runs the search to its end in slices of `slice`; a tour found must be a
// walk over the whole board that keeps the position's moves.
TResult Settle(TEdgeSearch &search, const TBoard &board, int size, long long slice)
{
    // The loop ends only when Run reports something other than Searching, so a search that never
    // settles hangs the test here and doesn't fail it.
    while (search.Run(slice) == TResult::Searching) {
    }
    if (search.Result() == TResult::Found) {
        TSolution walk;
        walk.Cells.SetLength(size);
        search.CopyTourTo(walk);
        EXPECT_TRUE(IsWalk(walk));
        EXPECT_TRUE(KeepsMoves(walk, board, size));
        // The count is what demands a whole tour: 25 moves on a side of 5, 64 on a side of 8.
        EXPECT_EQ(walk.MoveCount, size * size);
    }
    return search.Result();
}

// One drawn board and the answer expected of it. Each string is a row, a number is the move that
// visited the cell and a dot is a free cell. The same answer is asked of both ways to start the
// search.
struct EdgeCase {
    const char *name;
    std::vector<std::string> rows;
    TResult result;
};
// GoogleTest finds this by argument-dependent lookup and names the case in its messages.
void PrintTo(const EdgeCase &c, std::ostream *out) { *out << c.name; }

class Edge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(Edge, FindsATourOrProvesThereIsNoneWholeOrInSlices)
{
    const EdgeCase c = GetParam();
    const DrawnPosition p(c.rows);
    // A slice of 1 makes the search stop and go on as often as it can, the long one hardly or not
    // at all. The same answer from both shows that nothing is lost between calls of Run.
    for (const long long slice : {1LL, 1000000000LL}) {
        TEdgeSearch search;
        ASSERT_TRUE(search.Start(p.board, p.size, p.knight, p.moveCount));
        EXPECT_EQ(Settle(search, p.board, p.size, slice), c.result) << slice;
        // Seeded anew for each slice, so both slices begin with the same draws. The search object
        // has already settled once, so this also checks that a second start forgets the first.
        std::mt19937 random(7);
        ASSERT_TRUE(search.StartWalking(p.board, p.size, p.knight, p.moveCount, random));
        EXPECT_EQ(Settle(search, p.board, p.size, slice), c.result) << "walking, " << slice;
    }
}

// The corner case can be followed by hand: from (0, 0) a knight moves only to (2, 1) and (1, 2),
// which hold moves 1 and 3. The knight stands on move 4 at (3, 1), so the corner can never be
// entered.
INSTANTIATE_TEST_SUITE_P(
    Positions, Edge,
    ::testing::Values(
        EdgeCase{"AGameInProgress6x6",
                 {"1 . . . . .", ". . 2 . . .", ". . . . 3 .", ". . . . . .", ". . . . . .", ". . . . . ."},
                 TResult::Found},
        EdgeCase{"OneCellLeftOneMoveAway5x5",
                 {"1 12 . 18 3", "22 17 2 13 24", "11 8 23 4 19", "16 21 6 9 14", "7 10 15 20 5"},
                 TResult::Found},
        EdgeCase{"ACornerCutOff7x7",
                 {". . . . . . .", ". . 1 4 . . .", ". 3 . . . . .", ". . . 2 . . .", ". . . . . . .",
                  ". . . . . . .", ". . . . . . ."},
                 TResult::NoTour},
        EdgeCase{"NoTourLeftAfterSixteenMoves8x8",
                 {". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
                  "1 . . . . . . .", ". . 10 . 14 . . 5", "9 2 . 12 7 4 15 .", ". 11 8 3 16 13 6 ."},
                 TResult::NoTour}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EdgeOf, TakesAPositionWithAKnightAndAFreeCell)
{
    // One object takes the refused starts and then a good one, so a refusal must leave it fit for
    // use.
    TEdgeSearch search;
    const DrawnPosition empty = DrawnPosition::Empty(6);
    EXPECT_FALSE(search.Start(empty.board, 6, {}, 0)) << "before the first move";
    const DrawnPosition full(
        {"1 12 25 18 3", "22 17 2 13 24", "11 8 23 4 19", "16 21 6 9 14", "7 10 15 20 5"});
    EXPECT_FALSE(search.Start(full.board, 5, full.knight, full.moveCount)) << "nothing left";
    const DrawnPosition one({"1 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
    EXPECT_FALSE(search.Start(one.board, 5, {9, 9}, 1)) << "far off the board";
    // Column 5 is one past the last index, 4. Such a knight is accepted, and the test asks only
    // that the search settles; a tour, if found, is still checked in Settle.
    ASSERT_TRUE(search.Start(one.board, 5, {5, 2}, 1)) << "in the border round the board";
    EXPECT_NE(Settle(search, one.board, 5, 1000), TResult::Searching);
}

// Its rules never rule out a tour, and it never stops short: over random
// positions of 5 x 5 and 6 x 6 it finds a tour exactly where trying every
// walk finds one, guessing at the cell with the least room or walking.
TEST(EdgeOf, AgreesWithTryingEveryWalk)
{
    std::mt19937 random(5);
    // The walking has its own generator, so the positions drawn do not depend on how many numbers
    // it uses up.
    std::mt19937 draws(11);
    int found = 0;
    int none = 0;
    for (int i = 0; i < 600; ++i) {
        const auto [board, size, knight, moves] = DrawSmallPosition(random, i);
        TEdgeSearch search;
        if (!search.Start(board, size, knight, moves))
            continue;
        SCOPED_TRACE(i);
        const bool exists = PlainSearchFinds(board, size, knight, moves);
        const TResult expected = exists ? TResult::Found : TResult::NoTour;
        EXPECT_EQ(Settle(search, board, size, 1000000), expected);
        ASSERT_TRUE(search.StartWalking(board, size, knight, moves, draws));
        EXPECT_EQ(Settle(search, board, size, 1000000), expected);
        (exists ? found : none) += 1;
    }
    // Agreement says little if nearly all positions have the same answer, so each must turn up
    // more than 100 times.
    EXPECT_GT(found, 100);
    EXPECT_GT(none, 100);
}

// On 8 x 8 positions of up to 40 free cells, where trying every walk takes
// too long, it agrees with the exact search.
TEST(EdgeOf, AgreesWithTheExactSearchOn8x8)
{
    std::mt19937 random(8);
    int found = 0;
    int none = 0;
    for (int i = 0; i < 300; ++i) {
        constexpr int Size = 8;
        TBoard board;
        board.SetLength(Size);
        TTourSearch tours;
        tours.Start(board, Size, {}, 0);
        while (tours.WarnsdorffAttempt(random) != Size * Size) {
        }
        tours.CopyCellsTo(board);
        // A tour cut short, then walked on at random for a few moves.
        auto moves = static_cast<std::uint16_t>(24 + random() % 30);
        // The cut keeps 24 to 53 moves. With 30, the knight goes to the cell numbered 30 and the
        // 34 cells with higher numbers become free.
        TPosition knight;
        for (int x = 0; x < Size; ++x)
            for (int y = 0; y < Size; ++y) {
                if (board[x][y] == moves)
                    knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
                if (board[x][y] > moves)
                    board[x][y] = 0;
            }
        // Right after the cut a tour surely exists, namely the part just cleared. Only these 0 to
        // 5 random moves can lead away from it, so they are what yields positions without a tour.
        for (int extra = static_cast<int>(random() % 6); extra > 0; --extra) {
            std::vector<TPosition> targets;
            ForEachKnightTarget(knight.X, knight.Y, Size, [&](std::int32_t x, std::int32_t y) {
                if (board[x][y] == 0)
                    targets.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
            });
            // A stuck knight ends the extra moves early; moves has counted only those made.
            if (targets.empty())
                break;
            knight = targets[random() % targets.size()];
            board[knight.X][knight.Y] = ++moves;
        }
        TExactTour exact;
        TEdgeSearch search;
        if (!exact.Start(board, Size, knight, moves) || !search.Start(board, Size, knight, moves))
            continue;
        SCOPED_TRACE(i);
        const TExactTour::TResult truth = exact.Run(1'000'000'000);
        // An unsettled search would read as no tour in the next line, so the test stops here
        // first.
        ASSERT_NE(truth, TExactTour::TResult::Searching);
        const bool exists = truth == TExactTour::TResult::Found;
        EXPECT_EQ(Settle(search, board, Size, 1000000), exists ? TResult::Found : TResult::NoTour);
        (exists ? found : none) += 1;
    }
    EXPECT_GT(found, 30);
    EXPECT_GT(none, 30);
}

} // namespace
