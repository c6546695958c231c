// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// Games played for a closed tour: the end of the game, the goal's setting,
// the proofs that no closed tour is left, and the solver's closed tours.

#include "model/closedtour.h"
#include "model/quindorgame.h"
#include "model/tourproofs.h"
#include "support/runtimehooks.h"
#include "support/searchfixture.h"
#include "support/smalltours.h"
#include "support/walkcheck.h"

#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace {

// A game whose events are written down instead of shown, with whether the
// loss, when one is raised, is the closed goal's.
class RecordedGame : public TQuindorGame {
public:
    // In the order they were raised. Tests clear the list once the board is set up, so that it
    // holds only what they check.
    std::vector<TGameEvent> events;
    // Runs parallel to events: entry i was taken while event i was being raised.
    std::vector<bool> notClosedAtEvent;

protected:
    // NotClosed() is asked here, inside the call, because a window told of the loss would ask at
    // this very moment. An answer that became right only after the event would be caught.
    void Raise(TGameEvent event) override
    {
        events.push_back(event);
        notClosedAtEvent.push_back(NotClosed());
    }
};

class ClosedGoal : public SearchFixture<RecordedGame, RuntimeHooks> {
protected:
    // Plays the first `moves` cells of a walk, so `moves` must not exceed its length: the span is
    // indexed without a check.
    void Play(std::span<const TPosition> cells, std::size_t moves)
    {
        for (std::size_t i = 0; i < moves; ++i)
            board.PlayMove(cells[i].X, cells[i].Y);
    }
};

using enum TGameEvent;

// --- The end of a game ---------------------------------------------------

TEST_F(ClosedGoal, AFullBoardWinsUnderItsGoalAndLosesOnlyWhenItMustCloseAndDoesNot)
{
    // `closes` belongs to the tour alone, `won` to the tour and the goal together. Both are
    // written out by hand, so the table does not repeat the game's own logic.
    struct Case {
        const char *what;
        std::uint8_t size;
        std::span<const TPosition> tour;
        bool closes;
        TGoal goal;
        bool won;
    };
    // Every pairing of tour and goal, on two sizes. Only the two rows with an open tour under the
    // closed goal are lost.
    for (const Case c : {Case{"6 x 6 closed, closed goal", 6, ClosedTour6x6, true, TGoal::Closed, true},
                         Case{"6 x 6 open, closed goal", 6, OpenTour6x6, false, TGoal::Closed, false},
                         Case{"6 x 6 closed, open goal", 6, ClosedTour6x6, true, TGoal::Open, true},
                         Case{"6 x 6 open, open goal", 6, OpenTour6x6, false, TGoal::Open, true},
                         Case{"8 x 8 closed, closed goal", 8, ClosedTour8x8, true, TGoal::Closed, true},
                         Case{"8 x 8 open, closed goal", 8, OpenTour8x8, false, TGoal::Closed, false},
                         Case{"8 x 8 closed, open goal", 8, ClosedTour8x8, true, TGoal::Open, true},
                         Case{"8 x 8 open, open goal", 8, OpenTour8x8, false, TGoal::Open, true}}) {
        board.SetSize(c.size);
        ASSERT_TRUE(board.SetGoal(c.goal));
        board.events.clear();
        board.notClosedAtEvent.clear();
        Play(c.tour, c.tour.size());
        // On 6 x 6 this makes 36 + 3 = 39 events: Start at 0, the moves at 1 to 36, Win or Lose at
        // 37, Stop at 38. It is an ASSERT because the lines below index the second event from the
        // end.
        ASSERT_EQ(board.events.size(), c.tour.size() + 3) << c.what << ": Start, the moves, the end, Stop";
        EXPECT_EQ(board.events[board.events.size() - 2], c.won ? Win : Lose) << c.what;
        EXPECT_EQ(board.notClosedAtEvent[board.events.size() - 2], !c.won) << c.what << ": told while raised";
        EXPECT_EQ(board.NotClosed(), !c.won) << c.what << ": and after";
        // Does not depend on the goal: a closed tour played under the open goal still counts as
        // closing.
        EXPECT_EQ(board.TourCloses(), c.closes) << c.what;
        EXPECT_EQ(board.State, psStopped) << c.what;
        EXPECT_EQ(board.CanUndo(), !c.won) << c.what << ": a loss can be taken back, a win cannot";
    }
}

// NotClosed() is kept for a full board whose ends do not meet. Here the goal is closed as well,
// but the knight ran out of moves first, so the loss must not be put down to the goal.
TEST_F(ClosedGoal, AKnightStuckWithCellsLeftIsTheOrdinaryLoss)
{
    board.SetSize(8);
    ASSERT_TRUE(board.SetGoal(TGoal::Closed));
    for (const auto &[x, y] : DeadEndWalk8x8)
        board.PlayMove(x, y);
    ASSERT_EQ(board.events.back(), Stop);
    EXPECT_EQ(board.events[board.events.size() - 2], Lose);
    EXPECT_FALSE(board.NotClosed());
    EXPECT_FALSE(board.TourCloses());
}

TEST_F(ClosedGoal, UndoAfterTheLossForNotClosingGoesOnAsAfterALoss)
{
    board.SetSize(6);
    ASSERT_TRUE(board.SetGoal(TGoal::Closed));
    Play(OpenTour6x6, 36);
    ASSERT_TRUE(board.NotClosed());
    board.events.clear();
    ASSERT_TRUE(board.CanUndo());
    board.Undo();
    EXPECT_EQ(board.State, psPlaying);
    // Move 36 was cell 35 of the array, counted from 0. Taking it back leaves 35 moves, the knight
    // on cell 34 and a 0 in cell 35.
    EXPECT_EQ(board.MoveCount, 35);
    EXPECT_EQ(board.Position, OpenTour6x6[34]);
    EXPECT_EQ(board.Board[OpenTour6x6[35].X][OpenTour6x6[35].Y], 0);
    EXPECT_FALSE(board.NotClosed());
    EXPECT_EQ(board.events, std::vector{Start}) << "in play again, as after any loss";
    // The move made again ends the game as before.
    board.events.clear();
    ASSERT_TRUE(board.CanRedo());
    board.Redo();
    // No Start this time: the undo had already put the game back in play.
    EXPECT_EQ(board.events, (std::vector{Move, Lose, Stop}));
    EXPECT_TRUE(board.NotClosed());
    // And taken back twice, the game goes on from move 34.
    board.Undo();
    // The first undo takes back the losing move, from 36 to 35; the second is an ordinary one in a
    // running game, from 35 to 34.
    board.Undo();
    EXPECT_EQ(board.MoveCount, 34);
    EXPECT_EQ(board.State, psPlaying);
}

// --- The goal ------------------------------------------------------------

TEST_F(ClosedGoal, IsSetOnlyWhileNoGameRunsAndChangesNothingOnTheBoard)
{
    EXPECT_EQ(board.ChosenGoal(), TGoal::Open) << "the default";
    board.SetSize(6);
    struct Case {
        const char *what;
        std::uint8_t state;
        std::uint16_t moves;
        bool allowed;
    };
    // What decides is the state, not the moves: a stopped game with 3 moves on the board allows
    // the change, while a playing one with none refuses it.
    for (const Case c :
         {Case{"ready", psReady, 0, true}, Case{"stopped", psStopped, 0, true},
          Case{"stopped with a game on the board", psStopped, 3, true},
          Case{"playing before the first move", psPlaying, 0, false}, Case{"playing", psPlaying, 3, false},
          Case{"replaying", psReplay, 3, false}, Case{"thinking", psThinking, 3, false},
          Case{"cancelling", psCancel, 3, false}, Case{"taking the best", psTakeBest, 3, false}}) {
        // Back to a state in which the goal can be set, and to the open goal, so that a refused
        // change shows as Open and does not inherit Closed from the row before.
        board.SetState(psReady);
        ASSERT_TRUE(board.SetGoal(TGoal::Open));
        if (c.moves != 0)
            Play(ClosedTour6x6, c.moves);
        // Forced after the moves, since playing them sets a state of its own.
        board.SetState(c.state);
        const TBoard before = board.Board;
        EXPECT_EQ(board.SetGoal(TGoal::Closed), c.allowed) << c.what;
        EXPECT_EQ(board.ChosenGoal(), c.allowed ? TGoal::Closed : TGoal::Open) << c.what;
        EXPECT_EQ(board.Board, before) << c.what;
        EXPECT_EQ(board.MoveCount, c.moves) << c.what;
        EXPECT_EQ(board.State, c.state) << c.what;
    }
}

// A knight changes cell colour with each move, so a closed tour needs as many dark cells as light
// ones. With 25 cells there are 13 and 12, so the closed goal could never be won.
TEST_F(ClosedGoal, AnOddBoardPlaysTheOpenGoalAndKeepsTheChoice)
{
    board.SetSize(5);
    ASSERT_TRUE(board.SetGoal(TGoal::Closed));
    EXPECT_EQ(board.ChosenGoal(), TGoal::Closed);
    EXPECT_EQ(board.Goal(), TGoal::Open);
    for (const auto &[x, y] : Tour5x5)
        board.PlayMove(x, y);
    EXPECT_EQ(board.events[board.events.size() - 2], Win) << "no tour of 5 x 5 closes";
    EXPECT_FALSE(board.NotClosed());
    // Back on an even side the stored choice applies again, with no second call to SetGoal.
    board.SetSize(6);
    EXPECT_EQ(board.Goal(), TGoal::Closed);
}

// --- Proofs --------------------------------------------------------------

TEST_F(ClosedGoal, ProofsTellWhyNoClosedTourIsLeft)
{
    // `walk` lists the cells in the order played, with the knight on the last. TNoTour::None means
    // only that nothing was proved: an empty 4 x 4 has no open tour either, yet expects None.
    struct Case {
        const char *what;
        int size;
        std::vector<TPosition> walk;
        TNoTour open;
        TNoTour closed;
    };
    // The corner {0, 0} has just two neighbours, {1, 2} and {2, 1}. Begun there, a closed tour
    // must end on one of them. With the knight on {4, 0}, {2, 1} is its only free move, so that
    // last end is used up at move 8 of 36. In the row after, the corner {5, 0} keeps only {3, 1}:
    // enough to finish an open tour on, but a closed one has to enter and leave it.
    for (const Case &c : std::vector<Case>{
             {"a first move on 6 x 6", 6, {{0, 0}}, TNoTour::None, TNoTour::None},
             {"a first move on 7 x 7", 7, {{0, 0}}, TNoTour::None, TNoTour::BoardSide},
             {"an empty 9 x 9", 9, {}, TNoTour::None, TNoTour::BoardSide},
             {"an empty 4 x 4", 4, {}, TNoTour::None, TNoTour::BoardSide},
             {"both neighbours of the corner visited",
              6,
              {{0, 0}, {1, 2}, {3, 3}, {2, 1}},
              TNoTour::None,
              TNoTour::NoEnd},
             {"one neighbour of the corner left", 6, {{0, 0}, {1, 2}, {3, 3}}, TNoTour::None, TNoTour::None},
             {"the one left is the knight's only way on",
              6,
              {{0, 0}, {1, 2}, {3, 1}, {5, 2}, {4, 4}, {3, 2}, {4, 0}},
              TNoTour::None,
              TNoTour::NoEnd},
             {"a corner left with one way, far from cell 1",
              6,
              {{0, 0}, {2, 1}, {4, 2}, {2, 3}, {3, 5}, {5, 4}, {3, 3}},
              TNoTour::None,
              TNoTour::NoEnd},
             {"a corner cut off: the open goal's proof",
              6,
              {{1, 2}, {3, 3}, {2, 1}, {4, 2}},
              TNoTour::Unreachable,
              TNoTour::Unreachable},
         }) {
        const TSolution p = TourPrefix(c.walk, c.size, c.walk.size());
        // Guards the table itself: a mistyped cell would otherwise test a position no game can
        // reach.
        ASSERT_TRUE(IsWalk(p)) << c.what;
        // Called without a goal, the proof has to answer as for the open one, so this line and the
        // last expect the same.
        EXPECT_EQ(WhyNoTour(p.Cells, c.size, p.Knight, p.MoveCount), c.open) << c.what;
        EXPECT_EQ(WhyNoTour(p.Cells, c.size, p.Knight, p.MoveCount, TGoal::Closed), c.closed) << c.what;
        EXPECT_EQ(WhyNoTour(p.Cells, c.size, p.Knight, p.MoveCount, TGoal::Open), c.open) << c.what;
    }
}

TEST_F(ClosedGoal, TheGamesProofFollowsItsGoal)
{
    board.SetSize(6);
    for (const TPosition cell : {TPosition{0, 0}, TPosition{1, 2}, TPosition{3, 3}, TPosition{2, 1}})
        board.PlayMove(cell.X, cell.Y);
    EXPECT_EQ(WhyNoTour(board), TNoTour::None);
    // The goal cannot be changed during play, so the game is stopped first. The cells stay as they
    // are, and only the goal differs between the two answers.
    board.SetState(psStopped);
    ASSERT_TRUE(board.SetGoal(TGoal::Closed));
    EXPECT_EQ(WhyNoTour(board), TNoTour::NoEnd);
}

} // namespace
