// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/zoomcontroller.h"

#include "board/quindorpan.h"
#include "model/settings.h"
#include "platform/application.h"

#include <QAction>
#include <QWheelEvent>
#include <algorithm>

namespace {

// The next cell size up or down from `cell`, or 0 at the end of the steps.
int NextCellSize(int cell, bool larger)
{
    if (larger) {
        // Both searches need CellSizes in ascending order; `cell` itself need not be one of them.
        const auto next = std::upper_bound(CellSizes.begin(), CellSizes.end(), cell);
        return next == CellSizes.end() ? 0 : *next;
    }
    // This finds the first size not below `cell`, so the one before it is the next smaller.
    const auto next = std::lower_bound(CellSizes.begin(), CellSizes.end(), cell);
    return next == CellSizes.begin() ? 0 : *(next - 1);
}

} // namespace

TZoomController::TZoomController(TQuindorPan &board, TItems items, TLargestSide largestSide, TLayOut layOut)
    : QObject(&board),
      board_(board),
      items_(items),
      largestSide_(std::move(largestSide)),
      layOut_(std::move(layOut)),
      cell_(board.SizeOfCell)
{
    board_.installEventFilter(this);
}

int TZoomController::Cell() const { return cell_; }

bool TZoomController::ZoomTo(int cell)
{
    // The size in force succeeds without a fit check, a new layout or a Zoomed signal.
    if (cell == Cell())
        return true;
    if (!Fits(board_.Size, cell))
        return false;
    // Set before the calls below, so that the layout and the receivers of Zoomed already read the
    // new size from Cell().
    cell_ = cell;
    board_.SetSizeOfCell(static_cast<std::uint8_t>(cell));
    layOut_();
    emit Zoomed(cell);
    return true;
}

void TZoomController::ZoomIn()
{
    if (const int cell = NextCellSize(Cell(), true); cell != 0)
        ZoomTo(cell);
}

void TZoomController::ZoomOut()
{
    if (const int cell = NextCellSize(Cell(), false); cell != 0)
        ZoomTo(cell);
}

void TZoomController::ZoomReset() { ZoomTo(DefaultCellSize); }

void TZoomController::Update()
{
    // 0 is NextCellSize's mark for no further step; leaving out the current size greys the reset
    // item at the default size.
    const auto possible = [this](int cell) { return cell != 0 && cell != Cell() && Fits(board_.Size, cell); };
    items_.in->setEnabled(possible(NextCellSize(Cell(), true)));
    items_.out->setEnabled(possible(NextCellSize(Cell(), false)));
    items_.reset->setEnabled(possible(DefaultCellSize));
}

int TZoomController::LargestCellFor(int side) const
{
    // Searched from the largest size down, so the first that fits is the answer.
    const auto cell =
        std::find_if(CellSizes.rbegin(), CellSizes.rend(), [this, side](int c) { return Fits(side, c); });
    return cell == CellSizes.rend() ? 0 : *cell;
}

bool TZoomController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &board_ && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // A notch is 120; a touchpad sends the same in small parts.
            constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
            // Parts add up across events: three of 50 make 150, which is one step with 30 kept.
            // Turning back takes from what is kept.
            wheelTurned_ += wheel->angleDelta().y();
            RunAction([this] {
                while (wheelTurned_ >= notch) {
                    // The notch is spent even when ZoomIn is refused, so turning on at the limit
                    // leaves nothing to undo before zooming out.
                    wheelTurned_ -= notch;
                    ZoomIn();
                }
                while (wheelTurned_ <= -notch) {
                    wheelTurned_ += notch;
                    ZoomOut();
                }
            });
            wheel->accept();
            // The board never sees a wheel event with Ctrl held, even one too small for a step.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
