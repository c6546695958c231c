// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// Every method of the search, held to one checker that knows none of them.

#include "model/exacttour.h"
#include "model/runtime.h"
#include "model/toursearch.h"
#include "support/walkcheck.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>

namespace {

// Runs TTourSearch, TExactTour and CompleteByTurning on boards of 5 to 100 cells a side and judges
// the results with IsWalk and KeepsMoves, not against stored walks. A search is given board,
// knight and move count through Start; an attempt then returns a length, and cells and knight are
// copied out to make up a TSolution. A cell holds the number of its move, 0 when free, so the
// tests cut walks and pick out fixed moves by comparing cell values. The generators have fixed
// seeds.
enum class Method { Weighted, Warnsdorff, Exact };
enum class Start { Empty, OneMoveInTheCorner, AQuarterWalked };

struct Position {
    TBoard board;
    TPosition knight;
    std::uint16_t moveCount = 0;
};

Position MakeStart(int size, Start start)
{
    Position p;
    p.board.SetLength(size);
    if (start == Start::OneMoveInTheCorner) {
        // The knight is not set here, so this start relies on a default TPosition being the cell
        // [0][0].
        p.board[0][0] = 1;
        p.moveCount = 1;
    } else if (start == Start::AQuarterWalked) {
        // The first quarter of a walk of the second rule from a corner.
        TTourSearch opening;
        opening.Start(p.board, size, {}, 0);
        std::mt19937 random(static_cast<std::uint32_t>(size));
        // The division drops the remainder: size 5 asks for 25 / 4 = 6 moves, size 50 for 625. The
        // count comes from the return value, so it still matches the board if the opening stops
        // earlier.
        p.moveCount = opening.WarnsdorffAttempt(random, static_cast<std::uint16_t>(size * size / 4));
        opening.CopyCellsTo(p.board);
        p.knight = opening.Knight();
    }
    return p;
}

using WalkCase = std::tuple<int, Method, Start>;

std::string CaseName(const ::testing::TestParamInfo<WalkCase> &info)
{
    // Both tables are indexed by the enumerator's value and have to keep the order of the enums.
    // The tuple (8, Warnsdorff, Empty) becomes 8_Warnsdorff_Empty.
    static const char *const methods[] = {"Weighted", "Warnsdorff", "Exact"};
    static const char *const starts[] = {"Empty", "OneMoveInTheCorner", "AQuarterWalked"};
    return std::to_string(std::get<0>(info.param)) + "_" + methods[static_cast<int>(std::get<1>(info.param))]
           + "_" + starts[static_cast<int>(std::get<2>(info.param))];
}

class EveryMethod : public ::testing::TestWithParam<WalkCase> {};

TEST_P(EveryMethod, WalksLegallyAndKeepsTheGamesMoves)
{
    const auto [size, method, start] = GetParam();
    const Position p = MakeStart(size, start);
    TSolution walk;
    walk.Cells.SetLength(size);
    if (method == Method::Exact) {
        TExactTour exact;
        if (!exact.Start(p.board, size, p.knight, p.moveCount)) {
            EXPECT_GT(size * size - p.moveCount, TExactTour::MostFree)
                << "only too many free cells refuse it";
            return;
        }
        exact.Run(2'000'000);
        // The longest walk is checked whether or not a full tour was found, so a search that
        // settles without one still has to hand over a legal walk that keeps the given moves.
        exact.CopyLongestTo(walk);
        EXPECT_TRUE(IsWalk(walk));
        EXPECT_TRUE(KeepsMoves(walk, p.board, size));
        EXPECT_NE(exact.Result(), TExactTour::TResult::Searching) << "settled";
        if (exact.Result() == TExactTour::TResult::Found) {
            EXPECT_EQ(walk.MoveCount, size * size);
        }
        return;
    }
    TTourSearch search;
    ASSERT_TRUE(search.Start(p.board, size, p.knight, p.moveCount));
    std::mt19937 random(7);
    // Start is called once for all five attempts, so an attempt has to begin again from the given
    // position, not from the walk before it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::uint16_t length =
            method == Method::Weighted ? search.Attempt(random) : search.WarnsdorffAttempt(random);
        search.CopyCellsTo(walk.Cells);
        walk.Knight = search.Knight();
        walk.MoveCount = length;
        EXPECT_TRUE(IsWalk(walk)) << "attempt " << attempt;
        EXPECT_TRUE(KeepsMoves(walk, p.board, size)) << "attempt " << attempt;
        // Strictly greater: an attempt has to add at least one move to those it was given.
        EXPECT_GT(length, p.moveCount);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SizesMethodsStarts, EveryMethod,
    ::testing::Combine(::testing::Values(5, 6, 7, 8, 13, 20, 50),
                       ::testing::Values(Method::Weighted, Method::Warnsdorff, Method::Exact),
                       ::testing::Values(Start::Empty, Start::OneMoveInTheCorner, Start::AQuarterWalked)),
    CaseName);

} // namespace

namespace {

// Walks of the weighted rule that stop short on 8 x 8 and 20 x 20 are
// finished by turning, their first moves kept; a damaged walk is left alone.
TEST(Turning, FinishesWalksThatStoppedShortAndKeepsTheFixedMoves)
{
    for (const int size : {8, 20}) {
        SCOPED_TRACE(size);
        TBoard empty;
        empty.SetLength(size);
        TTourSearch search;
        ASSERT_TRUE(search.Start(empty, size, {}, 0));
        std::mt19937 random(11);
        int finished = 0;
        // Walks that are already full use up a try without counting. The bound of 1000 keeps a
        // turning that never succeeds from looping for good; the check for five after the loop
        // then fails.
        for (int tries = 0; finished < 5 && tries < 1000; ++tries) {
            const std::uint16_t length = search.Attempt(random);
            if (length == size * size)
                continue;
            TSolution walk;
            walk.Cells.SetLength(size);
            search.CopyCellsTo(walk.Cells);
            walk.Knight = search.Knight();
            walk.MoveCount = length;
            // Taken before the turning, which changes walk in place. With 10 fixed moves, a cell
            // holding 10 stays in the expected board and one holding 11 becomes 0.
            const TBoard before = walk.Cells;
            TBoard fixed = before;
            for (int x = 0; x < size; ++x)
                for (int y = 0; y < size; ++y)
                    if (fixed[x][y] > 10)
                        fixed[x][y] = 0;
            const bool complete = CompleteByTurning(walk, 10, size, random, 20000);
            EXPECT_TRUE(IsWalk(walk));
            EXPECT_TRUE(KeepsMoves(walk, fixed, size));
            EXPECT_GE(walk.MoveCount, length);
            EXPECT_EQ(complete, walk.MoveCount == size * size);
            finished += complete ? 1 : 0;
        }
        EXPECT_EQ(finished, 5);
    }

    // Move 2 lies four columns and four rows from move 1, which is no knight's move, so the call
    // has to return false.
    TSolution damaged;
    damaged.Cells.SetLength(5);
    damaged.Cells[0][0] = 1;
    damaged.Cells[4][4] = 2;
    damaged.MoveCount = 2;
    std::mt19937 random(1);
    EXPECT_FALSE(CompleteByTurning(damaged, 1, 5, random, 100));
    EXPECT_EQ(damaged.Cells[4][4], 2);
    EXPECT_EQ(damaged.MoveCount, 2);
}

} // namespace

namespace {

// One search started again and again, on boards of other sizes and other
// positions in between (as the game's own search is), walks exactly as a
// search started afresh on each.
TEST(Restart, ASearchStartedAgainWalksAsAFreshOne)
{
    // Lives across all the boards below. Going from 20 down to 5 would show anything left over
    // from a larger board, and going back up to 20 anything still sized for the small one.
    TTourSearch reused;
    for (const int size : {8, 20, 5, 20, 13, 8}) {
        for (const Start start : {Start::Empty, Start::AQuarterWalked, Start::OneMoveInTheCorner}) {
            SCOPED_TRACE(testing::Message() << size << " " << static_cast<int>(start));
            const Position p = MakeStart(size, start);
            TTourSearch fresh;
            ASSERT_TRUE(fresh.Start(p.board, size, p.knight, p.moveCount));
            ASSERT_TRUE(reused.Start(p.board, size, p.knight, p.moveCount));
            std::mt19937 freshRandom(3);
            std::mt19937 reusedRandom(3);
            TBoard freshCells;
            TBoard reusedCells;
            freshCells.SetLength(size);
            reusedCells.SetLength(size);
            for (int attempt = 0; attempt < 4; ++attempt) {
                const bool weighted = attempt % 2 == 0;
                const auto walk = [&](TTourSearch &search, std::mt19937 &random) {
                    return weighted ? search.Attempt(random) : search.WarnsdorffAttempt(random);
                };
                // Attempts 0 and 2 are weighted, 1 and 3 follow the second rule, so either rule
                // also runs after the other. C++ leaves open which call goes first; it makes no
                // difference, as they share neither search nor generator.
                EXPECT_EQ(walk(fresh, freshRandom), walk(reused, reusedRandom));
                fresh.CopyCellsTo(freshCells);
                reused.CopyCellsTo(reusedCells);
                EXPECT_EQ(freshCells, reusedCells);
            }
        }
    }
}

} // namespace

namespace {

class SecondRuleFromEmpty : public ::testing::TestWithParam<int> {};

// The second rule is the one that finishes large empty boards, where the
// weighted walk keeps stopping short: each attempt, whatever its draws,
// covers the board.
TEST_P(SecondRuleFromEmpty, OneAttemptCoversTheBoard)
{
    const int size = GetParam();
    TBoard empty;
    empty.SetLength(size);
    TTourSearch search;
    ASSERT_TRUE(search.Start(empty, size, {}, 0));
    TSolution walk;
    walk.Cells.SetLength(size);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        walk.MoveCount = search.WarnsdorffAttempt(random);
        search.CopyCellsTo(walk.Cells);
        walk.Knight = search.Knight();
        EXPECT_EQ(walk.MoveCount, size * size);
        EXPECT_TRUE(IsWalk(walk));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SecondRuleFromEmpty, ::testing::Values(20, 50, 100));

} // namespace

namespace {

class TurningManyWalks : public ::testing::TestWithParam<int> {};

// Whatever walk it is handed and however many turns it may take, turning
// leaves a walk that keeps the fixed moves: walks of the weighted rule as
// they stopped and cut short at a drawn move, with drawn fixed moves and
// budgets from none to many turns.
TEST_P(TurningManyWalks, LeavesEveryWalkAWalkWithItsFixedMoves)
{
    const int size = GetParam();
    const int area = size * size;
    TBoard empty;
    empty.SetLength(size);
    TTourSearch search;
    ASSERT_TRUE(search.Start(empty, size, {}, 0));
    // The budget follows i % 5 and the cutting i % 2, so ten walks in a row pair each budget with
    // an uncut and a cut walk, five times over for a seed.
    constexpr int budgets[] = {0, 1, 5, 50, 500};
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed * 1000 + static_cast<std::uint32_t>(size));
        for (int i = 0; i < 50; ++i) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", walk " << i);
            TSolution walk;
            walk.Cells.SetLength(size);
            walk.MoveCount = search.Attempt(random);
            search.CopyCellsTo(walk.Cells);
            walk.Knight = search.Knight();
            if (i % 2 == 1) {
                const auto cut = static_cast<std::uint16_t>(1 + RandomBelow(random, walk.MoveCount));
                for (int x = 0; x < size; ++x)
                    for (int y = 0; y < size; ++y) {
                        // The knight has to stand on the last move kept. For a cut of 12, the cell
                        // holding 12 becomes its place and 13 and up are cleared.
                        if (walk.Cells[x][y] == cut)
                            walk.Knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
                        if (walk.Cells[x][y] > cut)
                            walk.Cells[x][y] = 0;
                    }
                walk.MoveCount = cut;
            }
            ASSERT_TRUE(IsWalk(walk)) << "handed over";
            // The added 1 lets the draw reach MoveCount, so the fixed moves range from none to the
            // whole walk.
            const auto fixedMoves = static_cast<std::uint16_t>(RandomBelow(random, walk.MoveCount + 1));
            TBoard fixed = walk.Cells;
            for (int x = 0; x < size; ++x)
                for (int y = 0; y < size; ++y)
                    if (fixed[x][y] > fixedMoves)
                        fixed[x][y] = 0;
            const std::uint16_t length = walk.MoveCount;
            const int turns = budgets[i % 5];
            const bool complete = CompleteByTurning(walk, fixedMoves, size, random, turns);
            SCOPED_TRACE(testing::Message()
                         << length << " moves, " << fixedMoves << " fixed, " << turns << " turns");
            ASSERT_TRUE(IsWalk(walk));
            ASSERT_TRUE(KeepsMoves(walk, fixed, size));
            EXPECT_GE(walk.MoveCount, length);
            // This holds for a budget of 0 too: a walk handed over full has to be reported
            // complete although no turn was allowed.
            EXPECT_EQ(complete, walk.MoveCount == area);
        }
    }
}

// 6 x 6 is the size whose weighted walks never finish.
INSTANTIATE_TEST_SUITE_P(Sizes, TurningManyWalks, ::testing::Values(5, 6, 8, 13, 20, 31));

} // namespace
