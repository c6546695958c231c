// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/tourcheck.h"

#include "drawnposition.h"
#include "model/closedtour.h"
#include "model/quindorgame.h"
#include "support/searchfixture.h"

#include <gtest/gtest.h>

namespace {

using TAnswer = TTourCheck::TAnswer;

struct CheckCase {
    const char *name;
    std::vector<std::string> rows;
    TTourCheck expected;
};
void PrintTo(const CheckCase &c, std::ostream *out) { *out << c.name; }

class Check : public SearchFixture<TQuindorGame, RuntimeHooks> {
protected:
    void Place(const DrawnPosition &p)
    {
        board.SetSize(static_cast<std::uint8_t>(p.size));
        board.CopyBoard(board.Board, p.board);
        board.Position = p.knight;
        board.MoveCount = p.moveCount;
        board.State = p.moveCount == 0 ? psReady : psPlaying;
        // A search that never ends would hang the test: it is cancelled.
        RequestAtPump(200000, psCancel);
    }
};

class Checks : public Check, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Checks, AnswerWithTheProofAndItsCellsAndLeaveTheGameAsItWas)
{
    const CheckCase &c = GetParam();
    Place(DrawnPosition(c.rows));
    const Snapshot before = Game();
    const std::uint8_t state = board.State;
    const std::size_t steps = board.History().Done();

    const TTourCheck check = board.CheckTour();

    EXPECT_EQ(check.answer, c.expected.answer);
    EXPECT_EQ(check.reason, c.expected.reason);
    EXPECT_EQ(check.cells, c.expected.cells);
    EXPECT_LT(pumps, 200000) << "settled, not cancelled";
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(board.State, state);
    EXPECT_EQ(board.History().Done(), steps);
}

const std::vector<std::string> Empty5x5(5, ". . . . .");

// (x, y) with x the column from the left and y the row from the top.
INSTANTIATE_TEST_SUITE_P(
    Positions, Checks,
    ::testing::Values(CheckCase{"AnEmptyBoard5x5", Empty5x5, {TAnswer::Possible, TNoTour::None, {}}},
                      CheckCase{"AGameInProgress8x8",
                                {"1 . 3 . . . . .", "4 . . . . . . .", ". 2 . . . . . .", ". 5 . . . . . .",
                                 ". . . . . . . .", "6 . . . . . . .", ". . . . . . . .", ". 7 . . . . . ."},
                                {TAnswer::Possible, TNoTour::None, {}}},
                      CheckCase{
                          "TheLastCellOneMoveAway5x5",
                          {"1 12 . 18 3", "22 17 2 13 24", "11 8 23 4 19", "16 21 6 9 14", "7 10 15 20 5"},
                          {TAnswer::Possible, TNoTour::None, {}}},
                      // Both of the corner's targets are taken.
                      CheckCase{"ACornerCutOff8x8",
                                {". . . . . . . .", ". . 1 4 . . . .", ". 3 . . . . . .", ". . . 2 . . . .",
                                 ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."},
                                {TAnswer::NoTour, TNoTour::Unreachable, {{0, 0}}}},
                      // The top corners keep one way each.
                      CheckCase{"TwoCornersWithOneWayEach8x8",
                                {". . . . . . . .", ". . 1 . 3 . . .", ". . . . . . 4 .", ". . . 2 5 . . .",
                                 ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."},
                                {TAnswer::NoTour, TNoTour::DeadEnds, {{0, 0}, {7, 0}}}},
                      CheckCase{"FirstMoveOnTheSmallerColour5x5",
                                {". 1 . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
                                {TAnswer::NoTour, TNoTour::Colours, {}}},
                      // Two free cells of two ways each need the knight's cell, which a
                      // tour leaves once.
                      CheckCase{"CellsOfTwoWaysAskTooMuch8x8",
                                {". 36 . . 23 . 43 40", "2 . . 37 42 39 22 .", "35 48 1 . . 24 41 44",
                                 ". 3 . . 38 21 . 25", ". 34 47 14 . 18 45 20", "4 13 . 31 46 9 26 17",
                                 "33 30 11 6 15 28 19 8", "12 5 32 29 10 7 16 27"},
                                {TAnswer::NoTour, TNoTour::Crowded, {{1, 2}}}},
                      // The free cell at (3, 2) parts the others into three pieces, the
                      // corner (4, 0) one of them.
                      CheckCase{"ThreePiecesAtOneCell5x5",
                                {"9 . 7 . .", ". . 10 . 6", "3 8 . . .", ". . 2 5 .", "1 4 . . ."},
                                {TAnswer::NoTour, TNoTour::Split, {{3, 2}}}},
                      // The top right corner's only way is the knight's: the knight's cell
                      // parts it from the rest.
                      CheckCase{"ACornerOnlyTheKnightReaches8x8",
                                {"1 . . . . . . .", ". . 2 . . 5 . .", ". . . . 3 . 7 .", ". . . . 6 . 4 .",
                                 ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."},
                                {TAnswer::NoTour, TNoTour::Split, {{6, 2}}}},

                      // Two regions entered through one cell each, (3, 1) and (3, 3): each
                      // would hold the tour's last cell.
                      CheckCase{"TwoPockets6x6",
                                {". 18 15 4 . .", "14 5 22 . 16 3", "19 . 17 . 21 .", "6 13 20 . 2 9",
                                 ". . 11 8 . .", "12 7 . . 10 1"},
                                {TAnswer::NoTour, TNoTour::Pockets, {{3, 3}, {3, 1}}}},
                      // No quick proof sees it; the complete search tries every walk.
                      CheckCase{"ThreeMovesOn4x4",
                                {"1 . . .", ". . 2 .", ". . . .", ". . . 3"},
                                {TAnswer::NoTour, TNoTour::None, {}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Either button before the search knows leaves the answer unknown and the
// game as it was; the 6 x 6 board's tour the walks keep missing.
TEST_F(Check, IsUnknownWhenStoppedBeforeItKnows)
{
    for (const std::uint8_t button : {psCancel, psTakeBest}) {
        SCOPED_TRACE(int{button});
        Place(DrawnPosition::Empty(6));
        board.PlayMove(0, 0);
        const Snapshot before = Game();
        pumps = 0;
        RequestAtPump(1, button);
        EXPECT_EQ(board.CheckTour(), TTourCheck{});
        EXPECT_EQ(Game(), before);
        EXPECT_EQ(board.State, psPlaying);
    }
}

// With the closed goal chosen, a check looks for a tour that closes.
TEST_F(Check, LooksForTheClosedGoalWhereItIsChosen)
{
    Place(DrawnPosition(
        {"1 . . . . .", ". . 2 . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."}));
    board.State = psReady;
    ASSERT_TRUE(board.SetGoal(TGoal::Closed));
    board.State = psPlaying;
    EXPECT_EQ(board.CheckTour().answer, TAnswer::Possible);
    EXPECT_EQ(board.Best.MoveCount, 36);
    EXPECT_TRUE(KnightsMoveApart(*FirstCell(board.Best.Cells, 6), board.Best.Knight))
        << "the tour found closes";

    Place(DrawnPosition::Empty(4));
    ASSERT_TRUE(board.SetGoal(TGoal::Closed));
    EXPECT_EQ(board.CheckTour(), (TTourCheck{TAnswer::NoTour, TNoTour::BoardSide, {}}));
}

// After a loss the last move can be taken back; a check does not take that away.
TEST_F(Check, KeepsTheLossTakenBack)
{
    Place(DrawnPosition({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
    for (const auto &[x, y] : {std::pair{0, 0},
                               {1, 2},
                               {2, 0},
                               {0, 1},
                               {2, 2},
                               {0, 3},
                               {2, 4},
                               {4, 3},
                               {3, 1},
                               {1, 0},
                               {0, 2},
                               {1, 4},
                               {3, 3},
                               {4, 1},
                               {2, 1},
                               {0, 0}})
        board.PlayMove(x, y);
    ASSERT_EQ(board.State, psStopped) << "the knight is stuck";
    ASSERT_TRUE(board.CanUndo());
    const TTourCheck check = board.CheckTour();
    EXPECT_EQ(check.answer, TAnswer::NoTour);
    EXPECT_EQ(board.State, psStopped);
    EXPECT_TRUE(board.CanUndo());
}

} // namespace
