// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The solver's attempts, without widgets: one greedy weighted walk after
// another from the same start position.

#include "board/types.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>
#include <stop_token>
#include <thread>
#include <vector>

// The cell weights: 1 + the distance to the nearest side column + the distance
// to the nearest side row. Lower weights are preferred.
void FillWeights(TBoard &weights, int size);

// Where an attempt on an empty board begins: a corner drawn at random.
/* size >= 1 */
TPosition StartCorner(std::mt19937 &random, int size);
TPosition StartCorner(int size); // from the process-wide generator

// False when no walk from this position can visit every free cell. A knight's
// move always changes the colour of the cell, so the free cells must be walked
// in colours alternating from the one the knight is not on: the free cells of
// that colour must number the same as those of the knight's own, or one more.
// An empty board always passes (the walk begins in a corner, of the larger
// colour), and so does a knight off the board, which no game puts there.
bool ColoursAllowTour(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount);

// One attempt after another from one start position on a board bordered by
// two rows and columns of blocked cells, so a knight move never needs a bounds
// check, and with a mask of the free knight-neighbours kept per cell, so a step
// visits only free targets and the dead-end test is one read. Every attempt
// draws exactly what the plain walk over Board draws, in the same order: a
// result never depends on this representation. A copy walks on its own.
class TTourWalk {
public:
    // Usable when Start accepted the position.
    /* board has at least size x size cells */
    bool Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount);

    // One attempt from the start position; returns its move count.
    std::uint16_t Attempt(std::mt19937 &random);

    // The walk of the last attempt.
    TPosition Knight() const;
    std::uint16_t MoveCount() const { return moveCount_; }
    int Size() const { return size_; }
    std::uint16_t StartCount() const { return startCount_; }
    /* cells has size x size cells */
    void CopyCellsTo(TBoard &cells) const;

private:
    static constexpr std::uint16_t Blocked = 0xFFFF;
    static constexpr int Border = 2;

    int Index(int x, int y) const { return (x + Border) * stride_ + (y + Border); }

    // What one step reads of a target, in one load.
    struct TCell {
        std::uint16_t number; // the move number, 0 = free, Blocked off the board
        std::uint8_t free;    // bit i: the neighbour KnightMoves[i] away is free
        std::uint8_t weight;  // fits: no side exceeds 255 here
    };

    int size_ = 0;
    int stride_ = 0;
    int offsets_[8] = {};
    std::uint8_t backBits_[8] = {}; // the bit by which neighbour i sees this cell
    std::vector<TCell> start_;
    std::vector<TCell> cells_;
    int startIndex_ = 0;
    std::uint16_t startCount_ = 0;
    int index_ = 0;
    std::uint16_t moveCount_ = 0;
};

// The solver's attempts: the caller's own, one at a time on its thread, and
// those of helper threads that walk from the same start on boards and
// generators of their own and keep the longest walk any of them found. The
// caller takes that walk when it wants it; helpers touch nothing else.
class TTourSearch {
public:
    TTourSearch() = default;
    TTourSearch(const TTourSearch &) = delete;
    TTourSearch &operator=(const TTourSearch &) = delete;
    ~TTourSearch() { StopHelpers(); }

    // Usable when Start accepted the position; stops helpers still running.
    /* board has at least size x size cells */
    bool Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount);

    // One attempt of the caller's from the start position; returns its move
    // count. Without a generator it draws from the process-wide one.
    std::uint16_t Attempt();
    std::uint16_t Attempt(std::mt19937 &random) { return walk_.Attempt(random); }

    // The walk of the caller's last attempt.
    TPosition Knight() const { return walk_.Knight(); }
    std::uint16_t MoveCount() const { return walk_.MoveCount(); }
    /* cells has size x size cells */
    void CopyCellsTo(TBoard &cells) const { walk_.CopyCellsTo(cells); }

    // Starts count helpers, each with a generator seeded by one draw from
    // seeds. They stop by themselves once one of them has a complete walk.
    /* Start accepted the position; no helpers running */
    void StartHelpers(int count, std::mt19937 &seeds);
    // When the helpers found a walk longer than `than`, copies it into walk
    // (cells, knight, move count) and returns true.
    /* walk.Cells has size x size cells */
    bool TakeLongerWalk(std::uint16_t than, TSolution &walk);
    // Asks the helpers to stop after the attempt each is in and returns once
    // all have stopped.
    void StopHelpers();

    // For tests and benchmarks: helper threads alive in the process, and the
    // attempts they have finished.
    static int LiveHelpers() { return liveHelpers_.load(); }
    static long long HelperAttempts() { return helperAttempts_.load(); }

private:
    void Help(std::stop_token stop, TTourWalk walk, std::uint32_t seed);

    TTourWalk walk_;
    std::vector<std::jthread> helpers_;

    // The helpers' longest walk: length is written under the lock and read
    // without it, to skip the lock for walks that are not longer.
    std::mutex lock_;
    TBoard longest_;
    TPosition longestKnight_;
    std::atomic<std::uint16_t> longestLength_{0};

    static inline std::atomic<int> liveHelpers_{0};
    static inline std::atomic<long long> helperAttempts_{0};
};
