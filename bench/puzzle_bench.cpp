// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The numbered puzzles: making one by size and level, and the solver's
// count of a puzzle's tours beside the tests' plain count of them.

#include "benchstats.h"
#include "model/puzzlemaker.h"
#include "support/plainpuzzlecount.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <vector>

namespace {

// Each iteration makes the puzzle of another seed, on one thread.
void BM_MakePuzzle(benchmark::State &state)
{
    const int side = static_cast<int>(state.range(0));
    const auto level = static_cast<TPuzzleLevel>(state.range(1));
    std::vector<double> millis;
    double givens = 0;
    double forced = 0;
    double deduced = 0;
    double guesses = 0;
    std::uint64_t seed = 1000;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TPuzzleMaker maker;
        maker.Start(side, level, seed++);
        while (!maker.Run(1LL << 40)) {
        }
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const TPuzzleGrade &grade = maker.Grade();
        givens += grade.Givens;
        forced += grade.ForcedSteps;
        deduced += grade.Deduced;
        guesses += static_cast<double>(grade.Guesses);
    }
    const auto n = static_cast<double>(millis.size());
    state.counters["median_ms"] = Median(millis);
    state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
    state.counters["givens"] = givens / n;
    state.counters["forced_steps"] = forced / n;
    state.counters["deduced"] = deduced / n;
    state.counters["guesses"] = guesses / n;
}
BENCHMARK(BM_MakePuzzle)
    ->ArgsProduct({{6, 8, 10, 12}, {0, 1, 2}})
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

// Puzzles to count, made once: with all their givens (one tour, which the
// count must prove alone), or with the given of the highest number taken
// away (mostly two tours to find).
const std::vector<TBoard> &Givens(int side, TPuzzleLevel level, bool fewer)
{
    static std::map<std::tuple<int, TPuzzleLevel, bool>, std::vector<TBoard>> made;
    std::vector<TBoard> &givens = made[{side, level, fewer}];
    if (givens.empty())
        for (std::uint64_t seed = 500; seed < 508; ++seed) {
            const TPuzzle puzzle = MakePuzzle(side, level, seed);
            TBoard given = puzzle.Given;
            if (fewer) {
                int highest = 0;
                for (int x = 0; x < side; ++x)
                    for (int y = 0; y < side; ++y)
                        highest = std::max<int>(highest, given[x][y]);
                const TPosition cell = SolutionCell(puzzle, highest);
                given[cell.X][cell.Y] = 0;
            }
            givens.push_back(given);
        }
    return givens;
}

template <class TCount>
void CountAll(benchmark::State &state, TCount count)
{
    const int side = static_cast<int>(state.range(0));
    const auto &givens = Givens(side, static_cast<TPuzzleLevel>(state.range(1)), state.range(2) != 0);
    std::vector<double> micros;
    double tours = 0;
    for (auto _ : state)
        for (const TBoard &given : givens) {
            const auto start = std::chrono::steady_clock::now();
            tours += count(given, side);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    state.counters["median_us"] = Median(micros);
    state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
    state.counters["tours"] = tours / static_cast<double>(micros.size());
}

void BM_CountPuzzleTours(benchmark::State &state)
{
    CountAll(state, [](const TBoard &given, int side) { return CountPuzzleTours(given, side, 2); });
}
BENCHMARK(BM_CountPuzzleTours)
    ->ArgsProduct({{6, 8, 10, 12}, {2}, {0, 1}})
    ->Args({8, 0, 0})
    ->Args({8, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The tests' plain walk on the same puzzles, where it ends in time.
void BM_PlainPuzzleCount(benchmark::State &state)
{
    CountAll(state, [](const TBoard &given, int side) { return TPlainPuzzleCount(given, side).Count(2); });
}
BENCHMARK(BM_PlainPuzzleCount)
    ->Args({6, 2, 0})
    ->Args({6, 2, 1})
    ->Args({8, 0, 0})
    ->Args({8, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
