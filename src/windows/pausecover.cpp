// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/pausecover.h"

#include "board/quindorpan.h"
#include "platform/application.h"
#include "windows/clockpanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

// Swaps the board for a plain label over the same rectangle and holds the clock meanwhile. Toggle,
// a left click caught by eventFilter and FollowGame all go through SetPaused, which keeps the
// board's visibility, the clock, the item's text and paused_ in step before it emits
// PausedChanged. FollowGame has to run after a change of the game, since it enables or greys the
// item that Toggle obeys.
TPauseCover::TPauseCover(TQuindorPan &board, TClockPanel &clock, QAction &item)
    : QObject(&board),
      Panel(new QLabel(board.parentWidget())),
      board_(board),
      clock_(clock),
      item_(item)
{
    item_.setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    Panel->setObjectName(QStringLiteral("PausePanel"));
    Panel->setText(QCoreApplication::translate("TMainForm", "Пауза", "the panel over a paused board"));
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setFrameShape(QFrame::Box);
    Panel->setAutoFillBackground(true);
    Panel->setFocusPolicy(Qt::StrongFocus);
    Panel->setAccessibleName(Panel->text());
    Panel->hide();
    Panel->installEventFilter(this);
}

void TPauseCover::SetPaused(bool paused)
{
    // A repeated call stops here and emits nothing, so FollowGame can ask for false after every
    // move.
    if (paused == paused_)
        return;
    paused_ = paused;
    // Read before board_.hide() below, because hiding a widget takes the focus from it.
    const bool hadFocus = paused && board_.hasFocus();
    if (paused) {
        Follow();
        Panel->show();
        Panel->raise();
        board_.hide();
        if (hadFocus)
            Panel->setFocus();
    } else {
        const bool panelFocus = Panel->hasFocus();
        board_.show();
        Panel->hide();
        if (panelFocus)
            board_.setFocus();
    }
    clock_.Clock.SetPaused(TGameClock::Paused, paused);
    clock_.Show();
    item_.setText(paused ? QCoreApplication::translate("TMainForm", "Продолжить")
                         : QCoreApplication::translate("TMainForm", "Пауза"));
    emit PausedChanged(paused);
}

void TPauseCover::Toggle()
{
    if (item_.isEnabled())
        SetPaused(!paused_);
}

void TPauseCover::FollowGame()
{
    const bool inPlay = board_.State == psPlaying && board_.MoveCount > 0;
    // Called directly, not through Toggle, so that a greyed item cannot keep the pause up.
    if (!inPlay)
        SetPaused(false);
    item_.setEnabled(inPlay);
}

void TPauseCover::Follow() { Panel->setGeometry(board_.geometry()); }

bool TPauseCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        RunAction([this] { SetPaused(false); });
        // The click is used up here and does not reach the label.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
