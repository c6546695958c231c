// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/boardaccessible.h"
#include "board/quindorpan.h"
#include "platform/language.h"
#include "support/fixtures.h"
#include "support/puzzlefixture.h"

#include <QObject>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The board playing SmallPuzzle, with its events counted.
class PuzzlePlay : public ::testing::Test {
protected:
    // The puzzle goes onto the board before the listeners are attached, so the counters start at
    // zero in the test body and count what the test itself causes.
    void SetUp() override
    {
        board.SetPuzzle(puzzle);
        board.Listen(&TQuindorPan::OnError, &receiver, [this] { ++errors; });
        board.Listen(&TQuindorPan::OnWin, &receiver, [this] { ++wins; });
        board.Listen(&TQuindorPan::OnLose, &receiver, [this] { ++losses; });
    }
    // Clicks the cells of the solution's moves from .. to.
    void Follow(int from, int to)
    {
        // The board must hold exactly from - 1 moves. With from above to, as in Follow(1, 0), no
        // move is made, which the table-driven tests rely on. A failed ASSERT here leaves only
        // this helper, not the test that called it.
        for (int n = from; n <= to; ++n) {
            const TPosition cell = SolutionCell(puzzle, n);
            board.PlayMove(cell.X, cell.Y);
            ASSERT_EQ(board.MoveCount, n) << "move " << n << " was refused";
        }
    }

    // Move 1 on the solution, move 2 elsewhere where the givens allow it:
    // the walk has left the one tour.
    void LeaveTheTourAtMove2()
    {
        // Needs an empty board, since it begins with move 1. The stray move must be one the givens
        // accept: a refused move would leave the count at 1, and the knight would still be on the
        // tour.
        Follow(1, 1);
        const std::optional<TPosition> stray = StrayMove(puzzle, 1);
        ASSERT_TRUE(stray.has_value());
        board.PlayMove(stray->X, stray->Y);
        ASSERT_EQ(board.MoveCount, 2);
    }

    // Members are built in this order and destroyed in reverse, so the hooks are in place before
    // the board exists and outlive it.
    TestHooks hooks;
    TPuzzle puzzle = SmallPuzzle();
    TQuindorPan board;
    QObject receiver;
    int errors = 0, wins = 0, losses = 0;
};

TEST_F(PuzzlePlay, APuzzleSetsAnEmptyBoardOfItsSideWithItsGivensShown)
{
    ASSERT_TRUE(board.Puzzle().has_value());
    EXPECT_EQ(board.Size, 6);
    EXPECT_EQ(board.State, psReady);
    EXPECT_EQ(board.MoveCount, 0);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            // The givens are kept apart from the moves: a cell holds 0 in Board until the knight
            // has been there, while GivenAt already reports its number.
            EXPECT_EQ(board.Board[x][y], 0);
            EXPECT_EQ(board.GivenAt(x, y), puzzle.Given[x][y]) << x << "," << y;
        }
    // Read as given before any move, and a plain cell as free.
    EXPECT_EQ(CellValue(board, 3, 5), QStringLiteral("дано, ход 16"));
    EXPECT_EQ(CellValue(board, 2, 2), QStringLiteral("свободна"));
    EXPECT_EQ(CellValue(board, 0, 3), QStringLiteral("дано, ход 1"));
}

TEST_F(PuzzlePlay, AGivenNumberIsReadInEnglishToo)
{
    // Both texts are taken while English is in use and compared after Russian is back, because the
    // other tests in this program section read Russian texts.
    UseLanguage(TLanguage::English);
    const QString given = CellValue(board, 3, 5);
    // Move 1 lands on (0, 3), where 1 is given, so the second text shows that the knight takes the
    // place of the given in the reading.
    Follow(1, 1);
    const QString knight = CellValue(board, 0, 3);
    UseLanguage(TLanguage::Russian);
    EXPECT_EQ(given, QStringLiteral("given, move 16"));
    EXPECT_EQ(knight, QStringLiteral("knight, move 1"));
}

TEST_F(PuzzlePlay, GivenNumbersAreDrawnInTheirOwnColour)
{
    const QImage &canvas = board.Canvas();
    const TBoardColours &colours = board.DrawnColours();
    // Searches the cell's device pixels for one of exactly this colour, with alpha forced to
    // opaque on both sides so that only red, green and blue count. With cells of 25 pixels at
    // ratio 1.5, cell 2 spans pixels 75 to 111.
    const auto hasInk = [&](int x, int y, QRgb ink) {
        const int cell = board.SizeOfCell;
        const qreal ratio = board.PixelRatio();
        for (int px = static_cast<int>(x * cell * ratio); px < static_cast<int>((x + 1) * cell * ratio); ++px)
            for (int py = static_cast<int>(y * cell * ratio); py < static_cast<int>((y + 1) * cell * ratio);
                 ++py)
                if ((canvas.pixel(px, py) | 0xFF000000u) == (ink | 0xFF000000u))
                    return true;
        return false;
    };
    // (0, 3) is a dark cell, (2, 0) a light one; (2, 2) gives nothing.
    ASSERT_NE(colours.lightGiven, colours.lightText);
    // If the given and the text colours were equal, a given drawn as an ordinary number would pass
    // the checks below, so the test stops here instead.
    ASSERT_NE(colours.darkGiven, colours.darkText);
    EXPECT_TRUE(hasInk(0, 3, colours.darkGiven));
    EXPECT_TRUE(hasInk(2, 0, colours.lightGiven));
    EXPECT_FALSE(hasInk(2, 2, colours.lightGiven));
}

// One refused move: the position it is tried from, the cell it aims at and the reason the board
// must report. With moves at 0 the refused move is the first one.
struct TRefusal {
    int moves; // the solution's moves made first
    int x, y;
    TPuzzleMove why;
    const char *what;
};

// Takes the board, the counters and SetUp from PuzzlePlay, so each row of the table runs on a
// fresh puzzle.
class PuzzleRefusals : public PuzzlePlay, public ::testing::WithParamInterface<TRefusal> {};

TEST_P(PuzzleRefusals, AMoveAgainstTheGivensIsRefusedAsAWrongMove)
{
    const TRefusal &c = GetParam();
    Follow(1, c.moves);
    const TBoard before = board.Board;
    const TPosition knight = board.Position;
    board.PlayMove(c.x, c.y);
    EXPECT_EQ(errors, 1) << c.what;
    // The error event is the same for any wrong move; the reason is what tells a clash with the
    // givens from a move the knight cannot make.
    EXPECT_EQ(board.PuzzleRefusal(), c.why) << c.what;
    EXPECT_EQ(board.MoveCount, c.moves) << c.what;
    EXPECT_EQ(board.Board, before) << c.what;
    EXPECT_EQ(board.Position, knight) << c.what;
    // A refused first move does not start the game, so the board stays ready; after an accepted
    // move it is in play and remains so.
    EXPECT_EQ(board.State, c.moves == 0 ? psReady : psPlaying) << c.what;
    // The move the puzzle asks for still goes, and clears the refusal.
    Follow(c.moves + 1, c.moves + 1);
    EXPECT_FALSE(board.PuzzleRefusal().has_value());
}

// Two rules can be broken at once, and then the number on the target cell decides the reason. Move
// 1 onto (2, 0) breaks both, as 1 is given on (0, 3) and the cell gives 32, and OtherNumberGiven
// is expected. Onto (2, 2), which gives nothing, the same move is NumberGivenElsewhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleRefusals,
    ::testing::Values(TRefusal{0, 2, 0, TPuzzleMove::OtherNumberGiven, "the first move onto the cell of 32"},
                      TRefusal{0, 2, 2, TPuzzleMove::NumberGivenElsewhere,
                               "the first move off the cell of 1"},
                      TRefusal{5, 3, 5, TPuzzleMove::OtherNumberGiven, "move 6 onto the cell of 16"},
                      TRefusal{5, 2, 2, TPuzzleMove::NumberGivenElsewhere, "move 6 off the cell of 6"},
                      TRefusal{24, 4, 1, TPuzzleMove::OtherNumberGiven, "move 25 onto the cell of 31"}));

TEST_F(PuzzlePlay, AnOrdinaryWrongMoveIsNoRefusalOfTheGivens)
{
    Follow(1, 3);
    board.PlayMove(0, 0); // not a knight's move away
    EXPECT_EQ(errors, 1);
    // The knight's own rule fails here, so the move counts as an error but leaves no reason that
    // speaks of the givens.
    EXPECT_FALSE(board.PuzzleRefusal().has_value());
    EXPECT_EQ(board.MoveCount, 3);
}

TEST_F(PuzzlePlay, AFullBoardWins)
{
    Follow(1, 36);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(board.State, psStopped);
}

TEST_F(PuzzlePlay, AKnightLeftWithOnlyRefusedMovesLoses)
{
    // Off the solution at move 2: the walk is soon stuck with cells free.
    Follow(1, 1);
    // A 6 x 6 board takes at most 36 moves, so the bound of 40 is reached only if the game fails
    // to end; it keeps such a failure from looping forever.
    for (int guard = 0; guard < 40 && board.State == psPlaying; ++guard) {
        const std::vector<TPosition> allowed =
            AllowedPuzzleMoves(puzzle, board.Board, board.MoveCount, board.Position);
        // While the game is in play some move must be allowed, because a knight left without one
        // should already have lost on the move before.
        ASSERT_FALSE(allowed.empty());
        // The last allowed move first, to leave the solution if it can.
        board.PlayMove(allowed.back().X, allowed.back().Y);
    }
    if (board.MoveCount == 36)
        GTEST_SKIP() << "the walk happened to be the solution";
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(board.State, psStopped);
    // Losing does not close the history: the player can still take back the move that got the
    // knight stuck.
    EXPECT_TRUE(board.CanUndo());
}

TEST_F(PuzzlePlay, UndoAcrossAGivenNumberShowsItGivenAgainAndRedoMakesItAgain)
{
    Follow(1, 7); // 6 is given on (5, 1)
    board.Undo();
    board.Undo();
    EXPECT_EQ(board.MoveCount, 5);
    // The two undos take back 7 and then 6, so the cell is empty again and its given number shows
    // once more.
    EXPECT_EQ(board.Board[5][1], 0);
    EXPECT_EQ(board.GivenAt(5, 1), 6);
    EXPECT_EQ(CellValue(board, 5, 1), QStringLiteral("дано, ход 6"));
    // The givens still rule the move taken back.
    board.PlayMove(2, 2);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(board.PuzzleRefusal(), TPuzzleMove::NumberGivenElsewhere);
    // A refused move is not a new move, so it must not drop the undone moves 6 and 7 from the redo
    // history.
    ASSERT_TRUE(board.CanRedo());
    board.Redo();
    EXPECT_EQ(board.MoveCount, 6);
    EXPECT_EQ(board.Board[5][1], 6);
    EXPECT_EQ(CellValue(board, 5, 1), QStringLiteral("конь, ход 6"));
    board.Redo();
    EXPECT_EQ(board.MoveCount, 7);
    Follow(8, 36);
    EXPECT_EQ(wins, 1);
}

TEST_F(PuzzlePlay, UndoToAnEmptyBoardAsksForCellOneAgain)
{
    Follow(1, 1);
    board.Undo();
    EXPECT_EQ(board.MoveCount, 0);
    // With no moves left, the next one is number 1 again, and its given cell (0, 3) is the place
    // it must go.
    EXPECT_TRUE(board.IsWrongMove(2, 2));
    EXPECT_FALSE(board.IsWrongMove(0, 3));
}

TEST_F(PuzzlePlay, ANewSizeOrNoPuzzlePlaysTheBoardFreeAgain)
{
    Follow(1, 3);
    board.SetPuzzle(std::nullopt);
    EXPECT_FALSE(board.Puzzle().has_value());
    EXPECT_EQ(board.MoveCount, 0);
    // This cell gave 32 while the puzzle was set, so a zero shows that the givens went with it.
    EXPECT_EQ(board.GivenAt(2, 0), 0);
    EXPECT_FALSE(board.IsWrongMove(2, 2));

    board.SetPuzzle(puzzle);
    // Choosing a size by hand drops the puzzle, whose givens fit only a board of its own side.
    board.SetSize(8);
    EXPECT_FALSE(board.Puzzle().has_value());
    EXPECT_FALSE(board.IsWrongMove(2, 2));
}

TEST_F(PuzzlePlay, AnotherPuzzleSideResizesTheBoard)
{
    board.SetSize(10);
    board.SetPuzzle(puzzle);
    EXPECT_EQ(board.Size, 6);
    EXPECT_EQ(board.Board.Length(), 6);
    ASSERT_TRUE(board.Puzzle().has_value());
}

TEST_F(PuzzlePlay, APuzzleThatIsNotWholeIsPlayedAsNone)
{
    TPuzzle broken = puzzle;
    // Only the side changes: the grids still hold 6 x 6 cells and no longer agree with it.
    broken.Side = 7;
    board.SetPuzzle(broken);
    EXPECT_FALSE(board.Puzzle().has_value());
    EXPECT_FALSE(board.IsWrongMove(2, 2));
}

TEST_F(PuzzlePlay, APuzzlePlaysTheOpenGoal)
{
    board.SetPuzzle(std::nullopt);
    // The closed goal is set on a free board, so that setting the puzzle afterwards has something
    // to turn back to the open goal.
    ASSERT_TRUE(board.SetGoal(TGoal::Closed));
    board.SetPuzzle(puzzle);
    EXPECT_EQ(board.Goal(), TGoal::Open);
    Follow(1, 36);
    EXPECT_EQ(wins, 1);
}

TEST_F(PuzzlePlay, AHintMakesTheNextMoveOfTheSolutionFromTheStartOrOnTheWay)
{
    board.SetState(psPlaying);
    board.HintOneMove();
    EXPECT_EQ(board.MoveCount, 1);
    EXPECT_EQ(board.Position, SolutionCell(puzzle, 1));
    Follow(2, 5);
    board.HintOneMove(); // 6 is given: the hint goes there too
    EXPECT_EQ(board.MoveCount, 6);
    EXPECT_EQ(board.Position, SolutionCell(puzzle, 6));
    EXPECT_EQ(board.State, psPlaying);
    // The history records a hinted move under its own kind, apart from the moves the player makes.
    EXPECT_EQ(board.History().Last()->kind, TUndoKind::Hint);
    EXPECT_EQ(errors, 0);
}

TEST_F(PuzzlePlay, AllAtOnceCompletesThePuzzlesSolution)
{
    Follow(1, 10);
    board.SolveAll();
    EXPECT_EQ(board.MoveCount, 36);
    EXPECT_EQ(board.Board, puzzle.Solution);
    EXPECT_EQ(board.Position, SolutionCell(puzzle, 36));
    EXPECT_EQ(board.State, psStopped);
    // Taken back in one step, as the solver's moves are.
    ASSERT_TRUE(board.CanUndo());
    // The solver added 26 moves, 11 to 36, and a single undo removes them all, leaving the ten
    // made by hand.
    board.Undo();
    EXPECT_EQ(board.MoveCount, 10);
}

// "Сразу!" and "По шагам" off the solution end nothing: the player's game
// goes on, its moves there to be taken back.
TEST_F(PuzzlePlay, AWalkOffTheSolutionIsLeftInPlayByEveryHint)
{
    LeaveTheTourAtMove2();
    const TBoard before = board.Board;
    // The three hints run one after another on the same board, so each must leave the position
    // intact for the next one.
    for (const auto &[name, hint] :
         {std::pair<const char *, void (TQuindorGame::*)()>{"all", &TQuindorGame::SolveAll},
          {"replay", &TQuindorGame::StartReplay},
          {"one", &TQuindorGame::HintOneMove}}) {
        SCOPED_TRACE(name);
        (board.*hint)();
        if (board.State == psCancel)
            board.SetState(psPlaying); // what the window does after a cancelled replay
        EXPECT_EQ(board.State, psPlaying);
        EXPECT_EQ(board.MoveCount, 2);
        EXPECT_EQ(board.Board, before);
        EXPECT_TRUE(board.CanUndo());
    }
    EXPECT_EQ(wins + losses, 0);
}

TEST_F(PuzzlePlay, AWalkOffTheSolutionGetsNoHintedMove)
{
    // Move 2 elsewhere than the solution's: the givens allow no tour on.
    LeaveTheTourAtMove2();
    board.HintOneMove();
    EXPECT_EQ(board.MoveCount, 2);
    EXPECT_FALSE(board.TourPossible());
    EXPECT_EQ(board.State, psPlaying);
}

// Saved and loaded: the puzzle's own file, read back into a board of
// another side as a loaded game is.
class SavedPuzzle : public PuzzlePlay {
protected:
    void SetUp() override
    {
        // The base SetUp must run too, or board would have neither its puzzle nor its counters.
        PuzzlePlay::SetUp();
        ASSERT_TRUE(dir.isValid());
        other.SetSize(8);
        // The listener does the resizing: it gives the board the side that the load left in
        // LoadedSize.
        other.Listen(&TQuindorPan::OnResize, &receiver, [this] { other.SetSize(other.LoadedSize); });
        other.Listen(&TQuindorPan::OnWrongFileType, &receiver, [this] { ++wrongFiles; });
    }
    QString Path() const { return dir.filePath(QStringLiteral("puzzle.sav")); }

    // The folder is removed with its files when the test ends, so no test finds another's save.
    QTemporaryDir dir;
    TQuindorPan other;
    int wrongFiles = 0;
};

TEST_F(SavedPuzzle, APuzzleInProgressLoadsBackAsThePuzzleAndPlaysOnToItsWin)
{
    Follow(1, 7);
    ASSERT_TRUE(board.SaveToFile(Path()));
    EXPECT_TRUE(FileBytes(Path()).startsWith("Quindor puzzle\n")) << "not a saved-game record";

    other.LoadFromFile(Path());
    ASSERT_TRUE(other.Puzzle().has_value());
    EXPECT_EQ(*other.Puzzle(), puzzle);
    EXPECT_EQ(other.Size, 6);
    EXPECT_EQ(other.State, psPlaying);
    EXPECT_EQ(other.MoveCount, 7);
    EXPECT_EQ(other.Position, board.Position);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(other.Board[x][y], board.Board[x][y]) << x << "," << y;
    EXPECT_EQ(CellValue(other, 2, 0), QStringLiteral("дано, ход 32"));
    // The givens rule the loaded game: 8 may not go where 10 is given.
    EXPECT_TRUE(other.IsWrongMove(4, 0));
    // The fixture's wins counter listens to board alone, so the loaded game needs one of its own.
    int otherWins = 0;
    other.Listen(&TQuindorPan::OnWin, &receiver, [&otherWins] { ++otherWins; });
    for (int n = 8; n <= 36; ++n) {
        const TPosition cell = SolutionCell(puzzle, n);
        other.PlayMove(cell.X, cell.Y);
        ASSERT_EQ(other.MoveCount, n);
    }
    EXPECT_EQ(otherWins, 1);
}

TEST_F(SavedPuzzle, ALoadedPuzzleComesBackInPlayOrEndedAsItWasSaved)
{
    struct Case {
        const char *name;
        int moves;  // the solution's first moves, or
        bool stray; // the walk off the solution until it is stuck
        std::uint8_t state;
    };
    for (const Case &c : {Case{"unbegun", 0, false, psPlaying}, Case{"begun", 12, false, psPlaying},
                          Case{"won", 36, false, psStopped}, Case{"stuck", 1, true, psStopped}}) {
        SCOPED_TRACE(c.name);
        // Setting the puzzle again clears the moves of the round before, so each case starts from
        // an empty board.
        board.SetPuzzle(puzzle);
        board.SetState(psPlaying);
        Follow(1, c.moves);
        for (int guard = 0; c.stray && guard < 40 && board.State == psPlaying; ++guard) {
            const std::vector<TPosition> allowed =
                AllowedPuzzleMoves(puzzle, board.Board, board.MoveCount, board.Position);
            board.PlayMove(allowed.back().X, allowed.back().Y);
        }
        // A walk that fills all 36 cells has won and is no stuck game, so the case is passed over.
        if (c.stray && board.MoveCount == 36)
            continue;
        ASSERT_TRUE(board.SaveToFile(Path()));
        // Going back to 8 drops the puzzle loaded in the round before, so what is checked below
        // can come only from this load.
        other.SetSize(8);
        other.LoadFromFile(Path());
        ASSERT_TRUE(other.Puzzle().has_value());
        EXPECT_EQ(other.MoveCount, board.MoveCount);
        EXPECT_EQ(other.State, c.state);
    }
}

TEST_F(SavedPuzzle, ADamagedPuzzleFileIsRefusedAndTheGameStaysAsItWas)
{
    Follow(1, 7);
    ASSERT_TRUE(board.SaveToFile(Path()));
    QByteArray bytes = FileBytes(Path());
    // Move 8 no longer a knight's move from move 7.
    bytes.replace("moves 7", "moves 8");
    // The added cell goes with the raised count, so the refusal rests on the move itself and not
    // on a missing line.
    bytes.append("5 5\n");
    WriteFileBytes(Path(), bytes);

    other.SetSize(8);
    other.LoadFromFile(Path());
    EXPECT_EQ(wrongFiles, 1);
    EXPECT_EQ(other.Size, 8);
    EXPECT_FALSE(other.Puzzle().has_value());
}

TEST_F(SavedPuzzle, ASavedFreeGameLoadedOverAPuzzlePlaysFree)
{
    TQuindorPan free;
    free.SetSize(6);
    free.SetState(psPlaying);
    // The puzzle would refuse this first move, as 1 is given on (0, 3); only a free game can hold
    // it.
    free.PlayMove(2, 2);
    ASSERT_TRUE(free.SaveToFile(Path()));
    Follow(1, 3);
    // Both games have side 6, so no change of size drops the puzzle here: the load itself has to.
    board.LoadFromFile(Path());
    EXPECT_FALSE(board.Puzzle().has_value());
    EXPECT_EQ(board.MoveCount, 1);
    EXPECT_EQ(board.GivenAt(2, 0), 0);
}

} // namespace
