// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/options.h"
#include "model/puzzle.h"
#include "model/types.h"

#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <optional>

class QPainter;
class TQuindorPan;

enum class TPictureFormat { Png, Svg };

// A board as it stood when taken, as a picture to keep or to share: the
// cells, the grid lines as the options say, the numbers (a puzzle's given
// ones in their own colour, reached or not), the knight and the path where
// the board shows it; never the keyboard's frame nor the assists'
// marks, which belong to the player at the screen. Taken once, it stays as it
// was while the board plays on.
//
// A cell size is in pixels, 1 to 255 (a board's own range); a size outside
// is taken as the nearest of those. A picture larger than MostPixelSide a
// side is not made.
class TBoardPicture {
public:
    // Far beyond the largest board at the largest zoom (5000): a gigabyte of
    // pixels, where Qt's painting still keeps its precision.
    static constexpr int MostPixelSide = 16384;

    explicit TBoardPicture(const TQuindorPan &board);

    // The board's side in cells.
    int Side() const { return size_; }
    // The picture's width and height in pixels.
    int PixelSide(int cell) const;

    // The pixels the board itself draws at one device pixel per pixel: a
    // board of its own, never shown, draws them, so that they are the
    // screen's at that cell size. A null image when it would be too large.
    QImage Image(int cell) const;
    // The same board as shapes into any painter (an SVG file, a printer, an
    // image): the cells as rectangles, the path as one line, the numbers as
    // text in the board's font and the knight from its drawing, over the
    // square from (0, 0) to PixelSide both ways.
    void Paint(QPainter &painter, int cell) const;

    // The files' bytes, saying in their metadata the board's size, the moment
    // (UTC, ISO 8601) and that Quindor made them: a PNG of Image() with the
    // text chunks Title, Description, Creation Time and Software, an SVG of
    // Paint() with its <title> and <desc>. Empty when the picture could not
    // be made, as when it would be too large.
    QByteArray Png(int cell, const QDateTime &when) const;
    QByteArray Svg(int cell, const QDateTime &when) const;

    // What the metadata say, in the program's language.
    QString Title() const;
    QString Description(const QDateTime &when) const;

    // Writes the file through the program's safe writer (WriteRecordFile):
    // false, with an earlier file of that name as it was, when the picture
    // could not be made or written. Without `when`, the moment is now, to
    // the second.
    bool Save(const QString &path, TPictureFormat format, int cell, const QDateTime &when) const;
    bool Save(const QString &path, TPictureFormat format, int cell) const;

private:
    // What is drawn in what: one place, so that the pictures follow the
    // board's colours wherever the board takes them from.
    struct TColours {
        QRgb lightCell, darkCell, lightText, darkText, line, path, lightGiven, darkGiven;
    };

    std::uint8_t size_;
    TBoard board_;
    std::uint16_t moveCount_;
    TPosition position_;
    std::uint8_t state_;
    std::optional<TPuzzle> puzzle_;
    TPanOptions options_;
    bool showPath_;
    QFont font_;
    TColours colours_;
};
