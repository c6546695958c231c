// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/tourproofs.h"
#include "model/types.h"

#include <vector>

// What a check of the game's position found, without a move being made.
struct TTourCheck {
    enum class TAnswer : std::uint8_t {
        Possible, // the search found a complete tour from the position
        NoTour,   // a proof holds, or the complete search has tried every walk
        Unknown,  // the search was cancelled or stopped before it knew
    };
    TAnswer answer = TAnswer::Unknown;
    // With NoTour, the quick proof that holds; None where the complete search
    // alone has shown it.
    TNoTour reason = TNoTour::None;
    // The cells the proof names (NoTourCells), column by column.
    std::vector<TPosition> cells;
    // With Givens, the number of the first move off the puzzle's tour.
    int move = 0;
    bool operator==(const TTourCheck &) const = default;
};
