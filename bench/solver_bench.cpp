// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "model/toursearch.h"
#include "platform/environment.h"
#include "support/reference_tour.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

// Every allocation of the process is counted, so the attempt loop can show
// that it makes none.
namespace {
std::atomic<long long> allocations{0};
}

void *operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

TBoard EmptyBoard(int size)
{
    TBoard board;
    board.SetLength(size);
    return board;
}

void ReportAttempts(benchmark::State &state, long long steps, long long allocated)
{
    const auto attempts = static_cast<double>(state.iterations());
    state.counters["attempts/s"] = benchmark::Counter(attempts, benchmark::Counter::kIsRate);
    state.counters["time/step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/attempt"] = static_cast<double>(allocated) / attempts;
}

} // namespace

// The solver's attempt from an empty board: a corner, then weighted steps
// until the knight is stuck.
static void BM_SolverAttempts(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    SetRandomSeedForTests(1);
    Randomize();
    TTourSearch search;
    search.Start(EmptyBoard(size), size, {}, 0);
    long long steps = 0;
    const long long before = allocations.load();
    for (auto _ : state)
        steps += search.Attempt(RandomGenerator);
    ReportAttempts(state, steps, allocations.load() - before);
    SetRandomSeedForTests(std::nullopt);
}
BENCHMARK(BM_SolverAttempts)->Arg(8)->Arg(20)->Arg(50)->Arg(100);

// The same attempt walked as plainly as it can be written.
static void BM_PlainWalkAttempts(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    SetRandomSeedForTests(1);
    Randomize();
    ReferenceTour plain(EmptyBoard(size), size, {}, 0);
    long long steps = 0;
    const long long before = allocations.load();
    for (auto _ : state)
        steps += plain.Attempt();
    ReportAttempts(state, steps, allocations.load() - before);
    SetRandomSeedForTests(std::nullopt);
}
BENCHMARK(BM_PlainWalkAttempts)->Arg(8)->Arg(20)->Arg(50)->Arg(100);

// What "Сразу!" waits for on a new 8 x 8 game: the whole search, with the
// message pump after every attempt. The number of attempts varies from one
// search to the next, so the median is the figure to read.
static void BM_TourFromEmpty8x8(benchmark::State &state)
{
    TQuindorPan board;
    std::vector<double> micros;
    for (auto _ : state) {
        board.SetState(psThinking);
        const auto start = std::chrono::steady_clock::now();
        board.SearchTour();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (board.Best.MoveCount != 64)
            state.SkipWithError("the search ended without a complete tour");
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["max_us"] = micros.empty() ? 0 : micros.back();
}
BENCHMARK(BM_TourFromEmpty8x8)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The pump the search runs after every attempt, with nothing pending.
static void BM_MessagePump(benchmark::State &state)
{
    for (auto _ : state)
        ProcessMessages();
}
BENCHMARK(BM_MessagePump);
