// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// A second opinion on whether a position still has a complete tour, from an
// outside answer set solver (clingo) that shares no code with the game's
// search: the tests hold the game's verdicts against it. Qt Core and model
// types only, for the model's tests too.

#include "model/types.h"

#include <QString>
#include <cstdint>

enum class TIndependentVerdict : std::uint8_t {
    Tour,        // a completion exists; it is in the answer
    NoTour,      // the solver proved that none exists
    Unavailable, // no solver, or it failed or gave no answer in time
};

struct TIndependentAnswer {
    TIndependentVerdict verdict = TIndependentVerdict::Unavailable;
    // With Tour: the whole board, the position's moves kept, MoveCount
    // size * size and the knight on the last cell.
    TSolution completion;
    // With Unavailable: what went wrong, for the test's message.
    QString why;
};

// Whether a walk over every free cell (board value 0) exists that starts
// with a knight's move from `knight`, or anywhere when moveCount is 0.
// clingo runs on files of its own for at most a minute.
/* board has size x size cells; moveCount > 0 puts the knight on the board */
TIndependentAnswer SolveIndependently(const TBoard &board, int size, TPosition knight,
                                      std::uint16_t moveCount);

const char *IndependentVerdictName(TIndependentVerdict verdict);
