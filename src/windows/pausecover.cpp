// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/pausecover.h"

#include "board/quindorpan.h"
#include "platform/application.h"
#include "windows/clockpanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

TPauseCover::TPauseCover(TQuindorPan &board, TClockPanel &clock)
    : QObject(&board),
      Panel(new QLabel(board.parentWidget())),
      board_(board),
      clock_(clock)
{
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
    if (paused == paused_)
        return;
    paused_ = paused;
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
    emit PausedChanged(paused);
}

void TPauseCover::Follow() { Panel->setGeometry(board_.geometry()); }

bool TPauseCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        RunAction([this] { SetPaused(false); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}
