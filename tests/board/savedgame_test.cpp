// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "model/savedgame.h"
#include "platform/cursors.h"
#include "support/fixtures.h"
#include "support/savedgamefixture.h"

#include <gtest/gtest.h>

namespace {

// Saved games loaded into the board's view: its cursor, its drawing, its
// events and its size.
class SavedGame : public SavedGameFixture<TQuindorPan, TestHooks> {
protected:
    // The base class, which holds the board, is built before this member, so the log listens from
    // the start of each test body.
    EventLog log{board};
};

TEST_F(SavedGame, ASavedGameLoadsBackIntoAnotherBoard)
{
    // SetSize empties the board, so it has to come before the clicks.
    board.SetSize(5);
    for (auto [x, y] : std::vector<std::pair<int, int>>(Tour5x5.begin(), Tour5x5.begin() + 9))
        ClickCell(board, x, y);
    ASSERT_TRUE(board.SaveToFile(Path()));

    TQuindorPan other;
    // The second board gets the file's size first, because no handler is connected here that would
    // resize it for a file of another size.
    other.SetSize(5);
    other.LoadFromFile(Path());
    EXPECT_EQ(SnapshotOf(other), (GameSnapshot{5, psPlaying, board.Board, board.Position, 9, 5}));
}

TEST_F(SavedGame, AGameOfTheSameSizeIsTakenInPlaceAndShown)
{
    // Puts an older move on the canvas, so the picture compared at the end can't match unless the
    // load draws it over.
    SetCells(board, {"1"});
    board.Paint();
    const TSavedGame game = GameRecord(8);
    WriteRecord(game, Path());
    board.LoadFromFile(Path());

    EXPECT_EQ(log.Names, std::vector<std::string>{"OnStart"}) << "no OnResize";
    EXPECT_EQ(board.LoadedSize, 8);
    EXPECT_EQ(board.Position, (TPosition{1, 3}));
    EXPECT_EQ(board.MoveCount, 5);
    EXPECT_EQ(board.State, psPlaying);
    EXPECT_EQ(board.CursorNumber(), crHandPoint);
    ExpectCellsOf(board, game);

    // The canvas shows the loaded game: the same as a board that was given
    // these cells and painted.
    TQuindorPan reference;
    // Position is not copied: the reference stays at (0, 0) while the loaded board has (1, 3), so
    // equal canvases also need a picture that does not depend on it.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            reference.Board[x][y] = board.Board[x][y];
    reference.MoveCount = 5;
    reference.State = psPlaying;
    reference.Paint();
    EXPECT_EQ(board.Canvas(), reference.Canvas());
}

TEST_F(SavedGame, AnotherSizeIsAnnouncedBeforeAnythingIsTaken)
{
    // The handler runs inside LoadFromFile and resizes the board in the middle of the load.
    // SetSize clears cells and count, so the record must be taken after it: the width becomes 10 *
    // 25 = 250, then the cells arrive.
    QObject::connect(&board, &TQuindorPan::OnResize, [this](TQuindorPan *) {
        EXPECT_EQ(board.LoadedSize, 10);
        EXPECT_EQ(board.MoveCount, 0) << "nothing of the record is taken yet";
        board.SetSize(board.LoadedSize);
    });
    const TSavedGame game = GameRecord(10, psStopped);
    WriteRecord(game, Path());
    board.LoadFromFile(Path());

    EXPECT_EQ(log.Names, (std::vector<std::string>{"OnResize", "OnStop"}));
    EXPECT_EQ(board.Size, 10);
    EXPECT_EQ(board.width(), 250);
    EXPECT_EQ(board.State, psStopped);
    EXPECT_EQ(board.Position, (TPosition{1, 3}));
    EXPECT_EQ(board.MoveCount, 5);
    ExpectCellsOf(board, game);
    // Column 9 does not exist on the default 8 by 8 board, so this cell shows that the added part
    // is filled as well.
    EXPECT_EQ(board.Board[9][8], 9);
}

TEST_F(SavedGame, AReadyGameLoadsWithNoMovesButWithItsCells)
{
    // SetState(psReady) zeroes both cells and count, so cells found after the load can't have been
    // put in before such a call.
    const TSavedGame game = GameRecord(8, psReady);
    WriteRecord(game, Path());
    board.LoadFromFile(Path());
    EXPECT_EQ(board.State, psReady);
    EXPECT_EQ(board.MoveCount, 0) << "the file says 5";
    EXPECT_EQ(board.CursorNumber(), KnightCursor);
    ExpectCellsOf(board, game);
    EXPECT_TRUE(log.Names.empty());
}

TEST_F(SavedGame, AReplayIsSavedAndLoadsAsAGameInProgress)
{
    board.SetSize(5);
    for (std::size_t i = 0; i < 6; ++i)
        board.MakeMove(static_cast<std::uint16_t>(Tour5x5[i].first),
                       static_cast<std::uint16_t>(Tour5x5[i].second));
    // MakeMove numbers cells and moves the knight but leaves the state alone, so the replay state
    // is set separately.
    board.SetState(psReplay);
    ASSERT_TRUE(board.SaveToFile(Path()));
    // The state byte is read straight from the file, since loading turns psReplay into psPlaying
    // and would hide what was stored.
    EXPECT_EQ(FileBytes(Path())[20014], psReplay) << "stored as it was";

    TQuindorPan other;
    EventLog otherLog(other);
    other.SetSize(5);
    other.LoadFromFile(Path());
    EXPECT_EQ(otherLog.Names, std::vector<std::string>{"OnStart"});
    EXPECT_EQ(other.State, psPlaying);
    EXPECT_EQ(other.CursorNumber(), crHandPoint);
    EXPECT_EQ(other.MoveCount, 6);
    EXPECT_EQ(other.Board, board.Board);
    // The player goes on by hand from the step reached.
    ClickCell(other, Tour5x5[6].first, Tour5x5[6].second);
    EXPECT_EQ(other.MoveCount, 7);
}

} // namespace
