// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// A game played as a numbered puzzle: its givens on the board and the
// moves they allow.

#include "model/quindorgame.h"

#include "model/knightsteps.h"

#include <utility>

void TQuindorGame::SetPuzzle(std::optional<TPuzzle> puzzle)
{
    // A puzzle that is not whole would judge moves against a board it
    // does not cover: it is played as no puzzle.
    if (puzzle && !IsValidPuzzle(*puzzle))
        puzzle.reset();
    puzzleRefusal_.reset();
    if (puzzle && puzzle->Side != Size)
        SetSize(static_cast<std::uint8_t>(puzzle->Side));
    else
        SetState(psReady);
    puzzle_ = std::move(puzzle);
    Paint();
}

std::uint16_t TQuindorGame::GivenAt(std::int32_t x, std::int32_t y) const
{
    if (!puzzle_ || !::OnBoard(x, y, puzzle_->Side) || !OnBoard(x, y))
        return 0;
    return puzzle_->Given[x][y];
}

bool TQuindorGame::KnightStuck() const
{
    if (puzzle_)
        return AllowedPuzzleMoves(*puzzle_, Board, MoveCount, Position).empty();
    return IsDeadEnd(Position.X, Position.Y);
}

void TQuindorGame::FollowPuzzle()
{
    report_ = {};
    CopyBoard(Best.Cells, Board);
    Best.Knight = Position;
    Best.MoveCount = MoveCount;
    // The givens allow one tour: a walk that left it has none to go on to.
    tourPossible_ =
        FitsPuzzle(*puzzle_, Board, MoveCount, Position) && FirstStrayMove(*puzzle_, Board, MoveCount) == 0;
    if (!tourPossible_)
        return;
    const int last = puzzle_->Side * puzzle_->Side;
    CopyBoard(Best.Cells, puzzle_->Solution);
    Best.Knight = SolutionCell(*puzzle_, last);
    Best.MoveCount = static_cast<std::uint16_t>(last);
}

std::optional<TPuzzleGame> TQuindorGame::PuzzleGame() const
{
    if (!puzzle_ || Side() != puzzle_->Side)
        return std::nullopt;
    TPuzzleGame game{*puzzle_, {}, Position, MoveCount};
    game.Board.SetLength(puzzle_->Side);
    CopyBoard(game.Board, Board);
    if (MoveCount == 0)
        game.Knight = {};
    return game;
}

void TQuindorGame::LoadPuzzle(const TPuzzleGame &game)
{
    const int side = game.Puzzle.Side;
    LoadedSize = static_cast<std::uint8_t>(side);
    if (Size != side) {
        Raise(TGameEvent::Resize);
        if (Size != side)
            return;
    }
    puzzle_ = game.Puzzle;
    puzzleRefusal_.reset();
    Position = game.Knight;
    MoveCount = game.MoveCount;
    // The file keeps no state: a board full, or whose knight is stuck, is an
    // ended game, as it was when it was saved.
    const bool ended = game.MoveCount != 0
                       && AllowedPuzzleMoves(game.Puzzle, game.Board, game.MoveCount, game.Knight).empty();
    SetState(ended ? psStopped : psPlaying);
    CopyBoard(Board, game.Board);
    history_.Clear();
    ++gameNumber_;
    Paint();
    HistoryChanged();
}
