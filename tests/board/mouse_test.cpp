// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "platform/cursors.h"
#include "support/fixtures.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives a shown board with simulated mouse events and checks which cell a click hits, which moves
// count, and which events follow in which order. PressAt works in raw pixels for the hit tests,
// while the game tests click by cell, and results are read from the board's fields and from the
// names collected in the log. The members depend on their order: the log is bound to the board, so
// it is built after the board and destroyed before it. Tests that look only at later events clear
// the log after their opening moves.
class PlayerMoves : public ::testing::Test {
protected:
    PlayerMoves() { board.show(); }

    void PressAt(int px, int py, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&board, button, Qt::NoModifier, QPoint(px, py));
        QTest::mouseRelease(&board, button, Qt::NoModifier, QPoint(px, py));
    }

    TestHooks hooks;
    TQuindorPan board;
    EventLog log{board};
};

// One pixel and the cell it must hit under the given cursor. The expectations fit (pixel + 12) /
// 25 for KnightCursor, so 12 gives 24 / 25 = 0 and 13 gives 25 / 25 = 1, and plain pixel / 25 for
// crDefault, so 24 gives 0 and 25 gives 1.
struct HitCase {
    int cursor;
    int pixel;
    int cell; // 8 = off the board
};

class HitTest : public PlayerMoves, public ::testing::WithParamInterface<HitCase> {};

// The first click of a game lands on the cell the hit test picks.
TEST_P(HitTest, PixelsMapToCellsOnBothAxes)
{
    const HitCase &c = GetParam();
    for (bool across : {true, false}) {
        // Returning to psReady empties the board for the second axis; otherwise the move made in
        // the first pass would still be counted. The log is cleared afterwards so that nothing
        // raised by this setup is mistaken for a result of the click.
        board.SetState(psReady);
        board.SetCursorNumber(c.cursor);
        log.Names.clear();
        // Pixel 100 is in cell 4 under either cursor.
        const int px = across ? c.pixel : 100;
        const int py = across ? 100 : c.pixel;
        PressAt(px, py);
        if (c.cell == 8) {
            EXPECT_EQ(board.MoveCount, 0) << "pixel " << c.pixel << " is off the board";
            EXPECT_TRUE(log.Names.empty()) << "nothing is raised off the board";
            continue;
        }
        ASSERT_EQ(board.MoveCount, 1) << "pixel " << c.pixel;
        const int x = across ? c.cell : 4;
        const int y = across ? 4 : c.cell;
        EXPECT_EQ(board.Board[x][y], 1) << "pixel " << c.pixel << (across ? " across" : " down");
    }
}

// The pairs sit on both sides of a cell border. Under KnightCursor the last cell ends at 187,
// since 187 + 12 = 199, and 188 already falls off the board, while under crDefault pixel 199 still
// belongs to cell 7.
INSTANTIATE_TEST_SUITE_P(Pixels, HitTest,
                         ::testing::Values(HitCase{KnightCursor, 0, 0}, HitCase{KnightCursor, 12, 0},
                                           HitCase{KnightCursor, 13, 1}, HitCase{KnightCursor, 37, 1},
                                           HitCase{KnightCursor, 38, 2}, HitCase{KnightCursor, 62, 2},
                                           HitCase{KnightCursor, 187, 7}, HitCase{KnightCursor, 188, 8},
                                           HitCase{KnightCursor, 199, 8}, HitCase{crDefault, 0, 0},
                                           HitCase{crDefault, 24, 0}, HitCase{crDefault, 25, 1},
                                           HitCase{crDefault, 49, 1}, HitCase{crDefault, 199, 7}));

TEST_F(PlayerMoves, FirstClickStartsTheGameAndPlacesTheKnight)
{
    ClickCell(board, 2, 1);
    EXPECT_EQ(log.Names, (std::vector<std::string>{"OnStart", "OnMove"}));
    EXPECT_EQ(board.State, psPlaying);
    EXPECT_EQ(board.Board[2][1], 1);
    EXPECT_EQ(board.MoveCount, 1);
    EXPECT_EQ(board.Position, (TPosition{2, 1}));
    EXPECT_EQ(board.CursorNumber(), crHandPoint);
}

TEST_F(PlayerMoves, WrongClicksRaiseOnErrorAndChangeNothing)
{
    ClickCell(board, 2, 1);
    ClickCell(board, 4, 2);
    log.Names.clear();
    const TBoard before = board.Board;
    ClickCell(board, 4, 2); // the knight's own cell
    // From (4, 2) this is a jump of (-2, -1), so only the number already in the cell makes it
    // wrong.
    ClickCell(board, 2, 1); // visited, a knight move away
    ClickCell(board, 5, 3); // one step diagonally
    EXPECT_EQ(log.Names, (std::vector<std::string>(3, "OnError")));
    EXPECT_EQ(board.Board, before);
    EXPECT_EQ(board.MoveCount, 2);
    EXPECT_EQ(board.Position, (TPosition{4, 2}));
}

TEST_F(PlayerMoves, ADoubleClickMovesOnceAndThenHitsTheKnight)
{
    ClickCell(board, 0, 0);
    log.Names.clear();
    // Qt delivers a double-click as a press, a release, then a double-click
    // event in place of the second press.
    const QPoint target(2 * 25 + 11, 1 * 25 + 11);
    // The target is pixel (61, 36), which is in cell (2, 1) with or without the 12-pixel shift, so
    // the result does not hinge on the cursor.
    QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier, target);
    QTest::mouseDClick(&board, Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_EQ(board.MoveCount, 2);
    EXPECT_EQ(board.Board[2][1], 2);
    EXPECT_EQ(log.Names, (std::vector<std::string>{"OnMove", "OnError"}));
}

TEST_F(PlayerMoves, EveryButtonMovesTheKnight)
{
    ClickCell(board, 0, 0, Qt::RightButton);
    ClickCell(board, 2, 1, Qt::MiddleButton);
    ClickCell(board, 4, 2, Qt::LeftButton);
    EXPECT_EQ(board.MoveCount, 3);
    EXPECT_EQ(board.Board[4][2], 3);
}

TEST_F(PlayerMoves, ClicksOutsideReadyAndPlayingAreIgnored)
{
    for (std::uint8_t state : {psStopped, psReplay, psThinking, psCancel, psTakeBest}) {
        // The field is set directly because SetState can raise events itself, as psPlaying does
        // with OnStart, and the log must stay empty through the whole loop.
        board.State = state;
        ClickCell(board, 3, 3);
        ClickCell(board, 3, 3);
        EXPECT_EQ(board.MoveCount, 0) << int{state};
    }
    EXPECT_TRUE(log.Names.empty());
}

TEST_F(PlayerMoves, FirstClickAfterTheStartButtonRaisesOnStartAgain)
{
    board.SetState(psPlaying); // as the start button does, with no move made
    ClickCell(board, 3, 3);
    EXPECT_EQ(log.Names, (std::vector<std::string>{"OnStart", "OnStart", "OnMove"}));
    // Entry 1 is the second OnStart, the one raised by the click.
    EXPECT_EQ(log.StatesSeen.at(1), psPlaying);
}

TEST_F(PlayerMoves, ATourOnFiveByFiveIsAWin)
{
    board.SetSize(5);
    for (auto [x, y] : Tour5x5)
        ClickCell(board, x, y);
    // 28 entries: one OnStart, 25 OnMove, then OnWin and OnStop. Asserting the size first also
    // keeps end() - 3 below within the vector.
    ASSERT_EQ(log.Names.size(), 1 + 25 + 2u);
    EXPECT_EQ(log.Names.front(), "OnStart");
    EXPECT_EQ(std::vector<std::string>(log.Names.end() - 3, log.Names.end()),
              (std::vector<std::string>{"OnMove", "OnWin", "OnStop"}));
    EXPECT_EQ(board.MoveCount, 25);
    EXPECT_EQ(board.State, psStopped);
    EXPECT_EQ(board.CursorNumber(), crNoDrop);
    // The game is over: further clicks do nothing.
    ClickCell(board, 2, 2);
    EXPECT_EQ(log.Names.size(), 28u);
}

TEST_F(PlayerMoves, AStuckKnightWithCellsLeftIsALoss)
{
    for (auto [x, y] : DeadEndWalk8x8)
        ClickCell(board, x, y);
    EXPECT_EQ(std::vector<std::string>(log.Names.end() - 3, log.Names.end()),
              (std::vector<std::string>{"OnMove", "OnLose", "OnStop"}));
    EXPECT_EQ(board.MoveCount, 8);
    EXPECT_EQ(board.State, psStopped);
    // As many OnMove entries as counted moves: the loss is found after the last move has been
    // reported, not in place of it.
    EXPECT_EQ(std::count(log.Names.begin(), log.Names.end(), "OnMove"), 8);
}

TEST_F(PlayerMoves, TheFirstMoveOfANewGameRedrawsTheOldKnightCell)
{
    ClickCell(board, 0, 0);
    ClickCell(board, 2, 1);
    board.SetState(psReady); // clears and repaints; Position stays (2, 1)
    // (5, 5) is no knight move from the old Position, but with no move counted any free cell will
    // do.
    ClickCell(board, 5, 5);
    EXPECT_EQ(board.Board[2][1], 0);
    const QImage cell = board.Canvas().copy(2 * 25, 1 * 25, 25, 25);
    // Cell (2, 1) is dark because 2 + 1 is odd, so each of its pixels must be plain black; a
    // leftover number or knight picture would show here.
    for (int px = 0; px < 25; ++px)
        for (int py = 0; py < 25; ++py)
            ASSERT_EQ(cell.pixel(px, py), 0xFF000000u);
}

} // namespace
