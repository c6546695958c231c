// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/gametally.h"
#include "model/records.h"
#include "support/mainwindow.h"
#include "support/tours.h"
#include "windows/clockpanel.h"
#include "windows/mainform.h"
#include "windows/pausecover.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Pauses a 5x5 game and checks that a panel takes the board's place, that the clock stands still
// and that hints and undo are locked meanwhile. Pause1 works both ways: a second trigger goes on,
// as does a click on the panel, and a new game ends the pause too. ExpectPaused gathers what has
// to change together. Time passes only where a test adds to now.
class Pause : public MainWindowTest {
protected:
    Pause()
    {
        hooks.FakeClock(now);
        form->FitBoard(5);
    }

    // What a screen reader finds on the board: its cells, or none.
    int CellsRead() const
    {
        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(game);
        // -1 marks a board without an accessible interface, which must not be mistaken for the 0
        // of a hidden one; a 5x5 board in view has 25.
        return board ? board->childCount() : -1;
    }

    void ExpectPaused(bool paused, const char *when)
    {
        EXPECT_EQ(form->Pause->Paused(), paused) << when;
        EXPECT_EQ(game->isVisible(), !paused) << when;
        EXPECT_EQ(form->Pause->Panel->isVisible(), paused) << when;
        EXPECT_EQ(CellsRead(), paused ? 0 : 25) << when;
        EXPECT_EQ(form->Pause1->text(), paused ? QStringLiteral("Продолжить") : QStringLiteral("Пауза"))
            << when;
        EXPECT_EQ(form->OneStep1->isEnabled(), !paused) << when << ": no hint meanwhile";
        EXPECT_EQ(form->All1->isEnabled(), !paused) << when;
        // Undo is tested in one direction only: without a pause it depends on the moves, and a new
        // game has none to take back.
        if (paused) {
            EXPECT_FALSE(form->Undo1->isEnabled()) << when << ": no move taken back meanwhile";
        }
    }

    std::int64_t now = 10'000'000;
};

TEST_F(Pause, IsOfferedOnlyForAGameInPlay)
{
    EXPECT_FALSE(form->Pause1->isEnabled()) << "an empty board";
    // A disabled action ignores trigger(), so nothing may happen.
    form->Pause1->trigger();
    EXPECT_FALSE(form->Pause->Paused());
    form->Button1->click();
    EXPECT_FALSE(form->Pause1->isEnabled()) << "started, no move yet";
    Play({Tour5x5[0]});
    EXPECT_TRUE(form->Pause1->isEnabled());
    EXPECT_EQ(form->Pause1->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)}));
}

TEST_F(Pause, HidesTheBoardAndHoldsTheClockUntilTheGameGoesOn)
{
    Play({Tour5x5[0], Tour5x5[1]});
    now += 4'000;
    form->Pause1->trigger();
    ExpectPaused(true, "paused");
    EXPECT_EQ(form->Pause->Panel->text(), QStringLiteral("Пауза"));
    EXPECT_EQ(form->Pause->Panel->geometry(), game->geometry()) << "over the board";
    now += 60'000;
    // Brings the panel up to date at once, without waiting for a tick. The 60'000 of the pause are
    // left out: 4'000 before it give 0:04, and 1'000 after it make 0:05.
    form->ClockPanel->Show();
    EXPECT_EQ(form->StatusBar1->PanelText(4), QStringLiteral("0:04")) << "the pause is not the player's time";

    form->Pause1->trigger();
    ExpectPaused(false, "going on");
    now += 1'000;
    form->ClockPanel->Show();
    EXPECT_EQ(form->StatusBar1->PanelText(4), QStringLiteral("0:05"));
    EXPECT_TRUE(form->Undo1->isEnabled());
}

TEST_F(Pause, AClickOnThePanelGoesOn)
{
    Play({Tour5x5[0]});
    form->Pause1->trigger();
    QTest::mouseClick(form->Pause->Panel, Qt::LeftButton);
    ExpectPaused(false, "clicked");
}

TEST_F(Pause, ANewGameEndsIt)
{
    Play({Tour5x5[0]});
    form->Pause1->trigger();
    // A move has been made, so the new game asks first; the answer has to be waiting by then.
    answers.push_back(TModalResult::Yes); // "Начать заново?"
    form->NewGame1->trigger();
    ExpectPaused(false, "a new game");
    EXPECT_FALSE(form->Pause1->isEnabled());
}

TEST_F(Pause, IsNoHelp)
{
    Play({Tour5x5[0]});
    form->Pause1->trigger();
    now += 30'000;
    form->Pause1->trigger();
    now += 20'000;
    Play({Tour5x5.begin() + 1, Tour5x5.end()});
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Победа!")});
    form->Tally->Flush();
    const TSideRecords side = LoadRecordsFile().Sides.at(5);
    // Helped would count this win if a pause were treated like a hint.
    EXPECT_EQ(side.Helped, 0);
    ASSERT_EQ(side.Best.size(), 1u);
    EXPECT_EQ(side.Best.front().Milliseconds, 20'000) << "the paused half minute left out";
}

} // namespace
