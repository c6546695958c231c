// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// What the board draws each thing in. The player's colours are drawn as
// chosen; in the dark look, a cell colour and the colour of its numbers that
// are both still the factory's give way to the dark board's, and so does the
// factory's line colour where both kinds of cell did. What is drawn over
// the cells (the path, the focus frame) is then chosen to stand out from the
// cells as drawn, and so are a puzzle's given numbers.

#include "model/options.h"

#include <QRgb>

struct TBoardColours {
    QRgb lightCell, darkCell;
    QRgb lightText, darkText;   // the move numbers and the assists' marks on each kind of cell
    QRgb lightGiven, darkGiven; // the numbers a puzzle gives, on each kind of cell
    QRgb line;                  // the grid lines
    QRgb path;                  // the path and the frame round the cell the knight just left
    QRgb focus;                 // the keyboard's focus frame
    bool operator==(const TBoardColours &) const = default;
};

// `highlight` is the palette's highlight, which the focus frame takes
// where it stands out from both cells.
TBoardColours BoardColours(const TPanOptions &options, bool dark, QRgb highlight);

// The dark board that takes the place of the factory's colours.
namespace DarkBoard {
inline constexpr QRgb LightCell = 0xFF4D4D4D;
inline constexpr QRgb DarkCell = 0xFF262626;
inline constexpr QRgb Text = 0xFFE8E8E8;
inline constexpr QRgb Line = 0xFFA0A0A0;
} // namespace DarkBoard
