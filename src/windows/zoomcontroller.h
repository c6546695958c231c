// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QObject>
#include <functional>

class QAction;
class TQuindorPan;

// The cell size in force, owned here: the board's SizeOfCell follows it, and
// "Запомнить!" stores it. The zoom steps
// through CellSizes; a step that would make the board's window larger than
// the screen is refused and its item greyed. Ctrl + wheel over the board
// zooms a step a notch.
class TZoomController : public QObject {
    Q_OBJECT

public:
    struct TItems {
        QAction *in;
        QAction *out;
        QAction *reset;
    };
    // The largest side the screen holds at a cell size, and the window laid
    // out again for the board's new look.
    using TLargestSide = std::function<int(int cell)>;
    using TLayOut = std::function<void()>;

    /* board and the items outlive the controller */
    TZoomController(TQuindorPan &board, TItems items, TLargestSide largestSide, TLayOut layOut);

    int Cell() const;
    // False, changing nothing, when the board would not fit at that size.
    /* cell is one of CellSizes */
    bool ZoomTo(int cell);
    void ZoomIn();
    void ZoomOut();
    void ZoomReset();
    // Greys the steps the screen would not hold; the screen may have changed
    // since the last size change.
    void Update();
    // The largest of CellSizes at which a board of `side` fits, 0 when none.
    int LargestCellFor(int side) const;

signals:
    void Zoomed(int cell);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Fits(int side, int cell) const { return side <= largestSide_(cell); }

    TQuindorPan &board_;
    TItems items_;
    TLargestSide largestSide_;
    TLayOut layOut_;
    int cell_;
    // Ctrl + wheel over the board: the part of a step turned so far.
    int wheelTurned_ = 0;
};
