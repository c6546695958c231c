// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QObject>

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
    /* board and clock outlive the cover */
    TPauseCover(TQuindorPan &board, TClockPanel &clock);

    bool Paused() const { return paused_; }
    void SetPaused(bool paused);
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
    bool paused_ = false;
};
