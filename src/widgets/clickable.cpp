// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "widgets/clickable.h"

#include "platform/application.h"

#include <QAccessibleWidget>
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

// A keyboard link reads as a link, and a screen reader can press it.
class TLinkAccessible : public QAccessibleWidget {
public:
    explicit TLinkAccessible(TLabel *link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Later, not inside the tool's call: the link may open a window.
        auto *link = static_cast<TLabel *>(widget());
        QMetaObject::invokeMethod(
            link, [link] { Fire(link->OnClick); }, Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return name == pressAction() ? QStringList{QStringLiteral("Return")}
                                     : QAccessibleWidget::keyBindingsForAction(name);
    }
};

QAccessibleInterface *LinkFactory(const QString &className, QObject *object)
{
    auto *label = className == QLatin1String("TLabel") ? qobject_cast<TLabel *>(object) : nullptr;
    return label != nullptr && label->IsKeyboardLink() ? new TLinkAccessible(label) : nullptr;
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
    static const bool installed = [] {
        QAccessible::installFactory(&LinkFactory);
        return true;
    }();
    (void)installed;
    keyboardLink_ = link;
    setFocusPolicy(link ? Qt::TabFocus : Qt::NoFocus);
    // Qt made the label's interface when its text was set; the next reader
    // gets one that knows what the label is now.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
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
