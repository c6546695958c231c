// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/boardlayout.h"

#include <algorithm>

// Board placement and the screen-fit search share one calculation, so a side reported as fitting
// is measured exactly as it will be laid out.
TWindowLayout WindowLayout(int side, int cell)
{
    const int board = side * cell;
    // Ten cells of 25 exceed the reference 200 by 50, giving a 266 x 334 client.
    const int growth = std::max(0, board - ReferenceCells * ReferenceCellSize);
    const QSize client = ReferenceClient + QSize(growth, growth);
    // Both divisions truncate: a board of 7 cells of 25 sits at (20, 68).
    const int left = (client.width() - board) / 2;
    const int top = (client.height() - TopBarBottom - board - StatusBarHeight) / 2 + TopBarBottom;
    return {client, QPoint(left, top)};
}

int LargestSide(QSize screen, QSize frame, int cell)
{
    // Counting down makes the first fit the largest.
    for (int side = LargestBoardSide; side >= 1; --side) {
        const QSize outer = WindowLayout(side, cell).client + frame;
        if (outer.width() <= screen.width() && outer.height() <= screen.height())
            return side;
    }
    return 0;
}
