// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The one way every part of the program walks a cell's knight targets.

#include "model/types.h"

#include <cstdint>
#include <type_traits>

// True when (x, y) lies on a board of side `side`.
constexpr bool OnBoard(std::int32_t x, std::int32_t y, int side)
{
    return x >= 0 && x < side && y >= 0 && y < side;
}

// Calls visit(tx, ty) for each knight target of (x, y) that lies on a board
// of side `side`, in the order of KnightMoves. A visit that returns bool stops
// the walk by returning true; ForEachKnightTarget then returns true as well.
template <class Visit>
constexpr bool ForEachKnightTarget(std::int32_t x, std::int32_t y, int side, Visit &&visit)
{
    for (const auto &move : KnightMoves) {
        const std::int32_t tx = x + move.dx;
        const std::int32_t ty = y + move.dy;
        if (!OnBoard(tx, ty, side))
            continue;
        if constexpr (std::is_same_v<decltype(visit(tx, ty)), bool>) {
            if (visit(tx, ty))
                return true;
        } else {
            visit(tx, ty);
        }
    }
    return false;
}
