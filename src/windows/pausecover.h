// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QObject>

class QAction;
class QLabel;
class TClockPanel;
class TQuindorPan;

// A pause of the game in play: the board goes out of sight (and out of the
// screen reader's reach) behind a plain panel, and the clock holds. A click
// on the panel ends it, as the menu item does. A pause is no help: the game
// counts as it would have.
class TPauseCover : public QObject {
    Q_OBJECT

public:
    // `item` is the menu's "Пауза", which reads "Продолжить" while paused.
    /* board, clock and item outlive the cover */
    TPauseCover(TQuindorPan &board, TClockPanel &clock, QAction &item);

    bool Paused() const { return paused_; }
    void SetPaused(bool paused);
    // The item's choice: a pause, or the game going on; nothing while the
    // item is greyed.
    void Toggle();
    // After any change of the game: a pause is for a game in play, and
    // whatever ends or clears the game ends the pause.
    void FollowGame();
    // Over the board wherever it is; after the window was laid out again.
    void Follow();

    QLabel *Panel;

signals:
    void PausedChanged(bool paused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TQuindorPan &board_;
    TClockPanel &clock_;
    QAction &item_;
    bool paused_ = false;
};
