// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The board's tour solver, its hints and the replay of the tour it found.

#include "board/quindorpan.h"

#include "platform/cursors.h"
#include "platform/environment.h"

#include <algorithm>

// Looks for a knight's tour from the present position by running randomised greedy walks until one
// fills the board or State ends the search. SearchTour keeps the longest walk in Best and puts
// Board, Position and MoveCount back, so its callers decide what becomes of the result. SolveAll
// takes Best over whole, while replay and hints play it cell by cell, looking up the next move
// number. SolveAll, StartReplay and HintOneMove go through Think first, because Best must continue
// the walk on the board.
void TQuindorPan::ComputeWeights() { FillWeights(Weights, Size); }

// Copies only the overlap of the two sides, so a smaller source leaves the outer cells of
// destination as SetLength made them.
void TQuindorPan::CopyBoard(TBoard &destination, const TBoard &source) const
{
    destination.SetLength(Size);
    const int side = std::min<int>(Size, source.Length());
    for (int x = 0; x < side; ++x)
        std::copy_n(source[x], side, destination[x]);
}

// Needs at least one free target: without one, chosen stays at Position and MakeMove gets the
// knight's own cell. SearchTour tests IsDeadEnd before each call.
void TQuindorPan::WeightedStep()
{
    std::uint16_t bestWeight = 0xFFFF;
    TPosition chosen = Position;
    for (const auto &move : KnightMoves) {
        // A negative offset wraps round, so the target lies off the board.
        const auto x = static_cast<std::uint16_t>(Position.X + move.dx);
        const auto y = static_cast<std::uint16_t>(Position.Y + move.dy);
        if (!OnBoard(x, y) || Board[x][y] != 0)
            continue;
        auto weight = x < Weights.Length() && y < Weights.Length() ? Weights[x][y] : std::uint16_t{0};
        // The surcharge ranks a dead end behind the open cells yet stays below 0xFFFF, so it is
        // still taken when nothing else is free, as the last cell of a tour must be. On side 8 a
        // dead-end corner weighs 10001, an open cell 7 at most.
        if (IsDeadEnd(x, y))
            weight = static_cast<std::uint16_t>(weight + 10000);
        if (weight < bestWeight) {
            chosen = {x, y};
            bestWeight = weight;
        } else if (weight == bestWeight && Random(2) == 0) {
            chosen = {x, y};
        }
    }
    MakeMove(chosen.X, chosen.Y);
}

void TQuindorPan::SearchTour()
{
    ComputeWeights();
    TSolution start;
    CopyBoard(start.Cells, Board);
    start.Knight = Position;
    start.MoveCount = MoveCount;
    // Best's cells start as the present board and bestLength as its move count, so only a walk
    // that gets further replaces them.
    CopyBoard(Best.Cells, Board);
    std::uint16_t bestLength = MoveCount;

    const auto restore = [&] {
        CopyBoard(Board, start.Cells);
        Position = start.Knight;
        MoveCount = start.MoveCount;
    };
    // When Start refuses the position, the loop walks Board itself through WeightedStep and uses
    // no helpers.
    const bool fast = search_.Start(Board, Size, Position, MoveCount);
    const auto square = static_cast<std::int16_t>(Size * Size);
    tourPossible_ = ColoursAllowTour(Board, Size, Position, MoveCount);
    // The other cores help once the first attempt has not finished the
    // search, so a search that one attempt ends starts no thread.
    const int helpers = fast ? SearchThreads() - 1 : 0;
    bool helping = false;
    // Also when a handler's error leaves the pump: no helper outlives the search.
    const struct StopHelpers {
        TTourSearch &search;
        ~StopHelpers() { search.StopHelpers(); }
    } stopHelpers{search_};

    for (;;) {
        if (fast) {
            const std::uint16_t length = search_.Attempt(RandomGenerator);
            if (length > bestLength) {
                bestLength = length;
                search_.CopyCellsTo(Best.Cells);
                Best.Knight = search_.Knight();
                Best.MoveCount = length;
            }
            if (helping && search_.TakeLongerWalk(bestLength, Best))
                bestLength = Best.MoveCount;
        } else {
            // The previous fallback walk left its moves on Board, so the start position has to
            // come back first.
            restore();
            if (MoveCount == 0) {
                const TPosition corner = StartCorner(Size);
                MakeMove(corner.X, corner.Y);
            }
            while (!IsDeadEnd(Position.X, Position.Y))
                WeightedStep();
            if (MoveCount > bestLength) {
                bestLength = MoveCount;
                CopyBoard(Best.Cells, Board);
                Best.Knight = Position;
                Best.MoveCount = MoveCount;
            }
        }
        // The thinking window's buttons, timer and paints are served here.
        ProcessMessages();
        // Tested right after the messages are served, so a State set there ends the search before
        // another attempt. bestLength includes the moves made before the search, hence the
        // comparison with the whole board.
        if (int{bestLength} == int{square} || State == psCancel || State == psTakeBest)
            break;
        if (!helping && helpers > 0) {
            search_.StartHelpers(helpers, RandomGenerator);
            helping = true;
        }
    }
    search_.StopHelpers();
    restore();
}

// Off the board this gives 0, which can never equal the MoveCount + 1 that ReplayStep looks for.
std::uint16_t TQuindorPan::BestAt(std::int32_t x, std::int32_t y) const
{
    const int side = Best.Cells.Length();
    return x >= 0 && x < side && y >= 0 && y < side ? Best.Cells[x][y] : 0;
}

// With no knight placed there is no cell to step from, so the whole board is scanned for move
// number 1.
void TQuindorPan::PlaceOnBestStart()
{
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            if (BestAt(x, y) == 1 && OnBoard(x, y)) {
                MakeMove(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
                DrawCell(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
                return;
            }
}

// Returns false only if State is psCancel once the OnStopThinking handler has run. Ending with
// psTakeBest counts as success, with the longest walk so far in Best.
bool TQuindorPan::Think(bool clearFirst)
{
    if (clearFirst)
        SetState(psReady);
    SetState(psThinking);
    SearchTour();
    Raise(&TQuindorPan::OnStopThinking);
    return State != psCancel;
}

void TQuindorPan::SolveAll()
{
    const std::uint8_t entry = State;
    // Only a game in progress is searched as it stands; other states pass through psReady first.
    if (!Think(State != psPlaying)) {
        SetState(entry);
        return;
    }
    CopyBoard(Board, Best.Cells);
    Position = Best.Knight;
    MoveCount = Best.MoveCount;
    SetState(psStopped);
}

void TQuindorPan::StartReplay()
{
    if (!Think(State != psPlaying))
        return;
    SetState(psReplay);
    if (MoveCount == 0)
        PlaceOnBestStart();
}

void TQuindorPan::ReplayStep()
{
    for (const auto &move : KnightMoves) {
        const std::int32_t x = std::int32_t{Position.X} + move.dx;
        const std::int32_t y = std::int32_t{Position.Y} + move.dy;
        // With 5 moves made, this finds the 6 in Best a knight's move away. If Best goes no
        // further, the knight stays put, but OnMove is still raised.
        if (OnBoard(x, y) && BestAt(x, y) == MoveCount + 1) {
            const TPosition old = Position;
            MakeMove(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
            DrawCell(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
            DrawCell(old.X, old.Y);
            break;
        }
    }
    Raise(&TQuindorPan::OnMove);
}

void TQuindorPan::HintOneMove()
{
    const std::uint8_t entry = State;
    if (!Think(State != psPlaying && State != psReady)) {
        SetState(entry);
        return;
    }
    if (MoveCount == 0)
        PlaceOnBestStart();
    else
        ReplayStep();
    // Written directly: the game goes on, it does not start again.
    State = psPlaying;
    SetCursorNumber(crHandPoint);
}
