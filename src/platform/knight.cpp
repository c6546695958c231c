// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/knight.h"

#include "platform/png.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <map>

namespace {

// Read once, for every picture made from it.
QSvgRenderer &Drawing()
{
    static QSvgRenderer drawing(QStringLiteral(":/knight.svg"));
    return drawing;
}

// The drawing, its head at (dx, dy) logical pixels, at a ratio.
QImage Drawn(qreal ratio, QPointF offset)
{
    QSvgRenderer &drawing = Drawing();
    const int side = std::max(1, static_cast<int>(std::lround(32 * ratio)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    painter.translate(offset);
    drawing.render(&painter, QRectF(0, 0, 32, 32));
    return image;
}

} // namespace

QImage KnightPicture(qreal ratio)
{
    static std::map<qreal, QImage> pictures;
    auto found = pictures.find(ratio);
    if (found == pictures.end()) {
        const QImage picture =
            ratio == 1 ? ReadPng(QStringLiteral(":/MAINICON.png")) : Drawn(ratio, QPointF());
        found = pictures.emplace(ratio, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)).first;
    }
    return found->second;
}

QPixmap KnightCursorPixmap(qreal ratio)
{
    // The cursor is the board's knight one pixel up and left.
    QPixmap pixmap = ratio == 1 ? QPixmap::fromImage(ReadPng(QStringLiteral(":/Cursor_0.png")))
                                : QPixmap::fromImage(Drawn(ratio, QPointF(-1, -1)));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QImage KnightIconImage(int side)
{
    // The head fills the square: its box 1..25 x 1..24 of the drawing,
    // centred, with half a unit around it.
    QSvgRenderer &drawing = Drawing();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 25.0, side / 25.0);
    painter.translate(-0.5, 0);
    drawing.render(&painter, QRectF(0, 0, 32, 32));
    return image;
}

void PaintKnightDrawing(QPainter &painter, const QRectF &square) { Drawing().render(&painter, square); }

QPixmap ProgramIconPixmap() { return QPixmap::fromImage(ReadPng(QStringLiteral(":/MAINICON.png"))); }

QIcon ApplicationIcon()
{
    QIcon own;
    for (int side : {16, 32, 48, 64, 128, 256}) {
        // 32 is the program's own pixel map.
        own.addPixmap(side == 32 ? ProgramIconPixmap() : QPixmap::fromImage(KnightIconImage(side)));
    }
    return QIcon::fromTheme(QStringLiteral("quindor"), own);
}
