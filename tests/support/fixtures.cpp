// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/fixtures.h"

#include <QFile>
#include <QTest>
#include <csignal>
#include <sstream>
#include <sys/resource.h>

EventLog::EventLog(TQuindorPan &board)
{
    const auto record = [this, &board](const char *name) {
        return [this, &board, name](TQuindorPan *sender) {
            EXPECT_EQ(sender, &board) << name << " must carry the board as sender";
            Names.emplace_back(name);
            StatesSeen.push_back(board.State);
        };
    };
    QObject::connect(&board, &TQuindorPan::OnStart, record("OnStart"));
    QObject::connect(&board, &TQuindorPan::OnStop, record("OnStop"));
    QObject::connect(&board, &TQuindorPan::OnWin, record("OnWin"));
    QObject::connect(&board, &TQuindorPan::OnLose, record("OnLose"));
    QObject::connect(&board, &TQuindorPan::OnError, record("OnError"));
    QObject::connect(&board, &TQuindorPan::OnMove, record("OnMove"));
    QObject::connect(&board, &TQuindorPan::OnStopThinking, record("OnStopThinking"));
    QObject::connect(&board, &TQuindorPan::OnResize, record("OnResize"));
    QObject::connect(&board, &TQuindorPan::OnWrongFileType, record("OnWrongFileType"));
}

void SetCells(TQuindorPan &board, const std::vector<std::string> &rows)
{
    board.MoveCount = 0;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        std::istringstream in(rows[y]);
        std::string token;
        for (int x = 0; in >> token; ++x) {
            const std::uint16_t v = token == "." ? 0 : static_cast<std::uint16_t>(std::stoi(token));
            board.Board[x][y] = v;
            if (v > board.MoveCount) {
                board.MoveCount = v;
                board.Position = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            }
        }
    }
}

TPosition CellHolding(const TBoard &cells, std::uint16_t value)
{
    for (int x = 0; x < cells.Length(); ++x)
        for (int y = 0; y < cells.Length(); ++y)
            if (cells[x][y] == value)
                return {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    ADD_FAILURE() << "no cell holds " << value;
    return {};
}

void ClickCell(TQuindorPan &board, int x, int y, Qt::MouseButton button)
{
    // One pixel left of and above the middle lands in the cell under the
    // knight cursor (which adds half a cell) and under any other cursor.
    const int s = board.SizeOfCell;
    const QPoint at(x * s + s / 2 - 1, y * s + s / 2 - 1);
    QTest::mouseClick(&board, button, Qt::NoModifier, at);
}

const std::vector<std::pair<int, int>> Tour5x5{
    {0, 0}, {2, 1}, {4, 2}, {3, 4}, {1, 3}, {0, 1}, {2, 2}, {3, 0}, {1, 1}, {0, 3}, {2, 4}, {4, 3}, {3, 1},
    {1, 0}, {0, 2}, {1, 4}, {3, 3}, {4, 1}, {2, 0}, {1, 2}, {0, 4}, {2, 3}, {4, 4}, {3, 2}, {4, 0}};

const std::vector<std::pair<int, int>> DeadEndWalk8x8{{0, 0}, {2, 1}, {4, 2}, {6, 3},
                                                      {5, 1}, {4, 3}, {6, 2}, {7, 0}};
