// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/tours.h"

#include <gtest/gtest.h>
#include <sstream>

// Gives tests ready-made boards and walks, and a game that logs its events. SetCells turns rows of
// text into cells, a move count and the knight's place; CellHolding finds a cell again by its
// number. TLoggedGame takes each event the rules raise and logs it before Handler runs.
TPosition CellHolding(const TBoard &cells, std::uint16_t value)
{
    for (int x = 0; x < cells.Length(); ++x)
        for (int y = 0; y < cells.Length(); ++y)
            if (cells[x][y] == value)
                return {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    // This marks the test as failed but does not stop it, so a position must still be returned.
    ADD_FAILURE() << "no cell holds " << value;
    return {};
}

const std::vector<std::pair<int, int>> Tour5x5{
    {0, 0}, {2, 1}, {4, 2}, {3, 4}, {1, 3}, {0, 1}, {2, 2}, {3, 0}, {1, 1}, {0, 3}, {2, 4}, {4, 3}, {3, 1},
    {1, 0}, {0, 2}, {1, 4}, {3, 3}, {4, 1}, {2, 0}, {1, 2}, {0, 4}, {2, 3}, {4, 4}, {3, 2}, {4, 0}};

// From the last cell, 7,0, a knight can reach just 5,1 and 6,2, and both are already used.
const std::vector<std::pair<int, int>> DeadEndWalk8x8{{0, 0}, {2, 1}, {4, 2}, {6, 3},
                                                      {5, 1}, {4, 3}, {6, 2}, {7, 0}};

void SetCells(TQuindorGame &board, const std::vector<std::string> &rows)
{
    board.MoveCount = 0;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        std::istringstream in(rows[y]);
        std::string token;
        for (int x = 0; in >> token; ++x) {
            const std::uint16_t v = token == "." ? 0 : static_cast<std::uint16_t>(std::stoi(token));
            board.Board[x][y] = v;
            // The count and the knight follow the highest number so far; with no number above 0,
            // Position keeps its old value.
            if (v > board.MoveCount) {
                board.MoveCount = v;
                board.Position = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            }
        }
    }
}

void TLoggedGame::Raise(TGameEvent event)
{
    const char *name = "";
    switch (event) {
    case TGameEvent::Start: name = "OnStart"; break;
    case TGameEvent::Stop: name = "OnStop"; break;
    case TGameEvent::Win: name = "OnWin"; break;
    case TGameEvent::Lose: name = "OnLose"; break;
    case TGameEvent::Error: name = "OnError"; break;
    case TGameEvent::Move: name = "OnMove"; break;
    case TGameEvent::StopThinking: name = "OnStopThinking"; break;
    case TGameEvent::Resize: name = "OnResize"; break;
    case TGameEvent::WrongFileType: name = "OnWrongFileType"; break;
    }
    // Logged first, so events that Handler sets off come later in the log.
    Log.Names.emplace_back(name);
    Log.StatesSeen.push_back(State);
    if (Handler)
        Handler(event);
}
