// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// What a hinted move leads to, and hints and replays whose sound is missing.

#include "platform/cursors.h"
#include "platform/sound.h"
#include "support/mainwindow.h"

#include <QTest>
#include <QTimer>

namespace {

class HintedMove : public MainWindowTest {
protected:
    HintedMove()
    {
        // A search that cannot complete takes its best walk at once.
        hooks.Pump([this] {
            if (game->State == psThinking)
                game->SetState(psTakeBest);
        });
    }

    QString Panel(int i) const { return form->StatusBar1->PanelText(i); }

    // Every later move makes the move sound fail, as a missing clip does.
    void LoseTheMoveSound()
    {
        game->Listen(&TQuindorPan::OnMove, form.get(), [] { PlaySoundClip(QStringLiteral("no-such-clip")); });
    }
};

TEST_F(HintedMove, IntoTheLastFreeCellItWinsTheGame)
{
    form->FitBoard(5);
    Play({Tour5x5.begin(), Tour5x5.end() - 1});
    sounds.clear();
    form->OneStep1->trigger();
    EXPECT_EQ(game->MoveCount, 25);
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Победа!")});
    EXPECT_EQ(sounds, (QStringList{QStringLiteral("MOVE"), QStringLiteral("WIN")}));
    EXPECT_EQ(game->State, psStopped);
    EXPECT_EQ(game->CursorNumber(), crNoDrop);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
    EXPECT_FALSE(form->Undo1->isEnabled()) << "a win is not taken back";
}

TEST_F(HintedMove, IntoADeadEndItLosesTheGame)
{
    // The knight on (0, 0) has one free move, (2, 1), and no way on from it.
    form->FitBoard(5);
    SetCells(*game, {
                        "7 . . . 3",
                        ". . . . .",
                        "4 1 . . 2",
                        ". 6 . 5 .",
                        ". . . . .",
                    });
    game->SetState(psPlaying);
    form->OneStep1->trigger();
    EXPECT_EQ(game->Board[2][1], 8);
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Вы проиграли...")});
    EXPECT_EQ(sounds.last(), QStringLiteral("LOSE"));
    EXPECT_EQ(game->State, psStopped);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
    EXPECT_TRUE(form->Undo1->isEnabled()) << "a loss can be taken back";
}

struct IdleCase {
    const char *name;
    bool afterALoss; // else a new board
};

class HintedFirstMove : public HintedMove, public ::testing::WithParamInterface<IdleCase> {};

// On an idle board the hint's move is the game's first, and the game starts
// as with a first click.
TEST_P(HintedFirstMove, StartsTheGame)
{
    if (GetParam().afterALoss) {
        Play(DeadEndWalk8x8);
        ASSERT_EQ(game->State, psStopped);
    }
    notices.clear();
    sounds.clear();
    form->OneStep1->trigger();
    EXPECT_EQ(game->MoveCount, 1);
    EXPECT_EQ(game->State, psPlaying);
    // The running look, with the counts of this game.
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));
    EXPECT_TRUE(form->N1->isEnabled());
    EXPECT_FALSE(form->Edit1->isEnabled());
    EXPECT_FALSE(form->UpDown1->isEnabled());
    EXPECT_EQ(Panel(1), QStringLiteral("1"));
    EXPECT_EQ(Panel(3), QStringLiteral("63"));
    EXPECT_EQ(sounds, QStringList{QStringLiteral("MOVE")});
    EXPECT_TRUE(notices.empty());

    // The player goes on from the hinted cell.
    const TPosition knight = game->Position;
    const int x = knight.X == 0 ? 2 : knight.X - 2;
    const int y = knight.Y == 0 ? 1 : knight.Y - 1;
    ClickCell(*game, x, y);
    EXPECT_EQ(game->MoveCount, 2);
}

INSTANTIATE_TEST_SUITE_P(IdleBoards, HintedFirstMove,
                         ::testing::Values(IdleCase{"OnANewBoard", false}, IdleCase{"AfterALoss", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(HintedMove, WithItsSoundMissingLeavesTheGameInPlay)
{
    form->FitBoard(5);
    Play({Tour5x5[0]});
    LoseTheMoveSound();
    form->OneStep1->trigger();
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Ресурс не найден!")});
    EXPECT_EQ(game->MoveCount, 2);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->CursorNumber(), crHandPoint);

    // Clicks are moves again.
    const TPosition knight = game->Position;
    const TPosition next = CellHolding(game->Best.Cells, 3);
    ASSERT_NE(next, knight);
    ClickCell(*game, next.X, next.Y);
    EXPECT_EQ(game->MoveCount, 3);
}

TEST_F(HintedMove, AReplayWithItsSoundMissingShowsOneBoxAndHandsTheGameOver)
{
    form->FitBoard(5);
    form->StepbyStep1->trigger();
    ASSERT_EQ(game->State, psReplay);
    LoseTheMoveSound();
    // Ticks in quick succession, so that many would come while the box is up.
    form->Timer->setInterval(1);
    bool timerRanMeanwhile = false;
    whileNoticeIsUp = [&] {
        timerRanMeanwhile = form->Timer->isActive();
        QTest::qWait(50);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notices.empty(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Ресурс не найден!")});
    EXPECT_FALSE(timerRanMeanwhile);
    EXPECT_FALSE(form->Timer->isActive());
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));
}

} // namespace
