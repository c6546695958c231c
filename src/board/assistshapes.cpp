// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/assistshapes.h"

#include "model/types.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance from p to the segment a-b.
qreal DistanceToSegment(qreal px, qreal py, qreal ax, qreal ay, qreal bx, qreal by)
{
    const qreal vx = bx - ax, vy = by - ay;
    const qreal length2 = vx * vx + vy * vy;
    qreal t = length2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / length2 : 0;
    t = std::clamp<qreal>(t, 0, 1);
    const qreal dx = px - (ax + t * vx), dy = py - (ay + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

// A pixel's share of a shape whose edge lies `inside` pixels from its centre,
// as a one-pixel ramp: smooth edges at any ratio without supersampling.
std::uint8_t Coverage(qreal inside)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp<qreal>(inside + 0.5, 0, 1) * 255));
}

int Round(qreal v) { return static_cast<int>(std::lround(v)); }

// c * a + d * (255 - a), per channel, rounded.
QRgb Mix(QRgb d, QRgb c, unsigned a)
{
    const auto channel = [a](unsigned dc, unsigned cc) { return (cc * a + dc * (255 - a) + 127) / 255; };
    return qRgb(static_cast<int>(channel(qRed(d), qRed(c))), static_cast<int>(channel(qGreen(d), qGreen(c))),
                static_cast<int>(channel(qBlue(d), qBlue(c))));
}

} // namespace

void TAssistShapes::Prepare(int cell, qreal ratio)
{
    if (cell == cell_ && ratio == ratio_)
        return;
    cell_ = cell;
    ratio_ = ratio;
    const qreal cw = cell * ratio; // a cell in device pixels

    const auto make = [](TMask &mask, int width, int height, auto &&inside) {
        mask.width = width;
        mask.height = height;
        mask.alpha.assign(static_cast<std::size_t>(width) * height, 0);
        mask.rows.assign(static_cast<std::size_t>(height), {0, 0});
        for (int y = 0; y < height; ++y) {
            int first = width, last = 0;
            for (int x = 0; x < width; ++x) {
                const std::uint8_t a = Coverage(inside(x + 0.5, y + 0.5));
                mask.alpha[static_cast<std::size_t>(y) * width + x] = a;
                if (a != 0) {
                    first = std::min(first, x);
                    last = x + 1;
                }
            }
            mask.rows[static_cast<std::size_t>(y)] = {first, std::max(first, last)};
        }
    };

    // A dot for a target, a cross for a warning: told apart by shape, not
    // only by colour.
    const int side = std::max(1, Round(cw));
    const qreal centre = side / 2.0;
    const qreal radius = std::max(1.5 * ratio, 0.14 * cw);
    make(target_, side, side, [&](qreal x, qreal y) { return radius - std::hypot(x - centre, y - centre); });
    const qreal arm = 0.2 * cw, stroke = std::max(0.7 * ratio, 0.05 * cw);
    make(warning_, side, side, [&](qreal x, qreal y) {
        const qreal d =
            std::min(DistanceToSegment(x, y, centre - arm, centre - arm, centre + arm, centre + arm),
                     DistanceToSegment(x, y, centre - arm, centre + arm, centre + arm, centre - arm));
        return stroke - d;
    });

    // The path: a thin line from centre to centre, with round ends so that
    // its turns join up.
    const qreal halfWidth = std::clamp(cell / 24.0, 0.75, 1.5) * ratio;
    crossings_.clear();
    neighbours_.clear();
    for (std::size_t m = 0; m < KnightMoves.size(); ++m) {
        TStamp &stamp = stamps_[m];
        const int dx = KnightMoves[m].dx, dy = KnightMoves[m].dy;
        stamp.boxX = std::min(0, dx);
        stamp.boxY = std::min(0, dy);
        const int columns = std::abs(dx) + 1, rows = std::abs(dy) + 1;
        const qreal ax = (-stamp.boxX + 0.5) * cw, ay = (-stamp.boxY + 0.5) * cw;
        const qreal bx = (dx - stamp.boxX + 0.5) * cw, by = (dy - stamp.boxY + 0.5) * cw;
        make(stamp.mask, Round(columns * cw), Round(rows * cw),
             [&](qreal x, qreal y) { return halfWidth - DistanceToSegment(x, y, ax, ay, bx, by); });
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j) {
                bool covered = false;
                const int x0 = Round(i * cw), x1 = Round((i + 1) * cw);
                for (int y = Round(j * cw); y < std::min(stamp.mask.height, Round((j + 1) * cw)) && !covered;
                     ++y) {
                    const auto [first, last] = stamp.mask.rows[static_cast<std::size_t>(y)];
                    covered = std::max(first, x0) < std::min(last, x1);
                }
                if (!covered)
                    continue;
                const auto cx = static_cast<std::int8_t>(stamp.boxX + i),
                           cy = static_cast<std::int8_t>(stamp.boxY + j);
                crossings_.push_back({cx, cy, static_cast<std::uint8_t>(m)});
                if (std::find(neighbours_.begin(), neighbours_.end(), std::array<std::int8_t, 2>{cx, cy})
                    == neighbours_.end())
                    neighbours_.push_back({cx, cy});
            }
    }
    // One bit each in a cell's look.
    if (crossings_.size() > 64)
        crossings_.resize(64);
}

void TAssistShapes::Blend(QImage &canvas, const TMask &mask, int fromX, int fromY, int left, int top,
                          int width, int height, QRgb colour)
{
    uchar *bits = canvas.bits();
    const qsizetype stride = canvas.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const int my = fromY + y, cy = top + y;
        if (my >= mask.height)
            break;
        if (my < 0 || cy < 0 || cy >= canvas.height())
            continue;
        const auto [first, last] = mask.rows[static_cast<std::size_t>(my)];
        const int x0 = std::max({first, fromX, fromX - left});
        const int x1 = std::min({last, fromX + width, fromX + canvas.width() - left});
        auto *line = reinterpret_cast<QRgb *>(bits + cy * stride);
        for (int mx = x0; mx < x1; ++mx) {
            const unsigned a = mask.At(mx, my);
            QRgb &pixel = line[left + mx - fromX];
            if (a == 255)
                pixel = 0xFF000000u | colour;
            else if (a != 0)
                pixel = 0xFF000000u | Mix(pixel, colour, a);
        }
    }
}

void TAssistShapes::DrawMark(QImage &canvas, int left, int top, int width, int height, TMark mark,
                             QRgb colour) const
{
    if (mark == TMark::None || cell_ == 0)
        return;
    const TMask &mask = mark == TMark::Target ? target_ : warning_;
    // The mask is a cell of the rounded size; a cell a pixel wider or
    // narrower at a fractional ratio keeps the mark in its middle.
    const int fromX = (mask.width - width) / 2, fromY = (mask.height - height) / 2;
    Blend(canvas, mask, fromX, fromY, left, top, width, height, colour);
}

void TAssistShapes::DrawCrossing(QImage &canvas, int left, int top, int width, int height, int k,
                                 QRgb colour) const
{
    if (k < 0 || k >= static_cast<int>(crossings_.size()))
        return;
    const TCrossing &crossing = crossings_[static_cast<std::size_t>(k)];
    const TStamp &stamp = stamps_[crossing.move];
    const qreal cw = cell_ * ratio_;
    Blend(canvas, stamp.mask, Round((crossing.dx - stamp.boxX) * cw), Round((crossing.dy - stamp.boxY) * cw),
          left, top, width, height, colour);
}
