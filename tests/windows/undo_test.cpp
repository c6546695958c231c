// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// "Отменить ход" and "Вернуть ход" in the main window.

#include "platform/cursors.h"
#include "support/mainwindow.h"
#include "windows/waitform.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

class UndoRedo : public MainWindowTest {
protected:
    UndoRedo()
    {
        form->FitBoard(5);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Undo() { QTest::keyClick(form.get(), Qt::Key_Backspace); }
    void Redo() { QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier); }

    QString Panel(int i) const { return form->StatusBar1->PanelText(i); }

    // The record of the game the board holds now.
    QByteArray Record(const QString &name)
    {
        const QString path = hooks.FilePath(name);
        EXPECT_TRUE(game->SaveToFile(path));
        return FileBytes(path);
    }

    // Runs a hint command and takes the best tour at the first chance.
    void SolveAllAtOnce()
    {
        hooks.Pump([] {
            if (qobject_cast<TWaitForm *>(QApplication::activeModalWidget()) != nullptr)
                QApplication::processEvents();
        });
        form->Now1->trigger();
    }
};

struct Step {
    const char *what;
    std::function<void()> act;
    int moves;
    std::uint8_t state;
    bool undo; // the items' enabling afterwards
    bool redo;
};

TEST_F(UndoRedo, TheItemsAreEnabledExactlyWhenThereIsSomethingToDo)
{
    const std::vector<Step> steps{
        {"a new board", [] {}, 0, psReady, false, false},
        {"the game started", [this] { QTest::mouseClick(form->Button1, Qt::LeftButton); }, 0, psPlaying,
         false, false},
        {"three moves",
         [this] {
             Play({Tour5x5[0], Tour5x5[1], Tour5x5[2]});
         },
         3, psPlaying, true, false},
        {"one taken back", [this] { Undo(); }, 2, psPlaying, true, true},
        {"all taken back", [this] { Undo(), Undo(); }, 0, psPlaying, false, true},
        {"one made again", [this] { Redo(); }, 1, psPlaying, true, true},
        {"both made again", [this] { Redo(), Redo(); }, 3, psPlaying, true, false},
        {"nothing left to make again", [this] { Redo(); }, 3, psPlaying, true, false},
        {"surrendered", [this] { answers.push_back(TModalResult::Yes), form->N1->trigger(); }, 3, psStopped,
         false, false},
    };
    for (const Step &step : steps) {
        step.act();
        EXPECT_EQ(game->MoveCount, step.moves) << step.what;
        EXPECT_EQ(game->State, step.state) << step.what;
        EXPECT_EQ(form->Undo1->isEnabled(), step.undo) << step.what;
        EXPECT_EQ(form->Redo1->isEnabled(), step.redo) << step.what;
    }
}

TEST_F(UndoRedo, UndoClearsTheCellPutsTheKnightBackAndIsSilent)
{
    Play({Tour5x5[0], Tour5x5[1], Tour5x5[2]});
    const QImage afterTwo = [&] {
        TQuindorPan reference;
        reference.SetSize(5);
        reference.PlayMove(Tour5x5[0].first, Tour5x5[0].second);
        reference.PlayMove(Tour5x5[1].first, Tour5x5[1].second);
        return reference.Canvas().copy();
    }();
    sounds.clear();
    Undo();
    EXPECT_EQ(game->MoveCount, 2);
    EXPECT_EQ(game->Position, (TPosition{2, 1}));
    EXPECT_EQ(game->Board[4][2], 0);
    EXPECT_EQ(game->Canvas(), afterTwo) << "both cells are drawn again";
    EXPECT_EQ(Panel(1), QStringLiteral("2"));
    EXPECT_EQ(Panel(3), QStringLiteral("23"));
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_TRUE(notices.empty());

    Undo();
    Undo();
    EXPECT_EQ(game->MoveCount, 0);
    EXPECT_EQ(game->State, psPlaying) << "an empty board, still in play";
    EXPECT_EQ(game->CursorNumber(), KnightCursor) << "the next click is a first move again";
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));
    EXPECT_EQ(Panel(1), QStringLiteral("0"));
    EXPECT_EQ(Panel(3), QStringLiteral("25"));
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(game->Board[x][y], 0);
    // Anywhere will do for the first move of the new start.
    ClickCell(*game, 4, 4);
    EXPECT_EQ(game->Board[4][4], 1);
    EXPECT_TRUE(notices.empty());
}

TEST_F(UndoRedo, RedoMakesTheMovesAgainInOrderWithTheirSoundUntilANewMove)
{
    Play({Tour5x5[0], Tour5x5[1], Tour5x5[2], Tour5x5[3]});
    Undo();
    Undo();
    Undo();
    sounds.clear();
    Redo();
    EXPECT_EQ(game->Position, (TPosition{2, 1}));
    Redo();
    EXPECT_EQ(game->Position, (TPosition{4, 2}));
    EXPECT_EQ(game->Board[4][2], 3);
    EXPECT_EQ(sounds, (QStringList{QStringLiteral("MOVE"), QStringLiteral("MOVE")}));
    EXPECT_EQ(Panel(1), QStringLiteral("3"));
    EXPECT_EQ(Panel(3), QStringLiteral("22"));

    // Another move than the one taken back: nothing more to make again.
    Undo();
    ClickCell(*game, 3, 3);
    ASSERT_EQ(game->Board[3][3], 3);
    Redo();
    EXPECT_EQ(game->MoveCount, 3);
    EXPECT_EQ(game->Board[4][2], 0);
    EXPECT_FALSE(form->Redo1->isEnabled());
}

TEST_F(UndoRedo, RedoEndsWithANewGame)
{
    Play({Tour5x5[0], Tour5x5[1]});
    Undo();
    answers.push_back(TModalResult::Yes);
    form->NewGame1->trigger();
    EXPECT_FALSE(form->Redo1->isEnabled());
    Redo();
    EXPECT_EQ(game->MoveCount, 0);
}

TEST_F(UndoRedo, AfterALossUndoPlaysOnAndRedoLosesAgain)
{
    form->FitBoard(8);
    Play(DeadEndWalk8x8);
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Вы проиграли...")});
    ASSERT_EQ(game->State, psStopped);
    EXPECT_TRUE(form->Undo1->isEnabled());

    Undo();
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 7);
    EXPECT_EQ(game->CursorNumber(), crHandPoint);
    // The running look is back.
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));
    EXPECT_TRUE(form->N1->isEnabled());
    EXPECT_FALSE(form->Edit1->isEnabled());
    EXPECT_EQ(Panel(1), QStringLiteral("7"));
    EXPECT_EQ(Panel(3), QStringLiteral("57"));

    sounds.clear();
    Redo();
    EXPECT_EQ(NoticeTexts(),
              (QStringList{QStringLiteral("Вы проиграли..."), QStringLiteral("Вы проиграли...")}));
    EXPECT_EQ(sounds, (QStringList{QStringLiteral("MOVE"), QStringLiteral("LOSE")}));
    EXPECT_EQ(game->State, psStopped);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
}

struct Refusal {
    const char *what;
    std::function<void()> finish;
    std::uint8_t state;
};

// Where a game has ended otherwise than by a loss, or the program is showing
// its tour, nothing is taken back, by the key or by the item.
TEST_F(UndoRedo, NothingIsTakenBackAfterAWinASurrenderASolvedBoardOrDuringAReplay)
{
    const std::vector<Refusal> refusals{
        {"a win", [this] { Play(Tour5x5); }, psStopped},
        {"a surrender",
         [this] {
             Play({Tour5x5[0], Tour5x5[1]});
             answers.push_back(TModalResult::Yes);
             form->N1->trigger();
         },
         psStopped},
        {"\"Сразу!\"", [this] { SolveAllAtOnce(); }, psStopped},
        {"a replay",
         [this] {
             form->StepbyStep1->trigger();
             form->StepOnTimer();
             form->StepOnTimer();
         },
         psReplay},
        {"a finished replay",
         [this] {
             form->StepbyStep1->trigger();
             while (game->State == psReplay)
                 form->StepOnTimer();
         },
         psStopped},
    };
    for (const Refusal &r : refusals) {
        form = NewForm();
        game = form->Game;
        form->FitBoard(5);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        r.finish();
        ASSERT_EQ(game->State, r.state) << r.what;
        ASSERT_NE(game->MoveCount, 0) << r.what;
        const TBoard board = game->Board;
        const std::uint16_t moves = game->MoveCount;
        EXPECT_FALSE(form->Undo1->isEnabled()) << r.what;
        EXPECT_FALSE(form->Redo1->isEnabled()) << r.what;
        Undo();
        form->Undo1Click();
        EXPECT_EQ(game->Board, board) << r.what;
        EXPECT_EQ(game->MoveCount, moves) << r.what;
        EXPECT_EQ(game->State, r.state) << r.what;
        form->Timer->stop();
    }
}

// The board's numbers are the whole history: a game with moves taken back is
// saved as the game that never made them.
TEST_F(UndoRedo, AGameSavedAfterUndoIsTheGamePlayedWithoutTheUndoneMoves)
{
    form->FitBoard(8);
    Play({DeadEndWalk8x8[0], DeadEndWalk8x8[1], DeadEndWalk8x8[2], DeadEndWalk8x8[3]});
    const QByteArray shorter = Record(QStringLiteral("shorter.sav"));

    form = NewForm();
    game = form->Game;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Play({DeadEndWalk8x8[0], DeadEndWalk8x8[1], DeadEndWalk8x8[2], DeadEndWalk8x8[3], DeadEndWalk8x8[4],
          DeadEndWalk8x8[5]});
    Undo();
    Undo();
    EXPECT_EQ(Record(QStringLiteral("undone.sav")), shorter);

    // And after a loss taken back, as the game one move short of it.
    Play({DeadEndWalk8x8[4], DeadEndWalk8x8[5], DeadEndWalk8x8[6], DeadEndWalk8x8[7]});
    ASSERT_EQ(game->State, psStopped);
    Undo();
    const QByteArray beforeTheLoss = Record(QStringLiteral("before-the-loss.sav"));
    form = NewForm();
    game = form->Game;
    Play({DeadEndWalk8x8.begin(), DeadEndWalk8x8.end() - 1});
    EXPECT_EQ(Record(QStringLiteral("seven.sav")), beforeTheLoss);
}

} // namespace
