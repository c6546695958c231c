// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The game's state, its move rules and its saved games.

#include "model/quindorgame.h"

#include "model/runtime.h"
#include "model/savedgame.h"

#include <algorithm>
#include <optional>

TQuindorGame::TQuindorGame()
    : Size(8),
      State(psReady),
      MoveCount(0),
      LoadedSize(0),
      Options{},
      DefaultOptions{},
      random_(&RandomGenerator)
{
    Board.SetLength(Size);
    Randomize();
    DefaultOptions = FactoryOptions();
    Options = LoadOptionsFile(DefaultOptions);
}

void TQuindorGame::SetState(std::uint8_t s)
{
    switch (s) {
    case psPlaying: Raise(TGameEvent::Start); break;
    case psStopped: Raise(TGameEvent::Stop); break;
    case psReady:
        for (int x = 0; x < Board.Length(); ++x)
            std::fill_n(Board[x], Board.Length(), std::uint16_t{0});
        MoveCount = 0;
        break;
    default: break;
    }
    ShowState(s);
    State = s;
}

void TQuindorGame::SetSize(std::uint8_t v)
{
    Size = v;
    SizeChanged();
    Board.SetLength(Size);
    SetState(psReady);
    Paint();
}

void TQuindorGame::MakeMove(std::uint16_t x, std::uint16_t y)
{
    ++MoveCount;
    if (OnBoard(x, y))
        Board[x][y] = MoveCount;
    Position = {x, y};
}

bool TQuindorGame::OnBoard(std::int32_t x, std::int32_t y) const
{
    const int side = std::min<int>(Size, Board.Length());
    return x >= 0 && x < side && y >= 0 && y < side;
}

bool TQuindorGame::IsWrongMove(std::int32_t x, std::int32_t y) const
{
    bool reach = false;
    for (const auto &move : KnightMoves) {
        if (std::int32_t{Position.X} + move.dx == x && std::int32_t{Position.Y} + move.dy == y)
            reach = true;
    }
    const bool legal = (reach || MoveCount == 0) && OnBoard(x, y) && Board[x][y] == 0;
    return !legal;
}

bool TQuindorGame::IsDeadEnd(std::uint16_t x, std::uint16_t y) const
{
    bool free = false;
    for (const auto &move : KnightMoves) {
        const std::int32_t nx = std::int32_t{x} + move.dx;
        const std::int32_t ny = std::int32_t{y} + move.dy;
        if (OnBoard(nx, ny) && Board[nx][ny] == 0)
            free = true;
    }
    return !free;
}

void TQuindorGame::EndIfStuck()
{
    if (!IsDeadEnd(Position.X, Position.Y))
        return;
    if (static_cast<std::int16_t>(MoveCount) == static_cast<std::int16_t>(Size * Size))
        Raise(TGameEvent::Win);
    else
        Raise(TGameEvent::Lose);
    SetState(psStopped);
}

bool TQuindorGame::SaveOptions() const { return SaveOptionsFile(Options); }

bool TQuindorGame::SaveToFile(const QString &FileName) const
{
    if (Size > SavedGameSide)
        return false;
    TSavedGame game = EmptySavedGame();
    game.Size = Size;
    game.Position = Position;
    game.MoveCount = MoveCount;
    game.Version = Options.Version;
    game.State = State;
    const int side = std::min<int>(Size, Board.Length());
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            game.Cells[static_cast<std::size_t>(SavedGameSide * x + y)] = Board[x][y];
    return WriteSavedGameFile(FileName, game);
}

void TQuindorGame::LoadFromFile(const QString &FileName)
{
    // The file is read whole and closed before any event runs, so no handler
    // (the resize question among them) keeps it open.
    const std::optional<TSavedGame> game = ReadSavedGameFile(FileName);
    // No board has side 0, and a side above 100 cannot come from a saved
    // board: its cells would lie beyond the record's array.
    if (!game || game->Size == 0 || game->Size > SavedGameSide) {
        Raise(TGameEvent::WrongFileType);
        return;
    }
    LoadedSize = game->Size;
    if (Size != game->Size) {
        Raise(TGameEvent::Resize);
        if (Size != game->Size)
            return;
    }
    Position = game->Position;
    MoveCount = game->MoveCount;
    // A replay cannot go on without its solution; the player continues by hand.
    SetState(game->State == psReplay ? psPlaying : game->State);
    // Size, not the stored side: a state handler may have changed it, and the
    // board must match Size whatever happened.
    Board.SetLength(Size);
    const int side = std::min<int>(Size, SavedGameSide);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            Board[x][y] = game->Cells[static_cast<std::size_t>(SavedGameSide * x + y)];
    Paint();
}
