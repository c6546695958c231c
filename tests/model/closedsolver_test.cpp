// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The solver under the closed goal: tours made from an empty board or a
// first move, closed completions from the middle of a game or the proof
// that none is left, held against a plain search of our own on 6 x 6.

#include "model/closedtour.h"
#include "model/edgesearch.h"
#include "model/knightsteps.h"
#include "model/quindorgame.h"
#include "model/tourproofs.h"
#include "model/toursearch.h"
#include "support/closedcheck.h"
#include "support/runtimehooks.h"
#include "support/searchfixture.h"
#include "support/smalltours.h"
#include "support/walkcheck.h"

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

class RecordedGame : public TQuindorGame {
public:
    std::vector<TGameEvent> events;

protected:
    void Raise(TGameEvent event) override { events.push_back(event); }
};

class ClosedSolver : public SearchFixture<RecordedGame, RuntimeHooks> {
protected:
    void NewGame(int size)
    {
        board.SetSize(static_cast<std::uint8_t>(size));
        ASSERT_TRUE(board.SetGoal(TGoal::Closed));
    }
    // A game in progress: the walk's cells as the player's moves.
    void PlayWalk(const TSolution &walk)
    {
        std::vector<TPosition> cells(walk.MoveCount);
        for (int x = 0; x < walk.Cells.Length(); ++x)
            for (int y = 0; y < walk.Cells.Length(); ++y)
                if (walk.Cells[x][y] != 0)
                    cells[walk.Cells[x][y] - 1U] = {static_cast<std::uint16_t>(x),
                                                    static_cast<std::uint16_t>(y)};
        for (const TPosition cell : cells)
            board.PlayMove(cell.X, cell.Y);
        ASSERT_EQ(board.MoveCount, walk.MoveCount);
    }
    TSolution BoardAsTour() const
    {
        TSolution tour;
        tour.Cells = board.Board;
        tour.Knight = board.Position;
        tour.MoveCount = board.MoveCount;
        return tour;
    }
    // The pump stops a search once it knows no tour is left.
    void CancelOnceProved()
    {
        hooks.Pump([this] {
            ++pumps;
            if (!board.TourPossible() || pumps > 20000)
                board.SetState(psCancel);
        });
    }
};

using enum TGameEvent;

// --- From an empty board or a first move ---------------------------------

TEST_F(ClosedSolver, AnEmptyBoardGetsAClosedTourFromACorner)
{
    for (const int size : {6, 8, 20, 50, 100}) {
        SCOPED_TRACE(size);
        NewGame(size);
        board.SolveAll();
        EXPECT_TRUE(board.LastSearch().constructed);
        EXPECT_EQ(board.State, psStopped);
        EXPECT_EQ(ClosedTourError(BoardAsTour(), size), "");
        EXPECT_TRUE(IsCorner(board, CellHolding(board.Board, 1)));
        EXPECT_TRUE(board.TourCloses());
    }
}

TEST_F(ClosedSolver, AFirstMoveGetsAClosedTourBegunThere)
{
    struct Case {
        int size;
        TPosition first;
    };
    for (const Case c : {Case{6, {0, 0}}, Case{6, {2, 3}}, Case{8, {5, 1}}, Case{8, {7, 7}},
                         Case{20, {13, 7}}, Case{100, {50, 99}}}) {
        SCOPED_TRACE(c.size);
        NewGame(c.size);
        board.PlayMove(c.first.X, c.first.Y);
        board.SolveAll();
        EXPECT_TRUE(board.LastSearch().constructed);
        EXPECT_EQ(board.Board[c.first.X][c.first.Y], 1);
        EXPECT_EQ(ClosedTourError(BoardAsTour(), c.size), "");
    }
}

// Each hint follows the tour the search found for the position before, so
// a closed completion is always left: hints alone win the game.
TEST_F(ClosedSolver, HintsAloneWinTheClosedGame)
{
    for (const int size : {6, 8, 12}) {
        SCOPED_TRACE(size);
        NewGame(size);
        board.events.clear();
        for (int i = 0; i < size * size && board.State != psStopped; ++i) {
            board.HintOneMove();
            ASSERT_EQ(board.MoveCount, i + 1);
        }
        EXPECT_EQ(board.State, psStopped);
        ASSERT_GE(board.events.size(), 2u);
        EXPECT_EQ(board.events[board.events.size() - 2], Win);
        EXPECT_EQ(ClosedTourError(BoardAsTour(), size), "");
        EXPECT_TRUE(IsCorner(board, CellHolding(board.Board, 1)));
    }
}

// --- From the middle of a game -------------------------------------------

TEST_F(ClosedSolver, AGameWithAClosedCompletionIsCompletedClosed)
{
    std::mt19937 random(5u);
    struct Case {
        int size;
        int moves;
        int threads;
    };
    for (const Case c :
         {Case{8, 10, 1}, Case{8, 30, 1}, Case{8, 50, 1}, Case{8, 61, 1}, Case{12, 70, 1}, Case{20, 40, 1},
          Case{20, 300, 1}, Case{20, 390, 1}, Case{20, 200, 4}, Case{30, 450, 4}}) {
        SCOPED_TRACE(testing::Message() << c.size << " after " << c.moves << " on " << c.threads);
        SetSearchThreadsForTests(c.threads);
        TSolution tour;
        ASSERT_TRUE(ClosedTourFrom(tour, c.size, {3, 1}, random));
        const TSolution prefix = [&] {
            TSolution walk = tour;
            for (int x = 0; x < c.size; ++x)
                for (int y = 0; y < c.size; ++y)
                    if (walk.Cells[x][y] > c.moves)
                        walk.Cells[x][y] = 0;
                    else if (walk.Cells[x][y] == c.moves)
                        walk.Knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            walk.MoveCount = static_cast<std::uint16_t>(c.moves);
            return walk;
        }();
        NewGame(c.size);
        PlayWalk(prefix);
        board.SolveAll();
        EXPECT_FALSE(board.LastSearch().constructed);
        EXPECT_EQ(ClosedCompletionError(BoardAsTour(), prefix.Cells, c.size), "");
    }
}

// The helpers alone, each with its method, from the middle of a game: each
// walk they hand over is longer than the last one taken, or as long and
// closed, and they stop by themselves once one of them has a closed tour.
TEST_F(ClosedSolver, HelpersHandOverWalksUntilOneCloses)
{
    std::mt19937 random(17u);
    TSolution tour;
    ASSERT_TRUE(ClosedTourFrom(tour, 12, {4, 4}, random));
    TSolution game = tour;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 12; ++y)
            if (game.Cells[x][y] > 40)
                game.Cells[x][y] = 0;
            else if (game.Cells[x][y] == 40)
                game.Knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    game.MoveCount = 40;
    TTourSearch search;
    ASSERT_TRUE(search.Start(game.Cells, 12, game.Knight, 40));
    search.CloseTo({4, 4});
    TTourHelpers helpers;
    helpers.Start(search, game.Cells, game.Knight, 40, 4, random, TPosition{4, 4});
    TSolution walk;
    walk.Cells.SetLength(12);
    std::uint16_t taken = 40;
    bool closes = false;
    for (long long i = 0; !closes && i < 100000000; ++i) {
        if (helpers.TakeLongerWalk(taken, walk)) {
            ASSERT_TRUE(walk.MoveCount > taken || walk.MoveCount == 144);
            ASSERT_TRUE(IsWalk(walk));
            ASSERT_TRUE(KeepsMoves(walk, game.Cells, 12));
            taken = walk.MoveCount;
            closes = taken == 144 && KnightsMoveApart({4, 4}, walk.Knight);
        }
        std::this_thread::yield();
    }
    ASSERT_TRUE(closes);
    EXPECT_EQ(ClosedCompletionError(walk, game.Cells, 12), "");
    while (TTourHelpers::Live() != 0)
        std::this_thread::yield();
    helpers.Stop();
}

// Every neighbour of cell 1 is visited by move 62 of this tour: no closed
// completion is left, the proof says so before the first pump, and the
// search rests. An open completion is left, and Best is that: the longest
// walk, closed or not.
TEST_F(ClosedSolver, WithEveryNeighbourOfCellOneVisitedTheProofComesAtOnce)
{
    NewGame(8);
    PlayWalk(TourPrefix(OpenTour8x8, 8, 62));
    EXPECT_EQ(WhyNoTour(board), TNoTour::NoEnd);
    bool possibleAtFirstPump = true;
    hooks.Pump([&] {
        if (++pumps == 1)
            possibleAtFirstPump = board.TourPossible();
        if (board.LastSearch().resting || pumps == 100000)
            board.SetState(psTakeBest);
    });
    board.events.clear();
    board.SolveAll();
    EXPECT_FALSE(possibleAtFirstPump);
    EXPECT_FALSE(board.TourPossible());
    EXPECT_TRUE(board.LastSearch().resting);
    EXPECT_EQ(board.MoveCount, 64);
    EXPECT_TRUE(IsWalk(BoardAsTour()));
    EXPECT_FALSE(board.TourCloses());
    EXPECT_EQ(board.State, psStopped);
    EXPECT_EQ(std::count(board.events.begin(), board.events.end(), Win)
                  + std::count(board.events.begin(), board.events.end(), Lose),
              0)
        << "the solver ends the game without a notice";
}

TEST_F(ClosedSolver, AFullBoardThatDoesNotCloseEndsTheSearchAtOnce)
{
    NewGame(6);
    for (std::size_t i = 0; i + 1 < OpenTour6x6.size(); ++i)
        board.PlayMove(OpenTour6x6[i].X, OpenTour6x6[i].Y);
    board.MakeMove(OpenTour6x6[35].X, OpenTour6x6[35].Y);
    board.SearchTour();
    EXPECT_EQ(pumps, 1);
    EXPECT_FALSE(board.TourPossible());
    EXPECT_EQ(board.Best.MoveCount, 36);
}

// --- Held against a plain search ------------------------------------------

// Whether a walk from the knight over every free cell of a board of at most
// 64 cells exists, ending next to cell 1 when `closing`: depth first over
// the free cells, remembering the knight's cell and the cells left of every
// step that led nowhere. Shares nothing with the game's searches.
bool PlainCompletion(const TBoard &board, int size, TPosition knight, bool closing)
{
    const auto index = [&](int x, int y) { return x * size + y; };
    std::vector<std::uint64_t> next(static_cast<std::size_t>(size) * size, 0);
    std::uint64_t left = 0;
    std::uint64_t ends = 0;
    TPosition first{};
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            if (board[x][y] == 1)
                first = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            if (board[x][y] == 0)
                left |= std::uint64_t{1} << index(x, y);
        }
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int tx = 0; tx < size; ++tx)
                for (int ty = 0; ty < size; ++ty) {
                    const bool move = std::abs(tx - x) * std::abs(ty - y) == 2;
                    if (move)
                        next[static_cast<std::size_t>(index(x, y))] |= std::uint64_t{1} << index(tx, ty);
                    if (move && x == first.X && y == first.Y)
                        ends |= std::uint64_t{1} << index(tx, ty);
                }
    if (!closing)
        ends = ~std::uint64_t{0};
    struct THash {
        std::size_t operator()(const std::pair<int, std::uint64_t> &key) const
        {
            return std::hash<std::uint64_t>{}(key.second * 0x9E3779B97F4A7C15ULL
                                              + static_cast<unsigned>(key.first));
        }
    };
    std::unordered_set<std::pair<int, std::uint64_t>, THash> dead;
    const auto walk = [&](const auto &self, int at, std::uint64_t rest) -> bool {
        if (rest == 0)
            return (ends >> at & 1) != 0;
        const std::pair key{at, rest};
        if (dead.count(key) != 0)
            return false;
        for (std::uint64_t ways = next[static_cast<std::size_t>(at)] & rest; ways != 0; ways &= ways - 1) {
            const int to = std::countr_zero(ways);
            if (self(self, to, rest & ~(std::uint64_t{1} << to)))
                return true;
        }
        dead.insert(key);
        return false;
    };
    return walk(walk, index(knight.X, knight.Y), left);
}

struct TDrawn {
    TSolution walk;
    bool closed = false; // a closed completion exists
    bool open = false;   // any completion exists
};

// A tour of 6 x 6 from a drawn cell, depth first by the second rule with
// ties drawn: most do not close.
TSolution DrawnTour(std::mt19937 &random)
{
    TSolution tour;
    tour.Cells.SetLength(6);
    const auto onward = [&](std::int32_t x, std::int32_t y) {
        int count = 0;
        ForEachKnightTarget(x, y, 6,
                            [&](std::int32_t tx, std::int32_t ty) { count += tour.Cells[tx][ty] == 0; });
        return count;
    };
    const auto walk = [&](const auto &self, TPosition at, int move) -> bool {
        tour.Cells[at.X][at.Y] = static_cast<std::uint16_t>(move);
        if (move == 36) {
            tour.Knight = at;
            tour.MoveCount = 36;
            return true;
        }
        std::vector<std::pair<unsigned, TPosition>> ways;
        ForEachKnightTarget(at.X, at.Y, 6, [&](std::int32_t x, std::int32_t y) {
            if (tour.Cells[x][y] == 0)
                ways.push_back(
                    {static_cast<unsigned>(onward(x, y) * 64) + static_cast<unsigned>(random() % 64),
                     {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)}});
        });
        std::sort(ways.begin(), ways.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &way : ways)
            if (self(self, way.second, move + 1))
                return true;
        tour.Cells[at.X][at.Y] = 0;
        return false;
    };
    while (!walk(walk, {static_cast<std::uint16_t>(random() % 6), static_cast<std::uint16_t>(random() % 6)},
                 1)) {
    }
    return tour;
}

// Random players' games on 6 x 6, the first moves of drawn tours (which
// leave an open completion and often no closed one), and of the small
// tours.
std::vector<TDrawn> DrawnPositions()
{
    std::vector<TSolution> walks;
    std::mt19937 random(2026u);
    for (int i = 0; i < 100; ++i) {
        TSolution walk;
        walk.Cells.SetLength(6);
        TPosition at{static_cast<std::uint16_t>(random() % 6), static_cast<std::uint16_t>(random() % 6)};
        const int length = 14 + static_cast<int>(random() % 17);
        for (int move = 1; move <= length; ++move) {
            walk.Cells[at.X][at.Y] = static_cast<std::uint16_t>(move);
            walk.Knight = at;
            walk.MoveCount = static_cast<std::uint16_t>(move);
            std::vector<TPosition> ways;
            ForEachKnightTarget(at.X, at.Y, 6, [&](std::int32_t x, std::int32_t y) {
                if (walk.Cells[x][y] == 0)
                    ways.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
            });
            if (ways.empty())
                break;
            at = ways[random() % ways.size()];
        }
        walks.push_back(walk);
    }
    const auto tourPrefix = [&](int moves) {
        TSolution walk = DrawnTour(random);
        walk.MoveCount = static_cast<std::uint16_t>(moves);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                if (walk.Cells[x][y] > walk.MoveCount)
                    walk.Cells[x][y] = 0;
                else if (walk.Cells[x][y] == walk.MoveCount)
                    walk.Knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        return walk;
    };
    for (int i = 0; i < 160; ++i)
        walks.push_back(tourPrefix(14 + static_cast<int>(random() % 20)));
    // And those no quick proof settles, but that have no closed completion:
    // about one prefix in seventy.
    for (int found = 0, tries = 0; found < 16 && tries < 20000; ++tries) {
        TSolution walk = tourPrefix(18 + static_cast<int>(random() % 14));
        if (WhyNoTour(walk.Cells, 6, walk.Knight, walk.MoveCount, TGoal::Closed) == TNoTour::None
            && !PlainCompletion(walk.Cells, 6, walk.Knight, true)) {
            walks.push_back(std::move(walk));
            ++found;
        }
    }
    for (std::size_t moves = 14; moves <= 34; moves += 2) {
        walks.push_back(TourPrefix(ClosedTour6x6, 6, moves));
        walks.push_back(TourPrefix(OpenTour6x6, 6, moves));
    }
    std::vector<TDrawn> drawn;
    for (TSolution &walk : walks) {
        const bool closed = PlainCompletion(walk.Cells, 6, walk.Knight, true);
        const bool open = closed || PlainCompletion(walk.Cells, 6, walk.Knight, false);
        drawn.push_back({std::move(walk), closed, open});
    }
    return drawn;
}

TEST(ClosedPlainSearch, FindsWhatTheSmallToursHold)
{
    EXPECT_TRUE(PlainCompletion(TourPrefix(ClosedTour6x6, 6, 20).Cells, 6, ClosedTour6x6[19], true));
    EXPECT_TRUE(PlainCompletion(TourPrefix(OpenTour6x6, 6, 20).Cells, 6, OpenTour6x6[19], false));
    // Every neighbour of cell 1 of the 8 x 8 tour is visited by move 62.
    EXPECT_FALSE(PlainCompletion(TourPrefix(OpenTour8x8, 8, 62).Cells, 8, OpenTour8x8[61], true));
    EXPECT_TRUE(PlainCompletion(TourPrefix(OpenTour8x8, 8, 62).Cells, 8, OpenTour8x8[61], false));
    EXPECT_TRUE(PlainCompletion(TourPrefix(OpenTour8x8, 8, 61).Cells, 8, OpenTour8x8[60], true));
}

// The complete search with the closing rule, both ways it guesses, and the
// proofs, against the plain search: a closed tour exactly where the plain
// search finds one, every tour closed and keeping the game's moves, no
// proof where a closed completion exists. The positions include plenty
// with an open completion and no closed one, where the closing rule alone
// settles them.
TEST(ClosedPlainSearch, TheClosingEdgeSearchAndTheProofsAgreeWithIt)
{
    const std::vector<TDrawn> drawn = DrawnPositions();
    int closed = 0;
    int openOnly = 0;
    int proved = 0;
    int unproved = 0;
    std::mt19937 random(9u);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const TDrawn &d = drawn[i];
        const TSolution &p = d.walk;
        SCOPED_TRACE(testing::Message() << "position " << i << ", " << p.MoveCount << " moves");
        closed += d.closed ? 1 : 0;
        openOnly += d.open && !d.closed ? 1 : 0;
        const TNoTour why = WhyNoTour(p.Cells, 6, p.Knight, p.MoveCount, TGoal::Closed);
        proved += why != TNoTour::None ? 1 : 0;
        if (d.closed) {
            EXPECT_EQ(why, TNoTour::None);
        }
        unproved += !d.closed && why == TNoTour::None ? 1 : 0;
        const TPosition first = CellHolding(p.Cells, 1);
        for (const bool walking : {false, true}) {
            TEdgeSearch search;
            ASSERT_TRUE(walking ? search.StartWalking(p.Cells, 6, p.Knight, p.MoveCount, random, first)
                                : search.Start(p.Cells, 6, p.Knight, p.MoveCount, first));
            // One unit at a time now and then: slices must not change the answer.
            const TEdgeSearch::TResult result = i % 7 == 0 ? [&] {
                while (search.Run(1) == TEdgeSearch::TResult::Searching) {
                }
                return search.Result();
            }()
                                                           : search.Run(1LL << 40);
            ASSERT_EQ(result, d.closed ? TEdgeSearch::TResult::Found : TEdgeSearch::TResult::NoTour)
                << (walking ? "walking" : "complete");
            if (d.closed) {
                TSolution tour;
                tour.Cells.SetLength(6);
                search.CopyTourTo(tour);
                EXPECT_EQ(ClosedCompletionError(tour, p.Cells, 6), "") << (walking ? "walking" : "complete");
            }
        }
    }
    EXPECT_GE(closed, 40);
    EXPECT_GE(openOnly, 40);
    EXPECT_GE(proved, 40);
    EXPECT_GE(unproved, 16);
}

// The whole search from the game: a closed completion where one exists,
// a proof where none does.
TEST_F(ClosedSolver, TheGamesSearchSettlesEveryDrawnPositionAsThePlainSearchDoes)
{
    CancelOnceProved();
    const std::vector<TDrawn> drawn = DrawnPositions();
    int byEdge = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const TDrawn &d = drawn[i];
        SCOPED_TRACE(testing::Message() << "position " << i);
        NewGame(6);
        PlayWalk(d.walk);
        if (board.State == psStopped)
            continue; // a stuck knight's game is over
        pumps = 0;
        board.SolveAll();
        if (d.closed) {
            EXPECT_EQ(ClosedCompletionError(BoardAsTour(), d.walk.Cells, 6), "");
        } else {
            EXPECT_FALSE(board.TourPossible());
            EXPECT_EQ(board.State, psPlaying) << "cancelled";
            byEdge += board.LastSearch().edgeResult == TEdgeSearch::TResult::NoTour
                              && WhyNoTour(board) == TNoTour::None
                          ? 1
                          : 0;
        }
    }
    EXPECT_GE(byEdge, 16) << "positions only the complete search settles";
}

} // namespace
