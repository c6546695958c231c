// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

struct TSettings;
namespace Ui {
class TMainForm;
}

// "Замкнутый обход": the goal chosen while no game runs, greyed on boards
// of odd side (none of them has a closed tour), and a mark in the status
// bar while it is the goal in force.
class TGoalMark {
public:
    // The status bar's panel of the mark, after the time's.
    static constexpr int Panel = 5;

    /* ui and settings outlive the mark */
    TGoalMark(Ui::TMainForm &ui, TSettings &settings) : ui_(ui), settings_(settings) {}

    // The goal the settings say, on the board, the item and the mark.
    void Show();
    // The item was chosen: its mark is the new value.
    void Chosen();
    // After any change of the game or of its size.
    void Follow();

private:
    Ui::TMainForm &ui_;
    TSettings &settings_;
};
