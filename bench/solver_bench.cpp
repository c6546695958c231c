// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "model/toursearch.h"
#include "platform/environment.h"
#include "support/reference_tour.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <sys/resource.h>
#include <thread>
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

// User and system time of all the process's threads.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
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

// What "Сразу!" waits for on a new game: the whole search from an empty board,
// with the message pump after every attempt of the GUI thread, on one thread
// or on every core (threads 0). The number of attempts varies from one search
// to the next (roughly geometrically: one search in many takes several
// times the median), so the median over many searches is the figure to read:
// each iteration makes a fixed number of them (400 at 50, where a sample of
// 100 moved the median by a quarter from one seed to another; fewer where
// each takes long, 30 at 64), and the time column is that iteration's. The table at the end sets
// the medians and the means side by side.
static void BM_TourFromEmpty(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const int searches = size <= 8 ? 500 : size <= 20 ? 200 : size <= 50 ? 400 : 30;
    SetSearchThreadsForTests(threads > 0 ? std::optional<int>(threads) : std::nullopt);
    SetRandomSeedForTests(static_cast<std::uint32_t>(size));
    TQuindorPan board;
    board.SetSize(static_cast<std::uint8_t>(size));
    // The GUI thread's attempts, one per pump, beside the helpers'.
    long long ownAttempts = 0;
    SetMessagePumpForTests([&] {
        ++ownAttempts;
        QCoreApplication::processEvents();
    });
    const long long helperAttempts = TTourHelpers::Attempts();
    std::vector<double> micros;
    // What the process got of the machine meanwhile: on a busy machine the
    // threads share the cores with others, and the speed-up with them.
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (int i = 0; i < searches; ++i) {
            board.SetState(psThinking);
            const auto start = std::chrono::steady_clock::now();
            board.SearchTour();
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            if (board.Best.MoveCount != size * size)
                state.SkipWithError("the search ended without a complete tour");
        }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["max_us"] = micros.empty() ? 0 : micros.back();
    double total = 0;
    for (const double t : micros)
        total += t;
    state.counters["mean_us"] = micros.empty() ? 0 : total / static_cast<double>(micros.size());
    state.counters["searches"] = static_cast<double>(micros.size());
    // The time of one attempt of the whole search, all threads together:
    // the speed-up without the luck of how many attempts each tour took.
    const double attempts = static_cast<double>(ownAttempts + TTourHelpers::Attempts() - helperAttempts);
    state.counters["us_per_attempt"] = attempts > 0 ? total / attempts : 0;
    state.counters["attempts_per_search"] =
        micros.empty() ? 0 : attempts / static_cast<double>(micros.size());
    state.counters["cores_used"] =
        (ProcessCpuSeconds() - cpuBefore)
        / std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    state.counters["threads"] = SearchThreads();
    SetMessagePumpForTests(nullptr);
    SetSearchThreadsForTests(std::nullopt);
    SetRandomSeedForTests(std::nullopt);
}
BENCHMARK(BM_TourFromEmpty)->ArgsProduct({{8, 20, 50, 64}, {1, 0}})->Unit(benchmark::kMillisecond);

// How the attempts scale with the threads, without the luck of when a tour
// turns up: helpers walk a 51 x 51 game begun on the smaller colour, which
// no attempt completes, and attempts/s counts all of theirs. One helper is
// the rate of one core.
static void BM_HelperAttempts(benchmark::State &state)
{
    const int helpers = static_cast<int>(state.range(0));
    const int size = 51;
    TBoard board = EmptyBoard(size);
    board[1][0] = 1;
    TTourSearch search;
    search.Start(board, size, {1, 0}, 1);
    std::mt19937 seeds(1);
    TTourHelpers team;
    team.Start(search, helpers, seeds);
    const long long before = TTourHelpers::Attempts();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["attempts/s"] = static_cast<double>(TTourHelpers::Attempts() - before) / seconds;
    team.Stop();
}
BENCHMARK(BM_HelperAttempts)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(14)->UseRealTime();

// The pump the search runs after every attempt, with nothing pending.
static void BM_MessagePump(benchmark::State &state)
{
    for (auto _ : state)
        ProcessMessages();
}
BENCHMARK(BM_MessagePump);

// The second rule's tie-breaks side by side: one attempt from a corner (drawn)
// on an empty board, the share of them that complete the tour.
static void BM_SecondRuleAttempts(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const auto tieBreak =
        state.range(1) == 0 ? TTourSearch::TTieBreak::Farthest : TTourSearch::TTieBreak::TableOrder;
    std::mt19937 random(static_cast<std::uint32_t>(size));
    TTourSearch search;
    search.Start(EmptyBoard(size), size, {}, 0);
    long long complete = 0;
    long long attempts = 0;
    for (auto _ : state) {
        complete += search.WarnsdorffAttempt(random, 0xFFFF, tieBreak) == size * size ? 1 : 0;
        ++attempts;
    }
    state.counters["complete_share"] = static_cast<double>(complete) / static_cast<double>(attempts);
}
BENCHMARK(BM_SecondRuleAttempts)
    ->ArgsProduct({{5, 6, 7, 8, 9, 10, 12, 16, 20, 25, 31, 40, 50, 64, 70, 80, 90, 99, 100}, {0, 1}});
