// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// A position drawn as text, the top row first: "." a free cell, a number the
// move that visited it; the knight stands on the highest number.

#include "model/types.h"

#include <sstream>
#include <string>
#include <vector>

struct DrawnPosition {
    TBoard board;
    int size = 0;
    TPosition knight;
    std::uint16_t moveCount = 0;

    explicit DrawnPosition(const std::vector<std::string> &rows) : size(static_cast<int>(rows.size()))
    {
        board.SetLength(size);
        for (int y = 0; y < size; ++y) {
            std::istringstream in(rows[y]);
            std::string token;
            for (int x = 0; x < size && in >> token; ++x) {
                const auto v = static_cast<std::uint16_t>(token == "." ? 0 : std::stoi(token));
                board[x][y] = v;
                if (v > moveCount) {
                    moveCount = v;
                    knight = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
                }
            }
        }
    }

    // An empty board of side n.
    static DrawnPosition Empty(int n) { return DrawnPosition(std::vector<std::string>(n, std::string())); }
};
