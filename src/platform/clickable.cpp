// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/clickable.h"

#include "platform/application.h"

#include <QMouseEvent>

namespace {

// Runs a copy, so that a handler that replaces itself or closes the window is
// not destroyed while it runs.
void Fire(const std::function<void()> &handler)
{
    if (!handler)
        return;
    const std::function<void()> copy = handler;
    RunAction(copy);
}

// Press-and-release on the same widget, as a click is everywhere else.
void Press(QMouseEvent *event, bool &pressed)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        pressed = true;
}

bool Release(QWidget *widget, QMouseEvent *event, bool &pressed)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return false;
    const bool click = pressed && widget->rect().contains(event->position().toPoint());
    pressed = false;
    return click;
}

} // namespace

TLabel::TLabel(QWidget *parent) : QLabel(parent) {}

QColor TLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TLabel::SetFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TLabel::mousePressEvent(QMouseEvent *event) { Press(event, pressed_); }

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (Release(this, event, pressed_))
        Fire(OnClick);
}

void TLabel::mouseMoveEvent(QMouseEvent *event) { event->accept(); }

void TLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    Fire(OnMouseEnter);
}

void TLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    Fire(OnMouseLeave);
}

TGroupBox::TGroupBox(QWidget *parent) : QGroupBox(parent) {}

void TGroupBox::mousePressEvent(QMouseEvent *event) { Press(event, pressed_); }

void TGroupBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (Release(this, event, pressed_))
        Fire(OnClick);
}

void TGroupBox::mouseMoveEvent(QMouseEvent *event) { event->accept(); }
