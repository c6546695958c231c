// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The game's state, its move rules and its saved games.

#include "model/quindorgame.h"

#include "model/knightsteps.h"
#include "model/runtime.h"
#include "model/savedgame.h"

#include <algorithm>
#include <optional>
#include <utility>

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
    // A replay run to its end has finished the board as "Сразу!" would;
    // one stopped on the way leaves its moves to the player, one by one.
    const bool replayEnds = State == psReplay && s == psStopped;
    const TUndoEntry *last = history_.Last();
    if (State == psReplay && s != psReplay && !replayEnds && last && last->kind == TUndoKind::Replay)
        history_.SplitLast();
    // Whatever comes next, the end of a game is no longer taken back.
    history_.SetLastEnded(false);
    // A game that ends or starts anew has no moves to make again.
    if (s == psStopped || s == psReady)
        history_.DropUndone();
    switch (s) {
    case psPlaying: Raise(TGameEvent::Start); break;
    case psStopped: Raise(TGameEvent::Stop); break;
    case psReady:
        for (int x = 0; x < Board.Length(); ++x)
            std::fill_n(Board[x], Board.Length(), std::uint16_t{0});
        MoveCount = 0;
        history_.Clear();
        ++gameNumber_;
        break;
    default: break;
    }
    ShowState(s);
    State = s;
    last = history_.Last();
    if (replayEnds && last && last->kind == TUndoKind::Replay)
        history_.SetLastEnded(true);
    HistoryChanged();
}

void TQuindorGame::SetSize(std::uint8_t v)
{
    puzzle_.reset();
    Size = v;
    SizeChanged();
    Board.SetLength(Size);
    SetState(psReady);
    Paint();
}

void TQuindorGame::PlaceKnight(TPosition cell)
{
    ++MoveCount;
    if (OnBoard(cell.X, cell.Y))
        Board[cell.X][cell.Y] = MoveCount;
    Position = cell;
}

void TQuindorGame::MakeMove(std::uint16_t x, std::uint16_t y)
{
    const TUndoKind kind = State == psReplay ? TUndoKind::Replay : TUndoKind::Move;
    TUndoEntry step{kind, MoveCount, Position, {TPosition{x, y}}};
    PlaceKnight(step.cells.front());
    // A new move leaves the moves taken back behind. A replay's moves are
    // the solver's: one step for as long as it runs.
    const TUndoEntry *last = history_.Last();
    if (kind == TUndoKind::Replay && last && last->kind == kind
        && last->from + last->cells.size() == step.from && last->cells.back() == step.knight)
        history_.Extend(step.cells.front());
    else
        history_.Push(std::move(step));
    HistoryChanged();
}

void TQuindorGame::PlayMove(std::int32_t x, std::int32_t y)
{
    if (State != psReady && State != psPlaying)
        return;
    puzzleRefusal_.reset();
    if (IsWrongMove(x, y)) {
        if (puzzle_) {
            const TPuzzleMove verdict = JudgePuzzleMove(*puzzle_, Board, MoveCount, Position, x, y);
            if (verdict == TPuzzleMove::OtherNumberGiven || verdict == TPuzzleMove::NumberGivenElsewhere)
                puzzleRefusal_ = verdict;
        }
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
    if (puzzle_)
        return JudgePuzzleMove(*puzzle_, Board, MoveCount, Position, x, y) != TPuzzleMove::Allowed;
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
    if (!KnightStuck())
        return;
    const bool won =
        static_cast<std::int16_t>(MoveCount) == static_cast<std::int16_t>(Size * Size) && !NotClosed();
    Raise(won ? TGameEvent::Win : TGameEvent::Lose);
    SetState(psStopped);
    // A loss is taken back as the move that made it; a win stands.
    history_.SetLastEnded(!won);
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

bool TQuindorGame::Shows(const TUndoEntry &step) const
{
    if (step.cells.empty() || MoveCount != step.from + step.cells.size() || !(Position == step.cells.back()))
        return false;
    auto n = step.from;
    for (const TPosition &cell : step.cells)
        if (!OnBoard(cell.X, cell.Y) || Board[cell.X][cell.Y] != ++n)
            return false;
    return true;
}

std::optional<TUndoEntry> TQuindorGame::BoardStep() const
{
    // Only a game whose knight stands on its last number can go back along
    // its numbers; a damaged saved game may hold anything.
    if (MoveCount == 0 || !OnBoard(Position.X, Position.Y) || Board[Position.X][Position.Y] != MoveCount)
        return std::nullopt;
    TUndoEntry step{TUndoKind::Move, static_cast<std::uint16_t>(MoveCount - 1), Position, {Position}};
    if (MoveCount > 1) {
        const std::optional<TPosition> previous = PreviousCell();
        if (!previous)
            return std::nullopt;
        step.knight = *previous;
    }
    return step;
}

TUndoEntry TQuindorGame::RunAlong(const TSolution &tour, TUndoKind kind) const
{
    TUndoEntry run{kind, MoveCount, Position, {}};
    if (tour.MoveCount <= MoveCount)
        return run;
    std::vector<TPosition> cells(tour.MoveCount - MoveCount, TPosition{0, 0});
    std::vector<bool> found(cells.size(), false);
    const int side = std::min(Side(), tour.Cells.Length());
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            const std::uint16_t n = tour.Cells[x][y];
            if (Board[x][y] != 0 || n <= MoveCount || n > tour.MoveCount)
                continue;
            const std::size_t i = n - MoveCount - 1;
            if (found[i])
                return run;
            found[i] = true;
            cells[i] = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        }
    }
    // Every number once: anything else is no tour from this position.
    if (std::find(found.begin(), found.end(), false) == found.end())
        run.cells = std::move(cells);
    return run;
}

bool TQuindorGame::CanUndo() const
{
    const TUndoEntry *last = history_.Last();
    // A stopped game only goes back over the step that stopped it: a loss,
    // or the solver's last move.
    const bool open = State == psPlaying || (State == psStopped && last && last->ended);
    if (!open)
        return false;
    return last ? Shows(*last) : BoardStep().has_value();
}

bool TQuindorGame::CanRedo() const
{
    const TUndoEntry *next = history_.Next();
    if (State != psPlaying || !next || next->cells.empty() || MoveCount != next->from
        || (next->from != 0 && !(Position == next->knight)))
        return false;
    // Its first cell a legal move, as a click would need; a run's other
    // cells still free.
    if (IsWrongMove(next->cells.front().X, next->cells.front().Y))
        return false;
    return std::all_of(next->cells.begin() + 1, next->cells.end(), [this](const TPosition &cell) {
        return OnBoard(cell.X, cell.Y) && Board[cell.X][cell.Y] == 0;
    });
}

void TQuindorGame::Undo()
{
    if (!CanUndo())
        return;
    const TUndoEntry &step = history_.Last() ? history_.TakeBack() : history_.TakeBack(*BoardStep());
    const bool run = step.IsRun();
    const TPosition lifted = step.cells.back();
    for (const TPosition &cell : step.cells)
        Board[cell.X][cell.Y] = 0;
    MoveCount = step.from;
    if (step.from != 0)
        Position = step.knight;
    // After a loss or the solver's end: in play again, and the running look
    // comes back with OnStart.
    if (State == psStopped)
        SetState(psPlaying);
    if (MoveCount == 0) {
        // An empty board takes its first move as a new one does.
        ShowState(psReady);
    } else if (run) {
        Paint();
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
    const TPosition previous = Position;
    const bool first = MoveCount == 0;
    const TUndoEntry &step = history_.MakeAgain();
    const bool run = step.IsRun();
    for (const TPosition &cell : step.cells)
        PlaceKnight(cell);
    if (run) {
        // Ended as the solver ended it: stopped, without a notice.
        SetState(psStopped);
        history_.SetLastEnded(true);
        Paint();
        HistoryChanged();
        return;
    }
    DrawCell(Position.X, Position.Y);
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
    if (const std::optional<TPuzzleGame> puzzle = PuzzleGame())
        return WritePuzzleFile(FileName, *puzzle);
    if (Size > SavedGameSide)
        return false;
    return WriteSavedGameFile(FileName, SavedGame(), Goal() == TGoal::Closed);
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
    if (IsPuzzleFile(FileName)) {
        if (const std::optional<TPuzzleGame> puzzle = ReadPuzzleFile(FileName))
            LoadPuzzle(*puzzle);
        else
            Raise(TGameEvent::WrongFileType);
        return;
    }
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
    // A saved game is a free one.
    puzzle_.reset();
    Position = game->Position;
    MoveCount = game->MoveCount;
    // The game's goal comes with it; a board of odd side plays it open.
    goal_ = SavedGameWantsClosedTour(FileName) ? TGoal::Closed : TGoal::Open;
    // A replay cannot go on without its solution; the player continues by hand.
    SetState(game->State == psReplay ? psPlaying : game->State);
    // Size, not the stored side: a state handler may have changed it, and the
    // board must match Size whatever happened.
    Board.SetLength(Size);
    const int side = std::min<int>(Size, SavedGameSide);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            Board[x][y] = game->Cells[static_cast<std::size_t>(SavedGameSide * x + y)];
    history_.Clear();
    ++gameNumber_;
    Paint();
    HistoryChanged();
}
