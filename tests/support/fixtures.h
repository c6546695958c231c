// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "board/quindorpan.h"
#include "support/files.h"
#include "support/testhooks.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Records the board's events by name, with the state the board had when each
// was raised.
class EventLog {
public:
    explicit EventLog(TQuindorPan &board);
    std::vector<std::string> Names;
    std::vector<std::uint8_t> StatesSeen;
};

// Fills the board from rows of numbers ('.' = 0), top row first, and puts the
// knight on the highest number, as a game in progress would have it.
void SetCells(TQuindorPan &board, const std::vector<std::string> &rows);

// The cell holding the number; fails the test when there is none.
TPosition CellHolding(const TBoard &cells, std::uint16_t value);

// Plays the cells as clicks in the middle of each cell.
void ClickCell(TQuindorPan &board, int x, int y, Qt::MouseButton button = Qt::LeftButton);

// The 5 x 5 tour from the top-left corner, and an 8 x 8 walk that gets stuck.
extern const std::vector<std::pair<int, int>> Tour5x5;
extern const std::vector<std::pair<int, int>> DeadEndWalk8x8;
