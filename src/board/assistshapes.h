// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The shapes the board draws for what the player asked to see beyond the
// numbers: the mark on a cell the knight can jump to, the warning on a cell it
// can no longer reach, and the path's segments, as coverage masks in device
// pixels made once per cell size and pixel ratio, so that stamping one costs
// no more than stamping a number.

#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <vector>

class TAssistShapes {
public:
    /* cell >= 1, ratio > 0; cheap when nothing changed */
    void Prepare(int cell, qreal ratio);

    // A cell of a canvas (Format_RGB32, device pixels): its top-left device
    // pixel (left, top), its size, and the canvas's pixels, taken once for
    // all that is stamped into the cell.
    struct TCell {
        TCell(QImage &canvas, int left, int top, int width, int height);
        uchar *bits;
        qsizetype stride;
        int left, top;
        int minX, maxX, minY, maxY; // what of the cell lies on the canvas
    };

    // What a cell can show, one at a time.
    enum class TMark : std::uint8_t { None, Target, Warning };
    // Stamps the mark in colour into the cell, clipped to the canvas.
    void DrawMark(const TCell &cell, TMark mark, QRgb colour) const;

    // A segment of the path that crosses a cell: the segment from cell
    // (x - dx, y - dy) one knight's move along KnightMoves[move] crosses cell
    // (x, y). Every crossing of every segment, at most 64.
    struct TCrossing {
        std::int8_t dx, dy;
        std::uint8_t move;
    };
    const std::vector<TCrossing> &Crossings() const { return crossings_; }
    // The crossings of the segment along KnightMoves[move], by index.
    const std::vector<std::size_t> &CrossingsOf(std::size_t move) const { return byMove_[move]; }
    // The cells, relative to a cell, that a segment starting or ending there
    // crosses, the cell itself included; and for each, the crossings drawn
    // there that belong to such a segment.
    const std::vector<std::array<std::int8_t, 2>> &Neighbours() const { return neighbours_; }
    const std::vector<std::uint64_t> &Incident() const { return incident_; }
    // Stamps the part of crossing k that lies in the cell, as DrawMark does.
    // The cell's fill, when given, is what most of its pixels still are.
    void DrawCrossing(const TCell &cell, int k, QRgb colour, QRgb fill) const;

private:
    // Coverage 0..255 per device pixel.
    struct TMask {
        int width = 0, height = 0;
        std::vector<std::uint8_t> alpha;
    };
    // What one shape lays over one cell: runs of covered pixels, relative to
    // the cell's top-left device pixel, their coverage in `alpha`.
    struct TRun {
        std::int16_t y, x0, x1;
        std::uint32_t alpha; // index of x0's coverage
    };
    struct TShape {
        std::vector<TRun> runs;
        std::vector<std::uint8_t> alpha;
    };
    // The runs of the mask's part from (fromX, fromY), `width` x `height`.
    static TShape Cut(const TMask &mask, int fromX, int fromY, int width, int height);
    // Lays a shape over a cell, clipped to the cell and the canvas.
    static void Blend(const TCell &cell, const TShape &shape, QRgb colour, const QRgb *overFill = nullptr,
                      QRgb fill = 0);
    // The colour laid over the fill at every coverage, for the last two
    // (colour, fill) pairs asked for: a cell's path is mostly over its fill.
    const QRgb *OverFill(QRgb colour, QRgb fill) const;
    struct TOverFill {
        QRgb colour = 0, fill = 0;
        bool made = false;
        std::array<QRgb, 256> pixels;
    };
    mutable std::array<TOverFill, 2> overFill_;
    mutable int nextOverFill_ = 0;

    int cell_ = 0;
    qreal ratio_ = 0;
    TShape target_, warning_;
    std::vector<TCrossing> crossings_;
    std::vector<TShape> crossingShapes_; // by crossing
    std::array<std::vector<std::size_t>, 8> byMove_;
    std::vector<std::array<std::int8_t, 2>> neighbours_;
    std::vector<std::uint64_t> incident_;
};
