// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/goalmark.h"

#include "board/quindorpan.h"
#include "model/settings.h"
#include "ui_mainform.h"

#include <QCoreApplication>

namespace {

// The time's panel gives up a little room while the mark is shown.
constexpr int TimeWidth = 50;
constexpr int TimeWidthBesideTheMark = 36;

} // namespace

void TGoalMark::Show()
{
    TQuindorPan &game = *ui_.Game;
    // Refused while a game runs: the goal in force stays its own.
    game.SetGoal(settings_.ClosedTour ? TGoal::Closed : TGoal::Open);
    Follow();
}

void TGoalMark::Chosen()
{
    TQuindorPan &game = *ui_.Game;
    const bool closed = ui_.ClosedTour1->isChecked();
    if (game.SetGoal(closed ? TGoal::Closed : TGoal::Open))
        settings_.ClosedTour = closed;
    Follow();
}

void TGoalMark::Follow()
{
    const TQuindorPan &game = *ui_.Game;
    const bool idle = game.State == psReady || game.State == psStopped;
    const bool possible = HasClosedTour(game.Size);
    QAction &item = *ui_.ClosedTour1;
    // A kept game may have brought its own goal back.
    settings_.ClosedTour = game.ChosenGoal() == TGoal::Closed;
    item.setChecked(settings_.ClosedTour);
    item.setEnabled(idle && possible);
    const QString why =
        possible
            ? QString()
            : QCoreApplication::translate("TMainForm", "На доске нечётного размера замкнутого обхода нет.");
    item.setToolTip(why.isEmpty() ? item.text() : why);
    item.setStatusTip(why);
    const bool shown = game.Goal() == TGoal::Closed;
    if (ui_.StatusBar1->PanelShown(Panel) != shown) {
        ui_.StatusBar1->SetPanelWidth(4, shown ? TimeWidthBesideTheMark : TimeWidth);
        ui_.StatusBar1->SetPanelShown(Panel, shown);
    }
}
