// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The board's tour solver, its hints and the replay of the tour it found.

#include "model/quindorgame.h"

#include "model/knightsteps.h"
#include "model/runtime.h"
#include "model/tourproofs.h"

#include <QScopeGuard>

#include <algorithm>

void TQuindorGame::ComputeWeights() { FillWeights(Weights, Size); }

void TQuindorGame::CopyBoard(TBoard &destination, const TBoard &source) const
{
    destination.SetLength(Size);
    const int side = std::min<int>(Size, source.Length());
    for (int x = 0; x < side; ++x)
        std::copy_n(source[x], side, destination[x]);
}

void TQuindorGame::WeightedStep()
{
    // The search's own step, so one rule walks every tour.
    if (IsDeadEnd(Position.X, Position.Y))
        return;
    TTourSearch walk;
    if (walk.Start(Board, Size, Position, MoveCount)
        && walk.Attempt(*random_, static_cast<std::uint16_t>(MoveCount + 1)) != MoveCount)
        MakeMove(walk.Knight().X, walk.Knight().Y);
}

void TQuindorGame::SearchTour()
{
    // Moves the exact search looks at between two pumps: a few milliseconds.
    constexpr long long ExactSlice = 10000;

    ComputeWeights();
    TSolution start;
    CopyBoard(start.Cells, Board);
    start.Knight = Position;
    start.MoveCount = MoveCount;
    CopyBoard(Best.Cells, Board);
    std::uint16_t bestLength = MoveCount;

    // A position the walk cannot go on from (only a damaged saved game gets
    // there) is a stuck knight: every attempt ends at once without a move.
    const bool movable = search_.Start(Board, Size, Position, MoveCount);
    const auto square = static_cast<std::int16_t>(Size * Size);
    report_ = {};
    // The quick proofs are looked at once the first attempt has left cells,
    // before the first pump, so the thinking window tells them from its first
    // tick; a search its first attempt finishes pays nothing for them. The
    // exact search starts with the second rule; where a proof already holds,
    // it has nothing to settle.
    tourPossible_ = true;
    bool proved = false;
    bool exactPending = false;
    bool exact = false;
    // The other cores help once the search has shown itself long.
    const int helpers = movable ? SearchThreads() - 1 : 0;
    bool helping = false;
    // On a large position with helpers, the weighted walk would only delay
    // the tour the second rule finds at once: every thread walks by it. The
    // caller's first attempt nearly always finishes such a board, so the
    // helpers wake only when it has not. Alone, the caller keeps the
    // weighted walk's share, and its tours.
    const bool secondRuleAtOnce =
        helpers > 0 && int{square} - int{MoveCount} >= TTourHelpers::StartAtOnceFreeCells;
    long long walked = 0;
    long long budget = 0;
    // Also when a handler's error leaves the pump: no helper outlives the search.
    const struct StopHelpers {
        TTourHelpers &helpers;
        ~StopHelpers() { helpers.Stop(); }
    } stopHelpers{helpers_};

    for (;;) {
        if (movable) {
            // The weighted walk first, drawing exactly what it always drew.
            const bool weighted = !secondRuleAtOnce && budget < WeightedWalkSteps;
            const std::uint16_t length =
                weighted ? search_.Attempt(*random_) : search_.WarnsdorffAttempt(*random_);
            report_.secondRule = report_.secondRule || !weighted;
            walked += length - start.MoveCount;
            budget += length - start.MoveCount + PumpSteps;
            if (length > bestLength) {
                bestLength = length;
                search_.CopyCellsTo(Best.Cells);
                Best.Knight = search_.Knight();
                Best.MoveCount = length;
            }
            if (!proved && bestLength != square) {
                proved = true;
                tourPossible_ = WhyNoTour(Board, Size, Position, MoveCount) == TNoTour::None;
                exactPending = tourPossible_;
            }
            if (secondRuleAtOnce && !helping && bestLength != square) {
                helpers_.Start(search_, helpers, *random_);
                helping = true;
            }
            if (exactPending && !weighted) {
                exactPending = false;
                exact = exact_.Start(Board, Size, Position, MoveCount);
            }
            if (exact && bestLength != square) {
                report_.exact = true;
                report_.exactResult = exact_.Run(ExactSlice);
                if (exact_.LongestLength() > bestLength) {
                    exact_.CopyLongestTo(Best);
                    bestLength = Best.MoveCount;
                }
                exact = report_.exactResult == TExactTour::TResult::Searching;
                if (report_.exactResult == TExactTour::TResult::NoTour)
                    tourPossible_ = false;
            }
            if (helping && helpers_.TakeLongerWalk(bestLength, Best))
                bestLength = Best.MoveCount;
            // A walk of the second rule that left a few cells is turned
            // round until it takes them in: a millisecond or two a pass.
            if (!weighted && tourPossible_ && bestLength != square
                && int{square} - int{bestLength} <= std::max(4, int{square} / 25)) {
                CompleteByTurning(Best, start.MoveCount, Size, *random_,
                                  std::clamp(4000000 / int{square}, 50, 2000));
                bestLength = Best.MoveCount;
            }
        }
        if (!proved && bestLength != square) {
            // A knight that cannot move: the proofs still tell why.
            proved = true;
            tourPossible_ = WhyNoTour(Board, Size, Position, MoveCount) == TNoTour::None;
        }
        // The thinking window's buttons, timer and paints are served here.
        ProcessMessages();
        if (int{bestLength} == int{square} || State == psCancel || State == psTakeBest)
            break;
        if (!helping && helpers > 0 && walked >= TTourHelpers::StartAfterSteps) {
            helpers_.Start(search_, helpers, *random_);
            helping = true;
        }
    }
    helpers_.Stop();
    CopyBoard(Board, start.Cells);
    Position = start.Knight;
    MoveCount = start.MoveCount;
}

std::uint16_t TQuindorGame::BestAt(std::int32_t x, std::int32_t y) const
{
    const int side = Best.Cells.Length();
    return x >= 0 && x < side && y >= 0 && y < side ? Best.Cells[x][y] : 0;
}

void TQuindorGame::PlaceOnBestStart()
{
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            if (BestAt(x, y) == 1 && OnBoard(x, y)) {
                MakeMove(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
                DrawCell(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
                return;
            }
}

bool TQuindorGame::Think(bool clearFirst)
{
    if (clearFirst)
        SetState(psReady);
    SetState(psThinking);
    SearchTour();
    Raise(TGameEvent::StopThinking);
    return State != psCancel;
}

void TQuindorGame::SolveAll()
{
    const std::uint8_t entry = State;
    if (!Think(State != psPlaying)) {
        SetState(entry);
        return;
    }
    const std::uint16_t from = MoveCount;
    CopyBoard(Board, Best.Cells);
    Position = Best.Knight;
    MoveCount = Best.MoveCount;
    SetState(psStopped);
    // One step takes all of this back.
    solvedFrom_ = from;
    HistoryChanged();
}

void TQuindorGame::StartReplay()
{
    if (!Think(State != psPlaying))
        return;
    replayFrom_ = MoveCount;
    SetState(psReplay);
    if (MoveCount == 0)
        PlaceOnBestStart();
}

void TQuindorGame::ReplayStep()
{
    ForEachKnightTarget(Position.X, Position.Y, Side(), [&](std::int32_t x, std::int32_t y) {
        if (BestAt(x, y) != MoveCount + 1)
            return false;
        const TPosition old = Position;
        MakeMove(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
        DrawCell(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
        DrawCell(old.X, old.Y);
        return true;
    });
    Raise(TGameEvent::Move);
}

void TQuindorGame::HintOneMove()
{
    const std::uint8_t entry = State;
    if (!Think(State != psPlaying && State != psReady)) {
        SetState(entry);
        return;
    }
    {
        // Written directly: the game goes on, it does not start again. The
        // same however the move's handlers end (a missing sound abandons
        // them): the game is not left thinking.
        const auto inPlay = qScopeGuard([this] {
            State = psPlaying;
            ShowState(psPlaying);
            HistoryChanged();
        });
        if (MoveCount == 0) {
            // The hint's first move starts the game as a first click does.
            SetState(psPlaying);
            PlaceOnBestStart();
            Raise(TGameEvent::Move);
        } else {
            ReplayStep();
        }
    }
    // A hinted move is a move: it may end the game as the player's own does.
    if (MoveCount != 0)
        EndIfStuck();
}
