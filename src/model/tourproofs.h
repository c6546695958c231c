// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Quick proofs that a position admits no complete tour. Pure functions of the
// position: no random draws, no search, each a pass or two over the board.

#include "model/closedtour.h"
#include "model/types.h"

#include <cstdint>
#include <vector>

class TQuindorGame;

// Why no complete tour is left from a position, as far as a quick look tells.
enum class TNoTour : std::uint8_t {
    None,        // no proof holds: a tour may still exist
    Unreachable, // a free cell the knight can no longer reach through free cells
    DeadEnds,    // two or more free cells with at most one way in or out, and only
                 // one of them can be the tour's last cell
    Colours,     // the free cells' colours cannot alternate from the knight's cell
    Crowded,     // free cells with two ways each, which a tour enters by one and
                 // leaves by the other unless they end it, ask more of their
                 // neighbours than a tour gives (two, the knight's cell one)
    Split,       // the free cells fall apart into pieces a tour cannot cover one after
                 // the other: two pieces without the knight's cell, or, at a free cell
                 // the tour passes once, three, or two of which neither can come first
                 // for the colours
    Pockets,     // two free regions whose only way in from the rest is one free cell
                 // (a cell with one way among them): each would hold the tour's last cell
    // Closed tours alone, whose last cell is a knight's move from cell 1:
    BoardSide, // a board of this side has none (an odd side, or one below 6)
    NoEnd,     // no free cell is left that can end the tour next to cell 1: each
               // of those is visited, or the only one is the knight's only way on,
               // or a free cell with one way at most, which would have to end it,
               // is not one of them (a full board: its last cell is not one)
    // Numbered puzzles alone, whose given numbers allow one tour:
    Givens, // the walk has left that tour (the cell named is the first move off it)
};

// Whether a walk from the knight can cover a piece of the free cells first,
// then step onto the one free cell that parts it from the rest: the piece
// must touch the knight and, the colours alternating from the knight's,
// the piece with the cell must hold as many cells of the knight's other
// colour as its steps ask, the cell itself having the colour of its step.
// `cells` and `otherColour` count the piece alone.
constexpr bool PieceCanComeFirst(int cells, int otherColour, bool touchesKnight, bool cellOtherColour)
{
    const int steps = cells + 1;
    return touchesKnight && otherColour + (cellOtherColour ? 1 : 0) == (steps + 1) / 2
           && cellOtherColour == (steps % 2 == 1);
}

// The free cells (Board value 0) that no chain of knight moves over free cells
// reaches from the knight's cell, column by column. Empty before the first
// move (the knight may still start anywhere) and when every free cell is
// reachable. A knight off the board reaches what its moves reach on it; the
// knight's own cell never counts as free.
/* board has at least size x size cells, or the missing ones count as taken */
std::vector<TPosition> UnreachableFreeCells(const TBoard &board, int size, TPosition knight,
                                            std::uint16_t moveCount);
std::vector<TPosition> UnreachableFreeCells(const TQuindorGame &game);

// The first proof that holds, in the order of TNoTour; None when none does
// (a complete board included). Before the first move the free cells may
// hold two ends of the tour, the start and the last cell.
TNoTour WhyNoTour(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount);

// The same for a tour of the goal. A closed tour is an open one whose last
// cell is a knight's move from cell 1, so every proof of the open goal
// holds for it too: BoardSide first, then those, then NoEnd. A position
// before the first move has no cell 1 yet: only the side tells there. A
// full board that closes has no proof, as a full board has none for the
// open goal.
TNoTour WhyNoTour(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount, TGoal goal);
// By the goal in force in the game (TQuindorGame::Goal).
TNoTour WhyNoTour(const TQuindorGame &game);

// The cells the proof `reason` rests on, column by column where it names
// several: the free cells out of reach, the dead ends, the cells asked for
// more than a tour gives, the cell that splits the free cells (the knight's
// when they lie apart without it), the cells the two pockets are entered
// through. None for the colours and the closed goal's own proofs, nor for a
// proof that does not hold.
std::vector<TPosition> NoTourCells(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount,
                                   TNoTour reason);
