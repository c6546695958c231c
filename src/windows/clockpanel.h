// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/gameclock.h"

#include <QObject>
#include <QString>

class QTimer;
class QWidget;
class TStatusBar;

// The game's time in a status panel: the clock, the timer that ticks as each
// second begins (and not at all while the clock stands), and the rule that
// the clock holds while the window is minimised or out of sight.
class TClockPanel : public QObject {
    Q_OBJECT

public:
    /* bar and window outlive the panel; 0 <= panel < the bar's panels */
    TClockPanel(TStatusBar &bar, int panel, QWidget &window);

    // Shows the clock's time (none before a game) and sets the next tick.
    void Show();
    // The program searches: its time is not the player's.
    void SetThinking(bool thinking);
    // Whether the time is shown; hidden, the clock counts all the same.
    void SetShown(bool shown);

    TGameClock Clock;
    QTimer *Timer;

signals:
    // The time shown has changed.
    void TimeShown(const QString &time);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FollowVisibility();

    TStatusBar &bar_;
    int panel_;
    QWidget &window_;
    bool shown_ = true;
};
