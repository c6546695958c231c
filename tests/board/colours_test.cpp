// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "model/toursearch.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

struct ColoursCase {
    const char *name;
    std::vector<std::string> rows; // top row first; the knight on the highest number
    bool possible;
};
void PrintTo(const ColoursCase &c, std::ostream *out) { *out << c.name; }

class Colours : public ::testing::TestWithParam<ColoursCase> {
protected:
    TestHooks hooks;
    TQuindorPan board;
};

TEST_P(Colours, RuleOutATourOnlyWhenTheFreeCellsCannotAlternate)
{
    const ColoursCase c = GetParam();
    board.SetSize(static_cast<std::uint8_t>(c.rows.size()));
    SetCells(board, c.rows);
    EXPECT_EQ(ColoursAllowTour(board.Board, board.Size, board.Position, board.MoveCount), c.possible);
}

// (x + y) even is the colour of the corners, the larger one on odd boards.
INSTANTIATE_TEST_SUITE_P(
    Positions, Colours,
    ::testing::Values(
        ColoursCase{"Empty5x5", {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, true},
        ColoursCase{"Empty6x6", std::vector<std::string>(6, ". . . . . ."), true},
        ColoursCase{
            "FirstMoveInACorner5x5", {"1 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, true},
        ColoursCase{"FirstMoveInTheCentre5x5",
                    {". . . . .", ". . . . .", ". . 1 . .", ". . . . .", ". . . . ."},
                    true},
        // 12 cells of the knight's colour against 12 of the other: all 12 of
        // the larger colour can never be reached in turn.
        ColoursCase{"FirstMoveOnTheSmallerColour5x5",
                    {". 1 . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
                    false},
        ColoursCase{"ThreeMovesFromTheSmallerColour9x9",
                    {"  . . 2 . . . . . .", "1 . . . 3 . . . .", ". . . . . . . . .", ". . . . . . . . .",
                     ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                     ". . . . . . . . ."},
                    false},
        ColoursCase{"FourMovesFromACorner9x9",
                    {"1 . . . . . . . .", ". . 2 . . . . . .", ". . . . 3 . . . .", ". . . . . . . . .",
                     ". . . . . 4 . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                     ". . . . . . . . ."},
                    true},
        ColoursCase{"AGameInProgress8x8",
                    {"1 . . . . . . .", ". . 2 . . 5 . .", ". . . . 3 . 7 .", ". . . . 6 . 4 .",
                     ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."},
                    true},
        // Not a walk, as a damaged saved game may hold: only the counts matter.
        // Knight on the corner colour: 16 free of the other against 17 of its own.
        ColoursCase{
            "OneFreeCellTooFewOfTheOtherColour6x6",
            {"3 1 . . . .", "2 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
            false},
        // Knight on the other colour: 17 free of the corner colour against 16.
        ColoursCase{
            "OneFreeCellMoreOfTheOtherColour6x6",
            {"1 3 . . . .", "2 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
            true},
        ColoursCase{"AFullBoard5x5",
                    {"1 14 19 8 25", "6 9 2 13 18", "15 20 7 24 3", "10 5 22 17 12", "21 16 11 4 23"},
                    true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Colours, AKnightOffTheBoardRulesNothingOut)
{
    board.SetSize(5);
    board.MakeMove(1, 0);
    board.Position = {5, 2}; // only a damaged saved game puts it there
    EXPECT_TRUE(ColoursAllowTour(board.Board, board.Size, board.Position, board.MoveCount));
}

} // namespace
