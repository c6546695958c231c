#include "platform/updown.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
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
    TUpDownArrow(bool up, QWidget *parent) : QAbstractButton(parent), m_up(up)
    {
        setObjectName(up ? QStringLiteral("UpButton") : QStringLiteral("DownButton"));
        setAccessibleName(up ? QStringLiteral("Up") : QStringLiteral("Down"));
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
        style()->drawPrimitive(m_up ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown,
                               &option, &painter, this);
    }

private:
    bool m_up;
};

} // namespace

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent), m_up(new TUpDownArrow(true, this)), m_down(new TUpDownArrow(false, this))
{
    // Stepping on the press (and on each repeat) rather than on the release is
    // how the classic control behaves.
    connect(m_up, &QAbstractButton::pressed, this, [this] { ArrowPressed(m_up, +1); });
    connect(m_down, &QAbstractButton::pressed, this, [this] { ArrowPressed(m_down, -1); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(sizeHint());
}

QSize TUpDown::sizeHint() const { return {13, 21}; }

QSize TUpDown::minimumSizeHint() const { return sizeHint(); }

void TUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}

void TUpDown::SetAssociate(QLineEdit *edit)
{
    if (m_associate)
        m_associate->removeEventFilter(this);
    m_associate = edit;
    if (edit)
        edit->installEventFilter(this);
}

void TUpDown::SetRange(int min, int max)
{
    m_min = ToShortRange(min);
    m_max = ToShortRange(max);
    if (m_min > m_max)
        std::swap(m_min, m_max);
}

int TUpDown::Position() const
{
    if (!m_associate)
        return m_position;
    bool ok = false;
    const int value = m_associate->text().trimmed().toInt(&ok, 10);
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
    if (m_arrowBusy)
        return;
    const QPointer<TUpDown> self(this);
    const QPointer<QAbstractButton> button(arrow);
    m_arrowBusy = true;
    try {
        Step(delta);
    } catch (...) {
        // The error box shown further up would otherwise be met by repeats.
        if (self)
            m_arrowBusy = false;
        if (button)
            button->setDown(false);
        throw;
    }
    if (!self)
        return;
    m_arrowBusy = false;
    // If a box opened by the handler took the mouse release, the button never sees
    // it and would go on repeating by itself.
    if (button && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        button->setDown(false);
}

void TUpDown::Propose(int value, TUpDownDirection direction)
{
    const short newValue = static_cast<short>(ToShortRange(value));
    if (newValue < m_min || newValue > m_max)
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

void TUpDown::Show(int value)
{
    m_position = value;
    if (m_associate)
        m_associate->setText(QString::number(value));
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    // The type is checked first: the associate may be in the middle of its
    // destruction, when it no longer is a QLineEdit.
    if (event->type() == QEvent::KeyPress && watched == m_associate) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
