// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "benchstats.h"
#include "board/quindorpan.h"
#include "model/knightsteps.h"
#include "model/tourproofs.h"
#include "model/toursearch.h"
#include "platform/environment.h"
#include "support/hintpositions.h"
#include "support/reference_tour.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <string>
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
    int switched = 0;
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
            switched += board.LastSearch().secondRule ? 1 : 0;
        }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["max_us"] = micros.empty() ? 0 : micros.back();
    double total = 0;
    for (const double t : micros)
        total += t;
    state.counters["mean_us"] = micros.empty() ? 0 : total / static_cast<double>(micros.size());
    state.counters["searches"] = static_cast<double>(micros.size());
    // The share of searches the weighted walk did not finish within its share.
    state.counters["second_rule_share"] = micros.empty() ? 0 : switched / static_cast<double>(micros.size());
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
BENCHMARK(BM_TourFromEmpty)
    ->ArgsProduct({{5, 6, 7, 8, 20, 50, 64, 80, 90, 100}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

namespace {

// The textbook solver the search is measured against: Warnsdorff's rule
// (the free target with the fewest free onward targets), ties to the cell
// farthest from the centre and then to the first in table order, depth first
// with backtracking, the first complete tour from the corner (0, 0). On a
// bordered board of ints, the onward counts kept up to date as it goes.
class TextbookTour {
public:
    explicit TextbookTour(int size)
        : size_(size),
          stride_(size + 4),
          cells_(static_cast<std::size_t>(stride_) * stride_, -1),
          onward_(cells_.size(), 0),
          far_(cells_.size(), 0)
    {
        for (int i = 0; i < 8; ++i)
            offsets_[i] = KnightMoves[i].dx * stride_ + KnightMoves[i].dy;
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y) {
                const int dx = 2 * x - (size - 1);
                const int dy = 2 * y - (size - 1);
                far_[Index(x, y)] = dx * dx + dy * dy;
            }
    }

    // Returns the number of moves of the tour found (size * size), 0 if none.
    int Solve()
    {
        for (int x = 0; x < size_; ++x)
            for (int y = 0; y < size_; ++y)
                cells_[Index(x, y)] = 0;
        for (int x = 0; x < size_; ++x)
            for (int y = 0; y < size_; ++y) {
                int n = 0;
                for (const int offset : offsets_)
                    n += cells_[Index(x, y) + offset] == 0 ? 1 : 0;
                onward_[Index(x, y)] = n;
            }
        struct Frame {
            int cell;
            int count;
            int next;
            int order[8];
        };
        std::vector<Frame> stack;
        stack.reserve(static_cast<std::size_t>(size_) * size_);
        const int total = size_ * size_;
        const auto enter = [&](int cell) {
            cells_[cell] = static_cast<int>(stack.size()) + 1;
            for (const int offset : offsets_)
                --onward_[cell + offset];
            Frame frame{cell, 0, 0, {}};
            for (const int offset : offsets_) {
                const int target = cell + offset;
                if (cells_[target] != 0)
                    continue;
                // Insertion by (fewest onward, farthest out), stable.
                int i = frame.count++;
                while (i > 0 && Before(target, frame.order[i - 1])) {
                    frame.order[i] = frame.order[i - 1];
                    --i;
                }
                frame.order[i] = target;
            }
            stack.push_back(frame);
        };
        const auto leave = [&] {
            const int cell = stack.back().cell;
            stack.pop_back();
            cells_[cell] = 0;
            for (const int offset : offsets_)
                ++onward_[cell + offset];
        };
        enter(Index(0, 0));
        while (!stack.empty()) {
            if (static_cast<int>(stack.size()) == total)
                return total;
            Frame &top = stack.back();
            if (top.next == top.count) {
                leave();
                continue;
            }
            enter(top.order[top.next++]);
        }
        return 0;
    }

private:
    int Index(int x, int y) const { return (x + 2) * stride_ + (y + 2); }
    bool Before(int a, int b) const
    {
        return onward_[a] < onward_[b] || (onward_[a] == onward_[b] && far_[a] > far_[b]);
    }

    int size_;
    int stride_;
    int offsets_[8] = {};
    std::vector<int> cells_;
    std::vector<int> onward_;
    std::vector<int> far_;
};

} // namespace

static void BM_WarnsdorffBacktracking(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    TextbookTour tour(size);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int moves = tour.Solve();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (moves != size * size)
            state.SkipWithError("no tour");
    }
    state.counters["median_us"] = Median(micros);
}
BENCHMARK(BM_WarnsdorffBacktracking)->DenseRange(5, 8)->Arg(20)->Arg(50)->Arg(64)->Arg(80)->Arg(90)->Arg(100);

namespace {

// The positions "Один ход" is measured on: the same draw of every kind at
// every size, as bench/gecode_hint.cpp settles them with a general solver.
constexpr int HintPositionsPerKind = 10;
constexpr std::uint32_t HintPositionSeed = 1;

struct TDrawnHint {
    THintPosition position;
    int index = 0; // its place in the draw of its kind
};

std::vector<TDrawnHint> HintPositions(int size)
{
    std::vector<TDrawnHint> positions;
    for (const THintPositionKind kind : AllHintPositionKinds()) {
        auto drawn = DrawHintPositions(size, kind, HintPositionsPerKind, HintPositionSeed);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            positions.push_back({std::move(drawn[i]), static_cast<int>(i)});
    }
    return positions;
}

// Writes every position as a text file of HintPositionText's format,
// <folder>/hint-<size>-<kind>-<index>.txt, for the outside solvers to read;
// the error, empty when all were written.
std::string WriteHintPositions(const std::vector<TDrawnHint> &positions, const std::string &folder)
{
    for (const TDrawnHint &drawn : positions) {
        const THintPosition &p = drawn.position;
        const std::string path = folder + "/hint-" + std::to_string(p.size) + "-"
                                 + HintPositionKindName(p.kind) + "-" + std::to_string(drawn.index) + ".txt";
        std::ofstream out(path);
        out << HintPositionText(p);
        out.close();
        if (!out)
            return "cannot write " + path;
    }
    return {};
}

// What is wrong with a tour that should complete the position, empty when
// nothing: every number 1..size² once, consecutive ones a knight's move
// apart, the last on the knight, the game's own moves kept.
std::string CompletionError(const TSolution &tour, const THintPosition &p)
{
    const int size = p.size;
    const int area = size * size;
    if (tour.Cells.Length() != size || tour.MoveCount != area)
        return "the tour does not cover the board";
    std::vector<TPosition> at(static_cast<std::size_t>(area) + 1);
    std::vector<bool> seen(static_cast<std::size_t>(area) + 1, false);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            const int v = tour.Cells[x][y];
            if (v < 1 || v > area || seen[v])
                return "the number " + std::to_string(v) + " is out of place";
            seen[v] = true;
            at[v] = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            if (p.board[x][y] != 0 && p.board[x][y] != v)
                return "the game's move " + std::to_string(p.board[x][y]) + " changed";
        }
    for (int v = 2; v <= area; ++v)
        if (std::abs(at[v].X - at[v - 1].X) * std::abs(at[v].Y - at[v - 1].Y) != 2)
            return "move " + std::to_string(v) + " is no knight's move";
    if (!(tour.Knight == at[area]))
        return "the knight is not on the last cell";
    return {};
}

// True when a free cell lies beyond the knight's reach over free cells (a
// stuck knight has every one beyond it): the first of the quick proofs
// settles such a position before any search.
bool CutOff(const THintPosition &p)
{
    const int size = p.size;
    std::vector<bool> seen(static_cast<std::size_t>(size) * size, false);
    std::vector<TPosition> queue{p.knight};
    for (std::size_t i = 0; i < queue.size(); ++i)
        ForEachKnightTarget(queue[i].X, queue[i].Y, size, [&](int x, int y) {
            const auto cell = static_cast<std::size_t>(x) * size + y;
            if (p.board[x][y] == 0 && !seen[cell]) {
                seen[cell] = true;
                queue.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
            }
        });
    return static_cast<int>(queue.size()) - 1 < size * size - p.moveCount;
}

} // namespace

// "Один ход" from the middle of a game, as the program runs it: a board in
// psThinking, SearchTour with the message pump after every attempt, on one
// thread or on every core (threads 0: every core or QUINDOR_SEARCH_THREADS),
// over HintPositionsPerKind positions of every kind of
// tests/support/hintpositions.h. The pump cancels once the search knows
// that no tour is left, or after a second. A position is settled within the
// second by a complete tour (checked as a legal completion of the game) or
// by the proof that none is left; settled_share and proved_share are over
// all positions, median_us and max_us too (a cut-off one counting as its
// time, a second and one attempt). cut_off_share is the share with a free
// cell the knight cannot reach, or a stuck knight: settled by the first
// proof, they tell the search nothing. A tour where a pocket leaves none,
// or a proof where a completion is known, fails the run.
//
// QUINDOR_BENCH_POSITIONS names a folder for one line per position,
// hint-<size>-<threads>.tsv: kind, index in its draw, free cells, result
// (tour, none or open) and microseconds. QUINDOR_BENCH_DUMP names a folder
// for the positions themselves, one text file each (WriteHintPositions).
static void BM_HintFromMidGame(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const std::vector<TDrawnHint> positions = HintPositions(size);
    if (const char *folder = std::getenv("QUINDOR_BENCH_DUMP"); folder != nullptr && *folder != 0)
        if (const std::string error = WriteHintPositions(positions, folder); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> lines(nullptr, std::fclose);
    if (const char *folder = std::getenv("QUINDOR_BENCH_POSITIONS"); folder != nullptr && *folder != 0) {
        const std::string path =
            std::string(folder) + "/hint-" + std::to_string(size) + "-" + std::to_string(threads) + ".tsv";
        lines.reset(std::fopen(path.c_str(), "w"));
        if (!lines) {
            state.SkipWithError(("cannot write " + path).c_str());
            return;
        }
    }
    SetSearchThreadsForTests(threads > 0 ? std::optional<int>(threads) : std::nullopt);
    SetRandomSeedForTests(static_cast<std::uint32_t>(size));
    TQuindorPan board;
    board.SetSize(static_cast<std::uint8_t>(size));
    std::vector<double> micros;
    int tours = 0;
    int nones = 0;
    int cutOff = 0;
    for (const TDrawnHint &drawn : positions)
        cutOff += CutOff(drawn.position) ? 1 : 0;
    std::string failure;
    for (auto _ : state) {
        for (const TDrawnHint &drawn : positions) {
            const THintPosition &p = drawn.position;
            board.CopyBoard(board.Board, p.board);
            board.Position = p.knight;
            board.MoveCount = p.moveCount;
            // SearchTour leaves Best's length as the last search left it when
            // no walk gets past the game's moves (a stuck knight).
            board.Best.MoveCount = 0;
            board.SetState(psThinking);
            const auto start = std::chrono::steady_clock::now();
            const auto elapsed = [&] {
                return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            };
            SetMessagePumpForTests([&] {
                QCoreApplication::processEvents();
                if (!board.TourPossible() || elapsed() > 1e6)
                    board.SetState(psCancel);
            });
            board.SearchTour();
            const double took = elapsed();
            SetMessagePumpForTests(nullptr);
            const bool tour = board.Best.MoveCount == size * size;
            const bool none = !board.TourPossible();
            const std::string where =
                std::string(" (") + HintPositionKindName(p.kind) + " " + std::to_string(drawn.index) + ")";
            if (tour) {
                if (const std::string error = CompletionError(board.Best, p); !error.empty())
                    failure = "the hint's tour is no completion: " + error + where;
                else if (p.kind == THintPositionKind::Pocket0 || p.kind == THintPositionKind::Pocket1Twice)
                    failure = "a tour where a pocket leaves none" + where;
            } else if (none && p.kind == THintPositionKind::Completable) {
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
            if (lines)
                std::fprintf(lines.get(), "%s\t%d\t%d\t%s\t%.0f\n", HintPositionKindName(p.kind), drawn.index,
                             size * size - p.moveCount,
                             !settled ? "open"
                             : tour   ? "tour"
                                      : "none",
                             took);
        }
    }
    SetSearchThreadsForTests(std::nullopt);
    SetRandomSeedForTests(std::nullopt);
    if (!failure.empty())
        return;
    const auto total = static_cast<double>(micros.size());
    state.counters["settled_share"] = (tours + nones) / total;
    state.counters["proved_share"] = nones / total;
    state.counters["cut_off_share"] = cutOff / static_cast<double>(positions.size());
    state.counters["median_us"] = Median(micros);
    state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
    state.counters["positions"] = total;
}
BENCHMARK(BM_HintFromMidGame)
    ->ArgsProduct({{8, 10, 12, 16, 20, 30, 50, 100}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What drawing the positions costs: 50 of a kind at 100 x 100.
static void BM_DrawHintPositions(benchmark::State &state)
{
    const auto kind = AllHintPositionKinds()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(HintPositionKindName(kind));
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawHintPositions(100, kind, 50, HintPositionSeed));
}
BENCHMARK(BM_DrawHintPositions)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// What the quick proofs cost a hint before its first pump, where none holds
// and every one runs to its end: the first half of a complete tour.
static void BM_WhyNoTour(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const int area = size * size;
    std::mt19937 random(static_cast<std::uint32_t>(size));
    TTourSearch search;
    search.Start(EmptyBoard(size), size, {}, 0);
    while (search.WarnsdorffAttempt(random) != area) {
    }
    TBoard board = EmptyBoard(size);
    search.CopyCellsTo(board);
    const auto half = static_cast<std::uint16_t>(area / 2);
    TPosition knight;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            if (board[x][y] == half)
                knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            if (board[x][y] > half)
                board[x][y] = 0;
        }
    if (WhyNoTour(board, size, knight, half) != TNoTour::None)
        state.SkipWithError("a proof rules out a tour that exists");
    for (auto _ : state)
        benchmark::DoNotOptimize(WhyNoTour(board, size, knight, half));
}
BENCHMARK(BM_WhyNoTour)->Arg(8)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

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
