// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/quindorgame.h"
#include "model/tourproofs.h"
#include "support/reference_tour.h"
#include "support/searchfixture.h"
#include "support/walkcheck.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

class Solver : public SearchFixture<TQuindorGame, RuntimeHooks> {};

// --- Weights -------------------------------------------------------------

TEST_F(Solver, WeightsFavourTheEdgesAndPeakInTheCentre)
{
    board.SetSize(5);
    board.ComputeWeights();
    const int expected[5][5] = {
        {1, 2, 3, 2, 1}, {2, 3, 4, 3, 2}, {3, 4, 5, 4, 3}, {2, 3, 4, 3, 2}, {1, 2, 3, 2, 1}};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(board.Weights[x][y], expected[y][x]) << x << "," << y;

    board.SetSize(8);
    board.ComputeWeights();
    const int row0[8] = {1, 2, 3, 4, 4, 3, 2, 1};
    const int row3[8] = {4, 5, 6, 7, 7, 6, 5, 4};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(board.Weights[x][0], row0[x]);
        EXPECT_EQ(board.Weights[x][3], row3[x]);
    }
}

TEST_F(Solver, WeightsAreSymmetricAndCornersWeighOne)
{
    for (int n : {1, 2, 6, 9, 100}) {
        board.SetSize(static_cast<std::uint8_t>(n));
        board.ComputeWeights();
        ASSERT_EQ(board.Weights.Length(), n);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                EXPECT_EQ(board.Weights[x][y], board.Weights[n - 1 - x][y]);
                EXPECT_EQ(board.Weights[x][y], board.Weights[x][n - 1 - y]);
            }
        EXPECT_EQ(board.Weights[0][0], 1);
        EXPECT_EQ(board.Weights[n - 1][n - 1], 1);
        EXPECT_EQ(board.Weights[(n - 1) / 2][(n - 1) / 2], 1 + 2 * ((n - 1) / 2)) << n;
    }
}

// --- One step and one copy -------------------------------------------------

TEST_F(Solver, WeightedStepsWalkAsThePlainWalkDoes)
{
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        board.SetSize(8);
        board.MakeMove(3, 0);
        board.ComputeWeights();
        ReferenceTour plain(board.Board, 8, board.Position, board.MoveCount);
        hooks.Reseed(seed);
        while (!board.IsDeadEnd(board.Position.X, board.Position.Y))
            board.WeightedStep();
        hooks.Reseed(seed);
        plain.Attempt();
        ASSERT_EQ(board.MoveCount, plain.moveCount);
        EXPECT_EQ(board.Position, plain.knight);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                EXPECT_EQ(board.Board[x][y], plain.cells[x][y]);
    }
}

TEST_F(Solver, CopyBoardMakesStorageOfItsOwn)
{
    PlayTour5x5(4);
    TBoard copy;
    board.CopyBoard(copy, board.Board);
    EXPECT_EQ(copy, board.Board);
    board.Board[0][0] = 99;
    EXPECT_EQ(copy[0][0], 1);
}

// --- The search ------------------------------------------------------------

struct SameWalkCase {
    int size;
    int movesMade; // along a walk from the top-left corner
    std::uint32_t seed;
};

class SolverSameWalk : public Solver, public ::testing::WithParamInterface<SameWalkCase> {};

// The fast walk is the plain walk: for one seed the same attempts, cell by cell.
TEST_P(SolverSameWalk, AttemptsEqualThePlainWalk)
{
    const SameWalkCase c = GetParam();
    board.SetSize(static_cast<std::uint8_t>(c.size));
    // A game in progress: the plain walk's first moves from the corner.
    hooks.Reseed(99);
    if (c.movesMade > 0) {
        ReferenceTour opening(board.Board, c.size, {}, 0);
        while (true) {
            opening.Attempt();
            if (opening.knight == (TPosition{0, 0}) || opening.moveCount >= c.movesMade)
                break;
        }
        for (int x = 0; x < c.size; ++x)
            for (int y = 0; y < c.size; ++y)
                if (opening.cells[x][y] != 0 && opening.cells[x][y] <= c.movesMade) {
                    board.Board[x][y] = opening.cells[x][y];
                    if (opening.cells[x][y] > board.MoveCount) {
                        board.MoveCount = opening.cells[x][y];
                        board.Position = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
                    }
                }
    }

    TTourSearch fast;
    ASSERT_TRUE(fast.Start(board.Board, c.size, board.Position, board.MoveCount));
    ReferenceTour plain(board.Board, c.size, board.Position, board.MoveCount);
    TBoard cells;
    cells.SetLength(c.size);
    for (int attempt = 0; attempt < 25; ++attempt) {
        hooks.Reseed(c.seed + attempt);
        const std::uint16_t length = fast.Attempt(RandomGenerator);
        hooks.Reseed(c.seed + attempt);
        ASSERT_EQ(length, plain.Attempt()) << "attempt " << attempt;
        EXPECT_EQ(fast.Knight(), plain.knight);
        fast.CopyCellsTo(cells);
        for (int x = 0; x < c.size; ++x)
            for (int y = 0; y < c.size; ++y)
                ASSERT_EQ(cells[x][y], plain.cells[x][y]) << "attempt " << attempt << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SolverSameWalk,
                         ::testing::Values(SameWalkCase{5, 0, 1}, SameWalkCase{6, 0, 2},
                                           SameWalkCase{8, 0, 3}, SameWalkCase{8, 12, 4},
                                           SameWalkCase{13, 0, 5}, SameWalkCase{20, 30, 6},
                                           SameWalkCase{50, 0, 7}, SameWalkCase{100, 0, 8}));

TEST_F(Solver, SearchFindsTheTourThePlainWalkFinds)
{
    for (std::uint32_t seed : {11u, 12u, 13u, 14u}) {
        board.SetSize(8);
        hooks.Reseed(seed);
        board.SearchTour();
        hooks.Reseed(seed);
        ReferenceTour plain(board.Board, 8, board.Position, board.MoveCount);
        plain.SearchComplete();
        ASSERT_EQ(board.Best.MoveCount, 64);
        EXPECT_EQ(board.Best.Knight, plain.bestKnight) << "seed " << seed;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                ASSERT_EQ(board.Best.Cells[x][y], plain.best[x][y]) << "seed " << seed;
    }
}

TEST_F(Solver, EveryEmpty5x5SearchEndsAfterOneAttemptWithACompleteTour)
{
    board.SetSize(5);
    const Snapshot before = Game();
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        hooks.Reseed(seed);
        pumps = 0;
        board.SearchTour();
        EXPECT_EQ(pumps, 1) << "seed " << seed;
        ASSERT_EQ(board.Best.MoveCount, 25) << "seed " << seed;
        EXPECT_TRUE(IsWalk(board.Best));
        EXPECT_TRUE(IsCorner(board, CellHolding(board.Best.Cells, 1)));
        EXPECT_EQ(Game(), before);
    }
}

TEST_F(Solver, WithNoTourLeftOnlyARequestEndsTheSearch)
{
    NoTourGame();
    const Snapshot before = Game();
    RequestAtPump(300, psTakeBest);
    board.SearchTour();
    EXPECT_EQ(pumps, 300);
    EXPECT_LT(board.Best.MoveCount, 25);
    EXPECT_GT(board.Best.MoveCount, 1);
    EXPECT_TRUE(IsWalk(board.Best));
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(board.State, psTakeBest) << "the search never changes State";

    board.State = psThinking;
    pumps = 0;
    RequestAtPump(7, psCancel);
    board.SearchTour();
    EXPECT_EQ(pumps, 7);
    EXPECT_EQ(Game(), before);
}

// The weighted walk never completes an empty 6 x 6 board (34 cells at most)
// and rarely a large one: after its share of the search the second rule
// takes over and finishes, from a corner.
TEST_F(Solver, AOneThreadSearchTurnsToTheSecondRuleAndFinishes)
{
    for (const int size : {6, 100}) {
        SCOPED_TRACE(size);
        board.SetSize(static_cast<std::uint8_t>(size));
        pumps = 0;
        long long weightedAttempts = -1;
        hooks.Pump([&] {
            ++pumps;
            if (weightedAttempts < 0 && board.LastSearch().secondRule)
                weightedAttempts = pumps - 1;
        });
        board.SearchTour();
        EXPECT_TRUE(board.LastSearch().secondRule);
        ASSERT_EQ(board.Best.MoveCount, size * size);
        EXPECT_TRUE(IsWalk(board.Best));
        EXPECT_TRUE(IsCorner(board, CellHolding(board.Best.Cells, 1)));
        // Every weighted attempt is shorter than the board, and each counts
        // one pump besides its steps.
        EXPECT_GE(weightedAttempts * (size * size + PumpSteps), WeightedWalkSteps);
        EXPECT_LE(weightedAttempts * (1 + PumpSteps), WeightedWalkSteps + size * size + PumpSteps);
    }
}

// No 4 x 4 tour exists, though no quick proof says so: once the weighted
// walk's share is spent the exact search proves it, the search says so and
// goes on until a request, which it heeds at the pump it comes in, the exact
// search's slices included.
TEST_F(Solver, TheExactSearchProvesNoTourAndStopsAtTheRequestsPump)
{
    board.SetSize(4);
    const Snapshot before = Game();
    int provedAt = 0;
    int exactFrom = 0;
    hooks.Pump([&] {
        ++pumps;
        if (exactFrom == 0 && board.LastSearch().exact)
            exactFrom = pumps;
        if (provedAt == 0 && !board.TourPossible())
            provedAt = pumps;
        if (provedAt != 0 && pumps == provedAt + 5)
            board.SetState(psCancel);
    });
    board.SearchTour();
    ASSERT_GT(exactFrom, 1) << "after the weighted walk's share";
    ASSERT_GE(provedAt, exactFrom);
    EXPECT_EQ(pumps, provedAt + 5);
    EXPECT_EQ(board.LastSearch().exactResult, TExactTour::TResult::NoTour);
    EXPECT_FALSE(board.TourPossible());
    EXPECT_LT(board.Best.MoveCount, 16);
    EXPECT_TRUE(IsWalk(board.Best));
    EXPECT_EQ(Game(), before);

    // A request at the exact search's first pump ends it there.
    board.State = psThinking;
    pumps = 0;
    int requestedAt = 0;
    hooks.Pump([&] {
        ++pumps;
        if (requestedAt == 0 && board.LastSearch().exact) {
            requestedAt = pumps;
            board.SetState(psTakeBest);
        }
    });
    board.SearchTour();
    EXPECT_EQ(pumps, requestedAt);
}

// The switch comes after the weighted walk's share: until then the search is
// the weighted walk's alone, attempt for attempt.
TEST_F(Solver, TheWeightedWalkRunsAloneUntilItsShareIsSpent)
{
    board.SetSize(6);
    hooks.Reseed(3);
    std::vector<std::uint16_t> lengths;
    int pumpsAtSwitch = 0;
    hooks.Pump([&] {
        ++pumps;
        if (pumpsAtSwitch == 0 && board.LastSearch().secondRule)
            pumpsAtSwitch = pumps;
    });
    board.SearchTour();
    ASSERT_GT(pumpsAtSwitch, 1);
    hooks.Reseed(3);
    ReferenceTour plain(board.Board, 6, board.Position, board.MoveCount);
    long long budget = 0;
    int attempts = 0;
    while (budget < WeightedWalkSteps) {
        budget += plain.Attempt() + PumpSteps;
        ++attempts;
    }
    EXPECT_EQ(attempts, pumpsAtSwitch - 1) << "the same attempts, to the step";
}

TEST_F(Solver, An8x8SearchCompletesFromACornerThatVaries)
{
    std::set<std::pair<int, int>> corners;
    for (std::uint32_t seed = 21; seed <= 32; ++seed) {
        hooks.Reseed(seed);
        board.SearchTour();
        ASSERT_EQ(board.Best.MoveCount, 64);
        EXPECT_TRUE(IsWalk(board.Best));
        const TPosition first = CellHolding(board.Best.Cells, 1);
        EXPECT_TRUE(IsCorner(board, first));
        corners.insert({first.X, first.Y});
        EXPECT_EQ(board.MoveCount, 0);
    }
    EXPECT_GT(corners.size(), 1u);
}

TEST_F(Solver, ASearchFromMidGameKeepsTheGamesMoves)
{
    board.SetSize(8);
    for (int i = 0; i < 6; ++i)
        board.MakeMove(static_cast<std::uint16_t>(DeadEndWalk8x8[i].first),
                       static_cast<std::uint16_t>(DeadEndWalk8x8[i].second));
    const Snapshot before = Game();
    RequestAtPump(50, psTakeBest);
    board.SearchTour();
    EXPECT_EQ(Game(), before);
    EXPECT_GT(board.Best.MoveCount, 6);
    EXPECT_TRUE(IsWalk(board.Best));
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (board.Board[x][y] != 0) {
                EXPECT_EQ(board.Best.Cells[x][y], board.Board[x][y]);
            }
}

// Best is the position itself until a walk gets further, its knight and
// move count too: an earlier search's would send a replay past the game.
TEST_F(Solver, AFullBoardTakesOneAttemptAndBestIsThePosition)
{
    PlayTour5x5(25);
    board.Best.Knight = {7, 7};
    board.Best.MoveCount = 3;
    board.SearchTour();
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(board.Best.Cells, board.Board);
    EXPECT_EQ(board.Best.Knight, board.Position);
    EXPECT_EQ(board.Best.MoveCount, 25);
}

TEST_F(Solver, AStuckKnightMakesNoMoveUntilARequestComes)
{
    for (const auto &[x, y] : DeadEndWalk8x8)
        board.MakeMove(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    ASSERT_TRUE(board.IsDeadEnd(board.Position.X, board.Position.Y));
    const Snapshot before = Game();
    board.Best.MoveCount = 2;
    RequestAtPump(40, psCancel);
    board.SearchTour();
    EXPECT_EQ(pumps, 40);
    EXPECT_EQ(board.Best.Cells, board.Board);
    EXPECT_EQ(board.Best.MoveCount, board.MoveCount);
    EXPECT_EQ(board.Best.Knight, board.Position);
    EXPECT_EQ(Game(), before);
}

TEST_F(Solver, TheLastFreeCellIsEnteredThoughItIsADeadEnd)
{
    PlayTour5x5(24);
    board.SearchTour();
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(board.Best.MoveCount, 25);
    EXPECT_EQ(board.Best.Knight, (TPosition{4, 0}));
    EXPECT_EQ(board.Best.Cells[4][0], 25);
}

TEST_F(Solver, AKnightOffTheBoardIsWalkedWithoutReadingOutside)
{
    // Only a damaged saved game puts it there: one column right of the board.
    board.SetSize(5);
    board.Position = {5, 2};
    board.MoveCount = 1;
    const Snapshot before = Game();
    RequestAtPump(5, psCancel);
    board.SearchTour();
    EXPECT_EQ(Game(), before);
    EXPECT_GT(board.Best.MoveCount, 1);
}

// --- On several threads ------------------------------------------------------

constexpr int Threads = 4;

// Whatever the interleaving: Best only grows and is always a walk from the
// game's moves, the GUI thread's loop still pumps once per own attempt, the
// helpers run while it searches and none is left once it returns.
struct ThreadedCase {
    const char *name;
    int threads;
    int size;
    std::vector<std::pair<int, int>> moves; // made before the search
    std::uint8_t request;
    int requestAt; // 0: the search ends on a complete tour
    // The complete search proves before the request that no tour is left,
    // and the helpers rest from then on.
    bool proved = false;
};
void PrintTo(const ThreadedCase &c, std::ostream *out) { *out << c.name; }

class SolverThreaded : public Solver, public ::testing::WithParamInterface<ThreadedCase> {};

TEST_P(SolverThreaded, KeepsTheLongestWalkAndStopsAsAsked)
{
    const ThreadedCase c = GetParam();
    hooks.SearchThreads(c.threads);
    board.SetSize(static_cast<std::uint8_t>(c.size));
    for (const auto &[x, y] : c.moves)
        board.MakeMove(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    const Snapshot before = Game();
    RequestAtPump(c.requestAt, c.request);
    std::vector<int> bestSeen;
    std::vector<int> liveSeen;
    hooks.Pump([&] {
        ++pumps;
        // Best is the GUI thread's: read here, between attempts.
        EXPECT_TRUE(IsWalk(board.Best)) << "pump " << pumps;
        bestSeen.push_back(board.Best.MoveCount);
        liveSeen.push_back(TTourHelpers::Live());
        if (requestAt != 0 && pumps == requestAt)
            board.SetState(request);
    });

    board.SearchTour();

    EXPECT_EQ(TTourHelpers::Live(), 0) << "every helper has stopped";
    const long long attempts = TTourHelpers::Attempts();
    EXPECT_EQ(Game(), before);
    EXPECT_TRUE(IsWalk(board.Best));
    EXPECT_TRUE(std::is_sorted(bestSeen.begin(), bestSeen.end())) << "Best never shrinks";
    EXPECT_EQ(int{board.Best.MoveCount}, bestSeen.back());
    for (int x = 0; x < c.size; ++x)
        for (int y = 0; y < c.size; ++y)
            if (board.Board[x][y] != 0) {
                EXPECT_EQ(board.Best.Cells[x][y], board.Board[x][y]);
            }
    if (c.requestAt != 0) {
        EXPECT_EQ(pumps, c.requestAt) << "the request ends the search at once";
        // The first attempts are the GUI thread's alone; then the helpers run.
        ASSERT_GE(liveSeen.size(), 2u);
        EXPECT_EQ(liveSeen[0], 0);
        if (c.proved) {
            EXPECT_EQ(liveSeen.back(), 0);
            EXPECT_FALSE(board.TourPossible());
        } else {
            EXPECT_EQ(liveSeen.back(), c.threads - 1);
        }
    } else {
        EXPECT_EQ(board.Best.MoveCount, c.size * c.size);
        EXPECT_TRUE(IsCorner(board, CellHolding(board.Best.Cells, 1)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(TTourHelpers::Attempts(), attempts) << "nothing walks on after the search";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolverThreaded,
    // These games admit no tour, so only the request ends their searches:
    // the 5 x 5 begun on the smaller colour, and 4 x 4 boards, which have no
    // tour though no quick proof says so (a proof would let the helpers rest;
    // the complete searches prove it only after the weighted walk's share).
    ::testing::Values(ThreadedCase{"OneThreadStartsNoHelper", 1, 5, {{1, 0}}, psCancel, 3000},
                      ThreadedCase{"CancelledWithNoTour", Threads, 4, {}, psCancel, 3000},
                      ThreadedCase{"BestTakenWithNoTour", Threads, 4, {}, psTakeBest, 3000},
                      ThreadedCase{
                          "BestTakenMidGame", Threads, 4, {{0, 0}, {2, 1}, {3, 3}}, psTakeBest, 5000, true},
                      ThreadedCase{"Complete8x8", Threads, 8, {}, psCancel, 0},
                      ThreadedCase{"Complete20x20", Threads, 20, {}, psCancel, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The helpers alone: each walk they hand over is longer than the last one
// taken, and they stop by themselves once one of them covers the board.
TEST_F(Solver, HelpersHandOverLongerWalksUntilOneIsComplete)
{
    board.SetSize(8);
    TTourSearch search;
    ASSERT_TRUE(search.Start(board.Board, 8, {}, 0));
    std::mt19937 seeds(7);
    TTourHelpers helpers;
    helpers.Start(search, Threads - 1, seeds);
    TSolution walk;
    walk.Cells.SetLength(8);
    std::uint16_t taken = 0;
    while (taken < 64) {
        if (helpers.TakeLongerWalk(taken, walk)) {
            ASSERT_GT(walk.MoveCount, taken);
            ASSERT_TRUE(IsWalk(walk));
            EXPECT_TRUE(IsCorner(board, CellHolding(walk.Cells, 1)));
            taken = walk.MoveCount;
        }
        std::this_thread::yield();
    }
    EXPECT_FALSE(helpers.TakeLongerWalk(64, walk));
    while (TTourHelpers::Live() != 0)
        std::this_thread::yield();
    helpers.Stop();
}

// The GUI thread takes the helpers' walks: with its generator put back to
// the same seed before every attempt it walks one incomplete walk over and
// over, so a complete tour can only come from a helper.
TEST_F(Solver, AHelpersCompleteTourEndsTheSearch)
{
    board.SetSize(20);
    std::mt19937 own;
    board.SetGenerator(own);
    for (const int threads : {1, Threads}) {
        hooks.SearchThreads(threads);
        own.seed(5);
        pumps = 0;
        board.State = psThinking;
        hooks.Pump([&] {
            own.seed(5);
            // Alone, the search would never end.
            if (++pumps == (threads == 1 ? 300 : 100000))
                board.SetState(psCancel);
        });
        board.SearchTour();
        EXPECT_TRUE(IsWalk(board.Best));
        if (threads == 1) {
            EXPECT_EQ(pumps, 300);
            EXPECT_LT(board.Best.MoveCount, 400) << "the repeated walk is incomplete";
        } else {
            EXPECT_LT(pumps, 100000);
            EXPECT_EQ(board.Best.MoveCount, 400);
        }
    }
    board.SetGenerator(RandomGenerator);
}

// A helper finishes the attempt it is in and starts no other: on a board
// where one attempt is long, the search returns after the request with at
// most one more attempt from each helper. (A game with a proof that no tour
// is left would not wake them: the empty board has none. With one helper
// the caller keeps the weighted walk, which rarely finishes it, so the
// helper's attempts come first.)
TEST_F(Solver, HelpersStopWithinOneAttempt)
{
    constexpr int Threads = 2;
    hooks.SearchThreads(Threads);
    board.SetSize(99);
    const long long before = TTourHelpers::Attempts();
    long long atRequest = -1;
    int requestedAt = 0;
    hooks.Pump([&] {
        ++pumps;
        // Once the helpers have attempts of their own behind them.
        if (atRequest < 0 && TTourHelpers::Attempts() > before) {
            atRequest = TTourHelpers::Attempts();
            requestedAt = pumps;
            board.SetState(psCancel);
        }
    });
    board.SearchTour();
    EXPECT_EQ(pumps, requestedAt);
    EXPECT_EQ(TTourHelpers::Live(), 0);
    EXPECT_LE(TTourHelpers::Attempts() - atRequest, Threads - 1);
}

TEST_F(Solver, AnErrorInThePumpLeavesNoHelperRunning)
{
    hooks.SearchThreads(Threads);
    // No 4 x 4 tour exists, and no quick proof says so: the helpers walk on
    // until the exact search, after the weighted walk's share, proves it.
    board.SetSize(4);
    hooks.Pump([&] {
        if (++pumps < 3000)
            return;
        EXPECT_EQ(TTourHelpers::Live(), Threads - 1);
        throw std::runtime_error("a handler failed");
    });
    EXPECT_THROW(board.SearchTour(), std::runtime_error);
    EXPECT_EQ(TTourHelpers::Live(), 0);
}

// The helper threads are made once per game, as many as the most any of its
// searches asked for, wait parked between searches (walking none of them),
// serve a search of another size and fewer threads with what it gives them,
// and end with the game.
TEST_F(Solver, HelpersWaitParkedBetweenSearchesAndEndWithTheGame)
{
    const int before = TTourHelpers::Threads();
    {
        TQuindorGame game;
        struct Search {
            int threads;
            int size;
            int cancelAt; // 0: until a complete tour
        };
        for (const Search &search :
             {Search{2, 4, 3000}, Search{Threads, 4, 3000}, Search{2, 8, 0}, Search{Threads, 20, 0}}) {
            SCOPED_TRACE(testing::Message() << search.threads << " threads at " << search.size);
            hooks.SearchThreads(search.threads);
            game.SetSize(static_cast<std::uint8_t>(search.size));
            // The 4 x 4 board has no tour, and no quick proof says so.
            game.State = psThinking;
            int gamePumps = 0;
            int mostLive = 0;
            hooks.Pump([&] {
                mostLive = std::max(mostLive, TTourHelpers::Live());
                if (++gamePumps == search.cancelAt)
                    game.SetState(psCancel);
            });
            game.SearchTour();

            EXPECT_EQ(TTourHelpers::Live(), 0);
            EXPECT_TRUE(IsWalk(game.Best));
            if (search.cancelAt == 0) {
                EXPECT_EQ(game.Best.MoveCount, search.size * search.size);
            } else {
                EXPECT_EQ(mostLive, search.threads - 1)
                    << "the parked ones beyond those asked for stay parked";
            }
            EXPECT_LE(mostLive, search.threads - 1);
            EXPECT_EQ(TTourHelpers::Threads(),
                      before + (search.threads == 2 && search.size == 4 ? 1 : Threads - 1))
                << "made once, as many as asked for so far";
            const long long attempts = TTourHelpers::Attempts();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(TTourHelpers::Attempts(), attempts) << "parked between searches";
        }
    }
    EXPECT_EQ(TTourHelpers::Threads(), before) << "the game's threads ended with it";
}

// With one thread the search never makes a helper thread.
TEST_F(Solver, OneThreadMakesNoHelperThread)
{
    const int before = TTourHelpers::Threads();
    const long long attempts = TTourHelpers::Attempts();
    NoTourGame();
    RequestAtPump(3000, psCancel);
    board.SearchTour();
    EXPECT_EQ(pumps, 3000);
    EXPECT_EQ(TTourHelpers::Threads(), before);
    EXPECT_EQ(TTourHelpers::Attempts(), attempts);
}

// The position a search began from decides; SolveAll after a lost game
// searches from a new one.
TEST_F(Solver, TheSearchSaysWhetherItsStartAllowsATour)
{
    RequestAtPump(1, psCancel);
    board.SetSize(5);
    board.MakeMove(1, 0);
    board.SearchTour();
    EXPECT_FALSE(board.TourPossible());

    pumps = 0;
    board.State = psStopped;
    board.SolveAll();
    EXPECT_TRUE(board.TourPossible()) << "from the cleared board";
}

} // namespace

namespace {

// Once a proof holds, the helpers stop before the first pump and the walks
// go on lengthening Best for a bounded while; then the search rests, still
// serving its pumps, until a request comes.
TEST_F(Solver, ASearchRestsOnceNoTourIsLeft)
{
    for (const int threads : {1, Threads}) {
        SCOPED_TRACE(threads);
        hooks.SearchThreads(threads);
        NoTourGame();
        int restingFrom = 0;
        int mostLive = 0;
        std::vector<int> bestAtRest;
        pumps = 0;
        hooks.Pump([&] {
            ++pumps;
            mostLive = std::max(mostLive, TTourHelpers::Live());
            if (restingFrom == 0 && board.LastSearch().resting)
                restingFrom = pumps;
            if (restingFrom != 0)
                bestAtRest.push_back(board.Best.MoveCount);
            if (restingFrom != 0 && pumps == restingFrom + 50)
                board.SetState(psTakeBest);
        });
        board.State = psThinking;
        board.SearchTour();
        EXPECT_FALSE(board.TourPossible());
        EXPECT_EQ(mostLive, 0) << "no helper wakes for a position a proof settles";
        ASSERT_GT(restingFrom, 1) << "the walks lengthen Best first";
        EXPECT_LT(restingFrom, 100000) << "for a bounded while";
        EXPECT_EQ(pumps, restingFrom + 50);
        EXPECT_EQ(std::count(bestAtRest.begin(), bestAtRest.end(), bestAtRest.front()),
                  static_cast<long>(bestAtRest.size()))
            << "nothing walks while it rests";
        EXPECT_TRUE(IsWalk(board.Best));
        EXPECT_GT(board.Best.MoveCount, 1);
    }
}

// A game whose tour the walks of the second rule keep missing and whose
// refutation no quick proof sees is settled by the complete searches, on
// one thread and on every core: the 4 x 4 board has no tour.
TEST_F(Solver, TheCompleteSearchesSettleWhatTheWalksCannot)
{
    for (const int threads : {1, Threads}) {
        SCOPED_TRACE(threads);
        hooks.SearchThreads(threads);
        board.SetSize(4);
        board.MakeMove(0, 0);
        board.MakeMove(2, 1);
        board.MakeMove(3, 3);
        ASSERT_EQ(WhyNoTour(board), TNoTour::None);
        pumps = 0;
        hooks.Pump([&] {
            if (++pumps > 200000 || !board.TourPossible())
                board.SetState(psCancel);
        });
        board.State = psThinking;
        board.SearchTour();
        EXPECT_FALSE(board.TourPossible());
        EXPECT_LE(pumps, 200000);
        board.SetState(psReady);
    }
}

TEST(Luby, TheSequenceDoublesItsBlocks)
{
    const std::vector<long long> expected{1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, 1, 1, 2};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(LubyTerm(static_cast<long long>(i)), expected[i]) << i;
    EXPECT_EQ(LubyTerm((1LL << 20) - 2), 1LL << 19);
}

} // namespace
