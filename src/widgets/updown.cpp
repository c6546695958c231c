// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "widgets/updown.h"

#include "platform/application.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <utility>

namespace {

// The control carries its numbers as 16-bit values, as the handler receives them.
int ToShortRange(int value) { return std::clamp(value, int(SHRT_MIN), int(SHRT_MAX)); }

// One half of the control: a raised bevel with a small triangle, both drawn by the
// widget's style, so that a disabled arrow comes out greyed.
class TUpDownArrow : public QAbstractButton {
public:
    TUpDownArrow(bool up, QWidget *parent) : QAbstractButton(parent), up_(up)
    {
        setObjectName(up ? QStringLiteral("UpButton") : QStringLiteral("DownButton"));
        setAccessibleName(up ? QCoreApplication::translate("TUpDown", "Больше")
                             : QCoreApplication::translate("TUpDown", "Меньше"));
        setFocusPolicy(Qt::NoFocus);
        setAutoRepeat(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        style()->drawPrimitive(up_ ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown, &option,
                               &painter, this);
    }

private:
    bool up_;
};

} // namespace

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent),
      up_(new TUpDownArrow(true, this)),
      down_(new TUpDownArrow(false, this))
{
    // Stepping on the press (and on each repeat) rather than on the release is
    // how the classic control behaves.
    connect(up_, &QAbstractButton::pressed, this, [this] { ArrowPressed(up_, +1); });
    connect(down_, &QAbstractButton::pressed, this, [this] { ArrowPressed(down_, -1); });
    typingTimer_ = new QTimer(this);
    typingTimer_->setSingleShot(true);
    typingTimer_->setInterval(TypingPause);
    connect(typingTimer_, &QTimer::timeout, this, [this] { RunAction([this] { TakeTyped(); }); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(sizeHint());
}

QSize TUpDown::sizeHint() const { return {13, 21}; }

QSize TUpDown::minimumSizeHint() const { return sizeHint(); }

void TUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int upHeight = height() / 2;
    up_->setGeometry(0, 0, width(), upHeight);
    down_->setGeometry(0, upHeight, width(), height() - upHeight);
}

void TUpDown::SetAssociate(QLineEdit *edit)
{
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = edit;
    if (edit)
        edit->installEventFilter(this);
}

void TUpDown::SetRange(int min, int max)
{
    min_ = ToShortRange(min);
    max_ = ToShortRange(max);
    if (min_ > max_)
        std::swap(min_, max_);
}

int TUpDown::Position() const
{
    if (!associate_)
        return position_;
    bool ok = false;
    const int value = associate_->text().trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

void TUpDown::SetPosition(int value)
{
    const int shown = Position();
    if (value == shown)
        return;
    Propose(value, value > shown ? TUpDownDirection::Up : TUpDownDirection::Down);
}

void TUpDown::Up() { Step(+1); }

void TUpDown::Down() { Step(-1); }

void TUpDown::Step(int delta)
{
    if (!isEnabled())
        return;
    Propose(Position() + delta, delta > 0 ? TUpDownDirection::Up : TUpDownDirection::Down);
}

void TUpDown::ArrowPressed(QAbstractButton *arrow, int delta)
{
    // A repeat firing while the handler runs a modal box of its own must not put
    // a second change on top of the one still being decided.
    if (arrowBusy_)
        return;
    const QPointer<TUpDown> self(this);
    const QPointer<QAbstractButton> button(arrow);
    arrowBusy_ = true;
    try {
        Step(delta);
    } catch (...) {
        // The error box shown further up would otherwise be met by repeats.
        if (self)
            arrowBusy_ = false;
        if (button)
            button->setDown(false);
        throw;
    }
    if (!self)
        return;
    arrowBusy_ = false;
    // If a box opened by the handler took the mouse release, the button never sees
    // it and would go on repeating by itself.
    if (button && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        button->setDown(false);
}

void TUpDown::Propose(int value, TUpDownDirection direction)
{
    const short newValue = static_cast<short>(ToShortRange(value));
    if (newValue < min_ || newValue > max_)
        direction = TUpDownDirection::None;
    bool allow = direction != TUpDownDirection::None;
    if (OnChangingEx) {
        allow = true;
        // A copy, so that a handler replacing OnChangingEx is not destroyed while it runs.
        const auto handler = OnChangingEx;
        const QPointer<TUpDown> self(this);
        handler(allow, newValue, direction);
        if (!self)
            return;
    }
    if (allow)
        Show(newValue);
}

void TUpDown::Jump(int target)
{
    if (!isEnabled())
        return;
    if (OnJump) {
        const auto handler = OnJump;
        handler(target);
    } else {
        SetPosition(std::clamp(target, min_, max_));
    }
}

void TUpDown::Type(const QString &digit)
{
    if (!isEnabled() || !associate_ || typed_.size() >= 3)
        return;
    if (typed_.isEmpty())
        shownBeforeTyping_ = associate_->text();
    typed_ += digit;
    associate_->setText(typed_);
    typingTimer_->start();
}

void TUpDown::DropTyped()
{
    typingTimer_->stop();
    if (typed_.isEmpty())
        return;
    typed_.clear();
    if (associate_)
        associate_->setText(shownBeforeTyping_);
}

void TUpDown::TakeTyped()
{
    if (typed_.isEmpty())
        return;
    const int target = typed_.toInt();
    // The number in force comes back first: the jump starts from it.
    DropTyped();
    Jump(target);
}

void TUpDown::Show(int value)
{
    position_ = value;
    if (associate_)
        associate_->setText(QString::number(value));
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    // The type is checked first: the associate may be in the middle of its
    // destruction, when it no longer is a QLineEdit.
    if (event->type() == QEvent::FocusOut && watched == associate_ && !typed_.isEmpty())
        RunAction([this] { TakeTyped(); });
    if (event->type() == QEvent::KeyPress && watched == associate_) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        const bool plain = (press->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (key >= Qt::Key_0 && key <= Qt::Key_9 && plain) {
            Type(press->text());
            return true;
        }
        if (!typed_.isEmpty()) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TakeTyped();
                return true;
            }
            if (key == Qt::Key_Backspace) {
                typed_.chop(1);
                if (typed_.isEmpty())
                    DropTyped();
                else
                    associate_->setText(typed_);
                return true;
            }
            // Esc drops the number; any other key drops it and goes on.
            DropTyped();
            if (key == Qt::Key_Escape)
                return true;
        }
        if (!plain)
            return QWidget::eventFilter(watched, event);
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down: Step(key == Qt::Key_Up ? +1 : -1); return true;
        case Qt::Key_PageUp: Jump(Position() + 10); return true;
        case Qt::Key_PageDown: Jump(Position() - 10); return true;
        case Qt::Key_Home: Jump(min_); return true;
        case Qt::Key_End: Jump(max_); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
