// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/puzzlemaker.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// FNV-1a over the side, the level, every given number and the solution, so
// that a pinned puzzle is one number.
std::uint64_t Hash(const TPuzzle &puzzle)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    const auto add = [&](std::uint64_t value) {
        for (int i = 0; i < 2; ++i) {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= 0x100000001B3ULL;
        }
    };
    add(static_cast<std::uint64_t>(puzzle.Side));
    add(static_cast<std::uint64_t>(puzzle.Level));
    for (int x = 0; x < puzzle.Side; ++x)
        for (int y = 0; y < puzzle.Side; ++y) {
            add(puzzle.Given[x][y]);
            add(puzzle.Solution[x][y]);
        }
    return hash;
}

struct LevelCase {
    int side;
    TPuzzleLevel level;
    std::uint64_t seed;
};
void PrintTo(const LevelCase &c, std::ostream *out)
{
    *out << c.side << " level " << static_cast<int>(c.level) << " seed " << c.seed;
}

class Levels : public ::testing::TestWithParam<LevelCase> {};

// A puzzle has one tour, the one it was made from, and is as hard as its
// level says: an easy one is walked by forced steps alone, a medium one
// settled by the solver's rules without a guess (and not by forced steps),
// a hard one needs a guess.
TEST_P(Levels, APuzzleHasOneTourAndTheDeductionsOfItsLevel)
{
    const LevelCase &c = GetParam();
    TPuzzleMaker maker;
    maker.Start(c.side, c.level, c.seed);
    while (!maker.Run(100000)) {
    }
    const TPuzzle &puzzle = maker.Puzzle();
    ASSERT_TRUE(IsValidPuzzle(puzzle));
    EXPECT_EQ(puzzle.Side, c.side);
    EXPECT_EQ(puzzle.Level, c.level);
    EXPECT_FALSE(puzzle.Day.isValid());
    TPuzzleSolver solver;
    ASSERT_TRUE(solver.Start(puzzle.Given, c.side, 2));
    while (solver.Run(1LL << 40) == TPuzzleSolver::TResult::Searching) {
    }
    ASSERT_EQ(solver.Count(), 1);
    EXPECT_EQ(solver.Tour(0), puzzle.Solution);

    const int cells = c.side * c.side;
    const TPuzzleGrade &grade = maker.Grade();
    EXPECT_EQ(grade, GradePuzzle(puzzle));
    EXPECT_EQ(grade.Givens, GivenCount(puzzle));
    const bool forced = grade.Givens + grade.ForcedSteps == cells;
    const bool deduced = grade.Givens + grade.Deduced == cells;
    switch (c.level) {
    case TPuzzleLevel::Easy:
        EXPECT_TRUE(forced);
        EXPECT_EQ(ForcedSteps(puzzle.Given, c.side), puzzle.Solution);
        break;
    case TPuzzleLevel::Medium:
        EXPECT_FALSE(forced);
        EXPECT_TRUE(deduced);
        EXPECT_EQ(grade.Guesses, 0);
        break;
    case TPuzzleLevel::Hard:
        EXPECT_FALSE(deduced);
        EXPECT_GT(grade.Guesses, 0);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Levels,
    ::testing::Values(LevelCase{6, TPuzzleLevel::Easy, 1}, LevelCase{6, TPuzzleLevel::Medium, 2},
                      LevelCase{6, TPuzzleLevel::Hard, 3}, LevelCase{6, TPuzzleLevel::Hard, 4},
                      LevelCase{8, TPuzzleLevel::Easy, 5}, LevelCase{8, TPuzzleLevel::Medium, 6},
                      LevelCase{8, TPuzzleLevel::Hard, 7}, LevelCase{10, TPuzzleLevel::Easy, 8},
                      LevelCase{10, TPuzzleLevel::Medium, 9}, LevelCase{12, TPuzzleLevel::Easy, 10},
                      LevelCase{12, TPuzzleLevel::Medium, 11}));

TEST(PuzzleMaker, FewerNumbersAreGivenAsTheLevelRises)
{
    // A hard puzzle is its medium one with numbers taken away: measured at
    // 6 x 6 alone, where it is quick.
    for (const int side : {6, 8}) {
        int givens[3] = {0, 0, 0};
        for (std::uint64_t seed = 20; seed < 26; ++seed)
            for (const TPuzzleLevel level : {TPuzzleLevel::Easy, TPuzzleLevel::Medium, TPuzzleLevel::Hard})
                if (side == 6 || level != TPuzzleLevel::Hard)
                    givens[static_cast<int>(level)] += GivenCount(MakePuzzle(side, level, seed));
        EXPECT_GT(givens[0], givens[1]) << side;
        if (side == 6) {
            EXPECT_GT(givens[1], givens[2]);
        }
    }
}

TEST(PuzzleMaker, TheSameSeedMakesTheSamePuzzleInAnySlices)
{
    for (const auto &[side, slice] : {std::pair{6, 1LL}, std::pair{8, 5000LL}}) {
        const TPuzzle whole = MakePuzzle(side, TPuzzleLevel::Hard, 99);
        TPuzzleMaker maker;
        maker.Start(side, TPuzzleLevel::Hard, 99);
        int slices = 0;
        while (!maker.Run(slice))
            ++slices;
        EXPECT_GT(slices, 10) << side;
        EXPECT_EQ(maker.Puzzle(), whole) << side;
        EXPECT_NE(MakePuzzle(side, TPuzzleLevel::Hard, 100), whole) << side;
    }
}

TEST(PuzzleMaker, ASidePuzzlesDoNotComeInMakesNone)
{
    for (const int side : {0, 4, 7, 14}) {
        TPuzzleMaker maker;
        maker.Start(side, TPuzzleLevel::Easy, 1);
        EXPECT_TRUE(maker.Done());
        EXPECT_TRUE(maker.Run(1000));
        EXPECT_EQ(maker.Puzzle().Side, 0);
        EXPECT_FALSE(IsValidPuzzle(maker.Puzzle()));
    }
}

TEST(PuzzleMaker, TheDrawsAreTheSameOnEveryLibrary)
{
    // mt19937_64's output is the standard's; the mapping onto a range is
    // our own, pinned here.
    std::mt19937_64 random(42);
    std::vector<std::uint64_t> draws;
    for (const std::uint64_t n : {10ULL, 10ULL, 10ULL, 7ULL, 1000003ULL, 1ULL, 0ULL, 0x8000000000000001ULL})
        draws.push_back(PuzzleRandomBelow(random, n));
    EXPECT_EQ(draws, (std::vector<std::uint64_t>{6, 4, 0, 4, 39989, 0, 0, 1375579315383837727ULL}));
}

TEST(DailyPuzzle, TheWeekDaySaysTheSizeAndLevel)
{
    const QDate monday(2026, 3, 16);
    const std::vector<std::pair<int, TPuzzleLevel>> week{
        {8, TPuzzleLevel::Easy},    {10, TPuzzleLevel::Easy},   {8, TPuzzleLevel::Medium},
        {10, TPuzzleLevel::Medium}, {12, TPuzzleLevel::Medium}, {8, TPuzzleLevel::Hard},
        {10, TPuzzleLevel::Hard}};
    std::vector<std::uint64_t> seeds;
    for (int day = 0; day < 14; ++day) {
        const TDailyPuzzleChoice choice = DailyPuzzleChoice(monday.addDays(day));
        EXPECT_EQ(choice.Side, week[static_cast<std::size_t>(day % 7)].first) << day;
        EXPECT_EQ(choice.Level, week[static_cast<std::size_t>(day % 7)].second) << day;
        seeds.push_back(choice.Seed);
    }
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end());
}

struct DayCase {
    QDate day;
    std::uint64_t hash;
    int givens;
};
void PrintTo(const DayCase &c, std::ostream *out) { *out << c.day.toString(Qt::ISODate).toStdString(); }

class PinnedDays : public ::testing::TestWithParam<DayCase> {};

// The puzzle of a day is the same wherever it is made: a change of the
// maker that changes it shows here.
TEST_P(PinnedDays, AreTheirPuzzles)
{
    const DayCase &c = GetParam();
    TPuzzleMaker maker;
    StartDailyPuzzle(maker, c.day);
    while (!maker.Run(777)) {
    }
    const TPuzzle &puzzle = maker.Puzzle();
    EXPECT_EQ(puzzle.Day, c.day);
    EXPECT_EQ(GivenCount(puzzle), c.givens);
    EXPECT_EQ(Hash(puzzle), c.hash) << std::hex << Hash(puzzle);
    if (c.day.dayOfWeek() == 1) {
        EXPECT_EQ(DailyPuzzle(c.day), puzzle);
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, PinnedDays,
                         ::testing::Values(DayCase{QDate(2026, 3, 16), 15413581514732710815ULL, 21},
                                           DayCase{QDate(2026, 3, 18), 14695912353575808170ULL, 14},
                                           DayCase{QDate(2026, 3, 21), 8564412967915457793ULL, 10}));

} // namespace
