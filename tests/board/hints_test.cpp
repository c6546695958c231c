// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "platform/cursors.h"
#include "support/fixtures.h"
#include "support/searchfixture.h"
#include "support/walkcheck.h"

#include <gtest/gtest.h>

namespace {

// The hints on the board's view: its cursor, its drawing and its events.
class Solver : public SearchFixture<TQuindorPan, TestHooks> {
protected:
    // Solver's base holds the board, so the board exists before this log attaches to it and
    // outlives it.
    EventLog log{board};
};

// --- Hints and replay --------------------------------------------------------

enum class Op { SolveAll, StartReplay, HintOneMove };
// How far the 5 x 5 game has come before the hint: 0, 24, 3 or 5 moves in the order listed. Lost
// differs from Three in that its rows enter with psStopped, a game already over.
enum class Opening { Empty, Minus1, Three, Lost }; // on 5 x 5
// Complete places no request, so the search runs until it ends by itself. The other two are asked
// for at the first pump, while the search is still running.
enum class Ending { Complete, TakeBest, Cancel };

// One row of the state table: the call, the state and opening it starts from, how its search ends,
// and what the board must show once the call has returned.
struct HintCase {
    const char *name;
    Op op;
    std::uint8_t entry;
    Opening start;
    Ending ending;
    std::uint8_t state;              // afterwards
    std::vector<std::string> events; // after OnStopThinking
    // -1 is for a search cut short with psTakeBest, where the length of the walk is not fixed
    // beforehand and only agreement with Best can be asked for.
    int moves;                       // afterwards; -1 = Best's move count
    int cursor;
};

// Solver is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class Hints : public Solver, public ::testing::WithParamInterface<HintCase> {};

// Plays the opening, forces the entry state, runs one hint and compares the events, state, cursor
// and count with the row. The cells are then checked against the game before the hint and against
// Best, since the numbers a search finds are not in the table.
TEST_P(Hints, FollowTheirStateTable)
{
    const HintCase c = GetParam();
    // Minus1 gives 24 because a full 5 x 5 board holds 25 moves, which leaves one cell for the
    // hint to fill.
    const int made = c.start == Opening::Minus1  ? 24
                     : c.start == Opening::Three ? 3
                     : c.start == Opening::Lost  ? 5
                                                 : 0;
    PlayTour5x5(made);
    // Assigned after the moves, so that the row's entry state holds whatever state playing them
    // left behind. Setting it earlier would let the opening overwrite it.
    board.State = c.entry;
    // Has to be taken before the hint runs: it is the only record of which numbers were the game's
    // own.
    const Snapshot before = Game();
    // Requests are placed before the call because the search runs inside it; by the time the call
    // returns there is nothing left to interrupt.
    if (c.ending == Ending::TakeBest)
        RequestAtPump(1, psTakeBest);
    if (c.ending == Ending::Cancel)
        RequestAtPump(1, psCancel);
    // Drops what the opening moves raised, so that the log holds the hint's own events and can be
    // compared as a whole.
    log.Names.clear();
    log.StatesSeen.clear();

    switch (c.op) {
    case Op::SolveAll: board.SolveAll(); break;
    case Op::StartReplay: board.StartReplay(); break;
    case Op::HintOneMove: board.HintOneMove(); break;
    }

    // OnStopThinking comes first in each case, however the search ended, so the rows list only
    // what follows. An empty list, as for ReplayFromReady, means that it is the sole event. The
    // order counts too: OneMoveIntoTheLastCell must give OnStopThinking, OnMove, OnWin, OnStop.
    std::vector<std::string> expected{"OnStopThinking"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(log.Names, expected);
    EXPECT_EQ(board.State, c.state);
    EXPECT_EQ(board.CursorNumber(), c.cursor);
    EXPECT_EQ(int{board.MoveCount}, c.moves == -1 ? int{board.Best.MoveCount} : c.moves);
    // Best holds the search's walk whatever ended it, from the game's moves.
    const bool cleared = c.entry != psPlaying && !(c.op == Op::HintOneMove && c.entry == psReady);
    // When the old game is dropped, Best starts over and needs just one move:
    // SolveAllCancelledAfterALoss made 5 moves, yet the bound is 1. When the game is kept, the
    // walk includes its moves, so ReplayMidGame asks for at least 3.
    EXPECT_GE(board.Best.MoveCount, cleared ? 1 : made);
    EXPECT_TRUE(IsWalk(board.Best));

    // The exact opposite of cleared above. The two conditions must be changed together, or the
    // bound on Best and the checks on the cells would assume different games.
    const bool keepsGame = c.entry == psPlaying || (c.op == Op::HintOneMove && c.entry == psReady);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            // The first index is the column and the second the row. Zero marks a cell without a
            // move, so a board that was emptied passes through this loop with nothing to compare.
            const std::uint16_t v = board.Board[x][y];
            if (v == 0)
                continue;
            // No number beyond the game's own, except the moves the hint made.
            if (keepsGame && before.cells[x][y] != 0) {
                // A hint may add numbers to a kept game but may not renumber a cell the player has
                // already visited.
                EXPECT_EQ(v, before.cells[x][y]);
            }
            // After a cancel no number of the search may stay behind. On a kept game a stray one
            // fails against the 0 in the snapshot; on a dropped game a number of any kind is an
            // error.
            if (c.ending == Ending::Cancel) {
                EXPECT_TRUE(keepsGame) << "a cancelled search from a new game leaves it empty";
                EXPECT_EQ(v, before.cells[x][y]);
            } else {
                // After a finished or accepted search the board shows Best or its beginning.
                // OneMoveTakingTheBest, for example, ends with 4 moves, and the cell with the 4
                // must hold 4 in Best as well.
                EXPECT_EQ(v, board.Best.Cells[x][y]);
            }
        }
    // With no moves made there is no numbered cell for the knight to stand on, as after
    // SolveAllCancelledAfterALoss. Otherwise its cell must carry the latest number.
    if (board.MoveCount != 0) {
        EXPECT_EQ(board.Board[board.Position.X][board.Position.Y], board.MoveCount);
    }
}

// The values of a row follow the field order of HintCase. Compare the two rows that fill the last
// cell from 24 moves: both end on 25 and psStopped, but only the hint of one move raises OnMove
// and OnWin, while SolveAll raises OnStop alone. The names become part of the test names, so they
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, Hints,
                         ::testing::Values(HintCase{"SolveAllCompletesAGame",
                                                    Op::SolveAll,
                                                    psPlaying,
                                                    Opening::Minus1,
                                                    Ending::Complete,
                                                    psStopped,
                                                    {"OnStop"},
                                                    25,
                                                    crNoDrop},
                                           HintCase{"SolveAllTakesTheBest",
                                                    Op::SolveAll,
                                                    psPlaying,
                                                    Opening::Three,
                                                    Ending::TakeBest,
                                                    psStopped,
                                                    {"OnStop"},
                                                    -1,
                                                    crNoDrop},
                                           HintCase{"SolveAllCancelledPlays",
                                                    Op::SolveAll,
                                                    psPlaying,
                                                    Opening::Three,
                                                    Ending::Cancel,
                                                    psPlaying,
                                                    {"OnStart"},
                                                    3,
                                                    crHandPoint},
                                           HintCase{"SolveAllFromReady",
                                                    Op::SolveAll,
                                                    psReady,
                                                    Opening::Empty,
                                                    Ending::Complete,
                                                    psStopped,
                                                    {"OnStop"},
                                                    25,
                                                    crNoDrop},
                                           HintCase{"SolveAllAfterALoss",
                                                    Op::SolveAll,
                                                    psStopped,
                                                    Opening::Lost,
                                                    Ending::Complete,
                                                    psStopped,
                                                    {"OnStop"},
                                                    25,
                                                    crNoDrop},
                                           HintCase{"SolveAllCancelledAfterALoss",
                                                    Op::SolveAll,
                                                    psStopped,
                                                    Opening::Lost,
                                                    Ending::Cancel,
                                                    psStopped,
                                                    {"OnStop"},
                                                    0,
                                                    crNoDrop},
                                           HintCase{"ReplayFromReady",
                                                    Op::StartReplay,
                                                    psReady,
                                                    Opening::Empty,
                                                    Ending::Complete,
                                                    psReplay,
                                                    {},
                                                    1,
                                                    crNoDrop},
                                           HintCase{"ReplayMidGame",
                                                    Op::StartReplay,
                                                    psPlaying,
                                                    Opening::Three,
                                                    Ending::TakeBest,
                                                    psReplay,
                                                    {},
                                                    3,
                                                    crNoDrop},
                                           HintCase{"ReplayCancelledMidGame",
                                                    Op::StartReplay,
                                                    psPlaying,
                                                    Opening::Three,
                                                    Ending::Cancel,
                                                    psCancel,
                                                    {},
                                                    3,
                                                    crHourGlass},
                                           HintCase{"ReplayCancelledAfterALoss",
                                                    Op::StartReplay,
                                                    psStopped,
                                                    Opening::Lost,
                                                    Ending::Cancel,
                                                    psCancel,
                                                    {},
                                                    0,
                                                    crHourGlass},
                                           HintCase{"OneMoveOnReady",
                                                    Op::HintOneMove,
                                                    psReady,
                                                    Opening::Empty,
                                                    Ending::Complete,
                                                    psPlaying,
                                                    {"OnStart", "OnMove"},
                                                    1,
                                                    crHandPoint},
                                           HintCase{"OneMoveBeforeTheFirst",
                                                    Op::HintOneMove,
                                                    psPlaying,
                                                    Opening::Empty,
                                                    Ending::Complete,
                                                    psPlaying,
                                                    {"OnStart", "OnMove"},
                                                    1,
                                                    crHandPoint},
                                           HintCase{"OneMoveIntoTheLastCell",
                                                    Op::HintOneMove,
                                                    psPlaying,
                                                    Opening::Minus1,
                                                    Ending::Complete,
                                                    psStopped,
                                                    {"OnMove", "OnWin", "OnStop"},
                                                    25,
                                                    crNoDrop},
                                           HintCase{"OneMoveTakingTheBest",
                                                    Op::HintOneMove,
                                                    psPlaying,
                                                    Opening::Three,
                                                    Ending::TakeBest,
                                                    psPlaying,
                                                    {"OnMove"},
                                                    4,
                                                    crHandPoint},
                                           HintCase{"OneMoveCancelled",
                                                    Op::HintOneMove,
                                                    psPlaying,
                                                    Opening::Three,
                                                    Ending::Cancel,
                                                    psPlaying,
                                                    {"OnStart"},
                                                    3,
                                                    crHandPoint},
                                           HintCase{"OneMoveCancelledOnReady",
                                                    Op::HintOneMove,
                                                    psReady,
                                                    Opening::Empty,
                                                    Ending::Cancel,
                                                    psReady,
                                                    {},
                                                    0,
                                                    KnightCursor},
                                           HintCase{"OneMoveAfterALoss",
                                                    Op::HintOneMove,
                                                    psStopped,
                                                    Opening::Lost,
                                                    Ending::Complete,
                                                    psPlaying,
                                                    {"OnStart", "OnMove"},
                                                    1,
                                                    crHandPoint},
                                           HintCase{"OneMoveCancelledAfterALoss",
                                                    Op::HintOneMove,
                                                    psStopped,
                                                    Opening::Lost,
                                                    Ending::Cancel,
                                                    psStopped,
                                                    {"OnStop"},
                                                    0,
                                                    crNoDrop}),
                         [](const auto &info) { return std::string(info.param.name); });

// Looks for a seed whose ten-move opening SolveAll can complete within a limited number of pumps,
// then checks the finished board and the count that a listener saw during OnStop.
TEST_F(Solver, SolveAllMidGameRaisesOnStopWithTheFinalCount)
{
    board.SetSize(8);
    std::uint16_t seenAtStop = 0;
    // Reads the count while the event is being raised. Looking at it after SolveAll has returned
    // could not tell whether the board was already filled when listeners were called.
    board.Listen(&TQuindorPan::OnStop, &board, [&] { seenAtStop = board.MoveCount; });
    // The loop has no end condition of its own: it leaves by the return after a completed game or
    // by the assertion at the bottom.
    for (std::uint32_t seed = 1;; ++seed) {
        // Ten moves of a complete tour, so that the search can complete it.
        board.SetState(psReady);
        // Withdraws the cancel left over from the round before, so that the search for a new tour
        // is not cut short by it.
        requestAt = 0;
        // A new seed in each round gives a different tour to take the opening from, while a rerun
        // of the test repeats the same sequence.
        hooks.Reseed(seed);
        board.SearchTour();
        // A copy, because the search in SolveAll writes its own walk to Best and the opening is
        // still needed for the checks afterwards.
        const TSolution tour = board.Best;
        for (std::uint16_t v = 1; v <= 10; ++v) {
            // The tour stores move numbers by cell, so the cell for each move has to be looked up,
            // from 1 to 10, to play them in order.
            const TPosition p = CellHolding(tour.Cells, v);
            board.MakeMove(p.X, p.Y);
        }
        // SolveAll keeps the moves on the board when it starts from psPlaying; from psReady it
        // would begin a new game.
        board.State = psPlaying;
        // Counts from here, so that the limit of 400 pumps applies to SolveAll alone and not to
        // the search that produced the tour.
        pumps = 0;
        RequestAtPump(400, psCancel);
        board.SolveAll();
        // A cancelled search returns the game to psPlaying, as SolveAllCancelledPlays shows, so
        // psStopped means that the tour was completed. Otherwise the next seed is tried.
        if (board.State == psStopped) {
            EXPECT_EQ(board.MoveCount, 64);
            EXPECT_EQ(seenAtStop, 64);
            for (std::uint16_t v = 1; v <= 10; ++v) {
                const TPosition p = CellHolding(tour.Cells, v);
                EXPECT_EQ(board.Board[p.X][p.Y], v);
            }
            // Builds a solution from the board's own cells, knight and count, so that the walk is
            // checked on what the player sees and not on Best.
            EXPECT_TRUE(IsWalk(TSolution{board.Board, board.Position, board.MoveCount}));
            return;
        }
        // Seeds 1 to 19 pass and go on to another round; the twentieth failure ends the test,
        // which keeps it from running forever.
        ASSERT_LT(seed, 20u) << "no ten-move opening was completed";
    }
}

// Steps through a whole replay on 5 x 5. StartReplay itself places move 1, so 24 steps remain to
// reach 25.
TEST_F(Solver, ReplayWalksBestAndStopsMovingAtItsEnd)
{
    board.SetSize(5);
    board.StartReplay();
    ASSERT_EQ(board.MoveCount, 1);
    const TPosition first = board.Position;
    EXPECT_EQ(board.Best.Cells[first.X][first.Y], 1);
    EXPECT_EQ(board.Board[first.X][first.Y], 1);
    // Forgets what StartReplay raised, so that the count below covers the steps alone.
    log.Names.clear();
    for (int move = 2; move <= 25; ++move) {
        board.ReplayStep();
        // Asserted within the loop, so that a step that adds no move, or more than one, stops the
        // test at the move where it happens.
        ASSERT_EQ(board.MoveCount, move);
    }
    EXPECT_EQ(board.Board, board.Best.Cells);
    // One event for each of the moves 2 to 25, which leaves no room for a win or stop event on the
    // last cell.
    EXPECT_EQ(log.Names.size(), 24u);

    // One step past the end: the count must stay at 25 and the cells must stay equal to Best.
    board.ReplayStep();
    EXPECT_EQ(board.MoveCount, 25);
    EXPECT_EQ(board.Board, board.Best.Cells);
    EXPECT_EQ(log.Names.back(), "OnMove");
}

// Compares pictures of two cells before and after one replay step. It asks only that both have
// changed, so it does not depend on how the knight or the numbers are drawn.
TEST_F(Solver, ReplayDrawsTheKnightOnItsNewCellAndTheNumberOnTheOld)
{
    board.SetSize(5);
    board.StartReplay();
    const int s = board.SizeOfCell;
    // Cuts one cell out of the canvas. With cells of 25 pixels, (2, 1) covers x from 50 to 74 and
    // y from 25 to 49. QImage::copy returns an image of its own, so later drawing does not reach
    // it.
    const auto cell = [&](TPosition p) { return board.Canvas().copy(p.X * s, p.Y * s, s, s); };
    // Kept as a value, since the board's Position moves on with the step.
    const TPosition first = board.Position;
    // The knight's next cell is known in advance, because a replay follows the numbers in Best.
    const TPosition second = CellHolding(board.Best.Cells, 2);
    const QImage firstBefore = cell(first);
    const QImage secondBefore = cell(second);
    board.ReplayStep();
    // Makes sure that the knight went to the cell whose picture was taken; otherwise the
    // comparisons below would look at the wrong place.
    ASSERT_EQ(board.Position, second);
    EXPECT_NE(cell(first), firstBefore);
    EXPECT_NE(cell(second), secondBefore);
}

} // namespace
