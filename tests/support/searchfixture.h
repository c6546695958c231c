// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The fixture of the search's tests, on a game of the rules alone or on the
// board's view: GameType is TQuindorGame or a class derived from it, HooksType
// RuntimeHooks or a class derived from it.

#include "model/quindorgame.h"
#include "support/runtimehooks.h"
#include "support/tours.h"

#include <gtest/gtest.h>

// Stands in for the thinking window: counts the solver's message pumps and
// answers the n-th one with a stop request.
template <class GameType, class HooksType>
class SearchFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        hooks.Pump([this] {
            ++pumps;
            if (requestAt != 0 && pumps == requestAt)
                board.SetState(request);
        });
    }

    void RequestAtPump(int n, std::uint8_t state)
    {
        requestAt = n;
        request = state;
    }

    // Plays the first n moves of the 5 x 5 tour as a game in progress.
    void PlayTour5x5(int n)
    {
        board.SetSize(5);
        for (int i = 0; i < n; ++i)
            board.MakeMove(static_cast<std::uint16_t>(Tour5x5[i].first),
                           static_cast<std::uint16_t>(Tour5x5[i].second));
    }

    // A 5 x 5 game begun on the smaller colour: no tour is left, so every
    // method of the search runs until a request stops it.
    void NoTourGame()
    {
        board.SetSize(5);
        board.MakeMove(1, 0);
    }

    struct Snapshot {
        TBoard cells;
        TPosition knight;
        std::uint16_t moves;
        bool operator==(const Snapshot &) const = default;
    };
    Snapshot Game() const { return {board.Board, board.Position, board.MoveCount}; }

    HooksType hooks;
    GameType board;
    int pumps = 0;
    int requestAt = 0;
    std::uint8_t request = psCancel;
};

inline bool IsCorner(const TQuindorGame &b, TPosition p)
{
    const int last = b.Size - 1;
    return (p.X == 0 || p.X == last) && (p.Y == 0 || p.Y == last);
}
