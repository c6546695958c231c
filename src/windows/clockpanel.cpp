// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/clockpanel.h"

#include "widgets/statusbar.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

// Keeps one status bar panel in step with the game clock. Window events and the setters change a
// pause or the shown flag and then run Show, which rewrites the text and arms the next tick.
// Nothing here notices a change made directly to the public Clock until Show runs again.
TClockPanel::TClockPanel(TStatusBar &bar, int panel, QWidget &window)
    : QObject(&window),
      Timer(new QTimer(this)),
      bar_(bar),
      panel_(panel),
      window_(window)
{
    Timer->setSingleShot(true);
    Timer->setTimerType(Qt::PreciseTimer);
    connect(Timer, &QTimer::timeout, this, &TClockPanel::Show);
    window_.installEventFilter(this);
    // A window not yet shown leaves the clock held from the start; its Show event lets it go.
    FollowVisibility();
}

void TClockPanel::Show()
{
    const QString time = shown_ && Clock.Started() ? TGameClock::Format(Clock.Elapsed()) : QString();
    if (bar_.PanelText(panel_) != time) {
        bar_.SetPanelText(panel_, time);
        emit TimeShown(time);
    }
    // The timer is single-shot, so each tick asks the clock anew how long to wait, and a late tick
    // does not delay those after it.
    if (shown_ && Clock.Counting())
        Timer->start(Clock.UntilNextSecond());
    else
        Timer->stop();
}

void TClockPanel::SetShown(bool shown)
{
    shown_ = shown;
    Show();
}

void TClockPanel::SetThinking(bool thinking)
{
    Clock.SetPaused(TGameClock::Thinking, thinking);
    Show();
}

void TClockPanel::FollowVisibility()
{
    Clock.SetPaused(TGameClock::Hidden, !window_.isVisible() || window_.isMinimized());
    Show();
}

bool TClockPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_) {
        const QEvent::Type type = event->type();
        // Sent once isVisible() and isMinimized() tell the new state.
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange)
            FollowVisibility();
    }
    return QObject::eventFilter(watched, event);
}
