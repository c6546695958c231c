// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"

#include "board/boardaccessible.h"
#include "platform/application.h"
#include "platform/cursors.h"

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
