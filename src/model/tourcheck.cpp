// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The check: the hint's search, with the answer kept and the board left alone.

#include "model/quindorgame.h"

#include "model/closedtour.h"

#include <QScopeGuard>

TTourCheck TQuindorGame::CheckTour()
{
    // Entered by hand, not through SetState: thinking must not touch the
    // history (after a loss the last move can still be taken back) nor
    // raise Start or Stop.
    const std::uint8_t entry = State;
    TTourCheck check;
    {
        const auto back = qScopeGuard([this, entry] {
            checking_ = false;
            State = entry;
            ShowState(entry);
            HistoryChanged();
        });
        ShowState(psThinking);
        State = psThinking;
        checking_ = true;
        SearchTour();
        const int square = int{Size} * int{Size};
        // A tour of the goal in force: a closed one ends a knight's move
        // from its first cell.
        const std::optional<TPosition> first = FirstCell(Best.Cells, Size);
        const bool ofTheGoal = Goal() != TGoal::Closed
                               || (first && Best.MoveCount != 0 && KnightsMoveApart(*first, Best.Knight));
        // Anything else, "Лучшее решение" pressed on the way included, is unknown.
        if (Best.MoveCount == square && ofTheGoal) {
            check.answer = TTourCheck::TAnswer::Possible;
        } else if (!TourPossible()) {
            check.answer = TTourCheck::TAnswer::NoTour;
            check.reason = WhyNoTour(*this);
            check.cells = NoTourCells(Board, Size, Position, MoveCount, check.reason);
            // A puzzle's walk off its one tour may still look open to every
            // quick proof: its first move off the tour is the reason.
            if (check.reason == TNoTour::None && puzzle_) {
                if (const int stray = FirstStrayMove(*puzzle_, Board, MoveCount); stray != 0) {
                    check.reason = TNoTour::Givens;
                    check.move = stray;
                    if (const std::optional<TPosition> cell = CellOfNumber(Board, Side(), stray))
                        check.cells = {*cell};
                }
            }
        }
        if (State == psCancel)
            check = {};
        Raise(TGameEvent::StopThinking);
    }
    lastCheck_ = check;
    return check;
}
