// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/boardcolours.h"

#include "board/contrast.h"
#include "platform/colorpicker.h"

namespace {

// The path's colour: orange unless the cells come too close to it; then the
// first of a few strong colours far enough from both, or the farthest of
// them.
QRgb PathColour(QRgb light, QRgb dark)
{
    const std::initializer_list<QRgb> candidates = {qRgb(0xF0, 0x60, 0x10), qRgb(0x10, 0x80, 0xF0),
                                                    qRgb(0x20, 0xC0, 0x40), qRgb(0xC0, 0x20, 0xC0),
                                                    qRgb(0xFF, 0xD0, 0x00)};
    for (QRgb candidate : candidates)
        if (DistanceFromCells(candidate, light, dark) >= FarEnoughFromCells)
            return candidate;
    return FarthestFromCells(candidates, light, dark);
}

// The palette's highlight unless the cells come too close to it; then
// whichever of a few strong colours lies farthest from both.
QRgb FocusFrameColour(QRgb highlight, QRgb light, QRgb dark)
{
    if (DistanceFromCells(highlight, light, dark) >= FarEnoughFromCells)
        return highlight;
    return FarthestFromCells({highlight, qRgb(0xE0, 0x20, 0x20), qRgb(0xFF, 0xB0, 0x00),
                              qRgb(0x10, 0x80, 0xF0), qRgb(0x20, 0xC0, 0x40), qRgb(0xC0, 0x20, 0xC0)},
                             light, dark);
}

// A puzzle's given numbers: of a few blues that stand out from the cell's
// move numbers, so that the two kinds read apart, the one farthest from the
// cell where it stands out from the cell too; else the move numbers' colour.
QRgb GivenColour(QRgb cell, QRgb text)
{
    QRgb best = text;
    for (QRgb candidate : {qRgb(0x1A, 0x4F, 0xC0), qRgb(0x6F, 0xA8, 0xFF)})
        if (ColourDistance(candidate, text) >= FarEnoughFromCells
            && ColourDistance(candidate, cell) >= FarEnoughFromCells
            && (best == text || ColourDistance(candidate, cell) > ColourDistance(best, cell)))
            best = candidate;
    return best;
}

} // namespace

TBoardColours BoardColours(const TPanOptions &options, bool dark, QRgb highlight)
{
    const TPanOptions factory = FactoryOptions();
    TBoardColours colours{};
    colours.lightCell = RgbOfValue(options.LightCellColor);
    colours.darkCell = RgbOfValue(options.DarkCellColor);
    colours.lightText = RgbOfValue(options.LightTextColor);
    colours.darkText = RgbOfValue(options.DarkTextColor);
    colours.line = RgbOfValue(options.LineColor);
    // A cell and its numbers go dark together: a chosen cell colour keeps
    // the numbers' colour it was chosen with, and a chosen number colour
    // the cell's.
    const bool lightPair = dark && options.LightCellColor == factory.LightCellColor
                           && options.LightTextColor == factory.LightTextColor;
    const bool darkPair = dark && options.DarkCellColor == factory.DarkCellColor
                          && options.DarkTextColor == factory.DarkTextColor;
    if (lightPair) {
        colours.lightCell = DarkBoard::LightCell;
        colours.lightText = DarkBoard::Text;
    }
    if (darkPair) {
        colours.darkCell = DarkBoard::DarkCell;
        colours.darkText = DarkBoard::Text;
    }
    if (lightPair && darkPair && options.LineColor == factory.LineColor)
        colours.line = DarkBoard::Line;
    colours.lightGiven = GivenColour(colours.lightCell, colours.lightText);
    colours.darkGiven = GivenColour(colours.darkCell, colours.darkText);
    colours.path = PathColour(colours.lightCell, colours.darkCell);
    colours.focus = FocusFrameColour(highlight, colours.lightCell, colours.darkCell);
    return colours;
}
