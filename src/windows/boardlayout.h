// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The main window's size policy as arithmetic: where the board goes and how
// large the window is for a board side and a cell size, and the largest side
// a screen can hold. The window code lays itself out from these alone.

#include <QPoint>
#include <QSize>

// The layout every board is fitted against: the 8-cell board of 25-pixel
// cells in a client area of 216 x 284, under the top bar (which ends 48
// pixels down) and over the 20-pixel status bar, 8 pixels from both.
inline constexpr int ReferenceCells = 8;
inline constexpr int ReferenceCellSize = 25;
inline constexpr QSize ReferenceClient{216, 284};
inline constexpr int TopBarBottom = 48;
inline constexpr int StatusBarHeight = 20;
// A saved game holds at most this many cells a side.
inline constexpr int LargestBoardSide = 100;

struct TWindowLayout {
    QSize client; // the main window's client area
    QPoint board; // the board's top-left corner in it

    bool operator==(const TWindowLayout &) const = default;
};

// A board no wider than the reference one keeps the reference window and is
// centred in it; a wider one grows the window by what it is wider, keeping
// its margins.
/* side >= 1, cell >= 1 */
TWindowLayout WindowLayout(int side, int cell);

// The largest side, up to LargestBoardSide, whose window fits the screen: its
// client area with `frame` around it (borders, title bar and menu bar) no
// wider and no taller than `screen`. 0 when not even one cell fits.
/* cell >= 1 */
int LargestSide(QSize screen, QSize frame, int cell);
