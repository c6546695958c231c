// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The game's state, its move rules and its saved games.

#include "model/quindorgame.h"

#include "model/knightsteps.h"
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
    // A replay run to its end has finished the board as "Сразу!" would.
    const bool replayEnds = State == psReplay && s == psStopped;
    lost_ = false;
    solvedFrom_.reset();
    // A game that ends or starts anew has no moves to make again.
    if (s == psStopped || s == psReady) {
        undone_.clear();
        solverUndone_.clear();
    }
    switch (s) {
    case psPlaying: Raise(TGameEvent::Start); break;
    case psStopped: Raise(TGameEvent::Stop); break;
    case psReady:
        for (int x = 0; x < Board.Length(); ++x)
            std::fill_n(Board[x], Board.Length(), std::uint16_t{0});
        MoveCount = 0;
        ++gameNumber_;
        break;
    default: break;
    }
    ShowState(s);
    State = s;
    if (replayEnds)
        solvedFrom_ = replayFrom_;
    HistoryChanged();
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
    // A new move leaves the moves taken back behind.
    undone_.clear();
    solverUndone_.clear();
    HistoryChanged();
}

void TQuindorGame::PlayMove(std::int32_t x, std::int32_t y)
{
    if (State != psReady && State != psPlaying)
        return;
    if (IsWrongMove(x, y)) {
        if (x >= 0 && x <= Size - 1 && y >= 0 && y <= Size - 1)
            Raise(TGameEvent::Error);
        return;
    }
    if (MoveCount == 0) {
        SetState(psPlaying);
        if (MoveCount == 0)
            FirstMoveComing();
    }
    const TPosition previous = Position;
    MakeMove(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    DrawCell(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    DrawCell(previous.X, previous.Y);
    Raise(TGameEvent::Move);
    EndIfStuck();
}

int TQuindorGame::Side() const { return std::min<int>(Size, Board.Length()); }

bool TQuindorGame::OnBoard(std::int32_t x, std::int32_t y) const { return ::OnBoard(x, y, Side()); }

bool TQuindorGame::IsWrongMove(std::int32_t x, std::int32_t y) const
{
    const bool reach = ForEachKnightTarget(
        Position.X, Position.Y, Side(), [&](std::int32_t tx, std::int32_t ty) { return tx == x && ty == y; });
    const bool legal = (reach || MoveCount == 0) && OnBoard(x, y) && Board[x][y] == 0;
    return !legal;
}

bool TQuindorGame::IsDeadEnd(std::uint16_t x, std::uint16_t y) const
{
    return !ForEachKnightTarget(x, y, Side(),
                                [&](std::int32_t tx, std::int32_t ty) { return Board[tx][ty] == 0; });
}

void TQuindorGame::EndIfStuck()
{
    if (!IsDeadEnd(Position.X, Position.Y))
        return;
    const bool won = static_cast<std::int16_t>(MoveCount) == static_cast<std::int16_t>(Size * Size);
    Raise(won ? TGameEvent::Win : TGameEvent::Lose);
    SetState(psStopped);
    lost_ = !won;
    HistoryChanged();
}

std::optional<TPosition> TQuindorGame::PreviousCell() const
{
    const auto wanted = static_cast<std::uint16_t>(MoveCount - 1);
    std::optional<TPosition> found;
    ForEachKnightTarget(Position.X, Position.Y, Side(), [&](std::int32_t x, std::int32_t y) {
        if (Board[x][y] == wanted)
            found = TPosition{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        return found.has_value();
    });
    if (found)
        return found;
    // A loaded game need not be a walk; its numbers still tell the order.
    for (int x = 0; x < Size && x < Board.Length(); ++x)
        for (int y = 0; y < Size && y < Board.Length(); ++y)
            if (Board[x][y] == wanted)
                return TPosition{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    return std::nullopt;
}

std::optional<TQuindorGame::TSolverMoves> TQuindorGame::SolverMoves() const
{
    if (State != psStopped || !solvedFrom_ || MoveCount <= *solvedFrom_)
        return std::nullopt;
    const std::uint16_t from = *solvedFrom_;
    TSolverMoves moves;
    moves.cells.assign(MoveCount - from, TPosition{0, 0});
    std::vector<bool> found(moves.cells.size(), false);
    bool knight = from == 0;
    for (int x = 0; x < Size && x < Board.Length(); ++x) {
        for (int y = 0; y < Size && y < Board.Length(); ++y) {
            const std::uint16_t n = Board[x][y];
            const TPosition cell{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            if (n > from && n <= MoveCount) {
                if (found[n - from - 1])
                    return std::nullopt;
                found[n - from - 1] = true;
                moves.cells[n - from - 1] = cell;
            } else if (n == from && from != 0) {
                knight = true;
                moves.knight = cell;
            }
        }
    }
    // Every number once, and the player's knight where it was.
    if (!knight || std::find(found.begin(), found.end(), false) != found.end())
        return std::nullopt;
    return moves;
}

bool TQuindorGame::CanUndo() const
{
    if (solvedFrom_)
        return SolverMoves().has_value();
    if (!(State == psPlaying || (State == psStopped && lost_)) || MoveCount == 0)
        return false;
    // Only a game whose knight stands on its last number can go back along
    // its numbers; a damaged saved game may hold anything.
    if (!OnBoard(Position.X, Position.Y) || Board[Position.X][Position.Y] != MoveCount)
        return false;
    return MoveCount == 1 || PreviousCell().has_value();
}

bool TQuindorGame::CanRedo() const
{
    if (State != psPlaying)
        return false;
    if (!undone_.empty())
        return !IsWrongMove(undone_.back().X, undone_.back().Y);
    // The solver's moves, once the player is back where they began.
    return !solverUndone_.empty() && MoveCount == solverUndoneFrom_
           && !IsWrongMove(solverUndone_.front().X, solverUndone_.front().Y);
}

void TQuindorGame::UndoSolver()
{
    const std::optional<TSolverMoves> moves = SolverMoves();
    if (!moves)
        return;
    const std::uint16_t from = *solvedFrom_;
    for (const TPosition &cell : moves->cells)
        Board[cell.X][cell.Y] = 0;
    MoveCount = from;
    if (from != 0)
        Position = moves->knight;
    // In play again: the running look comes back with OnStart.
    SetState(psPlaying);
    solverUndone_ = moves->cells;
    solverUndoneFrom_ = from;
    if (MoveCount == 0)
        ShowState(psReady);
    else
        Paint();
    HistoryChanged();
}

void TQuindorGame::RedoSolver()
{
    const std::vector<TPosition> cells = std::move(solverUndone_);
    solverUndone_.clear();
    const std::uint16_t from = MoveCount;
    for (const TPosition &cell : cells) {
        if (!OnBoard(cell.X, cell.Y) || Board[cell.X][cell.Y] != 0)
            break;
        ++MoveCount;
        Board[cell.X][cell.Y] = MoveCount;
        Position = cell;
    }
    // Ended as the solver ended it: stopped, without a notice.
    SetState(psStopped);
    solvedFrom_ = from;
    Paint();
    HistoryChanged();
}

void TQuindorGame::Undo()
{
    if (!CanUndo())
        return;
    if (solvedFrom_) {
        UndoSolver();
        return;
    }
    const bool afterLoss = State == psStopped;
    const TPosition lifted = Position;
    const std::optional<TPosition> previous = MoveCount > 1 ? PreviousCell() : std::nullopt;
    Board[lifted.X][lifted.Y] = 0;
    --MoveCount;
    if (previous)
        Position = *previous;
    if (afterLoss)
        SetState(psPlaying);
    undone_.push_back(lifted);
    if (MoveCount == 0) {
        // An empty board takes its first move as a new one does.
        ShowState(psReady);
    } else {
        DrawCell(lifted.X, lifted.Y);
        DrawCell(Position.X, Position.Y);
    }
    HistoryChanged();
}

void TQuindorGame::Redo()
{
    if (!CanRedo())
        return;
    if (undone_.empty()) {
        RedoSolver();
        return;
    }
    std::vector<TPosition> rest = undone_;
    const TPosition next = rest.back();
    rest.pop_back();
    const TPosition previous = Position;
    const bool first = MoveCount == 0;
    std::vector<TPosition> solver = std::move(solverUndone_);
    MakeMove(next.X, next.Y);
    undone_ = std::move(rest);
    solverUndone_ = std::move(solver);
    DrawCell(next.X, next.Y);
    if (!first)
        DrawCell(previous.X, previous.Y);
    ShowState(psPlaying);
    HistoryChanged();
    Raise(TGameEvent::Move);
    EndIfStuck();
}

bool TQuindorGame::SaveOptions() const { return SaveOptionsFile(Options); }

bool TQuindorGame::SaveToFile(const QString &FileName) const
{
    if (Size > SavedGameSide)
        return false;
    return WriteSavedGameFile(FileName, SavedGame());
}

TSavedGame TQuindorGame::SavedGame() const
{
    TSavedGame game = EmptySavedGame();
    game.Size = Size;
    game.Position = Position;
    game.MoveCount = MoveCount;
    game.Version = Options.Version;
    game.State = State;
    const int side = std::min({int{Size}, Board.Length(), SavedGameSide});
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            game.Cells[static_cast<std::size_t>(SavedGameSide * x + y)] = Board[x][y];
    return game;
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
    undone_.clear();
    solverUndone_.clear();
    ++gameNumber_;
    Paint();
    HistoryChanged();
}
