// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/settingsmenu.h"

#include "board/quindorpan.h"
#include "model/gametally.h"
#include "model/settings.h"
#include "platform/dialogs.h"
#include "platform/theme.h"
#include "ui_mainform.h"
#include "windows/clockpanel.h"

#include <QCoreApplication>
#include <QTimer>

// Carries the player's options and settings between the menu marks and the objects that act on
// them. Show pushes the stored values out to the marks, the board, the clock, the replay timer and
// the theme; Turned goes the other way, from one mark just changed to the stored value and its
// user. The options of sound and error checking live on the board itself, the rest in the shared
// settings. ShowMoves and WarnDeadEnds also feed the tally through AssistsChanged, which has to
// run after the settings are written, as it reads them and not the board.
void TSettingsMenu::Show()
{
    Ui::TMainForm &ui = *parts_.ui;
    const TSettings &settings = *parts_.settings;
    TQuindorPan &game = *ui.Game;
    ui.Sound1->setChecked(game.Options.SoundOn != 0);
    ui.ShowErrors1->setChecked(game.Options.CheckErrors != 0);
    ui.ShowMoves1->setChecked(settings.ShowMoves);
    ui.WarnDeadEnds1->setChecked(settings.WarnDeadEnds);
    game.SetShowMoves(settings.ShowMoves);
    game.SetWarnDeadEnds(settings.WarnDeadEnds);
    AssistsChanged();
    ui.ShowPath1->setChecked(settings.ShowPath);
    game.SetShowPath(settings.ShowPath);
    ui.Resume1->setChecked(settings.ResumeGame);
    ui.ShowClock1->setChecked(settings.ShowClock);
    parts_.clock->SetShown(settings.ShowClock);
    SetReplayInterval(settings.ReplayInterval);
    SetLook(settings.Look);
}

// The array follows the numbers of look, so its order must not change: look 2 marks LookDark1 and
// clears the other two. A number outside 0 to 2 would leave the three unmarked and take the
// desktop's theme.
void TSettingsMenu::SetLook(int look)
{
    Ui::TMainForm &ui = *parts_.ui;
    parts_.settings->Look = look;
    QAction *const chosen[] = {ui.LookDesktop1, ui.LookLight1, ui.LookDark1};
    for (int i = 0; i < 3; ++i)
        chosen[i]->setChecked(i == look);
    SetThemeChoice(look == 1 ? TThemeChoice::Light : look == 2 ? TThemeChoice::Dark : TThemeChoice::Desktop);
}

void TSettingsMenu::Turned(const QAction *item)
{
    Ui::TMainForm &ui = *parts_.ui;
    TSettings &settings = *parts_.settings;
    TQuindorPan &game = *ui.Game;
    const bool on = item->isChecked();
    if (item == ui.ShowErrors1) {
        game.Options.CheckErrors = on ? 1 : 0;
    } else if (item == ui.Sound1) {
        game.Options.SoundOn = on ? 1 : 0;
    } else if (item == ui.ShowMoves1) {
        settings.ShowMoves = on;
        game.SetShowMoves(on);
        AssistsChanged();
    } else if (item == ui.WarnDeadEnds1) {
        settings.WarnDeadEnds = on;
        game.SetWarnDeadEnds(on);
        AssistsChanged();
    } else if (item == ui.ShowPath1) {
        settings.ShowPath = on;
        game.SetShowPath(on);
    } else if (item == ui.ShowClock1) {
        settings.ShowClock = on;
        parts_.clock->SetShown(on);
    } else if (item == ui.Resume1) {
        settings.ResumeGame = on;
        // Its only use is at the next start: stored at once, beside what
        // the file holds of the rest.
        TSettings stored = LoadSettingsFile();
        // Only this field is replaced in the freshly loaded copy, so other settings changed in
        // this run do not reach the file here. If saving fails, the new value still holds in
        // memory.
        stored.ResumeGame = on;
        if (!SaveSettingsFile(stored))
            MessageDlg(QCoreApplication::translate("TMainForm", "Не удалось сохранить настройки."),
                       TMsgDlgType::Error, TMsgDlgButtons::OK);
    }
}

// The item is found by its object name: 500 would mark an item named Speed500 and clear the
// others, so the names in the form must keep to the intervals. Setting the interval of a running
// QTimer starts its wait anew.
void TSettingsMenu::SetReplayInterval(int milliseconds)
{
    parts_.settings->ReplayInterval = milliseconds;
    parts_.replay->setInterval(milliseconds);
    for (QAction *item : parts_.ui->Speed1->actions())
        item->setChecked(item->objectName() == QStringLiteral("Speed%1").arg(milliseconds));
}

// One assist is enough: turning one off while the other stays on still passes true.
void TSettingsMenu::AssistsChanged()
{
    parts_.tally->SetAssists(parts_.settings->ShowMoves || parts_.settings->WarnDeadEnds);
}
