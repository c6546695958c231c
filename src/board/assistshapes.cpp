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

// (c * a + d * (255 - a)) / 255 on each byte, two at a time, rounded.
QRgb Mix(QRgb d, QRgb c, unsigned a)
{
    const unsigned b = 255 - a;
    unsigned t = (c & 0xFF00FFu) * a + (d & 0xFF00FFu) * b;
    t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    unsigned x = ((c >> 8) & 0xFF00FFu) * a + ((d >> 8) & 0xFF00FFu) * b;
    x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return x | t;
}

} // namespace

TAssistShapes::TShape TAssistShapes::Cut(const TMask &mask, int fromX, int fromY, int width, int height)
{
    TShape shape;
    for (int y = 0; y < height; ++y) {
        const int my = fromY + y;
        if (my < 0 || my >= mask.height)
            continue;
        for (int x = 0; x < width;) {
            const int mx = fromX + x;
            if (mx < 0 || mx >= mask.width
                || mask.alpha[static_cast<std::size_t>(my) * mask.width + mx] == 0) {
                ++x;
                continue;
            }
            const int x0 = x;
            const auto index = static_cast<std::uint32_t>(shape.alpha.size());
            while (x < width && fromX + x < mask.width
                   && mask.alpha[static_cast<std::size_t>(my) * mask.width + fromX + x] != 0) {
                shape.alpha.push_back(mask.alpha[static_cast<std::size_t>(my) * mask.width + fromX + x]);
                ++x;
            }
            shape.runs.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(x0),
                                  static_cast<std::int16_t>(x), index});
        }
    }
    return shape;
}

void TAssistShapes::Prepare(int cell, qreal ratio)
{
    if (cell == cell_ && ratio == ratio_)
        return;
    cell_ = cell;
    ratio_ = ratio;
    const qreal cw = cell * ratio; // a cell in device pixels

    const auto make = [](int width, int height, auto &&inside) {
        TMask mask;
        mask.width = width;
        mask.height = height;
        mask.alpha.assign(static_cast<std::size_t>(width) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mask.alpha[static_cast<std::size_t>(y) * width + x] = Coverage(inside(x + 0.5, y + 0.5));
        return mask;
    };

    // A dot for a target, a cross for a warning: told apart by shape, not
    // only by colour. A cell a pixel wider or narrower at a fractional ratio
    // still has them in its middle within half a pixel.
    const int side = std::max(1, Round(cw));
    const qreal centre = side / 2.0;
    const qreal radius = std::max(1.5 * ratio, 0.14 * cw);
    target_ =
        Cut(make(side, side, [&](qreal x, qreal y) { return radius - std::hypot(x - centre, y - centre); }),
            0, 0, side + 1, side + 1);
    const qreal arm = 0.2 * cw, stroke = std::max(0.7 * ratio, 0.05 * cw);
    warning_ =
        Cut(make(side, side,
                 [&](qreal x, qreal y) {
                     const qreal d = std::min(
                         DistanceToSegment(x, y, centre - arm, centre - arm, centre + arm, centre + arm),
                         DistanceToSegment(x, y, centre - arm, centre + arm, centre + arm, centre - arm));
                     return stroke - d;
                 }),
            0, 0, side + 1, side + 1);

    // The path: a thin line from centre to centre, with round ends so that
    // its turns join up. Each segment is cut into the cells it crosses.
    const qreal halfWidth = std::clamp(cell / 30.0, 0.7, 1.5) * ratio;
    crossings_.clear();
    crossingShapes_.clear();
    neighbours_.clear();
    for (auto &list : byMove_)
        list.clear();
    for (std::size_t m = 0; m < KnightMoves.size(); ++m) {
        const int dx = KnightMoves[m].dx, dy = KnightMoves[m].dy;
        const int boxX = std::min(0, dx), boxY = std::min(0, dy);
        const int columns = std::abs(dx) + 1, rows = std::abs(dy) + 1;
        const qreal ax = (-boxX + 0.5) * cw, ay = (-boxY + 0.5) * cw;
        const qreal bx = (dx - boxX + 0.5) * cw, by = (dy - boxY + 0.5) * cw;
        const TMask mask = make(Round(columns * cw) + 1, Round(rows * cw) + 1, [&](qreal x, qreal y) {
            return halfWidth - DistanceToSegment(x, y, ax, ay, bx, by);
        });
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j) {
                // A segment that only touches a cell's corner does not cross
                // it; one that does is cut a pixel larger each way, as a
                // cell at a fractional ratio may be that much larger than
                // the rounded one.
                const int x0 = Round(i * cw), y0 = Round(j * cw);
                const int width = Round((i + 1) * cw) - x0, height = Round((j + 1) * cw) - y0;
                if (Cut(mask, x0, y0, width, height).runs.empty() || crossings_.size() == 64)
                    continue;
                TShape shape = Cut(mask, x0, y0, width + 1, height + 1);
                const auto cx = static_cast<std::int8_t>(boxX + i), cy = static_cast<std::int8_t>(boxY + j);
                byMove_[m].push_back(crossings_.size());
                crossings_.push_back({cx, cy, static_cast<std::uint8_t>(m)});
                crossingShapes_.push_back(std::move(shape));
                if (std::find(neighbours_.begin(), neighbours_.end(), std::array<std::int8_t, 2>{cx, cy})
                    == neighbours_.end())
                    neighbours_.push_back({cx, cy});
            }
    }
    // A crossing at offset o belongs to a segment from or to the cell at
    // offset 0 when its start, o - (dx, dy), or its end, that plus the move,
    // is that cell.
    incident_.assign(neighbours_.size(), 0);
    for (std::size_t n = 0; n < neighbours_.size(); ++n)
        for (std::size_t k = 0; k < crossings_.size(); ++k) {
            const TCrossing &c = crossings_[k];
            const int startX = neighbours_[n][0] - c.dx, startY = neighbours_[n][1] - c.dy;
            const int endX = startX + KnightMoves[c.move].dx, endY = startY + KnightMoves[c.move].dy;
            if ((startX == 0 && startY == 0) || (endX == 0 && endY == 0))
                incident_[n] |= std::uint64_t{1} << k;
        }
}

TAssistShapes::TCell::TCell(QImage &canvas, int left, int top, int width, int height)
    : bits(canvas.bits()),
      stride(canvas.bytesPerLine()),
      left(left),
      top(top),
      minX(std::max(0, -left)),
      maxX(std::min(width, canvas.width() - left)),
      minY(std::max(0, -top)),
      maxY(std::min(height, canvas.height() - top))
{}

void TAssistShapes::Blend(const TCell &cell, const TShape &shape, QRgb colour, const QRgb *overFill,
                          QRgb fill)
{
    const QRgb opaque = 0xFF000000u | colour;
    const QRgb plain = 0xFF000000u | fill;
    for (const TRun &run : shape.runs) {
        if (run.y < cell.minY || run.y >= cell.maxY)
            continue;
        const int x0 = std::max<int>(run.x0, cell.minX), x1 = std::min<int>(run.x1, cell.maxX);
        auto *line = reinterpret_cast<QRgb *>(cell.bits + (cell.top + run.y) * cell.stride) + cell.left;
        const std::uint8_t *alpha = shape.alpha.data() + run.alpha - run.x0;
        for (int x = x0; x < x1; ++x) {
            const unsigned a = alpha[x];
            if (a == 255)
                line[x] = opaque;
            else if (overFill != nullptr && line[x] == plain)
                line[x] = overFill[a];
            else
                line[x] = 0xFF000000u | Mix(line[x], colour, a);
        }
    }
}

const QRgb *TAssistShapes::OverFill(QRgb colour, QRgb fill) const
{
    for (const TOverFill &table : overFill_)
        if (table.made && table.colour == colour && table.fill == fill)
            return table.pixels.data();
    TOverFill &table = overFill_[static_cast<std::size_t>(nextOverFill_)];
    nextOverFill_ = 1 - nextOverFill_;
    table.colour = colour;
    table.fill = fill;
    table.made = true;
    for (unsigned a = 0; a < 256; ++a)
        table.pixels[a] = 0xFF000000u | Mix(fill, colour, a);
    return table.pixels.data();
}

void TAssistShapes::DrawMark(const TCell &cell, TMark mark, QRgb colour) const
{
    if (mark != TMark::None && cell_ != 0)
        Blend(cell, mark == TMark::Target ? target_ : warning_, colour);
}

void TAssistShapes::DrawCrossing(const TCell &cell, int k, QRgb colour, QRgb fill) const
{
    if (k >= 0 && k < static_cast<int>(crossingShapes_.size()))
        Blend(cell, crossingShapes_[static_cast<std::size_t>(k)], colour, OverFill(colour, fill), fill);
}
