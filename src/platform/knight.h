// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRectF>

class QPainter;

// The program's knight at any pixel ratio. At ratio 1 it is the pixel map the
// program always showed; at any other it is the same head drawn from its
// vector drawing at the screen's own resolution.

// The board's knight, premultiplied, in device pixels: 32 x 32 logical
// pixels, its visible part within columns 1..24 and rows 1..23.
/* ratio > 0 */
QImage KnightPicture(qreal ratio);

// The knight cursor's picture, marked with the ratio; its hot spot is the
// top-left corner.
/* ratio > 0 */
QPixmap KnightCursorPixmap(qreal ratio);

// The knight drawn square at a size in pixels from the vector drawing.
/* side >= 1 */
QImage KnightIconImage(int side);

// The vector drawing itself into a painter, as shapes wherever the painter
// keeps them (a picture file, a printer): its 32 x 32 square at `square`, a
// board cell being that square's top-left 25 x 25.
void PaintKnightDrawing(QPainter &painter, const QRectF &square);

// The window icon: the desktop theme's "quindor" where installed, else the
// program's own pictures at 16 to 256 pixels.
QIcon ApplicationIcon();

// The program's own 32 x 32 pixel map of the icon, which costs no drawing
// and no look into the icon theme.
QPixmap ProgramIconPixmap();
