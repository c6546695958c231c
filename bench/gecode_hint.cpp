// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// A general constraint solver on the hint's question, to set the game's own
// complete method beside: Gecode's `circuit` over the successors of the free
// cells, the knight's cell and one extra node that closes the walk back to
// the knight. Built only where Gecode is installed (bench/CMakeLists.txt).

#include "model/knightsteps.h"
#include "model/types.h"
#include "support/hintpositions.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gecode/int.hh>
#include <gecode/search.hh>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class TGecodeResult { Tour, None, Unknown };

const char *ResultName(TGecodeResult result)
{
    switch (result) {
    case TGecodeResult::Tour: return "tour";
    case TGecodeResult::None: return "none";
    case TGecodeResult::Unknown: return "open";
    }
    return "?";
}

struct TGecodeHint {
    TGecodeResult result = TGecodeResult::Unknown;
    TBoard tour; // the completed board when result is Tour
    unsigned long failures = 0;
};

// succ[i] is the node after node i on the one cycle through every node.
class THintSpace : public Gecode::Space {
public:
    THintSpace(const std::vector<std::vector<int>> &successors, Gecode::IntPropLevel level)
        : succ_(*this, static_cast<int>(successors.size()))
    {
        for (std::size_t i = 0; i < successors.size(); ++i)
            succ_[static_cast<int>(i)] =
                Gecode::IntVar(*this, Gecode::IntSet(Gecode::IntArgs(successors[i])));
        Gecode::circuit(*this, succ_, level);
        // First fail: the cell with the fewest ways on is where a walk
        // most often goes wrong.
        Gecode::branch(*this, succ_, Gecode::INT_VAR_SIZE_MIN(), Gecode::INT_VAL_MIN());
    }
    THintSpace(THintSpace &other) : Gecode::Space(other) { succ_.update(*this, other.succ_); }
    Gecode::Space *copy() override { return new THintSpace(*this); }

    int Successor(int node) const { return succ_[node].val(); }

private:
    Gecode::IntVarArray succ_;
};

// The board completed along succ from the knight, or why it is not a legal
// completion: a number placed on a taken cell, a step that is not a
// knight's move, or a free cell left over.
bool CompleteAlong(const THintSpace &space, const std::vector<TPosition> &cells, int knightNode,
                   int extraNode, const TBoard &board, int size, std::uint16_t moveCount, TBoard &out,
                   std::string &why)
{
    out = board;
    TPosition at = cells[static_cast<std::size_t>(knightNode)];
    int moves = moveCount;
    for (int node = space.Successor(knightNode); node != extraNode; node = space.Successor(node)) {
        const TPosition next = cells[static_cast<std::size_t>(node)];
        const int dx = std::abs(next.X - at.X);
        const int dy = std::abs(next.Y - at.Y);
        if (dx * dy != 2) {
            why = "a step that is not a knight's move";
            return false;
        }
        if (out[next.X][next.Y] != 0) {
            why = "a step onto a taken cell";
            return false;
        }
        out[next.X][next.Y] = static_cast<std::uint16_t>(++moves);
        at = next;
    }
    if (moves != size * size) {
        why = "free cells left over";
        return false;
    }
    return true;
}

// Completes the walk on `board` (move numbers, 0 free; the knight on the
// cell numbered moveCount > 0) to a full tour, or proves that none is left,
// within `millis` of wall time in all; Unknown when the time ran out first.
TGecodeHint SettleWithGecode(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount,
                             Gecode::IntPropLevel level, long millis, std::string &error)
{
    const auto start = std::chrono::steady_clock::now();
    TGecodeHint hint;
    // Nodes: the free cells in board order, then the knight, then the extra.
    std::vector<int> nodeOf(static_cast<std::size_t>(size) * size, -1);
    std::vector<TPosition> cells;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (board[x][y] == 0) {
                nodeOf[static_cast<std::size_t>(x) * size + y] = static_cast<int>(cells.size());
                cells.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
            }
    if (cells.empty()) {
        hint.result = moveCount == size * size ? TGecodeResult::Tour : TGecodeResult::None;
        hint.tour = board;
        return hint;
    }
    const int knightNode = static_cast<int>(cells.size());
    const int extraNode = knightNode + 1;
    cells.push_back(knight);
    std::vector<std::vector<int>> successors(static_cast<std::size_t>(extraNode) + 1);
    const auto freeTargets = [&](TPosition from, std::vector<int> &into) {
        ForEachKnightTarget(from.X, from.Y, size, [&](int tx, int ty) {
            const int node = nodeOf[static_cast<std::size_t>(tx) * size + ty];
            if (node >= 0)
                into.push_back(node);
        });
    };
    for (int node = 0; node < knightNode; ++node) {
        auto &into = successors[static_cast<std::size_t>(node)];
        freeTargets(cells[static_cast<std::size_t>(node)], into);
        into.push_back(extraNode);
        std::sort(into.begin(), into.end());
    }
    freeTargets(knight, successors[static_cast<std::size_t>(knightNode)]);
    std::sort(successors[static_cast<std::size_t>(knightNode)].begin(),
              successors[static_cast<std::size_t>(knightNode)].end());
    successors[static_cast<std::size_t>(extraNode)] = {knightNode};
    // A stuck knight with cells left: no variable could be made anyway.
    if (successors[static_cast<std::size_t>(knightNode)].empty()) {
        hint.result = TGecodeResult::None;
        return hint;
    }

    auto root = std::make_unique<THintSpace>(successors, level);
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    const long left = millis - static_cast<long>(spent.count());
    if (left <= 0)
        return hint;
    Gecode::Search::TimeStop stop(static_cast<unsigned long>(left));
    Gecode::Search::Options options;
    options.stop = &stop;
    options.threads = 1;
    Gecode::DFS<THintSpace> engine(root.get(), options);
    root.reset();
    const std::unique_ptr<THintSpace> solution(engine.next());
    hint.failures = engine.statistics().fail;
    if (solution) {
        if (!CompleteAlong(*solution, cells, knightNode, extraNode, board, size, moveCount, hint.tour, error))
            return hint;
        hint.result = TGecodeResult::Tour;
    } else if (!engine.stopped()) {
        hint.result = TGecodeResult::None;
    }
    return hint;
}

// The positions BM_HintFromMidGame settles: the same draw of every kind.
constexpr int PositionsPerKind = 10;
constexpr std::uint32_t PositionSeed = 1;

double Percentile(std::vector<double> sorted, double share)
{
    if (sorted.empty())
        return 0;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1,
                           static_cast<std::size_t>(share * static_cast<double>(sorted.size())))];
}

} // namespace

// "Один ход" from the middle of a game, settled by Gecode on one thread: a
// tour or the proof that none is left within a second of wall time, the
// model's building included, over the positions of BM_HintFromMidGame. The
// second argument is circuit's propagation: 0 its default (value-consistent
// distinct), 1 domain-consistent. A tour is checked as a legal completion;
// a "none" where a completion is known, or a tour where a pocket leaves
// none, fails the run. settled_share is the share settled within the
// second; median_us and max_us are over all positions, a cut-off one
// counting as its time. QUINDOR_BENCH_POSITIONS names a folder for one line
// per position (kind, index in its draw, free cells, tour, none or open,
// microseconds): gecode-<size>.tsv for the domain-consistent circuit, which
// settles far more, gecode-default-<size>.tsv for the default.
static void BM_HintGecode(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const bool domain = state.range(1) != 0;
    const Gecode::IntPropLevel level = domain ? Gecode::IPL_DOM : Gecode::IPL_DEF;
    std::vector<THintPosition> positions;
    std::vector<int> indices;
    for (const THintPositionKind kind : AllHintPositionKinds()) {
        auto drawn = DrawHintPositions(size, kind, PositionsPerKind, PositionSeed);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            positions.push_back(std::move(drawn[i]));
            indices.push_back(static_cast<int>(i));
        }
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> lines(nullptr, std::fclose);
    if (const char *folder = std::getenv("QUINDOR_BENCH_POSITIONS"); folder != nullptr && *folder != 0) {
        const std::string path =
            std::string(folder) + (domain ? "/gecode-" : "/gecode-default-") + std::to_string(size) + ".tsv";
        lines.reset(std::fopen(path.c_str(), "w"));
        if (!lines) {
            state.SkipWithError(("cannot write " + path).c_str());
            return;
        }
    }
    std::vector<double> micros;
    int tours = 0;
    int nones = 0;
    double failures = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const THintPosition &p = positions[i];
            int free = 0;
            for (int x = 0; x < size; ++x)
                for (int y = 0; y < size; ++y)
                    free += p.board[x][y] == 0 ? 1 : 0;
            std::string error;
            const auto start = std::chrono::steady_clock::now();
            const TGecodeHint hint =
                SettleWithGecode(p.board, size, p.knight, p.moveCount, level, 1000, error);
            const double took =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            if (!error.empty()) {
                state.SkipWithError(("Gecode's tour is no completion: " + error).c_str());
                return;
            }
            if (hint.result == TGecodeResult::None && p.kind == THintPositionKind::Completable) {
                state.SkipWithError("Gecode found no tour where one is known");
                return;
            }
            if (hint.result == TGecodeResult::Tour
                && (p.kind == THintPositionKind::Pocket0 || p.kind == THintPositionKind::Pocket1Twice)) {
                state.SkipWithError("Gecode found a tour where a pocket leaves none");
                return;
            }
            // The clock may pass the second by the last propagation's time.
            const bool settled = hint.result != TGecodeResult::Unknown && took <= 1e6;
            tours += settled && hint.result == TGecodeResult::Tour ? 1 : 0;
            nones += settled && hint.result == TGecodeResult::None ? 1 : 0;
            failures += static_cast<double>(hint.failures);
            micros.push_back(took);
            if (lines)
                std::fprintf(lines.get(), "%s\t%d\t%d\t%s\t%.0f\n", HintPositionKindName(p.kind), indices[i],
                             free, settled ? ResultName(hint.result) : "open", took);
        }
    }
    const auto total = static_cast<double>(micros.size());
    state.counters["settled_share"] = (tours + nones) / total;
    state.counters["tour_share"] = tours / total;
    state.counters["none_share"] = nones / total;
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["max_us"] = Percentile(micros, 1.0);
    state.counters["failures"] = failures / total;
    state.counters["positions"] = total;
}
BENCHMARK(BM_HintGecode)
    ->ArgsProduct({{8, 10, 12, 16, 20, 30, 50, 100}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
