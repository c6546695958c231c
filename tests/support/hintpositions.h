// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Mid-game positions of the kinds players leave a hint to: seeded, so a test
// or a benchmark meets the same ones on every run and machine. Model types
// only, for the model's tests and the benchmarks alike.

#include "model/types.h"

#include <cstdint>
#include <string>
#include <vector>

// The players' games run from a random cell to a length drawn between a
// tenth and nine tenths of the board, or until the knight is stuck; the
// player of Warnsdorff's rule steps into a dead end only when every target
// is one, as a player sees that much.
//
// A pocket is a corner region left free whose wall, the cells outside it a
// knight's move from one of it, the path has visited but for its gates:
// free cells the knight still reaches over free cells outside the regions.
// The knight stands on no wall, so a gate is the only way in. The rest of a
// pocket's game is played as the Warnsdorff player plays, before and after
// the walls, to a length drawn between a tenth and 70 % of the board,
// shorter where the knight gets stuck or would cut a gate off.
//
// Pocket0's region is a block of 2 x 2 to 4 x 4 cells or an L of three to
// five cells along the walls, and the rest of its board may hold free cells
// out of the knight's reach too. The kinds with gates leave no free cell
// out of reach, so that the quickest proof of the game settles none of
// them: the knight reaches every free cell, a region's through its gates.
// Their regions are shapes the gates lead into whole: a 3 x 3 block through
// one of the four cells that reach its middle, the ring of a 3 x 3 block
// round a visited middle, a 3 x 4 block either way round, a 4 x 4 block,
// and with two gates an L too; below a side of 7 (9 for two regions) the
// ring and the L alone. The rest of the corner block a region spans is
// visited, and their players never step into a dead end nor part the free
// cells around them, and stop where the knight would cut any free cell off.
enum class THintPositionKind : std::uint8_t {
    RandomPlayer,     // every move drawn uniformly among the free targets
    WarnsdorffPlayer, // 4 moves in 5 by the fewest onward targets, the others at random
    Completable,      // a prefix (a tenth to 95 %) of a complete tour: a completion is known
    Pocket0,          // a corner region walled in by the path, no way in left: no tour
    Pocket1,          // a corner region with one gate, where a tour would have to end
    Pocket1Twice,     // two corner regions with one gate each: no tour; sides of 8 and more
    Pocket2,          // a corner region with two gates
};

// Every kind, in the order above.
std::vector<THintPositionKind> AllHintPositionKinds();
const char *HintPositionKindName(THintPositionKind kind);

struct THintPosition {
    TBoard board; // move numbers 1..moveCount, consecutive ones a knight's move apart
    int size = 0;
    TPosition knight; // the cell numbered moveCount
    std::uint16_t moveCount = 0;
    THintPositionKind kind = THintPositionKind::RandomPlayer;
    // The pocket kinds' corner regions, every cell free (two for
    // Pocket1Twice, one for the other pockets, none otherwise).
    std::vector<std::vector<TPosition>> pockets;
};

// Whether a kind's positions fit on a size x size board: every kind from 6
// to 100 cells a side, but Pocket1Twice from 8. On a side of 6 or 7 the
// walls of two regions the knight can enter leave next to nothing of the
// board, and no walk over them keeps the rest in reach (at 7 not one draw
// in 200000 comes out, at 8 about one in six).
bool HintPositionKindFits(THintPositionKind kind, int size);

// `count` positions of one kind on a size x size board, none where the
// kind does not fit, the same for the same arguments on every run, machine
// and standard library; position i of a kind does not depend on `count`.
// Every position has at least one move and at least one free cell; the
// knight may or may not be stuck (never in a pocket kind with a gate). 50
// positions of a kind at 100 x 100 take about 0.1 s, 0.2 s for the kinds
// with gates.
std::vector<THintPosition> DrawHintPositions(int size, THintPositionKind kind, int count, std::uint32_t seed);

// The position as text: a line "size knightX knightY moveCount", then one
// line per row, y = 0 first, of the size move numbers of that row
// (0 = free) parted by spaces, so that the x-th number of line y is
// board[x][y]. Every line ends with a newline.
std::string HintPositionText(const THintPosition &position);
