// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Colours drawn over the player's cells that must stand out from both cell
// colours, whatever the player chose.

#include <QRgb>
#include <algorithm>
#include <initializer_list>

// The squared distance of two colours in RGB.
inline int ColourDistance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// How far a colour lies from the nearer of the two cell colours.
inline int DistanceFromCells(QRgb colour, QRgb light, QRgb dark)
{
    return std::min(ColourDistance(colour, light), ColourDistance(colour, dark));
}

// Far enough from both cell colours to read at a glance.
inline constexpr int FarEnoughFromCells = 120 * 120;

// The colour farthest from the nearer cell colour; the earliest of equals.
/* colours is not empty */
inline QRgb FarthestFromCells(std::initializer_list<QRgb> colours, QRgb light, QRgb dark)
{
    QRgb best = *colours.begin();
    for (QRgb colour : colours)
        if (DistanceFromCells(colour, light, dark) > DistanceFromCells(best, light, dark))
            best = colour;
    return best;
}
