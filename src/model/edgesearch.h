// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The complete search for a position of any size: it decides the moves of
// the tour as edges rather than walking it. Every free cell keeps at most
// two edges of the tour, one if it is the tour's last cell, and the knight's
// cell one. The rules that settle most edges without a guess:
// - a cell with its edges taken loses its other ways;
// - a cell left with as many ways as it needs takes them all;
// - a cell left with one way is the last cell, and there is one last cell;
// - the edges taken form pieces of walk, and an edge joining a piece's two
//   ends (which would close it into a ring) is dropped;
// - a piece between the knight and the last cell must hold every cell;
// - the cells with their ways left stay one piece with the knight.
// When nothing more follows it guesses an edge at the cell with the least
// room, takes it, and on a contradiction drops it instead. So it either
// finds a tour or proves that none is left, however long that takes; it
// runs in slices, so the caller serves its messages in between.
//
// With a generator it guesses at the walk's head instead, in the order of
// the second rule with ties drawn, as a backtracking walk does: restarted
// with fresh draws and a growing budget, that finds tours of large
// positions fast, without a promise to end.

#include "model/types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// The i-th term (from 0) of Luby's sequence 1, 1, 2, 1, 1, 2, 4, 1, ...: the
// budgets of restarts that bound the expected time of a randomised search
// within a constant factor of the best fixed budget's.
long long LubyTerm(long long i);

// The unit of the backtracking walk's budgets for a position of so many free
// cells: about what one walk over them costs, so the first runs can finish.
constexpr long long WalkingBudgetUnit(int freeCells) { return 16LL * freeCells + 1000; }

class TEdgeSearch {
public:
    enum class TResult { Searching, Found, NoTour };

    // False (and nothing to run) before the first move, with no free cell,
    // or with the knight further than two cells off the board. With
    // `closeTo`, only a tour whose last cell is a knight's move from that
    // cell counts (a closed tour's, closeTo its cell 1): the other cells may
    // not end it, and each part of the free cells that would have to hold
    // the last cell must hold one that may.
    /* board has at least size x size cells */
    bool Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount,
               std::optional<TPosition> closeTo = std::nullopt);
    // The same, guessing at the walk's head with ties drawn from `random`.
    bool StartWalking(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount,
                      std::mt19937 &random, std::optional<TPosition> closeTo = std::nullopt);

    // Does about `work` units more (a cell looked at, an edge guessed); the
    // result so far.
    TResult Run(long long work);
    TResult Result() const { return result_; }
    // Work done since Start.
    long long Work() const { return work_; }

    // The tour found, the start's moves kept.
    /* Result() == Found; walk.Cells has size x size cells */
    void CopyTourTo(TSolution &walk) const;

private:
    static constexpr int None = -1;
    // The guess that a cell ends the tour, beside the slots of its ways.
    static constexpr int EndSlot = 8;

    bool Prepare(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount,
                 std::optional<TPosition> closeTo);

    // Each change of the search's state is kept on the trail, so a guess
    // that fails is undone by unwinding it.
    void Set(int &field, int value)
    {
        trail_.push_back({&field, field});
        field = value;
    }
    void Undo(std::size_t mark);
    void Enqueue(int v);

    // The rules, each false on a contradiction.
    bool Drop(int v, int slot);
    bool Take(int v, int slot);
    bool MakeLast(int v);
    // v is not the tour's last cell.
    bool KeepFromEnd(int v);
    bool MayEnd(int v) const { return last_ == None && endable_[static_cast<std::size_t>(v)] != 0; }
    bool Settle(int v);
    bool Propagate();
    bool Connected();
    // Whether x ends the tour's walk: the knight's cell or the last.
    bool Terminal(int x) const { return x == knight_ || x == last_; }
    // The edges to other cells a cell may have.
    int Need(int v) const { return Terminal(v) ? 1 : 2; }

    // The guess to make next: a cell and the slot of one of its ways.
    bool Choose(int &v, int &slot);
    bool Guess(int v, int slot);
    // Unwinds to the latest guess still to be turned round and drops its
    // edge; false when none is left.
    bool Backtrack();

    int size_ = 0;
    TBoard start_;
    std::uint16_t startCount_ = 0;
    int count_ = 0;                              // cells of the tour to come, the knight's included
    std::vector<TPosition> cellAt_;              // by vertex; the knight's cell last
    std::vector<std::array<int, 8>> neighbours_; // by slot of KnightMoves; None off the free cells
    std::vector<std::uint16_t> farness_;
    int knight_ = 0;

    std::vector<int> ways_;  // the slots not yet decided, a bit each
    std::vector<int> taken_; // the slots taken as edges
    std::vector<int> other_; // a piece's other end, at its ends
    std::vector<int> pieceSize_;
    std::vector<int> endable_; // 0 once a cell is known not to end the tour
    bool closing_ = false;     // only the cells next to cell 1 may end it
    int last_ = None;
    int joined_ = 0; // the cells of the largest piece once it holds them all

    struct TChange {
        int *field;
        int old;
    };
    std::vector<TChange> trail_;
    std::vector<int> queue_;
    std::vector<std::uint8_t> queued_;
    struct TGuess {
        std::size_t mark;
        int v;
        int slot;
    };
    std::vector<TGuess> guesses_;
    int Colour(int v) const
    {
        return (cellAt_[static_cast<std::size_t>(v)].X + cellAt_[static_cast<std::size_t>(v)].Y) % 2;
    }
    int totalOther_ = 0; // the cells not of the knight's colour
    // Connected's pass: the order a cell was reached in, the lowest order
    // reached from below it, the cells below it and those of them not of the
    // knight's colour, and whether a part that must hold the last cell lies
    // below it.
    std::vector<int> order_;
    std::vector<int> low_;
    std::vector<int> below_;
    std::vector<int> belowOther_;
    std::vector<int> belowEnds_; // the cells below that may end the tour, when closing
    std::vector<std::uint8_t> regionBelow_;
    struct TFrame {
        int v;
        int parent;
        unsigned left;
        int cuts;
    };
    std::vector<TFrame> frames_;

    std::mt19937 *random_ = nullptr;
    // The pass over the cut cells runs once every so many guesses.
    int checkEvery_ = 1;
    int scanFrom_ = 0; // where Choose begins to look
    int sinceCheck_ = 0;
    bool CheckDue() { return ++sinceCheck_ >= checkEvery_ && (sinceCheck_ = 0, true); }
    bool pending_ = false; // a contradiction to be backtracked from
    long long work_ = 0;
    TResult result_ = TResult::NoTour;
};
