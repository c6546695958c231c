// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The board's tour solver, its hints and the replay of the tour it found.

#include "model/quindorgame.h"

#include "model/closedtour.h"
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

namespace {

// An empty board, or one whose only visited cell is the knight's, cell 1.
bool FreshGame(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
{
    if (moveCount > 1 || board.Length() < size)
        return false;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (board[x][y] != 0 && !(moveCount == 1 && board[x][y] == 1 && knight.X == x && knight.Y == y))
                return false;
    return moveCount == 0 || (knight.X < size && knight.Y < size && board[knight.X][knight.Y] == 1);
}

} // namespace

void TQuindorGame::SearchTour()
{
    // Moves the exact search looks at between two pumps: a few milliseconds.
    constexpr long long ExactSlice = 10000;
    // The edge searches' work between two pumps: about a millisecond each.
    constexpr long long EdgeSlice = 20000;
    // Once no tour is left, the walks go on lengthening the best walk for
    // about as long as the weighted walk's share, then the search rests
    // until a button is pressed.
    constexpr long long LengthenSteps = WeightedWalkSteps;

    if (puzzle_) {
        FollowPuzzle();
        return;
    }
    ComputeWeights();
    TSolution start;
    CopyBoard(start.Cells, Board);
    start.Knight = Position;
    start.MoveCount = MoveCount;
    // Until a walk gets further, the best is the position itself.
    CopyBoard(Best.Cells, Board);
    Best.Knight = Position;
    Best.MoveCount = MoveCount;

    const auto square = static_cast<std::int16_t>(Size * Size);
    report_ = {};
    tourPossible_ = true;
    // A closed tour from an empty board or a first move is made rather
    // than searched for: the made one, turned to begin where the game
    // began (on an empty board, in a corner drawn as the walks draw theirs).
    const bool closed = Goal() == TGoal::Closed;
    if (closed && FreshGame(Board, Size, Position, MoveCount)) {
        const TPosition first = MoveCount == 0 ? StartCorner(Size, *random_) : Position;
        if (ClosedTourFrom(Best, Size, first, *random_)) {
            report_.constructed = true;
            report_.longestBy = TSearchReport::TBy::Construction;
            // The thinking window's one look at its buttons, as a search
            // its first attempt finishes has.
            ProcessMessages();
            return;
        }
    }
    // Where a closed tour comes back to: cell 1 (none before the first
    // move, where a closed tour is only made). A tour of the goal ends the
    // search: one that does not close still counts as the longest walk.
    const std::optional<TPosition> closeTo = closed && MoveCount != 0 ? FirstCell(Board, Size) : std::nullopt;
    const auto closes = [&](TPosition last) { return closeTo && KnightsMoveApart(*closeTo, last); };
    std::uint16_t bestLength = MoveCount;
    const auto done = [&] { return int{bestLength} == int{square} && (!closed || closes(Best.Knight)); };
    // Looking for a closed tour, a walk over every cell is taken in place
    // of another that does not close: the turns of the next pass then start
    // from other draws.
    const auto better = [&](std::uint16_t length) {
        return length > bestLength
               || (closed && int{length} == int{square} && length == bestLength && !done());
    };

    // A position the walk cannot go on from (only a damaged saved game gets
    // there) is a stuck knight: every attempt ends at once without a move.
    const bool movable = search_.Start(Board, Size, Position, MoveCount);
    if (movable && closeTo)
        search_.CloseTo(*closeTo);
    // The quick proofs are looked at once the first attempt has left cells,
    // before the first pump, so the thinking window tells them from its first
    // tick; a search its first attempt finishes pays nothing for them. The
    // edge search starts with them, the exact search and the backtracking
    // walk with the second rule; where a proof already holds, none has
    // anything to settle.
    bool proved = false;
    bool completePending = false;
    bool exact = false;
    bool edge = false;
    bool walking = false;
    long long walkingRun = 0;
    long long walkingBudget = 0;
    // The backtracking walk's generator, seeded without a draw from the
    // caller's: the weighted walk's draws stay what they always were.
    std::mt19937 walkingRandom = *random_;
    walkingRandom.discard(1);
    walkingRandom.seed(walkingRandom());
    const long long walkingUnit = WalkingBudgetUnit(int{square} - int{MoveCount});
    // The other cores help once the search has shown itself long, each
    // with a method of its own; the caller's own thread searches as it
    // would alone (but for the second rule at once, below), so no position
    // waits longer on every core.
    const int helpers = movable ? SearchThreads() - 1 : 0;
    bool helping = false;
    // A large position is long for certain: the helpers wake as soon as the
    // first attempt has left cells.
    const bool helpAtOnce = helpers > 0 && int{square} - int{MoveCount} >= TTourHelpers::StartAtOnceFreeCells;
    // There the second rule nearly always finishes at its first attempt,
    // and the weighted walk, which rarely does, would only delay it: once a
    // helper walks the weighted walk, the caller walks by the second rule
    // from the start. Alone, or with too few helpers to walk it, the caller
    // keeps the weighted walk's share, and its tours.
    const bool secondRuleAtOnce = helpAtOnce && helpers > TTourHelpers::WeightedSeat;
    long long walked = 0;
    long long budget = 0;
    long long lengthened = 0;
    // The walk turned round to close, beside Best.
    TSolution turned;
    if (closed)
        turned.Cells.SetLength(Size);
    // Also when a handler's error leaves the pump: no helper outlives the search.
    const struct StopHelpers {
        TTourHelpers &helpers;
        ~StopHelpers() { helpers.Stop(); }
    } stopHelpers{helpers_};
    const auto settledNoTour = [&] {
        if (!tourPossible_)
            return;
        tourPossible_ = false;
        // Nothing is left for the helpers to find.
        if (helping) {
            if (helpers_.TakeLongerWalk(bestLength, Best)) {
                bestLength = Best.MoveCount;
                report_.longestBy = TSearchReport::TBy::Helpers;
            }
            helpers_.Stop();
            helping = false;
        }
    };

    for (;;) {
        const bool resting = !tourPossible_ && lengthened >= LengthenSteps;
        report_.resting = resting;
        if (movable && !resting) {
            // The weighted walk first, drawing exactly what it always drew;
            // a closed tour, which it keeps no share for, by the second rule.
            const bool weighted = !closed && !secondRuleAtOnce && budget < WeightedWalkSteps;
            const std::uint16_t length = weighted ? search_.Attempt(*random_)
                                         : closed ? search_.ClosingAttempt(*random_)
                                                  : search_.WarnsdorffAttempt(*random_);
            report_.secondRule = report_.secondRule || !weighted;
            walked += length - start.MoveCount;
            budget += length - start.MoveCount + PumpSteps;
            if (!tourPossible_)
                lengthened += length - start.MoveCount + PumpSteps;
            if (better(length)) {
                bestLength = length;
                report_.longestBy =
                    weighted ? TSearchReport::TBy::WeightedWalk : TSearchReport::TBy::SecondRule;
                search_.CopyCellsTo(Best.Cells);
                Best.Knight = search_.Knight();
                Best.MoveCount = length;
            }
            if (!proved && !done()) {
                proved = true;
                if (WhyNoTour(Board, Size, Position, MoveCount, Goal()) != TNoTour::None)
                    settledNoTour();
                completePending = tourPossible_;
                // The complete search starts at once: it draws nothing.
                edge = tourPossible_ && edge_.Start(Board, Size, Position, MoveCount, closeTo);
            }
            if (helpAtOnce && !helping && tourPossible_ && !done()) {
                helpers_.Start(search_, Board, Position, MoveCount, helpers, *random_, closeTo);
                helping = true;
            }
            if (completePending && !weighted) {
                completePending = false;
                // The exact search knows no closing: the edge search settles
                // such positions in its stead.
                exact = !closed && exact_.Start(Board, Size, Position, MoveCount);
                walking = MoveCount != 0;
            }
            if (exact && !done()) {
                report_.exact = true;
                report_.exactResult = exact_.Run(ExactSlice);
                if (exact_.LongestLength() > bestLength) {
                    exact_.CopyLongestTo(Best);
                    bestLength = Best.MoveCount;
                    report_.longestBy = TSearchReport::TBy::Exact;
                }
                exact = report_.exactResult == TExactTour::TResult::Searching;
                if (report_.exactResult == TExactTour::TResult::NoTour)
                    settledNoTour();
            }
            // The complete search, which ends every search it runs in. Within
            // the weighted walk's share it gets as much work as the walk's
            // attempt, and a tour it finds waits until the share is spent: a
            // proof comes at once, and the walk's own tours stay its own.
            if (edge && tourPossible_ && !done()) {
                report_.edge = true;
                report_.edgeResult = edge_.Run(weighted ? length - start.MoveCount + PumpSteps : EdgeSlice);
                edge = report_.edgeResult == TEdgeSearch::TResult::Searching;
                if (report_.edgeResult == TEdgeSearch::TResult::NoTour)
                    settledNoTour();
            }
            if (report_.edgeResult == TEdgeSearch::TResult::Found && !weighted && !done()) {
                edge_.CopyTourTo(Best);
                bestLength = Best.MoveCount;
                report_.longestBy = TSearchReport::TBy::Edge;
            }
            // The backtracking walk, restarted with fresh draws on Luby's
            // budgets: it finds the tours of large positions that a greedy
            // walk keeps missing, without a heavy tail.
            if (walking && tourPossible_ && !done()) {
                if (walkingBudget == 0 || walker_.Work() >= walkingBudget) {
                    walker_.StartWalking(Board, Size, Position, MoveCount, walkingRandom, closeTo);
                    walkingBudget = walkingUnit * LubyTerm(walkingRun++);
                }
                const TEdgeSearch::TResult result = walker_.Run(EdgeSlice);
                if (result == TEdgeSearch::TResult::Found) {
                    walker_.CopyTourTo(Best);
                    bestLength = Best.MoveCount;
                    report_.longestBy = TSearchReport::TBy::Walker;
                } else if (result == TEdgeSearch::TResult::NoTour) {
                    settledNoTour();
                }
                if (result != TEdgeSearch::TResult::Searching)
                    walking = false;
            }
            if (helping && helpers_.TakeLongerWalk(bestLength, Best)) {
                bestLength = Best.MoveCount;
                report_.longestBy = TSearchReport::TBy::Helpers;
            }
            if (helping && helpers_.ProvedNoTour())
                settledNoTour();
            // A walk of the second rule that left a few cells is turned
            // round until it takes them in: a millisecond or two a pass.
            // Looking for a closed tour, the walk of this attempt is turned
            // when it comes near enough (the longest otherwise), on until it
            // closes: a walk whose turns lead nowhere is left for the next.
            if (!weighted && tourPossible_ && !done()) {
                if (!closed && WorthTurning(square, bestLength)) {
                    CompleteByTurning(Best, start.MoveCount, Size, *random_, TurnsFor(square));
                    bestLength = Best.MoveCount;
                    report_.longestBy = TSearchReport::TBy::Turning;
                } else if (closed && (WorthTurning(square, length) || WorthTurning(square, bestLength))) {
                    if (WorthTurning(square, length)) {
                        search_.CopyCellsTo(turned.Cells);
                        turned.Knight = search_.Knight();
                        turned.MoveCount = length;
                    } else {
                        turned = Best;
                    }
                    CompleteByTurning(turned, start.MoveCount, Size, *random_, TurnsFor(square), true);
                    if (better(turned.MoveCount)) {
                        std::swap(Best, turned);
                        bestLength = Best.MoveCount;
                        report_.longestBy = TSearchReport::TBy::Turning;
                    }
                }
            }
        }
        if (!proved && !done()) {
            // A knight that cannot move: the proofs still tell why.
            proved = true;
            if (WhyNoTour(Board, Size, Position, MoveCount, Goal()) != TNoTour::None)
                settledNoTour();
        }
        // The thinking window's buttons, timer and paints are served here;
        // with nothing left to do, the search waits for them.
        if (resting || !movable)
            WaitForMessages();
        else
            ProcessMessages();
        // A full board is settled however it ends: nothing is left to move.
        if (done() || int{start.MoveCount} == int{square} || State == psCancel || State == psTakeBest
            || (checking_ && !tourPossible_))
            break;
        if (!helping && helpers > 0 && tourPossible_ && walked >= TTourHelpers::StartAfterSteps) {
            helpers_.Start(search_, Board, Position, MoveCount, helpers, *random_, closeTo);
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
    // A puzzle's walk off its one tour has no move to be shown: the hint
    // ends as a cancelled one, the game as it was.
    if (puzzle_ && !tourPossible_ && State == psThinking)
        SetState(psCancel);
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
    TUndoEntry run = RunAlong(Best, TUndoKind::Solve);
    CopyBoard(Board, Best.Cells);
    Position = Best.Knight;
    MoveCount = Best.MoveCount;
    SetState(psStopped);
    // One step takes all of this back.
    if (!run.cells.empty()) {
        run.ended = true;
        history_.Push(std::move(run));
    }
    HistoryChanged();
}

void TQuindorGame::StartReplay()
{
    if (!Think(State != psPlaying))
        return;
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
        const auto inPlay = qScopeGuard([this, moves = MoveCount] {
            if (MoveCount != moves)
                history_.SetLastKind(TUndoKind::Hint);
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
