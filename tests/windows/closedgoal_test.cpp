// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/gametally.h"
#include "model/records.h"
#include "model/settings.h"
#include "support/mainwindow.h"
#include "support/smalltours.h"
#include "windows/gameending.h"
#include "windows/goalmark.h"
#include "windows/mainform.h"

#include <QAccessible>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace {

// Plays whole or partial knight's tours from fixed tables through the main window and checks what
// the closed goal changes: which full boards win, where the win is recorded, and how the goal
// outlives a restart or a kept game. Cells turns a half-open slice of a tour into the pairs Play
// takes, so (tour, 0, 1) is the first move alone and (tour, 1) the rest. Board and goal are set
// before the first move, because the goal's menu item is greyed once a game runs.
std::vector<std::pair<int, int>> Cells(std::span<const TPosition> tour, std::size_t from = 0,
                                       std::size_t to = SIZE_MAX)
{
    std::vector<std::pair<int, int>> cells;
    for (std::size_t i = from; i < tour.size() && i < to; ++i)
        cells.emplace_back(tour[i].X, tour[i].Y);
    return cells;
}

class ClosedGoal : public MainWindowTest {
protected:
    // Member initialisers run before this body, so `now` already holds its starting value here
    // although it is declared further down.
    ClosedGoal() { hooks.FakeClock(now); }

    bool MarkShown() const { return form->StatusBar1->PanelShown(TGoalMark::Panel); }

    void Choose(int side, bool closed)
    {
        form->FitBoard(side);
        // Triggering flips the item, so it is done only when the state differs; otherwise a second
        // call with the same goal would undo the first.
        if (form->ClosedTour1->isChecked() != closed)
            form->ClosedTour1->trigger();
    }

    std::int64_t now = 30'000'000;
};

TEST_F(ClosedGoal, IsChosenWhileNoGameRunsAndGreyedOnOddSides)
{
    EXPECT_FALSE(form->ClosedTour1->isChecked()) << "the open tour by default";
    EXPECT_TRUE(form->ClosedTour1->isEnabled());
    EXPECT_FALSE(MarkShown());
    form->ClosedTour1->trigger();
    EXPECT_EQ(game->Goal(), TGoal::Closed);
    EXPECT_TRUE(MarkShown());
    EXPECT_TRUE(form->Settings.ClosedTour);

    form->FitBoard(7);
    // A knight changes cell colour with each move, so a closed tour needs an even number of cells,
    // and 7 x 7 has 49.
    EXPECT_FALSE(form->ClosedTour1->isEnabled()) << "no closed tour on an odd board";
    EXPECT_FALSE(form->ClosedTour1->statusTip().isEmpty()) << "and the reason is told";
    EXPECT_EQ(game->Goal(), TGoal::Open);
    EXPECT_FALSE(MarkShown()) << "the goal in force is the open one";
    form->FitBoard(8);
    EXPECT_TRUE(form->ClosedTour1->isEnabled());
    EXPECT_TRUE(MarkShown()) << "the choice stays across sizes";

    Play(Cells(ClosedTour8x8, 0, 1));
    EXPECT_FALSE(form->ClosedTour1->isEnabled()) << "not while a game runs";
    EXPECT_TRUE(notices.empty());
}

struct EndCase {
    const char *name;
    std::span<const TPosition> tour;
    // The goal chosen in the menu, not whether the tour itself closes.
    bool closed;
    const char *notice;
};

class ClosedGoalEnd : public ClosedGoal, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ClosedGoalEnd, AFullBoardWinsOnlyWhenItCloses)
{
    const EndCase &c = GetParam();
    // The side comes from the tour's length: 36 cells give 6, 64 give 8. Rounding keeps a root a
    // hair under the whole number from being cut to the side below.
    Choose(static_cast<int>(std::lround(std::sqrt(c.tour.size()))), c.closed);
    now += 1'000;
    Play(Cells(c.tour));
    EXPECT_EQ(NoticeTexts(), QStringList{QString::fromUtf8(c.notice)}) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Tours, ClosedGoalEnd,
    ::testing::Values(EndCase{"Closed6ForTheClosedGoal", ClosedTour6x6, true, "Победа!"},
                      EndCase{"Open6ForTheClosedGoal", OpenTour6x6, true, "Обход не замкнут."},
                      EndCase{"Open6ForTheOpenGoal", OpenTour6x6, false, "Победа!"},
                      EndCase{"Closed8ForTheClosedGoal", ClosedTour8x8, true, "Победа!"},
                      EndCase{"Open8ForTheClosedGoal", OpenTour8x8, true, "Обход не замкнут."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClosedGoal, ATourThatDoesNotCloseCanBeTakenBackAndPlayedOn)
{
    Choose(6, true);
    Play(Cells(OpenTour6x6));
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Обход не замкнут.")});
    ASSERT_TRUE(form->Undo1->isEnabled()) << "as after a loss";
    form->Undo1->trigger();
    EXPECT_EQ(game->State, psPlaying);
    // The full board held 36 moves, and one is taken back.
    EXPECT_EQ(game->MoveCount, 35);
}

TEST_F(ClosedGoal, ItsWinsCountApartAndTheGoalIsRemembered)
{
    Choose(6, true);
    now += 1'000;
    // The first move is played apart so that the faked clock can advance while the game is
    // running.
    Play(Cells(ClosedTour6x6, 0, 1));
    now += 40'000;
    Play(Cells(ClosedTour6x6, 1));
    // The records are read back from their file next, so pending ones have to be written first.
    form->Tally->Flush();
    const TRecords records = LoadRecordsFile();
    EXPECT_EQ(records.Of(TRecordKind::Closed).at(6).Won, 1);
    EXPECT_EQ(records.Sides.count(6), 0u) << "not an open tour's";

    // N10 stores the settings, which the restarted window then reads; N11 goes back to the open
    // tour.
    form->N10->trigger();
    Restart();
    EXPECT_TRUE(form->ClosedTour1->isChecked());
    EXPECT_EQ(game->ChosenGoal(), TGoal::Closed);
    form->N11->trigger();
    EXPECT_FALSE(form->ClosedTour1->isChecked());
    EXPECT_EQ(game->ChosenGoal(), TGoal::Open);
}

TEST_F(ClosedGoal, AKeptGameComesBackWithItsGoal)
{
    // "Выход" would end the test program's event loops for the tests after.
    hooks.Terminate([] {});
    form->Resume1->trigger();
    Choose(6, true);
    Play(Cells(ClosedTour6x6, 0, 5));
    form->N3->trigger();
    // The next start's settings say nothing of the goal: the kept game does.
    TSettings stored = LoadSettingsFile();
    ASSERT_FALSE(stored.ClosedTour);
    Restart();
    ASSERT_EQ(game->MoveCount, 5);
    EXPECT_EQ(game->Goal(), TGoal::Closed);
    EXPECT_TRUE(form->ClosedTour1->isChecked());
    EXPECT_TRUE(MarkShown());
}

TEST_F(ClosedGoal, TheMarkIsReadWithItsLabel)
{
    Choose(8, true);
    const auto panels = form->StatusBar1->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // Guards the index below. Only direct children are listed, so that a label nested deeper
    // cannot shift the panel numbers.
    ASSERT_GT(panels.size(), TGoalMark::Panel);
    const QLabel *mark = panels[TGoalMark::Panel];
    EXPECT_TRUE(mark->isVisible());
    EXPECT_TRUE(mark->accessibleName().startsWith(QStringLiteral("Цель: замкнутый обход")));
    EXPECT_LE(mark->geometry().right(), form->StatusBar1->width()) << "inside the bar";
}

} // namespace
