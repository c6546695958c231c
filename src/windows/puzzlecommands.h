// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/puzzle.h"
#include "model/puzzlemaker.h"

#include <QDate>
#include <QObject>
#include <cstdint>
#include <functional>

class QAction;
class QTimer;
class QWidget;
class TQuindorPan;

// "Новая головоломка" and "Головоломка дня": the running game ended as a
// new game ends it (asked first when moves were made), the puzzle made and
// set on the board, and the board in play.
class TPuzzleCommands : public QObject {
    Q_OBJECT

public:
    // `fit` gives the board a side and lays the window out for it; `quit`
    // is the window's "Выход".
    /* window, board, replay timer and quit outlive the commands */
    TPuzzleCommands(QWidget &window, TQuindorPan &board, QTimer &replay, QAction &quit,
                    std::function<void(int side)> fit);

    // The choice of side and level first; nothing when it is turned down.
    void NewPuzzle();
    // The day's puzzle, of the day Today gives.
    void DailyPuzzle();

    // Today in UTC; tests give another day.
    std::function<QDate()> Today = TodayUtc;
    // How long a puzzle is made before the making window shows.
    int MomentMilliseconds = 300;

private:
    // False when the player keeps the running game.
    bool EndGame();
    // Makes the puzzle the maker has begun, on a thread of its own so that
    // the window goes on being drawn, and sets it on the board in play;
    // nothing when the player turned the making window's "Отмена".
    void Play(class TPuzzleMaker &maker);

    QWidget &window_;
    TQuindorPan &board_;
    QTimer &replay_;
    QAction &quit_;
    std::function<void(int side)> fit_;
    // The last choice, offered again.
    int side_ = 8;
    TPuzzleLevel level_ = TPuzzleLevel::Easy;
};
