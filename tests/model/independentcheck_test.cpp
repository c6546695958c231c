// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The hint's verdicts held against an outside solver's: on seeded mid-game
// positions of every kind the game never gives up a position clingo
// completes, never claims a tour clingo refutes, walks every tour it gives
// move by move, and settles every position one way or the other. The outside
// solver is first held against positions whose answer is known.

#include "drawnposition.h"
#include "model/quindorgame.h"
#include "support/hintpositions.h"
#include "support/independentsolver.h"
#include "support/searchfixture.h"
#include "support/tours.h"
#include "support/walkcheck.h"

#include <QByteArray>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// --- The outside solver on positions whose answer is known -----------------

struct TKnownCase {
    const char *name;
    std::vector<std::string> rows; // as DrawnPosition reads them; no number: before the first move
    TIndependentVerdict verdict;
};

void PrintTo(const TKnownCase &c, std::ostream *out) { *out << c.name; }

class OutsideSolver : public ::testing::TestWithParam<TKnownCase> {};

TEST_P(OutsideSolver, AnswersAsKnown)
{
    const TKnownCase &c = GetParam();
    const DrawnPosition p(c.rows);
    const TIndependentAnswer answer = SolveIndependently(p.board, p.size, p.knight, p.moveCount);
    if (answer.verdict == TIndependentVerdict::Unavailable)
        GTEST_SKIP() << answer.why.toStdString();
    ASSERT_EQ(answer.verdict, c.verdict) << IndependentVerdictName(answer.verdict);
    if (answer.verdict == TIndependentVerdict::Tour) {
        EXPECT_EQ(answer.completion.MoveCount, p.size * p.size);
        EXPECT_TRUE(IsWalk(answer.completion));
        EXPECT_TRUE(KeepsMoves(answer.completion, p.board, p.size));
        if (p.moveCount != 0) {
            const TPosition next = CellHolding(answer.completion.Cells, p.moveCount + 1);
            EXPECT_EQ(std::abs(next.X - p.knight.X) * std::abs(next.Y - p.knight.Y), 2)
                << "the walk goes on from the knight";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    IndependentCheck, OutsideSolver,
    ::testing::Values(
        TKnownCase{"Empty5x5", std::vector<std::string>(5), TIndependentVerdict::Tour},
        TKnownCase{"Empty6x6", std::vector<std::string>(6), TIndependentVerdict::Tour},
        TKnownCase{"OneCell", std::vector<std::string>(1), TIndependentVerdict::Tour},
        // The centre is out of every knight's reach.
        TKnownCase{"Empty3x3", std::vector<std::string>(3), TIndependentVerdict::NoTour},
        TKnownCase{"Empty4x4", std::vector<std::string>(4), TIndependentVerdict::NoTour},
        // The first ten moves of a 5 x 5 tour, and all but its last.
        TKnownCase{"TourBegun5x5",
                   {"1 . . 8 .", "6 9 2 . .", ". . 7 . 3", "10 5 . . .", ". . . 4 ."},
                   TIndependentVerdict::Tour},
        TKnownCase{"OneCellLeft5x5",
                   {"1 14 19 8 .", "6 9 2 13 18", "15 20 7 24 3", "10 5 22 17 12", "21 16 11 4 23"},
                   TIndependentVerdict::Tour},
        // Begun on the colour of twelve cells: the walk cannot alternate.
        TKnownCase{"SmallerColour5x5", {". 1 . . .", "", "", "", ""}, TIndependentVerdict::NoTour},
        // No quick rule sees that these have none.
        TKnownCase{
            "ThreeMoves4x4", {"1 . . .", ". . 2 .", ". . . .", ". . . 3"}, TIndependentVerdict::NoTour},
        // The knight is stuck in the corner.
        TKnownCase{
            "Stuck8x8",
            {"1 . . . . . . 8", ". . 2 . . 5 . .", ". . . . 3 . 7 .", ". . . . 6 . 4 .", "", "", "", ""},
            TIndependentVerdict::NoTour},
        // The corner's two ways in are taken.
        TKnownCase{"WalledCorner6x6",
                   {". . . . . .", ". . 3 . . .", ". 1 . . 4 .", ". . . 2 . .", "", ""},
                   TIndependentVerdict::NoTour}),
    [](const ::testing::TestParamInfo<TKnownCase> &info) { return std::string(info.param.name); });

// Without clingo the answer says so, and the check is skipped rather than failed.
TEST(IndependentCheck, WithoutClingoTheAnswerIsUnavailable)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    const DrawnPosition p = DrawnPosition::Empty(5);
    const TIndependentAnswer answer = SolveIndependently(p.board, p.size, p.knight, p.moveCount);
    qputenv("PATH", path);
    EXPECT_EQ(answer.verdict, TIndependentVerdict::Unavailable);
    EXPECT_TRUE(answer.why.contains(QLatin1String("clingo"))) << answer.why.toStdString();
}

// --- The hint against it ----------------------------------------------------

struct TCheckCase {
    int size;
    THintPositionKind kind;
};

void PrintTo(const TCheckCase &c, std::ostream *out)
{
    *out << c.size << " " << HintPositionKindName(c.kind);
}

std::string CaseName(const ::testing::TestParamInfo<TCheckCase> &info)
{
    return std::to_string(info.param.size) + "_" + HintPositionKindName(info.param.kind);
}

constexpr std::uint32_t Seed = 20260103u;
constexpr int PerCase = 3;
// Far beyond what a settled search needs even under the sanitizers: only a
// search that would never end meets it.
constexpr auto HangGuard = std::chrono::seconds(20);

class HintVerdicts : public SearchFixture<TQuindorGame, RuntimeHooks>,
                     public ::testing::WithParamInterface<TCheckCase> {
protected:
    void SetPosition(const THintPosition &p)
    {
        board.SetSize(static_cast<std::uint8_t>(p.size));
        board.Board = p.board;
        board.Position = p.knight;
        board.MoveCount = p.moveCount;
    }
};

TEST_P(HintVerdicts, AgreeWithClingo)
{
    const TCheckCase c = GetParam();
    const int square = c.size * c.size;
    const auto positions = DrawHintPositions(c.size, c.kind, PerCase, Seed);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const THintPosition &p = positions[i];
        SCOPED_TRACE(testing::Message() << "position " << i << ":\n" << HintPositionText(p));

        const TIndependentAnswer outside = SolveIndependently(p.board, p.size, p.knight, p.moveCount);
        if (outside.verdict == TIndependentVerdict::Unavailable)
            GTEST_SKIP() << "no outside verdict: " << outside.why.toStdString();
        if (outside.verdict == TIndependentVerdict::Tour) {
            // The outside solver's own walk is checked as the game's is.
            ASSERT_EQ(outside.completion.MoveCount, square);
            ASSERT_TRUE(IsWalk(outside.completion));
            ASSERT_TRUE(KeepsMoves(outside.completion, p.board, p.size));
        }

        SetPosition(p);
        board.SetState(psThinking);
        const auto deadline = std::chrono::steady_clock::now() + HangGuard;
        hooks.Pump([&] {
            if (!board.TourPossible() || std::chrono::steady_clock::now() > deadline)
                board.SetState(psCancel);
        });
        board.SearchTour();
        const bool tour = board.Best.MoveCount == square;
        const bool noTour = !board.TourPossible();

        if (tour) {
            EXPECT_TRUE(IsWalk(board.Best));
            EXPECT_TRUE(KeepsMoves(board.Best, p.board, p.size));
        }
        if (outside.verdict == TIndependentVerdict::Tour) {
            EXPECT_FALSE(noTour) << "the game gives up a position clingo completes";
        } else {
            EXPECT_FALSE(tour) << "the game claims a tour clingo refutes";
        }
        EXPECT_TRUE(tour || noTour) << "the hint did not settle, in " << HangGuard.count()
                                    << " s, a position clingo calls "
                                    << IndependentVerdictName(outside.verdict);
        board.SetState(psReady);
    }
}

std::vector<TCheckCase> Cases()
{
    std::vector<TCheckCase> cases;
    for (const int size : {8, 10, 12, 16, 20})
        for (const THintPositionKind kind : AllHintPositionKinds())
            cases.push_back({size, kind});
    return cases;
}

// Named so that IndependentCheck* takes every test here.
INSTANTIATE_TEST_SUITE_P(IndependentCheck, HintVerdicts, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
