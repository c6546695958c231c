// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The rules without a screen: a bare TQuindorGame.

#include "model/quindorgame.h"
#include "model/runtime.h"
#include "support/reference_tour.h"
#include "support/runtimehooks.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A game whose events are written down instead of shown.
class RecordedGame : public TQuindorGame {
public:
    std::vector<TGameEvent> events;

protected:
    void Raise(TGameEvent event) override { events.push_back(event); }
};

class Game : public ::testing::Test {
protected:
    Game()
    {
        SetMessagePumpForTests([this] {
            ++pumps;
            if (pumps == stopAt)
                game.SetState(psTakeBest);
        });
    }

    RuntimeHooks hooks;
    int pumps = 0;
    int stopAt = 0;
    RecordedGame game;
};

using enum TGameEvent;

TEST_F(Game, SolvesATourWithoutAScreen)
{
    game.SetSize(5);
    game.SolveAll();
    EXPECT_EQ(game.State, psStopped);
    EXPECT_EQ(game.MoveCount, 25);
    EXPECT_EQ(pumps, 1);
}

// A game given a generator of its own draws from it alone: its tours are
// those of that generator's seed, and the process-wide one is not touched.
TEST_F(Game, TheSearchDrawsFromTheGeneratorItIsGiven)
{
    game.SetSize(8);
    std::mt19937 own(777u);
    game.SetGenerator(own);
    const std::mt19937 processWide = RandomGenerator;
    game.SearchTour();
    EXPECT_EQ(RandomGenerator, processWide);
    ASSERT_EQ(game.Best.MoveCount, 64);

    RandomGenerator.seed(777u);
    ReferenceTour plain(game.Board, 8, game.Position, game.MoveCount);
    plain.SearchComplete();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            ASSERT_EQ(game.Best.Cells[x][y], plain.best[x][y]);
}

// Positions only a damaged saved game holds: the knight cannot walk on from
// them, so every attempt ends at once and only a request ends the search,
// with the game as it was.
TEST_F(Game, APositionTheWalkCannotHoldIsAStuckKnight)
{
    struct Case {
        const char *what;
        std::uint8_t size;
        TPosition knight;
        std::uint16_t moves;
    };
    for (const Case c : {Case{"knight far right of the board", 5, {40, 2}, 1},
                         Case{"knight far below the board", 8, {3, 65535}, 9},
                         Case{"numbers that would wrap", 8, {0, 0}, 65500}}) {
        game.SetSize(c.size);
        game.Board[0][0] = c.moves;
        game.Position = c.knight;
        game.MoveCount = c.moves;
        game.Best.MoveCount = 3;
        game.State = psThinking;
        pumps = 0;
        stopAt = 30;
        game.SearchTour();
        EXPECT_EQ(pumps, 30) << c.what;
        EXPECT_EQ(game.Best.MoveCount, c.moves) << c.what << ": the position itself";
        EXPECT_EQ(game.Best.Cells, game.Board) << c.what;
        EXPECT_EQ(game.MoveCount, c.moves) << c.what;
        EXPECT_EQ(game.Position, c.knight) << c.what;
    }
}

TEST_F(Game, MovesAreTakenBackAndMadeAgainWithoutAScreen)
{
    game.SetSize(5);
    game.PlayMove(0, 0);
    game.PlayMove(2, 1);
    game.PlayMove(4, 2);
    EXPECT_EQ(game.events, (std::vector{Start, Move, Move, Move}));
    game.events.clear();

    game.Undo();
    EXPECT_TRUE(game.events.empty()) << "taking back raises nothing";
    EXPECT_EQ(game.MoveCount, 2);
    EXPECT_EQ(game.Position, (TPosition{2, 1}));
    EXPECT_EQ(game.Board[4][2], 0);
    EXPECT_TRUE(game.CanRedo());

    game.Redo();
    EXPECT_EQ(game.events, std::vector{Move});
    EXPECT_EQ(game.Board[4][2], 3);
    EXPECT_FALSE(game.CanRedo());
}

// A loaded game need not be a walk; only one whose numbers lead back from
// the knight can be taken back, and the rest stays as loaded.
TEST_F(Game, AGameWhoseNumbersDoNotLeadBackIsNotTakenBack)
{
    struct Case {
        const char *what;
        TPosition knight;
        std::uint16_t moves;
        bool undo;
    };
    for (const Case c : {Case{"the knight on its number", {2, 1}, 2, true},
                         Case{"the knight on another number", {0, 0}, 2, false},
                         Case{"the knight off the board", {7, 1}, 2, false},
                         Case{"no cell before the knight's", {2, 1}, 3, false},
                         Case{"a number far from the knight", {4, 4}, 5, true}}) {
        game.SetSize(5);
        game.SetState(psPlaying);
        game.Board[0][0] = 1;
        game.Board[2][1] = 2;
        if (c.moves == 3)
            game.Board[2][1] = 3;
        if (c.moves == 5) {
            game.Board[3][3] = 4; // not a knight move from (4, 4)
            game.Board[4][4] = 5;
        }
        game.Position = c.knight;
        game.MoveCount = c.moves;
        const TBoard before = game.Board;
        EXPECT_EQ(game.CanUndo(), c.undo) << c.what;
        game.Undo();
        if (c.undo) {
            EXPECT_EQ(game.MoveCount, c.moves - 1) << c.what;
            EXPECT_EQ(game.Board[game.Position.X][game.Position.Y], c.moves - 1) << c.what;
        } else {
            EXPECT_EQ(game.Board, before) << c.what;
            EXPECT_EQ(game.MoveCount, c.moves) << c.what;
        }
    }
}

} // namespace
