// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Making a numbered puzzle with one solution. A puzzle begins as a random
// open tour (Warnsdorff's rule from a drawn cell, ties drawn, walked again
// until it covers the board); then numbers of it are given until a rule of
// deduction finds the whole tour from them, and each given number (but 1)
// that the rule does without is taken away again, in a drawn order. How far
// the rule may reason is the difficulty:
// - easy: forced steps alone (ForcedSteps: a number next to a placed one
//   with only one cell to go to), so a player always has a step to take;
// - medium: the solver's rules without a guess (TPuzzleSolver: numbers'
//   reach through the open cells, two-way cells, each number on one cell),
//   where forced steps alone do not finish it;
// - hard: the medium puzzle, then each given number taken away as long as
//   the solver still proves, within a bounded search, that the tour is the
//   only one; and at least one must go, so the rules alone no longer do.
// Where the level's demand is not met (rarely: a medium puzzle that forced
// steps finish, a hard one that loses nothing), another tour is drawn.
// A puzzle's grade measures it: fewer givens and fewer numbers that follow
// before the first guess make it harder.
//
// Every choice is drawn from a std::mt19937_64 (whose output the standard
// fixes) through an unbiased mapping of its own, with no floating point,
// and the search's bounds are counted in work, not time: the same seed
// gives the same puzzle on every machine and build, sliced or not.

#include "model/puzzle.h"
#include "model/puzzlesolver.h"

#include <QDate>
#include <cstdint>
#include <random>
#include <vector>

// An integer drawn uniformly from 0 .. n - 1 (0 when n is 0), by rejection:
// the same draws give the same number on every standard library.
std::uint64_t PuzzleRandomBelow(std::mt19937_64 &random, std::uint64_t n);

// How hard a puzzle is, as made: its given numbers; the numbers that forced
// steps place from them, and those the solver's rules settle before its
// first guess (neither counting the givens); and the guesses the solver
// needs to prove its tour the only one.
struct TPuzzleGrade {
    int Givens = 0;
    int ForcedSteps = 0;
    int Deduced = 0;
    long long Guesses = 0;
    bool operator==(const TPuzzleGrade &) const = default;
};
TPuzzleGrade GradePuzzle(const TPuzzle &puzzle);

class TPuzzleMaker {
public:
    // The work a hard puzzle's proof may take for each number taken away
    // (some 35 ms at 12 x 12 on one core of the machine it was measured
    // on): a number whose proof takes longer stays.
    static constexpr long long ProofWork = 600000;

    // Begins a puzzle of that side (one of PuzzleSides) and level, drawn
    // from `seed`; `day` becomes the puzzle's Day. Any other side makes no
    // puzzle: Done at once, with a Puzzle of side 0.
    void Start(int side, TPuzzleLevel level, std::uint64_t seed, QDate day = QDate());
    // Works about `work` units more (as TPuzzleSolver counts them); true
    // once the puzzle is made. The slices never change the puzzle.
    bool Run(long long work);
    bool Done() const { return phase_ == TPhase::Done; }
    long long Work() const { return work_; }

    /* Done() */
    const TPuzzle &Puzzle() const { return puzzle_; }
    /* Done() */
    const TPuzzleGrade &Grade() const { return grade_; }

private:
    enum class TPhase { Tour, Add, Remove, Prove, Done };

    void MakeTour();
    // Whether the level's rule of deduction finds the whole tour from the
    // givens; `open` gets the cells it leaves.
    bool Deduces(std::vector<int> *open);
    void Step();
    void Finish();

    int side_ = 0;
    QDate day_;
    TPuzzleLevel level_ = TPuzzleLevel::Easy;
    std::mt19937_64 random_;
    TPhase phase_ = TPhase::Done;
    TBoard tour_;
    TBoard given_;
    std::vector<int> order_; // the givens still to try taking away
    bool proving_ = false;   // a proof without order_.back() is under way
    int removedByProof_ = 0;
    long long provedGuesses_ = 0; // the guesses of the last proof that took a number away
    TPuzzleSolver solver_;
    long long work_ = 0;
    TPuzzle puzzle_;
    TPuzzleGrade grade_;
};

// A whole puzzle at once.
TPuzzle MakePuzzle(int side, TPuzzleLevel level, std::uint64_t seed);

// The puzzle of the day: its size and level by the day of the week, easy
// early in the week and hard at its end: Monday 8 easy, Tuesday 10 easy,
// Wednesday 8 medium, Thursday 10 medium, Friday 12 medium, Saturday 8 hard,
// Sunday 10 hard; its seed from the date's Julian day alone.
struct TDailyPuzzleChoice {
    int Side = 8;
    TPuzzleLevel Level = TPuzzleLevel::Easy;
    std::uint64_t Seed = 0;
};
/* day.isValid() */
TDailyPuzzleChoice DailyPuzzleChoice(QDate day);
// Begins the day's puzzle in `maker`; its Day is set once it is made.
/* day.isValid() */
void StartDailyPuzzle(TPuzzleMaker &maker, QDate day);
/* day.isValid() */
TPuzzle DailyPuzzle(QDate day);
// Today's date in UTC, whose puzzle is the day's.
QDate TodayUtc();
// A seed for a new puzzle, from the process-wide generator (runtime.h).
std::uint64_t NewPuzzleSeed();
