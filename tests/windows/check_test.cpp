// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// "Проверить": the answer in a box, no move made, the cells named marked
// until the next move, and help counted.

#include "board/boardaccessible.h"
#include "model/gametally.h"
#include "support/mainwindow.h"
#include "support/puzzlefixture.h"

namespace {

class Check : public MainWindowTest {
protected:
    bool Helped() const { return form->Tally->Kept() && form->Tally->Kept()->helped; }
    // The colour at the middle of a cell's left edge, where the mark's frame lies.
    QRgb LeftEdge(int x, int y) const
    {
        const int s = game->SizeOfCell;
        return game->Canvas().pixel(x * s, y * s + s / 2);
    }
    // SmallPuzzle on the board with its move 1 clicked; with `stray`, move 2
    // clicked off its tour where the givens allow it, and that cell returned.
    TPosition StartTheSmallPuzzle(bool stray)
    {
        game->SetPuzzle(puzzle);
        game->SetState(psPlaying);
        const TPosition first = SolutionCell(puzzle, 1);
        ClickCell(*game, first.X, first.Y);
        if (!stray)
            return first;
        const TPosition second = StrayMove(puzzle, 1).value_or(first);
        ClickCell(*game, second.X, second.Y);
        EXPECT_EQ(game->MoveCount, 2);
        return second;
    }
    const TPuzzle puzzle = SmallPuzzle();
    // The first moves of a tour, and a corner cut off by four moves.
    const std::vector<std::pair<int, int>> tourBegun{{0, 0}, {1, 2}, {2, 0}, {0, 1}, {1, 3}, {0, 5}, {1, 7}};
    const std::vector<std::pair<int, int>> cornerCutOff{{2, 1}, {3, 3}, {1, 2}, {3, 1}};
};

TEST_F(Check, APositionWithATourIsSaidSoWithoutAMove)
{
    form->FitBoard(8);
    Play(tourBegun);
    const TBoard before = game->Board;
    ASSERT_FALSE(Helped());
    form->Check1->trigger();
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Обход ещё возможен.")});
    EXPECT_EQ(game->MoveCount, 7);
    EXPECT_EQ(game->Board, before);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_TRUE(game->CheckedCells().empty());
    EXPECT_TRUE(Helped());
}

TEST_F(Check, ACutOffCornerIsNamedAndMarkedUntilTheNextMove)
{
    form->FitBoard(8);
    Play(cornerCutOff);
    const QRgb cell = LeftEdge(0, 0);
    form->Check1->trigger();
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral(
                                 "Обхода нет: конь уже не достигнет этих клеток: строка 1, столбец 1.")});
    EXPECT_EQ(game->MoveCount, 4);
    EXPECT_EQ(game->CheckedCells(), (std::vector<TPosition>{{0, 0}}));
    EXPECT_EQ(LeftEdge(0, 0), game->DrawnPathColour());
    EXPECT_NE(LeftEdge(0, 0), cell);
    EXPECT_NE(LeftEdge(1, 1), game->DrawnPathColour()) << "a cell not named is not marked";
    EXPECT_EQ(CellValue(*game, 0, 0), QStringLiteral("свободна, отмечена проверкой"));
    EXPECT_TRUE(Helped());

    Play({{5, 0}});
    EXPECT_EQ(game->MoveCount, 5);
    EXPECT_TRUE(game->CheckedCells().empty());
    EXPECT_EQ(LeftEdge(0, 0), cell);
    EXPECT_EQ(CellValue(*game, 0, 0), QStringLiteral("свободна"));
}

// Undo, a new game and a loaded one take the marks away as a move does.
TEST_F(Check, TheMarksGoWithAMoveTakenBackAndANewGame)
{
    form->FitBoard(8);
    Play(cornerCutOff);
    form->Check1->trigger();
    ASSERT_FALSE(game->CheckedCells().empty());
    form->Undo1->trigger();
    EXPECT_TRUE(game->CheckedCells().empty());

    Play({{3, 1}});
    form->Check1->trigger();
    ASSERT_FALSE(game->CheckedCells().empty());
    answers = {TModalResult::Yes};
    form->NewGame1->trigger();
    EXPECT_TRUE(game->CheckedCells().empty());
}

TEST_F(Check, CancelledItSaysNothing)
{
    form->FitBoard(8);
    Play(tourBegun);
    hooks.Pump([this] {
        if (game->State == psThinking)
            game->SetState(psCancel);
    });
    form->Check1->trigger();
    EXPECT_TRUE(NoticeTexts().isEmpty());
    EXPECT_EQ(game->MoveCount, 7);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_FALSE(Helped());
}

// In a puzzle the givens allow one tour: a walk on it can go on, and one
// that left it is told the move that did, whatever the quick proofs say.
TEST_F(Check, APuzzlesWalkIsToldTheMoveThatLeftItsTour)
{
    StartTheSmallPuzzle(false);
    form->Check1->trigger();
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Обход ещё возможен.")});

    notices.clear();
    const TPosition stray = StartTheSmallPuzzle(true);
    form->Check1->trigger();
    EXPECT_EQ(NoticeTexts(),
              QStringList{QStringLiteral("Обхода нет: ход 2 (%1) уводит с единственного обхода, который "
                                         "допускают данные номера.")
                              .arg(CellName(stray.X, stray.Y))});
    EXPECT_EQ(game->CheckedCells(), std::vector<TPosition>{stray});
    EXPECT_EQ(game->MoveCount, 2);
    EXPECT_TRUE(Helped());
}

// The hints off a puzzle's one tour make no move and end nothing: they say
// which move left it, as the check does, and mark it.
TEST_F(Check, EveryHintOffAPuzzlesTourTellsTheMoveThatLeftItAndLeavesTheGame)
{
    const TPosition stray = StartTheSmallPuzzle(true);
    const TPosition second = SolutionCell(puzzle, 2);
    ASSERT_EQ(game->MoveCount, 2);
    const TBoard walked = game->Board;
    for (QAction *hint : {form->OneStep1, form->Now1, form->StepbyStep1}) {
        SCOPED_TRACE(hint->objectName().toStdString());
        notices.clear();
        hint->trigger();
        EXPECT_EQ(
            NoticeTexts(),
            QStringList{QStringLiteral("Подсказки нет: ход 2 (%1) уводит с единственного обхода, который "
                                       "допускают данные номера.")
                            .arg(CellName(stray.X, stray.Y))});
        EXPECT_EQ(game->CheckedCells(), std::vector<TPosition>{stray});
        EXPECT_EQ(game->State, psPlaying);
        EXPECT_EQ(game->Board, walked);
        EXPECT_FALSE(form->Timer->isActive()) << "no replay";
        EXPECT_TRUE(form->Undo1->isEnabled());
    }
    EXPECT_TRUE(Helped());
    // Taken back to the tour, the hint goes on along it.
    notices.clear();
    form->Undo1->trigger();
    form->OneStep1->trigger();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(game->Position, second);
}

} // namespace
