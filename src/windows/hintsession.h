// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <cstdint>

class TClockPanel;
class TGameTally;
class TQuindorPan;

// The guards around a hint, for as long as the object lives: the search's
// time is not the player's, so the clock holds; whatever the hint begins or
// wins is helped; and a hint that gave anything (a move, a solved board, a
// replay) keeps the game out of the best times.
class THintSession {
public:
    /* the parts outlive the session */
    THintSession(TQuindorPan &game, TGameTally &tally, TClockPanel &clock);
    ~THintSession();
    THintSession(const THintSession &) = delete;
    THintSession &operator=(const THintSession &) = delete;

private:
    TQuindorPan &game_;
    TGameTally &tally_;
    TClockPanel &clock_;
    std::uint16_t movesBefore_;
    std::uint8_t stateBefore_;
};
