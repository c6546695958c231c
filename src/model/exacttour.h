// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The exact search for positions with few free cells: depth first over every
// walk, fewest onward targets first, cutting every branch after which a free
// cell is out of reach or two free cells are left with one way each. It
// either finds a complete tour or proves that none is left, and runs in
// slices, so the caller can serve its messages in between.

#include "model/types.h"

#include <array>
#include <cstdint>
#include <vector>

class TExactTour {
public:
    // The most free cells it takes on: up to this many it settles a
    // position within milliseconds as a rule.
    static constexpr int MostFree = 48;
    static_assert(MostFree <= 57, "a position and its knight make one 64-bit key");

    enum class TResult { Searching, Found, NoTour };

    // False (and nothing to run) when the position has no free cell, more
    // than MostFree, or a knight further than two cells off the board.
    /* board has at least size x size cells */
    bool Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount);

    // Looks at up to `nodes` more moves; the result so far.
    TResult Run(long long nodes);
    TResult Result() const { return result_; }

    // The longest walk seen (the complete one once found): its length, and
    // the walk in the encoding of the game board, the start's moves kept.
    std::uint16_t LongestLength() const { return static_cast<std::uint16_t>(startCount_ + longest_.size()); }
    /* walk.Cells has size x size cells */
    void CopyLongestTo(TSolution &walk) const;

private:
    using TMask = std::uint64_t;
    static constexpr int Root = -1;

    struct TFrame {
        int cell; // the cell this frame's knight stands on; Root before the search's first move
        int count;
        int next;
        std::array<std::uint8_t, MostFree> order;
    };

    // A frame for the knight on `cell`, its targets in the order tried.
    void Push(int cell);
    // The positions already known to lead nowhere, by the knight's cell and
    // the free cells left: the same rest of a walk is met again and again by
    // walks that differ only in their order. A fixed table, the newer entry
    // winning where two meet.
    static std::uint64_t Key(int cell, TMask remaining)
    {
        return remaining | (static_cast<std::uint64_t>(cell + 1) << MostFree);
    }
    bool KnownDead(int cell, TMask remaining) const;
    void RememberDead(int cell, TMask remaining);
    // The cells of `within` reached from `from` through `within`.
    TMask Reach(TMask from, TMask within) const;
    // Whether some complete walk may still go on from `cell` over remaining_.
    bool Viable(int cell) const;

    int size_ = 0;
    TBoard start_;
    TPosition startKnight_;
    std::uint16_t startCount_ = 0;
    std::vector<TPosition> cells_;   // the free cells of the start, by number
    std::vector<TMask> targets_;     // each free cell's free targets
    std::vector<std::uint16_t> far_; // distance from the centre, the tie-break
    TMask light_ = 0;                // the free cells of the corner's colour
    TMask knightTargets_ = 0;        // the start's first moves
    TMask remaining_ = 0;
    std::vector<TFrame> stack_;
    std::vector<std::uint8_t> longest_;
    std::vector<std::uint64_t> dead_;
    TResult result_ = TResult::NoTour;
};
