// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/clickable.h"

#include "platform/application.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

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

void TLabel::SetKeyboardLink(bool link)
{
    keyboardLink_ = link;
    setFocusPolicy(link ? Qt::TabFocus : Qt::NoFocus);
}

void TLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!keyboardFocus_ || !hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void TLabel::keyPressEvent(QKeyEvent *event)
{
    const bool press =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (keyboardLink_ && keyboardFocus_ && press && !event->isAutoRepeat()) {
        event->accept();
        Fire(OnClick);
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    // A window that comes up hands its first control the focus as a Tab
    // would; only a key the user pressed shows the frame.
    keyboardFocus_ =
        keyboardLink_ && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason);
    update();
}

void TLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    keyboardFocus_ = false;
    update();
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
