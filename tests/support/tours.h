// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Walks and cells for tests of both test programs: Qt Core only.

#include "model/types.h"

#include <cstdint>
#include <utility>
#include <vector>

// The cell holding the number; fails the test when there is none.
TPosition CellHolding(const TBoard &cells, std::uint16_t value);

// The 5 x 5 tour from the top-left corner, and an 8 x 8 walk that gets stuck.
extern const std::vector<std::pair<int, int>> Tour5x5;
extern const std::vector<std::pair<int, int>> DeadEndWalk8x8;
