// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

class QAction;
class QTimer;
class TClockPanel;
class TGameTally;
struct TSettings;
namespace Ui {
class TMainForm;
}

// The marks of "Настройки" and what each does: the options of Options.dat
// (error checking, sound) and the settings of Settings.conf in force, on the
// board, the clock and the replay.
class TSettingsMenu {
public:
    struct TParts {
        Ui::TMainForm *ui;
        TSettings *settings;
        TClockPanel *clock;
        TGameTally *tally;
        QTimer *replay; // the step of "По шагам"
    };
    /* the parts outlive the menu */
    explicit TSettingsMenu(TParts parts) : parts_(parts) {}

    // The options and the settings in force on the marks and the board.
    void Show();
    // A checkable item was chosen: it has turned its mark, which is the new
    // value.
    void Turned(const QAction *item);
    // "Скорость показа": the wait between the moves of "По шагам".
    /* milliseconds is one of ReplayIntervals */
    void SetReplayInterval(int milliseconds);
    // "Оформление": 0 as the desktop says, 1 light, 2 dark.
    /* look is one of Looks */
    void SetLook(int look);
    // Whatever is played while an assist is on is helped.
    void AssistsChanged();

private:
    TParts parts_;
};
