// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Games, walks and cells for tests of both test programs: Qt Core only.

#include "model/quindorgame.h"
#include "model/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Fills the board from rows of numbers ('.' = 0), top row first, and puts the
// knight on the highest number, as a game in progress would have it.
void SetCells(TQuindorGame &board, const std::vector<std::string> &rows);

// The cell holding the number; fails the test when there is none.
TPosition CellHolding(const TBoard &cells, std::uint16_t value);

// The 5 x 5 tour from the top-left corner, and an 8 x 8 walk that gets stuck.
extern const std::vector<std::pair<int, int>> Tour5x5;
extern const std::vector<std::pair<int, int>> DeadEndWalk8x8;

// A game of the rules alone whose events are written down by name, with the
// state the game had when each was raised, as EventLog does for the board.
class TLoggedGame : public TQuindorGame {
public:
    struct TLog {
        std::vector<std::string> Names;
        std::vector<std::uint8_t> StatesSeen;
    };
    TLog Log;
    // Runs after the event is written down, as a handler of the board's would.
    std::function<void(TGameEvent)> Handler;

protected:
    void Raise(TGameEvent event) override;
};
