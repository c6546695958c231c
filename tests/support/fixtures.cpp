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

void ClickCell(TQuindorPan &board, int x, int y, Qt::MouseButton button)
{
    // One pixel left of and above the middle lands in the cell under the
    // knight cursor (which adds half a cell) and under any other cursor.
    const int s = board.SizeOfCell;
    const QPoint at(x * s + s / 2 - 1, y * s + s / 2 - 1);
    QTest::mouseClick(&board, button, Qt::NoModifier, at);
}
