// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "board/quindorpan.h"
#include "support/files.h"
#include "support/testhooks.h"
#include "support/tours.h"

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

// Plays the cells as clicks in the middle of each cell.
void ClickCell(TQuindorPan &board, int x, int y, Qt::MouseButton button = Qt::LeftButton);
