// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The fixture of the saved-game tests, on a game of the rules alone or on the
// board's view: GameType is TQuindorGame or a class derived from it, HooksType
// RuntimeHooks or a class derived from it.

#include "model/quindorgame.h"
#include "model/savedgame.h"
#include "support/files.h"
#include "support/runtimehooks.h"

#include <QString>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// What a load may change, to compare before and after.
struct GameSnapshot {
    int Size;
    std::uint8_t State;
    TBoard Board;
    TPosition Position;
    std::uint16_t MoveCount;
    std::uint8_t LoadedSize;
    bool operator==(const GameSnapshot &) const = default;
};

inline GameSnapshot SnapshotOf(const TQuindorGame &board)
{
    return {board.Size, board.State, board.Board, board.Position, board.MoveCount, board.LoadedSize};
}

inline void PutU16(QByteArray &bytes, int at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

template <class GameType, class HooksType>
class SavedGameFixture : public ::testing::Test {
protected:
    QString Path(const QString &name = QStringLiteral("game.sav")) const { return hooks.FilePath(name); }

    // A record of a game in progress on a board of `side` cells: the first
    // moves of a walk from the top-left corner.
    static TSavedGame GameRecord(int side, std::uint8_t state = psPlaying)
    {
        TSavedGame game = EmptySavedGame();
        game.Size = static_cast<std::uint8_t>(side);
        const std::vector<std::pair<int, int>> moves{{0, 0}, {2, 1}, {4, 2}, {3, 4}, {1, 3}};
        for (std::size_t i = 0; i < moves.size(); ++i)
            game.Cells[static_cast<std::size_t>(100 * moves[i].first + moves[i].second)] =
                static_cast<std::uint16_t>(i + 1);
        // One cell in the far corner, so that a wrong slot shows.
        game.Cells[static_cast<std::size_t>(100 * (side - 1) + side - 2)] = 9;
        game.Position = {1, 3};
        game.MoveCount = 5;
        game.Version = 124;
        game.State = state;
        return game;
    }

    void WriteRecord(const TSavedGame &game, const QString &path)
    {
        WriteFileBytes(path, SavedGameToBytes(game));
    }

    // Board as the record says for the cells below `side`.
    static void ExpectCellsOf(const TQuindorGame &board, const TSavedGame &game)
    {
        ASSERT_EQ(board.Board.Length(), board.Size);
        for (int x = 0; x < board.Size; ++x)
            for (int y = 0; y < board.Size; ++y)
                ASSERT_EQ(board.Board[x][y], game.Cells[static_cast<std::size_t>(100 * x + y)])
                    << x << "," << y;
    }

    HooksType hooks;
    GameType board;
};
