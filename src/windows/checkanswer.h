// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/tourcheck.h"

#include <QString>
#include <functional>

class QAction;
class TGameTally;
class TPauseCover;
class TQuindorPan;

// What the check needs of the main window.
struct TCheckParts {
    QAction *item; // "Проверить"
    TPauseCover *pause;
    TQuindorPan *game;
    TGameTally *tally;
    std::function<void()> think;    // runs the thinking window for the item
    std::function<bool()> quitting; // the program is to end
};

// "Проверить": the thinking window runs the check, and its answer is told
// once the window is gone. Wires the menu item, greyed with the other hints
// while the game is paused.
/* the parts outlive the item */
void ConnectCheck(const TCheckParts &parts);

// The answer in one sentence of the program's language, naming the cells as
// the board names them to a screen reader; empty when the answer is unknown.
QString CheckSentence(const TTourCheck &check);

// Tells the answer the game's last check left, if it knew one: the cells it
// names are marked on the board, the game counts as helped and a box says
// the sentence. Nothing for a check cancelled or stopped before it knew.
void TellCheck(TQuindorPan &game, TGameTally &tally);

// After a hint in a puzzle whose walk has left the one tour its given
// numbers allow: the hint had no move to make, and the move that left the
// tour is told and marked as a check tells it (help, as a check is).
// Nothing in any other game, nor when the program is to end.
void TellStrayWalk(TQuindorPan &game, TGameTally &tally, bool quitting);
