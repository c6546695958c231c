// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Full tours of small boards, written out cell by cell: on 6 x 6 and 8 x 8
// one that closes (its last cell a knight's move from its first) and one
// that does not, each pair alike for its first moves. Model types only.

#include "model/types.h"

#include <array>
#include <span>

inline constexpr std::array<TPosition, 36> ClosedTour6x6{{
    {2, 3}, {0, 4}, {2, 5}, {4, 4}, {5, 2}, {4, 0}, {2, 1}, {0, 0}, {1, 2}, {3, 1}, {5, 0}, {4, 2},
    {5, 4}, {3, 5}, {1, 4}, {0, 2}, {1, 0}, {2, 2}, {3, 0}, {1, 1}, {0, 3}, {2, 4}, {0, 5}, {1, 3},
    {0, 1}, {2, 0}, {4, 1}, {3, 3}, {4, 5}, {5, 3}, {3, 2}, {5, 1}, {4, 3}, {5, 5}, {3, 4}, {1, 5},
}};

inline constexpr std::array<TPosition, 36> OpenTour6x6{{
    {2, 3}, {0, 4}, {2, 5}, {4, 4}, {5, 2}, {4, 0}, {2, 1}, {0, 0}, {1, 2}, {2, 0}, {0, 1}, {1, 3},
    {0, 5}, {2, 4}, {4, 5}, {3, 3}, {5, 4}, {3, 5}, {1, 4}, {0, 2}, {1, 0}, {3, 1}, {5, 0}, {4, 2},
    {3, 0}, {5, 1}, {3, 2}, {1, 1}, {0, 3}, {1, 5}, {3, 4}, {5, 5}, {4, 3}, {2, 2}, {4, 1}, {5, 3},
}};

inline constexpr std::array<TPosition, 64> ClosedTour8x8{{
    {5, 1}, {7, 0}, {6, 2}, {7, 4}, {6, 6}, {4, 7}, {2, 6}, {0, 7}, {1, 5}, {2, 7}, {0, 6}, {1, 4}, {0, 2},
    {1, 0}, {3, 1}, {5, 0}, {7, 1}, {6, 3}, {7, 5}, {6, 7}, {4, 6}, {5, 4}, {7, 3}, {6, 1}, {4, 0}, {2, 1},
    {0, 0}, {1, 2}, {0, 4}, {1, 6}, {3, 5}, {2, 3}, {4, 2}, {3, 0}, {1, 1}, {0, 3}, {2, 2}, {0, 1}, {2, 0},
    {4, 1}, {6, 0}, {7, 2}, {5, 3}, {3, 4}, {1, 3}, {3, 2}, {2, 4}, {0, 5}, {1, 7}, {2, 5}, {3, 3}, {5, 2},
    {4, 4}, {3, 6}, {5, 5}, {7, 6}, {5, 7}, {6, 5}, {7, 7}, {5, 6}, {3, 7}, {4, 5}, {6, 4}, {4, 3},
}};

inline constexpr std::array<TPosition, 64> OpenTour8x8{{
    {5, 1}, {7, 0}, {6, 2}, {7, 4}, {6, 6}, {4, 7}, {2, 6}, {0, 7}, {1, 5}, {2, 7}, {0, 6}, {1, 4}, {0, 2},
    {1, 0}, {3, 1}, {5, 0}, {7, 1}, {6, 3}, {7, 5}, {6, 7}, {4, 6}, {5, 4}, {7, 3}, {6, 1}, {4, 0}, {5, 2},
    {6, 0}, {7, 2}, {6, 4}, {7, 6}, {5, 7}, {6, 5}, {7, 7}, {5, 6}, {3, 7}, {4, 5}, {5, 3}, {4, 1}, {2, 0},
    {0, 1}, {2, 2}, {0, 3}, {1, 1}, {3, 0}, {4, 2}, {3, 4}, {5, 5}, {4, 3}, {3, 5}, {1, 6}, {0, 4}, {2, 3},
    {4, 4}, {3, 6}, {1, 7}, {2, 5}, {3, 3}, {1, 2}, {0, 0}, {2, 1}, {1, 3}, {3, 2}, {2, 4}, {0, 5},
}};

// The first `moves` cells of a tour as a walk on a board of `side`: the
// cells numbered from 1, the knight on the last.
/* moves <= cells.size() */
inline TSolution TourPrefix(std::span<const TPosition> cells, int side, std::size_t moves)
{
    TSolution walk;
    walk.Cells.SetLength(side);
    for (std::size_t i = 0; i < moves; ++i)
        walk.Cells[cells[i].X][cells[i].Y] = static_cast<std::uint16_t>(i + 1);
    walk.MoveCount = static_cast<std::uint16_t>(moves);
    walk.Knight = moves == 0 ? TPosition{} : cells[moves - 1];
    return walk;
}
