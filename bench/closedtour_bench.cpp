// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// Closed tours: made from an empty board, and hints from the middle of a
// game under the closed goal beside the open goal's on the same positions.

#include "benchstats.h"
#include "board/quindorpan.h"
#include "model/closedtour.h"
#include "model/runtime.h"
#include "model/tourproofs.h"
#include "support/closedcheck.h"
#include "support/hintpositions.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

double Elapsed(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

// The closed tour itself, made for a side: what every search from an empty
// board or a first move pays under the closed goal.
static void BM_ClosedTourConstruction(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TSolution tour;
        tour.Cells = ClosedTour(size);
        micros.push_back(Elapsed(start));
        tour.MoveCount = static_cast<std::uint16_t>(size * size);
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y)
                if (tour.Cells.Length() == size && tour.Cells[x][y] == tour.MoveCount)
                    tour.Knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        if (const std::string error = ClosedTourError(tour, size); !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["median_us"] = Median(micros);
    state.counters["max_us"] = micros.empty() ? 0 : *std::max_element(micros.begin(), micros.end());
}
BENCHMARK(BM_ClosedTourConstruction)
    ->Arg(6)
    ->Arg(8)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// What "Сразу!" waits for on a new game under the closed goal: the whole
// search from an empty board as the program runs it, on one thread or on
// every core (threads 0), a fixed number of searches an iteration; every
// tour is checked as a closed tour. BM_TourFromEmpty is the open goal's.
static void BM_ClosedTourFromEmpty(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    constexpr int Searches = 50;
    SetSearchThreadsForTests(threads > 0 ? std::optional<int>(threads) : std::nullopt);
    SetRandomSeedForTests(static_cast<std::uint32_t>(size));
    TQuindorPan board;
    board.SetSize(static_cast<std::uint8_t>(size));
    board.SetGoal(TGoal::Closed);
    SetMessagePumpForTests([] { QCoreApplication::processEvents(); });
    std::vector<double> micros;
    for (auto _ : state) {
        for (int i = 0; i < Searches; ++i) {
            board.SetState(psThinking);
            const auto start = std::chrono::steady_clock::now();
            board.SearchTour();
            micros.push_back(Elapsed(start));
            if (const std::string error = ClosedTourError(board.Best, size); !error.empty()) {
                state.SkipWithError(error.c_str());
                break;
            }
        }
    }
    state.counters["median_us"] = Median(micros);
    state.counters["max_us"] = micros.empty() ? 0 : *std::max_element(micros.begin(), micros.end());
    state.counters["searches"] = static_cast<double>(micros.size());
    state.counters["threads"] = SearchThreads();
    SetMessagePumpForTests(nullptr);
    SetSearchThreadsForTests(std::nullopt);
    SetRandomSeedForTests(std::nullopt);
}
BENCHMARK(BM_ClosedTourFromEmpty)->ArgsProduct({{6, 8, 20, 50, 100}, {1, 0}})->Unit(benchmark::kMillisecond);

namespace {

struct TGoalHint {
    THintPosition position;
    const char *kind;
    bool closedKnown = false; // a prefix of a closed tour
};

// The positions of BM_HintFromMidGame (ten of every kind of
// tests/support/hintpositions.h, the same draw), and 30 prefixes of closed
// tours, turned to begin on a drawn cell, of a tenth to 95 % of the board:
// each has a closed completion.
constexpr int ClosedPrefixes = 30;

std::vector<TGoalHint> GoalHintPositions(int size)
{
    std::vector<TGoalHint> positions;
    for (const THintPositionKind kind : AllHintPositionKinds())
        for (THintPosition &p : DrawHintPositions(size, kind, 10, 1))
            positions.push_back({std::move(p), HintPositionKindName(kind), false});
    std::mt19937 random(static_cast<std::uint32_t>(size) * 7919u);
    const int area = size * size;
    for (int i = 0; i < ClosedPrefixes; ++i) {
        TSolution tour;
        const TPosition first{static_cast<std::uint16_t>(random() % static_cast<unsigned>(size)),
                              static_cast<std::uint16_t>(random() % static_cast<unsigned>(size))};
        if (!ClosedTourFrom(tour, size, first, random))
            break;
        THintPosition p;
        p.size = size;
        p.moveCount = static_cast<std::uint16_t>(
            area / 10 + static_cast<int>(random() % static_cast<unsigned>(area * 85 / 100)));
        p.board = tour.Cells;
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y)
                if (p.board[x][y] > p.moveCount)
                    p.board[x][y] = 0;
                else if (p.board[x][y] == p.moveCount)
                    p.knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        positions.push_back({std::move(p), "closed_prefix", true});
    }
    return positions;
}

} // namespace

// "Один ход" from the middle of a game, as BM_HintFromMidGame measures it,
// under the open goal (goal 0) and the closed goal (goal 1) on the same
// positions, in the same run: a board in psThinking, SearchTour with the
// message pump after every attempt, on one thread or on every core
// (threads 0); the pump cancels once the search knows that no tour of the
// goal is left, or after a second. A position is settled within the second
// by a tour of the goal (checked as a completion of the game, and as
// closed under the closed goal) or by the proof that none is left. A tour
// where a pocket leaves none, a proof where a completion of the goal is
// known, or a tour that is no completion fails the run.
static void BM_HintFromMidGameByGoal(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const TGoal goal = state.range(2) == 0 ? TGoal::Open : TGoal::Closed;
    const std::vector<TGoalHint> positions = GoalHintPositions(size);
    SetSearchThreadsForTests(threads > 0 ? std::optional<int>(threads) : std::nullopt);
    SetRandomSeedForTests(static_cast<std::uint32_t>(size));
    TQuindorPan board;
    board.SetSize(static_cast<std::uint8_t>(size));
    board.SetGoal(goal);
    const int area = size * size;
    std::vector<double> micros;
    std::vector<double> known; // the closed tours' prefixes
    int tours = 0;
    int nones = 0;
    std::string failure;
    for (auto _ : state) {
        for (const TGoalHint &hint : positions) {
            const THintPosition &p = hint.position;
            board.CopyBoard(board.Board, p.board);
            board.Position = p.knight;
            board.MoveCount = p.moveCount;
            board.SetState(psThinking);
            const auto start = std::chrono::steady_clock::now();
            SetMessagePumpForTests([&] {
                QCoreApplication::processEvents();
                if (!board.TourPossible() || Elapsed(start) > 1e6)
                    board.SetState(psCancel);
            });
            board.SearchTour();
            const double took = Elapsed(start);
            SetMessagePumpForTests(nullptr);
            const bool closed = goal == TGoal::Closed;
            // A walk over every cell that does not close is Best, but no
            // tour of the closed goal.
            const bool tour = board.Best.MoveCount == area
                              && (!closed || EndsNextToFirst(board.Best.Cells, size, board.Best.Knight));
            const bool none = !board.TourPossible();
            const std::string where = std::string(" (") + hint.kind + ")";
            if (tour) {
                if (const std::string error = CompletionError(board.Best, p.board, size, closed);
                    !error.empty())
                    failure = "the hint's tour is no completion: " + error + where;
                else if (p.kind == THintPositionKind::Pocket0 || p.kind == THintPositionKind::Pocket1Twice)
                    failure = "a tour where a pocket leaves none" + where;
            } else if (none && (hint.closedKnown || (!closed && p.kind == THintPositionKind::Completable))) {
                failure = "no tour proved where one is known" + where;
            }
            if (!failure.empty()) {
                state.SkipWithError(failure.c_str());
                break;
            }
            const bool settled = (tour || none) && took <= 1e6;
            tours += settled && tour ? 1 : 0;
            nones += settled && none ? 1 : 0;
            micros.push_back(took);
            if (hint.closedKnown)
                known.push_back(took);
        }
    }
    SetSearchThreadsForTests(std::nullopt);
    SetRandomSeedForTests(std::nullopt);
    if (!failure.empty())
        return;
    const auto total = static_cast<double>(micros.size());
    state.counters["settled_share"] = (tours + nones) / total;
    state.counters["proved_share"] = nones / total;
    state.counters["median_us"] = Median(micros);
    state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
    state.counters["positions"] = total;
    state.counters["prefix_median_us"] = Median(known);
    state.counters["prefix_max_us"] = known.empty() ? 0 : *std::max_element(known.begin(), known.end());
}
BENCHMARK(BM_HintFromMidGameByGoal)
    ->ArgsProduct({{8, 12, 20}, {1, 0}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
