// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The closed tour made for a board, turned to begin anywhere, and walks
// turned round until they close.

#include "model/closedtour.h"
#include "model/toursearch.h"
#include "support/closedcheck.h"
#include "support/smalltours.h"
#include "support/walkcheck.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <utility>

namespace {

TSolution AsTour(const TBoard &cells)
{
    TSolution tour;
    tour.Cells = cells;
    const int side = cells.Length();
    tour.MoveCount = static_cast<std::uint16_t>(side * side);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            if (cells[x][y] == tour.MoveCount)
                tour.Knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    return tour;
}

// The tour's moves as unordered pairs of cells: the same ring, however it
// is numbered, has the same ones.
std::set<std::pair<int, int>> Ring(const TBoard &cells)
{
    const int side = cells.Length();
    const int area = side * side;
    std::vector<int> at(static_cast<std::size_t>(area) + 1);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            at[cells[x][y]] = x * side + y;
    std::set<std::pair<int, int>> ring;
    for (int v = 1; v <= area; ++v) {
        const int a = at[static_cast<std::size_t>(v)];
        const int b = at[static_cast<std::size_t>(v % area + 1)];
        ring.insert({std::min(a, b), std::max(a, b)});
    }
    return ring;
}

TEST(ClosedTourCheck, PassesClosedToursAndNothingElse)
{
    const TSolution closed = TourPrefix(ClosedTour6x6, 6, 36);
    EXPECT_EQ(ClosedTourError(closed, 6), "");
    EXPECT_EQ(ClosedTourError(TourPrefix(ClosedTour8x8, 8, 64), 8), "");
    EXPECT_EQ(ClosedTourError(TourPrefix(OpenTour6x6, 6, 36), 6),
              "the last cell is no knight's move from the first");
    EXPECT_EQ(ClosedTourError(TourPrefix(OpenTour8x8, 8, 64), 8),
              "the last cell is no knight's move from the first");
    EXPECT_EQ(ClosedTourError(TourPrefix(ClosedTour6x6, 6, 35), 6), "the tour does not cover the board");

    TSolution swapped = closed;
    std::swap(swapped.Cells[0][0], swapped.Cells[5][5]);
    EXPECT_EQ(ClosedTourError(swapped, 6).substr(0, 4), "move");
    TSolution twice = closed;
    twice.Cells[0][0] = twice.Cells[0][1];
    EXPECT_NE(ClosedTourError(twice, 6), "");
    TSolution knight = closed;
    knight.Knight = ClosedTour6x6[0];
    EXPECT_EQ(ClosedTourError(knight, 6), "the knight is not on the last cell");

    TBoard start;
    start.SetLength(6);
    start[2][3] = 1;
    EXPECT_EQ(ClosedCompletionError(closed, start, 6), "");
    start[2][3] = 2;
    EXPECT_NE(ClosedCompletionError(closed, start, 6), "");
}

TEST(ClosedTour, IsMadeForEveryEvenSideFrom6To100AndNoOther)
{
    for (int side = 1; side <= 100; ++side) {
        const TBoard tour = ClosedTour(side);
        ASSERT_EQ(HasClosedTour(side), side >= 6 && side % 2 == 0) << side;
        if (!HasClosedTour(side)) {
            EXPECT_EQ(tour.Length(), 0) << side;
            continue;
        }
        ASSERT_EQ(tour.Length(), side);
        EXPECT_EQ(ClosedTourError(AsTour(tour), side), "") << side;
    }
}

TEST(ClosedTour, IsTheSameOnEveryCall)
{
    for (const int side : {6, 8, 30, 100})
        EXPECT_EQ(ClosedTour(side), ClosedTour(side)) << side;
}

TEST(ClosedTour, TurnedBeginsAnywhereEitherWayRoundAlongTheSameRing)
{
    for (const int side : {6, 8, 20}) {
        const TBoard made = ClosedTour(side);
        const auto ring = Ring(made);
        const int last = side - 1;
        for (const TPosition first :
             {TPosition{0, 0}, TPosition{static_cast<std::uint16_t>(last), 0}, TPosition{2, 3},
              TPosition{static_cast<std::uint16_t>(last), static_cast<std::uint16_t>(last)}})
            for (const bool backwards : {false, true}) {
                TBoard turned = made;
                TurnClosedTour(turned, first, backwards);
                EXPECT_EQ(turned[first.X][first.Y], 1);
                EXPECT_EQ(ClosedTourError(AsTour(turned), side), "") << side;
                EXPECT_EQ(Ring(turned), ring) << side;
                // The first cell's neighbour along the ring that was after
                // it comes second one way round and last the other.
                TPosition next;
                for (int x = 0; x < side; ++x)
                    for (int y = 0; y < side; ++y)
                        if (made[x][y] == made[first.X][first.Y] % (side * side) + 1)
                            next = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
                EXPECT_EQ(turned[next.X][next.Y], backwards ? side * side : 2);
            }
    }
}

TEST(ClosedTour, DrawnFromACellBeginsThereAndVaries)
{
    std::mt19937 random(7u);
    std::set<std::vector<std::uint16_t>> seen;
    for (int i = 0; i < 40; ++i) {
        const int side = i % 2 == 0 ? 6 : 10;
        const TPosition first{static_cast<std::uint16_t>(i % side), static_cast<std::uint16_t>(i * 7 % side)};
        TSolution tour;
        ASSERT_TRUE(ClosedTourFrom(tour, side, first, random));
        EXPECT_EQ(ClosedTourError(tour, side), "");
        EXPECT_EQ(tour.Cells[first.X][first.Y], 1);
        if (side == 6 && first == TPosition{0, 0}) {
            std::vector<std::uint16_t> cells;
            for (int x = 0; x < side; ++x)
                cells.insert(cells.end(), tour.Cells[x], tour.Cells[x] + side);
            seen.insert(cells);
        }
    }
    // The same corner, four times: mirrored and turned as drawn.
    EXPECT_GT(seen.size(), 1u);
    TSolution untouched;
    EXPECT_FALSE(ClosedTourFrom(untouched, 7, {0, 0}, random));
    EXPECT_FALSE(ClosedTourFrom(untouched, 8, {8, 0}, random));
    EXPECT_EQ(untouched.MoveCount, 0);
}

// Walks of the second rule from the middle of a game, turned round until
// they close: every one that comes back closed keeps the game's moves and
// ends next to cell 1; without closing, the turns stop once the walk
// covers the board.
TEST(ClosedTour, TurningClosesWalksAndKeepsTheGamesMoves)
{
    std::mt19937 random(11u);
    int closedCount = 0;
    for (int i = 0; i < 60; ++i) {
        const int side = i % 3 == 0 ? 6 : i % 3 == 1 ? 8 : 16;
        TSolution game;
        ASSERT_TRUE(ClosedTourFrom(game, side, {1, 2}, random));
        const auto fixed = static_cast<std::uint16_t>(1 + i % 5);
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y)
                if (game.Cells[x][y] > fixed)
                    game.Cells[x][y] = 0;
                else if (game.Cells[x][y] == fixed)
                    game.Knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        TTourSearch search;
        ASSERT_TRUE(search.Start(game.Cells, side, game.Knight, fixed));
        TSolution walk;
        walk.Cells.SetLength(side);
        walk.MoveCount = search.WarnsdorffAttempt(random);
        walk.Knight = search.Knight();
        search.CopyCellsTo(walk.Cells);
        TSolution open = walk;
        const bool closes = CompleteByTurning(walk, fixed, side, random, 20000, true);
        EXPECT_TRUE(IsWalk(walk));
        EXPECT_TRUE(KeepsMoves(walk, game.Cells, side));
        if (closes) {
            ++closedCount;
            EXPECT_EQ(ClosedCompletionError(walk, game.Cells, side), "") << i;
        }
        if (CompleteByTurning(open, fixed, side, random, 20000)) {
            EXPECT_EQ(open.MoveCount, side * side);
            EXPECT_TRUE(KeepsMoves(open, game.Cells, side));
        }
    }
    EXPECT_GE(closedCount, 55);
}

TEST(ClosedTour, AWalkWhoseCellsNextToTheFirstAreFixedIsLeftOpen)
{
    // Every neighbour of the first cell comes by move 62 of this tour: the
    // two cells after them can only be walked in their order.
    TSolution walk = TourPrefix(OpenTour8x8, 8, 64);
    const TSolution before = walk;
    std::mt19937 random(3u);
    EXPECT_FALSE(CompleteByTurning(walk, 62, 8, random, 1000, true));
    EXPECT_EQ(walk.Cells, before.Cells);
    EXPECT_EQ(walk.Knight, before.Knight);
    // With a move less fixed, the walk turns at move 61 into one that closes.
    EXPECT_TRUE(CompleteByTurning(walk, 61, 8, random, 1000, true));
    EXPECT_EQ(ClosedCompletionError(walk, TourPrefix(OpenTour8x8, 8, 61).Cells, 8), "");
}

} // namespace
