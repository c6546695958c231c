// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The shapes the board draws for what the player asked to see beyond the
// numbers: the mark on a cell the knight can jump to, the warning on a cell it
// can no longer reach, and the path's segments, as coverage masks in device
// pixels made once per cell size and pixel ratio, so that stamping one costs
// no more than stamping a number.

#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

class TAssistShapes {
public:
    /* cell >= 1, ratio > 0; cheap when nothing changed */
    void Prepare(int cell, qreal ratio);

    // What a cell can show, one at a time.
    enum class TMark : std::uint8_t { None, Target, Warning };
    // Stamps the mark in colour into a cell whose top-left device pixel is
    // (left, top) and whose size is width x height, clipped to the canvas.
    void DrawMark(QImage &canvas, int left, int top, int width, int height, TMark mark, QRgb colour) const;

    // A segment of the path that crosses a cell: the segment from cell
    // (x - dx, y - dy) one knight's move along KnightMoves[move] crosses cell
    // (x, y). Every crossing of every segment, at most 64.
    struct TCrossing {
        std::int8_t dx, dy;
        std::uint8_t move;
    };
    const std::vector<TCrossing> &Crossings() const { return crossings_; }
    // The cells, relative to a cell, that a segment starting or ending there
    // crosses, the cell itself included.
    const std::vector<std::array<std::int8_t, 2>> &Neighbours() const { return neighbours_; }
    // Stamps the part of crossing k that lies in the cell, as DrawMark does.
    void DrawCrossing(QImage &canvas, int left, int top, int width, int height, int k, QRgb colour) const;

private:
    // Coverage 0..255 per device pixel, with the columns that hold any per row.
    struct TMask {
        int width = 0, height = 0;
        std::vector<std::uint8_t> alpha;
        std::vector<std::array<int, 2>> rows; // [first, last) covered column
        std::uint8_t At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
    };
    // Lays the part of the mask from (fromX, fromY) over a cell, clipped to
    // the cell and the canvas.
    static void Blend(QImage &canvas, const TMask &mask, int fromX, int fromY, int left, int top, int width,
                      int height, QRgb colour);

    struct TStamp {
        TMask mask;
        int boxX = 0, boxY = 0; // the mask's top-left cell, relative to the segment's start
    };
    int cell_ = 0;
    qreal ratio_ = 0;
    TMask target_, warning_;
    std::array<TStamp, 8> stamps_;
    std::vector<TCrossing> crossings_;
    std::vector<std::array<std::int8_t, 2>> neighbours_;
};
