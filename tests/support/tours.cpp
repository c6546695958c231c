// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/tours.h"

#include <gtest/gtest.h>

TPosition CellHolding(const TBoard &cells, std::uint16_t value)
{
    for (int x = 0; x < cells.Length(); ++x)
        for (int y = 0; y < cells.Length(); ++y)
            if (cells[x][y] == value)
                return {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    ADD_FAILURE() << "no cell holds " << value;
    return {};
}

const std::vector<std::pair<int, int>> Tour5x5{
    {0, 0}, {2, 1}, {4, 2}, {3, 4}, {1, 3}, {0, 1}, {2, 2}, {3, 0}, {1, 1}, {0, 3}, {2, 4}, {4, 3}, {3, 1},
    {1, 0}, {0, 2}, {1, 4}, {3, 3}, {4, 1}, {2, 0}, {1, 2}, {0, 4}, {2, 3}, {4, 4}, {3, 2}, {4, 0}};

const std::vector<std::pair<int, int>> DeadEndWalk8x8{{0, 0}, {2, 1}, {4, 2}, {6, 3},
                                                      {5, 1}, {4, 3}, {6, 2}, {7, 0}};
