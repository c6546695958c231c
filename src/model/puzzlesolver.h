// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The numbered puzzles' solver: it counts the tours that begin on the cell
// given 1 and hold every given number, and stops at a limit (two tell a
// puzzle with one solution from one with more).
//
// Each cell keeps the set of numbers it may still hold, as bits. Cells of
// the colour of cell 1 hold odd numbers, the others even ones; a cell at
// knight's distance d from a given a holds no number within d - 1 of a. The
// rules that narrow the sets without a guess:
// - a number k needs k - 1 and k + 1 on two different neighbours (1 and the
//   last number one of them), so it is dropped from a cell where the
//   neighbours' sets do not offer them;
// - a cell left with two neighbours that may be next to it in the tour (one,
//   if it may end the tour) is next to each of them: their sets keep only
//   the numbers beside its own;
// - each number sits on one cell: a number only one cell may hold is that
//   cell's, and a cell's only number is no other cell's.
// Together these follow a given number's distance to every cell through the
// cells still open, which is what bounds a stretch between two givens.
// When nothing more follows, it guesses: the number next to a settled one
// with the fewest cells to go to, on the cell among them with the fewest
// open neighbours; the guess is taken, and once its branch is done, refused.
// The search is exact, and runs in slices between the caller's pumps.
//
// With a tour known to fit (the one a puzzle is made from), the guesses
// leave it first: a second tour, where there is one, comes early, and
// proving that there is none costs what it always costs.

#include "model/types.h"

#include <array>
#include <cstdint>
#include <vector>

// The numbers of a cell are three 64-bit words of bits: boards up to 13 x 13.
constexpr int PuzzleSolverMostCells = 192;

class TPuzzleSolver {
public:
    enum class TResult { Searching, Done };

    // Starts counting the tours of a side x side board that begin on the
    // cell given 1 and hold every given number (0 where none is given), up
    // to `most` of them. `known`, when given, is a tour that fits the givens
    // (checked by no one: a wrong one only costs time). False, with nothing
    // to run, when the board is not side x side, has more than
    // PuzzleSolverMostCells cells, or gives 1 on no cell or on several; any
    // other givens no tour fits (a number given twice, one beyond the
    // board's cells, two too far apart) count no tour.
    bool Start(const TBoard &given, int side, int most = 2, const TBoard *known = nullptr);

    // Does about `work` units more (a cell's numbers looked at is one, a
    // cell of a pass over the board an eighth); the result so far.
    TResult Run(long long work);
    TResult Result() const { return result_; }

    // The tours found so far, at most `most`: all there are once Done.
    int Count() const { return count_; }
    /* 0 <= i < Count() */
    const TBoard &Tour(int i) const { return tours_[static_cast<std::size_t>(i)]; }

    // The numbers the rules settled before the first guess (the givens
    // among them), 0 elsewhere; all cells when the givens alone settle the
    // tour. Empty when Start refused the board or the givens fit no tour.
    const TBoard &Deduced() const { return deduced_; }
    // How many cells Deduced holds.
    int DeducedCount() const { return deducedCount_; }
    // Guesses made since Start, and the work done.
    long long Guesses() const { return guesses_; }
    long long Work() const { return work_; }

    // ForcedSteps below, with this solver's tables.
    TBoard ForcedSteps(const TBoard &given, int side);

private:
    struct TBits {
        std::array<std::uint64_t, 3> w{};
        bool operator==(const TBits &) const = default;
    };
    struct TChange {
        int cell;
        TBits old;
    };
    // A guess: the cell and the number's bit, the branch tried first, and
    // whether the path down to it follows the known tour.
    struct TFrame {
        std::size_t mark;
        int cell;
        int bit;
        bool takeFirst;
        bool onKnown;
        bool second;
    };

    void Prepare(int side);
    void SetDomain(int v, const TBits &bits, bool reviseItself = true);
    void Enqueue(int v);
    void ClearQueue();
    void Undo(std::size_t mark);
    bool Revise(int v);
    bool AllDifferent(bool &changed);
    bool Propagate();
    bool Choose(int &cell, int &bit);
    bool Branch(const TFrame &frame, bool take);
    void KeepTour();
    void Settle(TBoard &board, int &count) const;

    int side_ = 0;
    int n_ = 0;
    int preparedSide_ = 0;
    std::vector<std::array<std::int16_t, 8>> neighbours_;
    std::vector<std::uint8_t> degree_;
    std::vector<std::uint8_t> distance_; // knight's distance on the empty board, n x n
    TBits all_;
    TBits ends_; // the bits of 1 and of the last number

    std::vector<TBits> domain_;
    std::vector<TChange> trail_;
    std::vector<int> queue_;
    std::vector<std::uint8_t> queued_;
    std::vector<TFrame> frames_;
    std::vector<int> fixedAt_; // Choose's scratch: the cell of each settled number
    std::vector<int> known_;   // the known tour's number of each cell, empty without one
    bool onKnown_ = false;
    bool pending_ = false; // a contradiction to be backtracked from
    int most_ = 2;
    int count_ = 0;
    std::array<TBoard, 2> tours_;
    TBoard deduced_;
    int deducedCount_ = 0;
    long long guesses_ = 0;
    long long work_ = 0;
    TResult result_ = TResult::Done;
};

// The whole count at once, as TPuzzleSolver counts; 0 for what Start refuses.
int CountPuzzleTours(const TBoard &given, int side, int most = 2);

// The simplest deduction, a player's first: from a placed number, the next
// (or the one before) goes to the one free neighbour from which the next
// placed number beyond it is still within reach (knight's distance on the
// empty board against the numbers between). The numbers placed so, the
// givens among them, repeated until nothing more follows.
// A board that is not side x side, or too large for the solver, comes back
// as it is.
TBoard ForcedSteps(const TBoard &given, int side);
