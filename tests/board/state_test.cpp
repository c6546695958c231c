// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "platform/cursors.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

// The order of the members matters: hooks are in place before the board is built and outlive it,
// and the log, which refers to the board, is destroyed first.
class BoardState : public ::testing::Test {
protected:
    TestHooks hooks;
    TQuindorPan board;
    EventLog log{board};
};

TEST_F(BoardState, NewBoardIsReadyEmptyAndQuiet)
{
    EXPECT_EQ(board.State, psReady);
    EXPECT_EQ(board.MoveCount, 0);
    EXPECT_EQ(board.Size, 8);
    EXPECT_EQ(board.SizeOfCell, 25);
    EXPECT_EQ(board.width(), 200);
    EXPECT_EQ(board.height(), 200);
    EXPECT_EQ(board.CursorNumber(), KnightCursor);
    // The loops below index up to 7, so a wrong length has to end the test here.
    ASSERT_EQ(board.Board.Length(), 8);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(board.Board[x][y], 0);
    EXPECT_EQ(board.Position, (TPosition{0, 0}));
    EXPECT_EQ(board.Best.MoveCount, 0);
    EXPECT_EQ(board.LoadedSize, 0);
    EXPECT_TRUE(log.Names.empty());
}

// One entry into a state. The move count is part of the case because it can decide the cursor:
// psPlaying with 0 moves leaves the cursor alone, with 7 moves it sets crHandPoint.
struct EntryCase {
    std::uint8_t from;
    std::uint8_t to;
    std::uint16_t moves;
    std::vector<std::string> events;
    int cursor; // -1000: left as it was
};

class BoardStateEntry : public BoardState, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(BoardStateEntry, RaisesItsEventsAndSetsItsCursor)
{
    const EntryCase &c = GetParam();
    // The fields are written directly because SetState would raise events and change the cursor
    // while the test is still being prepared. The known crDefault makes an untouched cursor
    // recognisable.
    board.State = c.from;
    board.MoveCount = c.moves;
    board.SetCursorNumber(crDefault);
    board.SetState(c.to);
    EXPECT_EQ(log.Names, c.events);
    EXPECT_EQ(board.State, c.to);
    EXPECT_EQ(board.CursorNumber(), c.cursor == -1000 ? crDefault : c.cursor);
    // An OnStart or OnStop handler sees the state being left.
    for (std::uint8_t seen : log.StatesSeen)
        EXPECT_EQ(seen, c.from);
}

// Entering the state the board is already in raises the event again, and a value such as 200 is
// stored with no event and no cursor change. Entering psReady also clears the game, so it has a
// test of its own.
INSTANTIATE_TEST_SUITE_P(AllStates, BoardStateEntry,
                         ::testing::Values(EntryCase{psReady, psPlaying, 0, {"OnStart"}, -1000},
                                           EntryCase{psReady, psPlaying, 7, {"OnStart"}, crHandPoint},
                                           EntryCase{psPlaying, psPlaying, 3, {"OnStart"}, crHandPoint},
                                           EntryCase{psPlaying, psStopped, 3, {"OnStop"}, crNoDrop},
                                           EntryCase{psStopped, psStopped, 0, {"OnStop"}, crNoDrop},
                                           EntryCase{psPlaying, psReplay, 3, {}, crNoDrop},
                                           EntryCase{psPlaying, psThinking, 3, {}, crHourGlass},
                                           EntryCase{psThinking, psCancel, 3, {}, -1000},
                                           EntryCase{psThinking, psTakeBest, 3, {}, -1000},
                                           EntryCase{psPlaying, 200, 3, {}, -1000}));

TEST_F(BoardState, CancelDuringThinkingKeepsHourglassAndGame)
{
    // Each string is a row and each token a column, so the 2 in the second string is Board[2][1].
    // The highest number gives the move count, here 2.
    SetCells(board, {"1 . .", ". . 2"});
    board.SetState(psThinking);
    // Entering psCancel sets no cursor, so the hourglass of psThinking remains.
    board.SetState(psCancel);
    EXPECT_EQ(board.State, psCancel);
    EXPECT_EQ(board.CursorNumber(), crHourGlass);
    EXPECT_EQ(board.MoveCount, 2);
    EXPECT_EQ(board.Board[2][1], 2);
}

TEST_F(BoardState, ReadyClearsTheBoardButKeepsPosition)
{
    // SetCells puts the knight on the highest number: the 3 in column 1 of row 2 gives Position
    // (1, 2), which has to survive the reset.
    SetCells(board, {"1 . .", ". . 2", ". 3 ."});
    board.SetState(psReady);
    EXPECT_EQ(board.MoveCount, 0);
    EXPECT_EQ(board.Board[0][0], 0);
    EXPECT_EQ(board.Board[1][2], 0);
    EXPECT_EQ(board.Position, (TPosition{1, 2}));
    EXPECT_EQ(board.CursorNumber(), KnightCursor);
    EXPECT_TRUE(log.Names.empty());
}

TEST_F(BoardState, SetSizeWithTheSameSizeStillClearsAndReturnsToReady)
{
    SetCells(board, {"1 . .", ". . 2"});
    // Assigned without SetState, so the log stays empty unless SetSize itself raises something.
    board.State = psPlaying;
    board.SetSize(8);
    EXPECT_EQ(board.State, psReady);
    EXPECT_EQ(board.MoveCount, 0);
    EXPECT_EQ(board.Board[2][1], 0);
    EXPECT_TRUE(log.Names.empty());
}

TEST_F(BoardState, SetSizeResizesBoardAndControl)
{
    // The control is as wide and high as its cells together: 12 * 25 = 300, and after shrinking 5
    // * 25 = 125. The canvas follows the control.
    board.SetSize(12);
    EXPECT_EQ(board.Board.Length(), 12);
    EXPECT_EQ(board.width(), 300);
    EXPECT_EQ(board.height(), 300);
    EXPECT_EQ(board.Canvas().size(), QSize(300, 300));
    board.SetSize(5);
    EXPECT_EQ(board.width(), 125);
    EXPECT_EQ(board.Board.Length(), 5);
}

TEST_F(BoardState, SetSizeOfCellKeepsTheGame)
{
    // The size goes first because SetSize would wipe the cells. Changing the cell size afterwards
    // only rescales the control, to 6 * 30 = 180.
    board.SetSize(6);
    SetCells(board, {"1 . .", ". . 2"});
    board.State = psPlaying;
    board.SetSizeOfCell(30);
    EXPECT_EQ(board.width(), 180);
    EXPECT_EQ(board.height(), 180);
    EXPECT_EQ(board.State, psPlaying);
    EXPECT_EQ(board.MoveCount, 2);
    EXPECT_EQ(board.Board[2][1], 2);
    EXPECT_EQ(board.Position, (TPosition{2, 1}));
}

TEST_F(BoardState, MakeMoveNumbersTheCellAndMovesTheKnight)
{
    // A move writes the raised count into its cell: from 4 the cell gets 5.
    board.MoveCount = 4;
    board.MakeMove(2, 3);
    EXPECT_EQ(board.Board[2][3], 5);
    EXPECT_EQ(board.MoveCount, 5);
    EXPECT_EQ(board.Position, (TPosition{2, 3}));
    EXPECT_TRUE(log.Names.empty());
}

TEST_F(BoardState, MakeMoveOffTheBoardNeverWritesOutsideIt)
{
    // Valid indexes here are 0 to 7. The count and the position still advance, and the position is
    // stored as given, not clamped.
    board.MakeMove(8, 200);
    EXPECT_EQ(board.MoveCount, 1);
    EXPECT_EQ(board.Position, (TPosition{8, 200}));
    // Drawing and testing around such a knight stays inside the board too.
    board.DrawCell(8, 200);
    // From (8, 200) this is a proper knight's step, 2 across and 1 up, so it can be wrong only
    // because row 199 is off the board.
    EXPECT_TRUE(board.IsWrongMove(6, 199));
    EXPECT_TRUE(board.IsDeadEnd(8, 200));
}

TEST_F(BoardState, EveryBoardRegistersTheKnightCursor)
{
    const QCursor knight = CursorByNumber(KnightCursor);
    EXPECT_EQ(knight.shape(), Qt::BitmapCursor);
    // The hot spot must be given explicitly: a QCursor made from a pixmap without one puts it in
    // the middle, (16, 16) for this size.
    EXPECT_EQ(knight.hotSpot(), QPoint(0, 0));
    EXPECT_EQ(knight.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(board.cursor().shape(), Qt::BitmapCursor);
}

} // namespace
