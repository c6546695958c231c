// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The rules without a screen: a bare TQuindorGame.

#include "model/quindorgame.h"
#include "model/runtime.h"
#include "support/reference_tour.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Game : public ::testing::Test {
protected:
    Game()
    {
        SetExecutableDirForTests(dir_.path());
        SetConfigDirForTests(dir_.filePath(QStringLiteral("config")));
        SetRandomSeedForTests(12345u);
        SetMessagePumpForTests([this] {
            ++pumps;
            if (pumps == stopAt)
                game.SetState(psTakeBest);
        });
    }
    ~Game() override
    {
        SetExecutableDirForTests(std::nullopt);
        SetConfigDirForTests(std::nullopt);
        SetRandomSeedForTests(std::nullopt);
        SetMessagePumpForTests(nullptr);
    }

    QTemporaryDir dir_;
    int pumps = 0;
    int stopAt = 0;
    TQuindorGame game;
};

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
        EXPECT_EQ(game.Best.MoveCount, 3) << c.what;
        EXPECT_EQ(game.Best.Cells, game.Board) << c.what;
        EXPECT_EQ(game.MoveCount, c.moves) << c.what;
        EXPECT_EQ(game.Position, c.knight) << c.what;
    }
}

} // namespace
