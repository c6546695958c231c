// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/puzzlemaker.h"

#include "model/knightsteps.h"
#include "model/runtime.h"

#include <QDateTime>
#include <algorithm>

namespace {

// Fisher and Yates' shuffle, written out: std::shuffle's draws are the
// library's own.
void Shuffle(std::vector<int> &items, std::mt19937_64 &random)
{
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<std::size_t>(PuzzleRandomBelow(random, i))]);
}

int Cells(const TBoard &board)
{
    int count = 0;
    for (int x = 0; x < board.Length(); ++x)
        for (int y = 0; y < board.Length(); ++y)
            count += board[x][y] != 0 ? 1 : 0;
    return count;
}

// SplitMix64's finaliser: a date's number spread over all 64 bits.
std::uint64_t Mix(std::uint64_t z)
{
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

std::uint64_t PuzzleRandomBelow(std::mt19937_64 &random, std::uint64_t n)
{
    if (n == 0)
        return 0;
    // The draws below 2^64 mod n would make the low results likelier.
    const std::uint64_t unfair = (0 - n) % n;
    std::uint64_t draw = random();
    while (draw < unfair)
        draw = random();
    return draw % n;
}

TPuzzleGrade GradePuzzle(const TPuzzle &puzzle)
{
    TPuzzleGrade grade;
    grade.Givens = GivenCount(puzzle);
    TPuzzleSolver solver;
    grade.ForcedSteps = Cells(solver.ForcedSteps(puzzle.Given, puzzle.Side)) - grade.Givens;
    if (solver.Start(puzzle.Given, puzzle.Side, 2, &puzzle.Solution)) {
        grade.Deduced = std::max(0, solver.DeducedCount() - grade.Givens);
        while (solver.Run(1LL << 40) == TPuzzleSolver::TResult::Searching) {
        }
        grade.Guesses = solver.Guesses();
    }
    return grade;
}

void TPuzzleMaker::Start(int side, TPuzzleLevel level, std::uint64_t seed, QDate day)
{
    side_ = side;
    level_ = level;
    day_ = day;
    random_.seed(seed);
    phase_ = TPhase::Tour;
    work_ = 0;
    proving_ = false;
    order_.clear();
    if (!IsPuzzleSide(side)) {
        puzzle_ = TPuzzle{};
        grade_ = {};
        phase_ = TPhase::Done;
    }
}

bool TPuzzleMaker::Run(long long work)
{
    const long long until = work_ + work;
    while (phase_ != TPhase::Done && work_ < until)
        Step();
    return phase_ == TPhase::Done;
}

void TPuzzleMaker::MakeTour()
{
    const int n = side_ * side_;
    tour_.SetLength(side_);
    for (bool whole = false; !whole;) {
        tour_.SetLength(side_);
        int x = static_cast<int>(PuzzleRandomBelow(random_, static_cast<std::uint64_t>(n)));
        int y = x % side_;
        x /= side_;
        tour_[x][y] = 1;
        whole = true;
        for (int k = 2; k <= n && whole; ++k) {
            // The free target with the fewest free targets of its own.
            int fewest = 9;
            int ties = 0;
            TPosition next;
            ForEachKnightTarget(x, y, side_, [&](std::int32_t tx, std::int32_t ty) {
                if (tour_[tx][ty] != 0)
                    return;
                int onward = 0;
                ForEachKnightTarget(tx, ty, side_, [&](std::int32_t ux, std::int32_t uy) {
                    onward += tour_[ux][uy] == 0 ? 1 : 0;
                });
                if (onward < fewest) {
                    fewest = onward;
                    ties = 0;
                }
                if (onward == fewest && PuzzleRandomBelow(random_, static_cast<std::uint64_t>(++ties)) == 0)
                    next = {static_cast<std::uint16_t>(tx), static_cast<std::uint16_t>(ty)};
            });
            work_ += 8;
            if (ties == 0) {
                whole = false;
                break;
            }
            x = next.X;
            y = next.Y;
            tour_[x][y] = static_cast<std::uint16_t>(k);
        }
    }
    given_.SetLength(side_);
    const TPosition first = [&] {
        for (int cx = 0; cx < side_; ++cx)
            for (int cy = 0; cy < side_; ++cy)
                if (tour_[cx][cy] == 1)
                    return TPosition{static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(cy)};
        return TPosition{};
    }();
    given_[first.X][first.Y] = 1;
}

bool TPuzzleMaker::Deduces(std::vector<int> *open)
{
    const int n = side_ * side_;
    TBoard found;
    if (level_ == TPuzzleLevel::Easy) {
        found = solver_.ForcedSteps(given_, side_);
        work_ += 8LL * n;
    } else {
        solver_.Start(given_, side_, 1);
        work_ += solver_.Work();
        found = solver_.Deduced();
    }
    bool whole = found.Length() == side_;
    if (open != nullptr)
        open->clear();
    for (int v = 0; v < n; ++v)
        if (found.Length() != side_ || found[v / side_][v % side_] == 0) {
            whole = false;
            if (open != nullptr)
                open->push_back(v);
        }
    return whole;
}

void TPuzzleMaker::Step()
{
    const int n = side_ * side_;
    switch (phase_) {
    case TPhase::Tour:
        MakeTour();
        removedByProof_ = 0;
        phase_ = TPhase::Add;
        break;
    case TPhase::Add: {
        // A number of the tour on a cell the rule leaves open, until it
        // leaves none.
        std::vector<int> open;
        if (Deduces(&open)) {
            order_.clear();
            for (int v = 0; v < n; ++v)
                if (given_[v / side_][v % side_] > 1)
                    order_.push_back(v);
            Shuffle(order_, random_);
            phase_ = TPhase::Remove;
            break;
        }
        // The givens come from the tour, so sound rules never fail on them;
        // were they to, the board would fill with givens and stop there.
        std::erase_if(open, [&](int v) { return given_[v / side_][v % side_] != 0; });
        if (open.empty()) {
            order_.clear();
            phase_ = TPhase::Remove;
            break;
        }
        const int v = open[static_cast<std::size_t>(PuzzleRandomBelow(random_, open.size()))];
        given_[v / side_][v % side_] = tour_[v / side_][v % side_];
        break;
    }
    case TPhase::Remove: {
        if (order_.empty()) {
            if (level_ == TPuzzleLevel::Medium && Cells(solver_.ForcedSteps(given_, side_)) == n) {
                // Forced steps alone finish it: an easy puzzle; another tour.
                work_ += 8LL * n;
                phase_ = TPhase::Tour;
                break;
            }
            if (level_ != TPuzzleLevel::Hard) {
                Finish();
                break;
            }
            for (int v = 0; v < n; ++v)
                if (given_[v / side_][v % side_] > 1)
                    order_.push_back(v);
            Shuffle(order_, random_);
            phase_ = TPhase::Prove;
            break;
        }
        const int v = order_.back();
        order_.pop_back();
        const std::uint16_t number = given_[v / side_][v % side_];
        given_[v / side_][v % side_] = 0;
        if (!Deduces(nullptr))
            given_[v / side_][v % side_] = number;
        break;
    }
    case TPhase::Prove: {
        if (!proving_) {
            if (order_.empty()) {
                // Nothing could go: the rules alone still solve it, so it is
                // no harder than medium; another tour.
                if (removedByProof_ == 0)
                    phase_ = TPhase::Tour;
                else
                    Finish();
                break;
            }
            const int v = order_.back();
            given_[v / side_][v % side_] = 0;
            solver_.Start(given_, side_, 2, &tour_);
            work_ += solver_.Work();
            proving_ = true;
            break;
        }
        // A slice of the proof, never past its bound.
        const long long before = solver_.Work();
        const TPuzzleSolver::TResult result =
            solver_.Run(std::min<long long>(ProofWork - solver_.Work(), 20000));
        work_ += solver_.Work() - before;
        if (result == TPuzzleSolver::TResult::Searching && solver_.Work() < ProofWork)
            break;
        const int v = order_.back();
        order_.pop_back();
        proving_ = false;
        if (result == TPuzzleSolver::TResult::Done && solver_.Count() == 1) {
            ++removedByProof_;
            provedGuesses_ = solver_.Guesses();
        } else {
            given_[v / side_][v % side_] = tour_[v / side_][v % side_];
        }
        break;
    }
    case TPhase::Done: break;
    }
}

void TPuzzleMaker::Finish()
{
    puzzle_.Side = side_;
    puzzle_.Level = level_;
    puzzle_.Given = given_;
    puzzle_.Solution = tour_;
    puzzle_.Day = day_;
    grade_ = {};
    grade_.Givens = Cells(given_);
    grade_.ForcedSteps = Cells(solver_.ForcedSteps(given_, side_)) - grade_.Givens;
    solver_.Start(given_, side_, 1);
    grade_.Deduced = std::max(0, solver_.DeducedCount() - grade_.Givens);
    grade_.Guesses = level_ == TPuzzleLevel::Hard ? provedGuesses_ : 0;
    phase_ = TPhase::Done;
}

TPuzzle MakePuzzle(int side, TPuzzleLevel level, std::uint64_t seed)
{
    TPuzzleMaker maker;
    maker.Start(side, level, seed);
    while (!maker.Run(1LL << 40)) {
    }
    return maker.Puzzle();
}

TDailyPuzzleChoice DailyPuzzleChoice(QDate day)
{
    static constexpr std::array<TDailyPuzzleChoice, 7> Week{{
        {8, TPuzzleLevel::Easy, 0},
        {10, TPuzzleLevel::Easy, 0},
        {8, TPuzzleLevel::Medium, 0},
        {10, TPuzzleLevel::Medium, 0},
        {12, TPuzzleLevel::Medium, 0},
        {8, TPuzzleLevel::Hard, 0},
        {10, TPuzzleLevel::Hard, 0},
    }};
    TDailyPuzzleChoice choice = Week[static_cast<std::size_t>(day.dayOfWeek() - 1)];
    choice.Seed = Mix(static_cast<std::uint64_t>(day.toJulianDay()) ^ 0x5155494E444F52ULL);
    return choice;
}

void StartDailyPuzzle(TPuzzleMaker &maker, QDate day)
{
    const TDailyPuzzleChoice choice = DailyPuzzleChoice(day);
    maker.Start(choice.Side, choice.Level, choice.Seed, day);
}

TPuzzle DailyPuzzle(QDate day)
{
    TPuzzleMaker maker;
    StartDailyPuzzle(maker, day);
    while (!maker.Run(1LL << 40)) {
    }
    return maker.Puzzle();
}

QDate TodayUtc() { return QDateTime::currentDateTimeUtc().date(); }

std::uint64_t NewPuzzleSeed()
{
    const std::uint64_t high = RandomGenerator();
    return (high << 32) | RandomGenerator();
}
