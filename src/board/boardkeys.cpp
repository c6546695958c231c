// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The board from the keyboard: the focus cell, its frame and the keys.

#include "board/quindorpan.h"
#include "model/knightsteps.h"

#include "platform/application.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int FocusFrameWidth = 2;

} // namespace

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
    const QColor colour = QColor::fromRgba(Colours().focus);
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
    ForEachKnightTarget(Position.X, Position.Y, Side(), [&](std::int32_t x, std::int32_t y) {
        if (!IsWrongMove(x, y))
            targets.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    });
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
