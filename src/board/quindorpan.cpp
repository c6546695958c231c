// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"

#include "board/boardaccessible.h"
#include "platform/application.h"
#include "platform/cursors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

QColor ToQColor(TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

const QImage &KnightIcon()
{
    static const QImage icon(QStringLiteral(":/MAINICON.png"));
    return icon;
}

constexpr int FocusFrameWidth = 2;

int ColourDistance(const QColor &a, const QColor &b)
{
    const int r = a.red() - b.red(), g = a.green() - b.green(), bl = a.blue() - b.blue();
    return r * r + g * g + bl * bl;
}

// The palette's highlight unless the player's cell colours come too close to
// it; then whichever of a few strong colours lies farthest from both.
QColor FocusFrameColour(const QColor &highlight, const QColor &light, const QColor &dark)
{
    const auto nearest = [&](const QColor &c) {
        return std::min(ColourDistance(c, light), ColourDistance(c, dark));
    };
    constexpr int farEnough = 120 * 120;
    if (nearest(highlight) >= farEnough)
        return highlight;
    QColor best = highlight;
    for (const QColor &candidate :
         {QColor(0xE0, 0x20, 0x20), QColor(0xFF, 0xB0, 0x00), QColor(0x10, 0x80, 0xF0),
          QColor(0x20, 0xC0, 0x40), QColor(0xC0, 0x20, 0xC0)}) {
        if (nearest(candidate) > nearest(best))
            best = candidate;
    }
    return best;
}

} // namespace

TQuindorPan::TQuindorPan(QWidget *owner) : QWidget(owner), SizeOfCell(25)
{
    // Every board registers the knight again; the newest image wins.
    RegisterCursor(KnightCursor, QCursor(QPixmap(QStringLiteral(":/Cursor_0.png")), 0, 0));
    SetCursorNumber(KnightCursor);
    ResizeControl();
    InstallBoardAccessibility();
    // Starting and stopping change what the free cells offer.
    for (Event event : {&TQuindorPan::OnStart, &TQuindorPan::OnStop})
        connect(this, event, this, [this] { ReportAccessibleChanges(); });
}

void TQuindorPan::ShowState(std::uint8_t s)
{
    switch (s) {
    case psPlaying:
        if (MoveCount != 0)
            SetCursorNumber(crHandPoint);
        break;
    case psStopped: SetCursorNumber(crNoDrop); break;
    case psReady:
        SetCursorNumber(KnightCursor);
        Paint();
        break;
    case psReplay: SetCursorNumber(crNoDrop); break;
    case psThinking: SetCursorNumber(crHourGlass); break;
    default: break;
    }
}

void TQuindorPan::SetSizeOfCell(std::uint8_t v)
{
    SizeOfCell = v;
    ResizeControl();
    Paint();
}

void TQuindorPan::Paint()
{
    if (canvas_.isNull())
        return;
    QPainter painter(&canvas_);
    PrepareCanvasPainter(painter);
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            RenderCell(painter, x, y);
    painter.end();
    update();
    AfterDrawing();
}

void TQuindorPan::DrawCell(std::uint16_t x, std::uint16_t y)
{
    if (!OnBoard(x, y) || canvas_.isNull())
        return;
    QPainter painter(&canvas_);
    PrepareCanvasPainter(painter);
    RenderCell(painter, x, y);
    painter.end();
    update(x * SizeOfCell, y * SizeOfCell, SizeOfCell, SizeOfCell);
    AfterDrawing();
}

void TQuindorPan::PrepareCanvasPainter(QPainter &painter) const
{
    // Crisp digits in exactly the text colour, as on a classic board.
    QFont digits = font();
    digits.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(digits);
}

const QStaticText &TQuindorPan::NumberText(std::uint16_t v) const
{
    // Laid out once per number and font: drawing text is most of a repaint.
    if (numberFont_ != font()) {
        numberTexts_.clear();
        numberFont_ = font();
    }
    auto found = numberTexts_.find(v);
    if (found == numberTexts_.end()) {
        QStaticText text(QString::number(v));
        text.setTextFormat(Qt::PlainText);
        QFont digits = font();
        digits.setStyleStrategy(QFont::NoAntialias);
        text.prepare(QTransform(), digits);
        found = numberTexts_.emplace(v, std::move(text)).first;
    }
    return found->second;
}

void TQuindorPan::RenderCell(QPainter &painter, int x, int y) const
{
    if (!OnBoard(x, y))
        return;
    const int s = SizeOfCell;
    const QRect cell(x * s, y * s, s, s);
    const bool light = (x % 2) == (y % 2);
    painter.fillRect(cell, ToQColor(light ? Options.LightCellColor : Options.DarkCellColor));

    const std::uint16_t v = Board[x][y];
    const bool showMoves = MoveCount != 0 && State != psThinking;
    if (showMoves && v != 0 && v != MoveCount) {
        painter.setPen(ToQColor(light ? Options.LightTextColor : Options.DarkTextColor));
        const QStaticText &text = NumberText(v);
        const QRect room(x * s + 1, y * s + 1, s - 1, s - 1);
        // Only a number wider than its cell needs the (slower) clip.
        const bool fits = text.size().width() <= room.width() && text.size().height() <= room.height();
        if (!fits) {
            painter.save();
            painter.setClipRect(room);
        }
        painter.drawStaticText(room.topLeft(), text);
        if (!fits)
            painter.restore();
    }
    if (showMoves && v == MoveCount)
        painter.drawImage(x * s, y * s, KnightIcon());

    if (Options.ShowLines) {
        // Along the cell's own last column and row, so filling a neighbour
        // never erases them; the board's outer edges get none.
        const QColor line = ToQColor(Options.LineColor);
        if (x != Size - 1)
            painter.fillRect(QRect((x + 1) * s - 1, y * s, 1, s - 1), line);
        if (y != Size - 1)
            painter.fillRect(QRect(x * s + 1, (y + 1) * s - 1, s - 1, 1), line);
    }
}

QMetaObject::Connection TQuindorPan::Listen(Event event, QObject *receiver, std::function<void()> handler)
{
    return connect(this, event, receiver, [this, handler = std::move(handler)](TQuindorPan *) {
        try {
            handler();
        } catch (const QuindorError &) {
            pendingError_ = std::current_exception();
        }
    });
}

void TQuindorPan::Raise(TGameEvent event)
{
    switch (event) {
    case TGameEvent::Start: emit OnStart(this); break;
    case TGameEvent::Stop: emit OnStop(this); break;
    case TGameEvent::Win: emit OnWin(this); break;
    case TGameEvent::Lose: emit OnLose(this); break;
    case TGameEvent::Error: emit OnError(this); break;
    case TGameEvent::Move: emit OnMove(this); break;
    case TGameEvent::StopThinking: emit OnStopThinking(this); break;
    case TGameEvent::Resize: emit OnResize(this); break;
    case TGameEvent::WrongFileType: emit OnWrongFileType(this); break;
    }
    if (pendingError_)
        std::rethrow_exception(std::exchange(pendingError_, nullptr));
}

void TQuindorPan::SetCursorNumber(int number)
{
    cursorNumber_ = number;
    setCursor(CursorByNumber(number));
}

void TQuindorPan::ResizeControl()
{
    const int side = Size * SizeOfCell;
    setFixedSize(side, side);
    canvas_ = QImage(side, side, QImage::Format_RGB32);
    canvas_.fill(Qt::white);
}

void TQuindorPan::paintEvent(QPaintEvent *event)
{
    // Damaged cells are drawn again from the game, then shown.
    const int s = std::max<int>(SizeOfCell, 1);
    const QRect damaged = event->rect();
    if (canvas_.isNull())
        return;
    {
        QPainter canvasPainter(&canvas_);
        PrepareCanvasPainter(canvasPainter);
        const int firstX = std::max(0, damaged.left() / s);
        const int lastX = std::min<int>(Size - 1, damaged.right() / s);
        const int firstY = std::max(0, damaged.top() / s);
        const int lastY = std::min<int>(Size - 1, damaged.bottom() / s);
        for (int x = firstX; x <= lastX; ++x)
            for (int y = firstY; y <= lastY; ++y)
                RenderCell(canvasPainter, x, y);
    }
    QPainter painter(this);
    painter.drawImage(damaged, canvas_, damaged);
    PaintFocusFrame(painter);
}

void TQuindorPan::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // A mouse player never sees the keyboard's frame.
    ShowFocusFrame(false);
    const auto X = static_cast<std::int32_t>(std::floor(event->position().x()));
    const auto Y = static_cast<std::int32_t>(std::floor(event->position().y()));
    RunAction([&] { MouseDown(X, Y); });
}

void TQuindorPan::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click is a click of its own.
    mousePressEvent(event);
}

void TQuindorPan::MouseDown(std::int32_t X, std::int32_t Y)
{
    if (State != psReady && State != psPlaying)
        return;
    const std::int32_t s = SizeOfCell;
    if (s == 0)
        return;
    // The knight cursor's hot spot is its top-left corner; the half cell aims
    // at the knight figure instead. Division truncates toward zero.
    const bool knight = cursorNumber_ == KnightCursor;
    const std::int32_t cx = knight ? (X + s / 2) / s : X / s;
    const std::int32_t cy = knight ? (Y + s / 2) / s : Y / s;

    if (IsWrongMove(cx, cy)) {
        if (cx >= 0 && cx <= Size - 1 && cy >= 0 && cy <= Size - 1)
            Raise(TGameEvent::Error);
        return;
    }
    if (MoveCount == 0)
        SetState(psPlaying);
    if (MoveCount == 0 && cursorNumber_ == KnightCursor)
        SetCursorNumber(crHandPoint);
    const TPosition previous = Position;
    MakeMove(static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(cy));
    DrawCell(static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(cy));
    DrawCell(previous.X, previous.Y);
    Raise(TGameEvent::Move);
    EndIfStuck();
}

// --- Keyboard --------------------------------------------------------------

TPosition TQuindorPan::FocusCell() const
{
    const int last = std::max(0, int{Size} - 1);
    return {static_cast<std::uint16_t>(std::min<int>(focusCell_.X, last)),
            static_cast<std::uint16_t>(std::min<int>(focusCell_.Y, last))};
}

void TQuindorPan::SetFocusCell(std::uint16_t x, std::uint16_t y)
{
    const TPosition before = FocusCell();
    focusCell_ = {x, y};
    const TPosition after = FocusCell();
    focusCell_ = after;
    if (after == before)
        return;
    if (FocusFrameVisible()) {
        update(before.X * SizeOfCell, before.Y * SizeOfCell, SizeOfCell, SizeOfCell);
        UpdateFocusFrame();
    }
    ReportAccessibleFocus();
}

bool TQuindorPan::FocusFrameVisible() const { return focusFrameShown_ && hasFocus(); }

void TQuindorPan::ShowFocusFrame(bool shown)
{
    if (focusFrameShown_ == shown)
        return;
    focusFrameShown_ = shown;
    if (hasFocus())
        UpdateFocusFrame();
}

void TQuindorPan::UpdateFocusFrame()
{
    const TPosition at = FocusCell();
    update(at.X * SizeOfCell, at.Y * SizeOfCell, SizeOfCell, SizeOfCell);
}

void TQuindorPan::PaintFocusFrame(QPainter &painter) const
{
    if (!FocusFrameVisible() || Size == 0)
        return;
    const int s = SizeOfCell;
    const TPosition at = FocusCell();
    const QRect cell(at.X * s, at.Y * s, s, s);
    const QColor colour = FocusFrameColour(palette().color(QPalette::Highlight),
                                           ToQColor(Options.LightCellColor), ToQColor(Options.DarkCellColor));
    const int w = std::min(FocusFrameWidth, (s + 1) / 2);
    painter.fillRect(QRect(cell.left(), cell.top(), s, w), colour);
    painter.fillRect(QRect(cell.left(), cell.bottom() - w + 1, s, w), colour);
    painter.fillRect(QRect(cell.left(), cell.top(), w, s), colour);
    painter.fillRect(QRect(cell.right() - w + 1, cell.top(), w, s), colour);
}

std::vector<TPosition> TQuindorPan::KnightTargets() const
{
    std::vector<TPosition> targets;
    if (MoveCount == 0 || State == psThinking)
        return targets;
    for (const auto &move : KnightMoves) {
        const std::int32_t x = std::int32_t{Position.X} + move.dx;
        const std::int32_t y = std::int32_t{Position.Y} + move.dy;
        if (!IsWrongMove(x, y))
            targets.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    }
    return targets;
}

void TQuindorPan::ClickFocusCell()
{
    // The cell's top-left pixel lands in the cell under the knight cursor
    // (which adds half a cell) and under any other.
    const TPosition at = FocusCell();
    const std::int32_t s = SizeOfCell;
    RunAction([&] { MouseDown(at.X * s, at.Y * s); });
}

void TQuindorPan::keyPressEvent(QKeyEvent *event)
{
    // Keys by their meaning, never letters: any keyboard layout plays alike.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const TPosition at = FocusCell();
    const int last = std::max(0, int{Size} - 1);
    int x = at.X;
    int y = at.Y;
    bool click = false;
    bool handled = true;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Left: x = std::max(0, x - 1); break;
        case Qt::Key_Right: x = std::min(last, x + 1); break;
        case Qt::Key_Up: y = std::max(0, y - 1); break;
        case Qt::Key_Down: y = std::min(last, y + 1); break;
        case Qt::Key_Home: x = 0; break;
        case Qt::Key_End: x = last; break;
        case Qt::Key_PageUp: y = 0; break;
        case Qt::Key_PageDown: y = last; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: click = true; break;
        default: handled = false; break;
        }
    } else if (modifiers == Qt::ControlModifier
               && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
        const std::vector<TPosition> targets = KnightTargets();
        if (!targets.empty()) {
            const auto n = static_cast<std::ptrdiff_t>(targets.size());
            const std::ptrdiff_t found = std::find(targets.begin(), targets.end(), at) - targets.begin();
            const bool forward = event->key() == Qt::Key_Right;
            std::ptrdiff_t next = 0;
            if (found < n)
                next = forward ? (found + 1) % n : (found + n - 1) % n;
            else
                next = forward ? 0 : n - 1;
            x = targets[static_cast<std::size_t>(next)].X;
            y = targets[static_cast<std::size_t>(next)].Y;
        }
    } else {
        handled = false;
    }
    if (!handled) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    ShowFocusFrame(true);
    SetFocusCell(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    // A held key must not flood the board with clicks and notices.
    if (click && !event->isAutoRepeat())
        ClickFocusCell();
}

void TQuindorPan::focusInEvent(QFocusEvent *event)
{
    // No full repaint as QWidget's would: only the frame's cell can change.
    // Coming in by Tab is playing by keys already.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        ShowFocusFrame(true);
    if (focusFrameShown_)
        UpdateFocusFrame();
    // After Qt has told of the board itself getting the focus: the cell is
    // what a screen reader should end on.
    QMetaObject::invokeMethod(
        this, [this] { ReportAccessibleFocus(); }, Qt::QueuedConnection);
}

void TQuindorPan::focusOutEvent(QFocusEvent *)
{
    if (focusFrameShown_)
        UpdateFocusFrame();
}

void TQuindorPan::AfterDrawing()
{
    // After a move, a hint, a replay step or a load the keys go on from the knight.
    if (MoveCount != 0 && State != psThinking
        && (MoveCount != followedMoves_ || Position != followedKnight_)) {
        followedMoves_ = MoveCount;
        followedKnight_ = Position;
        SetFocusCell(Position.X, Position.Y);
    }
    if (MoveCount == 0)
        followedMoves_ = 0;
    ReportAccessibleChanges();
}
