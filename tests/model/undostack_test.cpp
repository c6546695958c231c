// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// Taking back and making again, step by step, on a game of the rules alone:
// the player's moves, the solver's runs and hints, the ends of a game, new
// and loaded games.

#include "model/quindorgame.h"
#include "model/undostack.h"
#include "support/runtimehooks.h"
#include "support/tours.h"
#include "support/walkcheck.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using TWalk = std::vector<std::pair<int, int>>;

// The board a step leaves, against the sequence's walk: its first `walked`
// cells and nothing else; or those and the solver's moves after them (any
// number of them when `more` is -1); or the board an earlier step left.
struct TBoardIs {
    int walked = 0;
    int more = 0;
    int asAfter = -1;
};
TBoardIs Walked(int n) { return {n, 0, -1}; }
TBoardIs Beyond(int n, int more = -1) { return {n, more, -1}; }
// The step's index in its sequence, from 0.
TBoardIs AsAfter(int step) { return {0, 0, step}; }

class UndoHistory : public ::testing::Test {
protected:
    UndoHistory()
    {
        // As the thinking window's "take the best" would: after a few hundred
        // attempts there need not be a tour from a position of the player's.
        hooks.Pump([this] {
            if (++pumps >= 300 && game.State == psThinking)
                game.SetState(psTakeBest);
        });
    }

    struct TStep {
        const char *what;
        std::function<void()> act;
        std::uint8_t state;
        TBoardIs board;
        bool undo;
        bool redo;
        // The kind of the step the stack would take back; none when it
        // keeps none (the board's numbers may still hold moves).
        std::optional<TUndoKind> kept;
    };

    struct TSequence {
        const char *what;
        int side;
        const TWalk &walk;
        std::vector<TStep> steps;
    };

    // The walk's next n moves, clicked.
    void Play(int n)
    {
        for (int i = 0; i < n; ++i) {
            const auto [x, y] = (*walk_)[game.MoveCount];
            game.PlayMove(x, y);
        }
    }
    void Undo(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            game.Undo();
    }
    void Redo(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            game.Redo();
    }
    void Solve()
    {
        pumps = 0;
        game.SolveAll();
    }
    // A replay's steps, as the main window's timer makes them.
    void StartReplay(int steps)
    {
        pumps = 0;
        game.StartReplay();
        for (int i = 0; i < steps && game.MoveCount != game.Best.MoveCount; ++i)
            game.ReplayStep();
    }
    // The rest of the replay, which then stops as the window's timer stops it.
    void FinishReplay()
    {
        while (game.MoveCount != game.Best.MoveCount)
            game.ReplayStep();
        game.SetState(psStopped);
    }
    void Hint()
    {
        pumps = 0;
        game.HintOneMove();
    }
    // As "Новая игра" does.
    void NewGame()
    {
        game.SetState(psReady);
        game.SetState(psPlaying);
    }
    void SaveAndLoad()
    {
        const QString path = hooks.FilePath(QStringLiteral("game.sav"));
        ASSERT_TRUE(game.SaveToFile(path));
        game.LoadFromFile(path);
    }

    struct TShown {
        TBoard board;
        TPosition knight;
        std::uint16_t moves;
    };

    void Check(const TSequence &sequence, const std::vector<TShown> &shown, const TStep &step)
    {
        const std::string what = std::string(sequence.what) + ", " + step.what;
        EXPECT_EQ(game.State, step.state) << what;
        EXPECT_EQ(game.CanUndo(), step.undo) << what;
        EXPECT_EQ(game.CanRedo(), step.redo) << what;
        const TUndoEntry *last = game.History().Last();
        EXPECT_EQ(last ? std::optional(last->kind) : std::nullopt, step.kept) << what;

        const TBoardIs &is = step.board;
        if (is.asAfter >= 0) {
            ASSERT_LT(static_cast<std::size_t>(is.asAfter), shown.size()) << what;
            const TShown &then = shown[static_cast<std::size_t>(is.asAfter)];
            EXPECT_EQ(game.Board, then.board) << what;
            EXPECT_EQ(game.Position, then.knight) << what;
            EXPECT_EQ(game.MoveCount, then.moves) << what;
            return;
        }
        TBoard walked;
        walked.SetLength(sequence.side);
        for (int i = 0; i < is.walked; ++i)
            walked[sequence.walk[i].first][sequence.walk[i].second] = static_cast<std::uint16_t>(i + 1);
        if (is.more == 0) {
            EXPECT_EQ(game.Board, walked) << what;
            EXPECT_EQ(game.MoveCount, is.walked) << what;
            if (is.walked > 0) {
                const auto [x, y] = sequence.walk[is.walked - 1];
                EXPECT_EQ(game.Position,
                          (TPosition{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)}))
                    << what;
            }
            return;
        }
        const TSolution now{game.Board, game.Position, game.MoveCount};
        EXPECT_TRUE(IsWalk(now)) << what;
        EXPECT_TRUE(KeepsMoves(now, walked, sequence.side)) << what;
        if (is.more > 0)
            EXPECT_EQ(game.MoveCount, is.walked + is.more) << what;
        else
            EXPECT_GT(game.MoveCount, is.walked) << what;
    }

    void Run(const TSequence &sequence)
    {
        walk_ = &sequence.walk;
        game.SetSize(static_cast<std::uint8_t>(sequence.side));
        std::vector<TShown> shown;
        for (const TStep &step : sequence.steps) {
            step.act();
            Check(sequence, shown, step);
            shown.push_back({game.Board, game.Position, game.MoveCount});
        }
    }

    RuntimeHooks hooks;
    int pumps = 0;
    TQuindorGame game;
    const TWalk *walk_ = nullptr;
};

constexpr auto Move = TUndoKind::Move;
constexpr auto HintMove = TUndoKind::Hint;
constexpr auto Solved = TUndoKind::Solve;
constexpr auto Replayed = TUndoKind::Replay;
constexpr std::nullopt_t None = std::nullopt;

TEST_F(UndoHistory, EachStepGoesBackAndComesAgainAsItWasMade)
{
    const std::vector<TSequence> sequences{
        {"moves",
         5,
         Tour5x5,
         {
             {"a new board", [] {}, psReady, Walked(0), false, false, None},
             {"three moves", [this] { Play(3); }, psPlaying, Walked(3), true, false, Move},
             {"one taken back", [this] { Undo(); }, psPlaying, Walked(2), true, true, Move},
             {"made again", [this] { Redo(); }, psPlaying, Walked(3), true, false, Move},
             {"all taken back", [this] { Undo(3); }, psPlaying, Walked(0), false, true, None},
             // The move taken back first, made anew: the two after it
             // would still be legal, and are not made again.
             {"the first move made anew", [this] { Play(1); }, psPlaying, Walked(1), true, false, Move},
             {"nothing to make again", [this] { Redo(); }, psPlaying, Walked(1), true, false, Move},
             {"a win", [this] { Play(24); }, psStopped, Walked(25), false, false, Move},
             {"not taken back", [this] { Undo(); }, psStopped, Walked(25), false, false, Move},
         }},
        {"a loss",
         8,
         DeadEndWalk8x8,
         {
             {"the knight stuck", [this] { Play(8); }, psStopped, Walked(8), true, false, Move},
             {"the loss taken back", [this] { Undo(); }, psPlaying, Walked(7), true, true, Move},
             {"lost again", [this] { Redo(); }, psStopped, Walked(8), true, false, Move},
             {"two taken back", [this] { Undo(2); }, psPlaying, Walked(6), true, true, Move},
             {"a surrender", [this] { game.SetState(psStopped); }, psStopped, Walked(6), false, false, Move},
             {"not taken back", [this] { Undo(); }, psStopped, Walked(6), false, false, Move},
         }},
        {"\"Сразу!\"",
         5,
         Tour5x5,
         {
             {"three moves", [this] { Play(3); }, psPlaying, Walked(3), true, false, Move},
             {"solved", [this] { Solve(); }, psStopped, Beyond(3), true, false, Solved},
             {"the solver's moves taken back", [this] { Undo(); }, psPlaying, Walked(3), true, true, Move},
             {"and a move of the player's", [this] { Undo(); }, psPlaying, Walked(2), true, true, Move},
             {"the player's made again", [this] { Redo(); }, psPlaying, Walked(3), true, true, Move},
             {"then the solver's, all at once", [this] { Redo(); }, psStopped, AsAfter(1), true, false,
              Solved},
             {"taken back again", [this] { Undo(); }, psPlaying, Walked(3), true, true, Move},
             {"a move of the player's instead", [this] { Play(1); }, psPlaying, Walked(4), true, false, Move},
         }},
        {"\"Сразу!\" on an empty board",
         5,
         Tour5x5,
         {
             {"solved", [this] { Solve(); }, psStopped, Beyond(0), true, false, Solved},
             {"taken back", [this] { Undo(); }, psPlaying, Walked(0), false, true, None},
             {"made again", [this] { Redo(); }, psStopped, AsAfter(0), true, false, Solved},
             {"a new game", [this] { NewGame(); }, psPlaying, Walked(0), false, false, None},
         }},
        {"a replay run to its end",
         5,
         Tour5x5,
         {
             {"three moves", [this] { Play(3); }, psPlaying, Walked(3), true, false, Move},
             {"two steps shown", [this] { StartReplay(2); }, psReplay, Beyond(3, 2), false, false, Replayed},
             {"run to its end", [this] { FinishReplay(); }, psStopped, Beyond(3), true, false, Replayed},
             {"taken back at once", [this] { Undo(); }, psPlaying, Walked(3), true, true, Move},
             {"made again at once", [this] { Redo(); }, psStopped, AsAfter(2), true, false, Replayed},
         }},
        {"a replay of the whole tour",
         5,
         Tour5x5,
         {
             {"run to its end", [this] { StartReplay(1000), FinishReplay(); }, psStopped, Beyond(0), true,
              false, Replayed},
             {"taken back at once", [this] { Undo(); }, psPlaying, Walked(0), false, true, None},
             {"made again at once", [this] { Redo(); }, psStopped, AsAfter(0), true, false, Replayed},
         }},
        {"a replay stopped on the way",
         5,
         Tour5x5,
         {
             {"three moves", [this] { Play(3); }, psPlaying, Walked(3), true, false, Move},
             {"two steps shown", [this] { StartReplay(2); }, psReplay, Beyond(3, 2), false, false, Replayed},
             {"the player takes over", [this] { game.SetState(psPlaying); }, psPlaying, Beyond(3, 2), true,
              false, Move},
             {"one taken back", [this] { Undo(); }, psPlaying, Beyond(3, 1), true, true, Move},
             {"the other", [this] { Undo(); }, psPlaying, Walked(3), true, true, Move},
             {"both made again, one by one", [this] { Redo(); }, psPlaying, Beyond(3, 1), true, true, Move},
             {"the second", [this] { Redo(); }, psPlaying, AsAfter(2), true, false, Move},
         }},
        {"a hint",
         5,
         Tour5x5,
         {
             {"three moves", [this] { Play(3); }, psPlaying, Walked(3), true, false, Move},
             {"a hint", [this] { Hint(); }, psPlaying, Beyond(3, 1), true, false, HintMove},
             {"taken back", [this] { Undo(); }, psPlaying, Walked(3), true, true, Move},
             {"made again", [this] { Redo(); }, psPlaying, AsAfter(1), true, false, HintMove},
         }},
        {"a hint on an empty board",
         5,
         Tour5x5,
         {
             {"the first move", [this] { Hint(); }, psPlaying, Beyond(0, 1), true, false, HintMove},
             {"taken back", [this] { Undo(); }, psPlaying, Walked(0), false, true, None},
             {"made again", [this] { Redo(); }, psPlaying, AsAfter(0), true, false, HintMove},
         }},
        {"a new game",
         5,
         Tour5x5,
         {
             {"three moves", [this] { Play(3); }, psPlaying, Walked(3), true, false, Move},
             {"one taken back", [this] { Undo(); }, psPlaying, Walked(2), true, true, Move},
             {"a new game", [this] { NewGame(); }, psPlaying, Walked(0), false, false, None},
             {"its first move", [this] { Play(1); }, psPlaying, Walked(1), true, false, Move},
         }},
        {"a load",
         5,
         Tour5x5,
         {
             {"three moves", [this] { Play(3); }, psPlaying, Walked(3), true, false, Move},
             {"one taken back", [this] { Undo(); }, psPlaying, Walked(2), true, true, Move},
             // The board's numbers are the history of a loaded game.
             {"saved and loaded", [this] { SaveAndLoad(); }, psPlaying, Walked(2), true, false, None},
             {"its moves taken back", [this] { Undo(2); }, psPlaying, Walked(0), false, true, None},
             {"and made again", [this] { Redo(2); }, psPlaying, Walked(2), true, false, Move},
             {"played on", [this] { Play(1); }, psPlaying, Walked(3), true, false, Move},
         }},
        {"a load after \"Сразу!\"",
         5,
         Tour5x5,
         {
             {"solved", [this] { Solve(); }, psStopped, Beyond(0), true, false, Solved},
             {"saved and loaded", [this] { SaveAndLoad(); }, psStopped, AsAfter(0), false, false, None},
         }},
    };
    for (const TSequence &sequence : sequences)
        Run(sequence);
}

// A 5 x 5 walk whose last move is the knight's only one, into a dead end
// with cells left: a loss however it is made.
const TWalk ForcedLoss5x5{{2, 2}, {4, 3}, {2, 4}, {1, 2}, {0, 4}, {2, 3}, {0, 2}, {1, 0}, {3, 1}};

// The solver's moves come back as the solver left them, without the notice
// of a win; a losing move, the player's or a hint's, comes back as a click
// and loses again.
TEST_F(UndoHistory, ARunComesBackSilentlyAMoveAsAClick)
{
    TLoggedGame logged;
    hooks.Pump([&] {
        if (++pumps >= 300 && logged.State == psThinking)
            logged.SetState(psTakeBest);
    });
    logged.SetSize(5);
    logged.SolveAll();
    ASSERT_EQ(logged.State, psStopped);
    logged.Undo();
    logged.Log = {};
    logged.Redo();
    EXPECT_EQ(logged.Log.Names, (std::vector<std::string>{"OnStop"}));
    EXPECT_EQ(logged.MoveCount, 25);

    for (const bool hint : {false, true}) {
        logged.SetSize(5);
        for (int i = 0; i < 8; ++i)
            logged.PlayMove(ForcedLoss5x5[i].first, ForcedLoss5x5[i].second);
        ASSERT_EQ(logged.State, psPlaying) << hint;
        if (hint) {
            pumps = 0;
            logged.HintOneMove();
        } else {
            logged.PlayMove(ForcedLoss5x5[8].first, ForcedLoss5x5[8].second);
        }
        ASSERT_EQ(logged.State, psStopped) << hint;
        ASSERT_EQ(logged.MoveCount, 9) << hint;
        ASSERT_TRUE(logged.CanUndo()) << hint << ": a loss is taken back";
        logged.Undo();
        EXPECT_EQ(logged.State, psPlaying) << hint;
        EXPECT_EQ(logged.MoveCount, 8) << hint;
        logged.Log = {};
        logged.Redo();
        EXPECT_EQ(logged.Log.Names, (std::vector<std::string>{"OnMove", "OnLose", "OnStop"})) << hint;
        EXPECT_EQ(logged.History().Last()->kind, hint ? TUndoKind::Hint : TUndoKind::Move) << hint;
        EXPECT_TRUE(logged.CanUndo()) << hint << ": lost again, taken back again";
    }
}

// A step whose cells are no longer free, or no longer a knight's move away,
// is not made again; one the board no longer shows is not taken back.
TEST_F(UndoHistory, AStepTheBoardNoLongerAllowsIsRefused)
{
    game.SetSize(5);
    for (int i = 0; i < 3; ++i)
        game.PlayMove(Tour5x5[i].first, Tour5x5[i].second);
    game.Undo();
    ASSERT_TRUE(game.CanRedo());
    // The cell taken back numbered behind the game's back.
    game.Board[Tour5x5[2].first][Tour5x5[2].second] = 9;
    EXPECT_FALSE(game.CanRedo());
    game.Redo();
    EXPECT_EQ(game.MoveCount, 2);
    game.Board[Tour5x5[2].first][Tour5x5[2].second] = 0;
    // The knight moved elsewhere.
    game.Position = {4, 4};
    EXPECT_FALSE(game.CanRedo());
    EXPECT_FALSE(game.CanUndo()) << "the last step's cell is not the knight's";
    game.Undo();
    EXPECT_EQ(game.MoveCount, 2);
    EXPECT_EQ(game.Board[Tour5x5[1].first][Tour5x5[1].second], 2);

    // The solver's moves come again whole or not at all.
    game.SetSize(5);
    pumps = 0;
    game.SolveAll();
    ASSERT_EQ(game.State, psStopped);
    const TPosition last = game.Position;
    game.Undo();
    ASSERT_TRUE(game.CanRedo());
    game.Board[last.X][last.Y] = 1;
    EXPECT_FALSE(game.CanRedo()) << "its last cell taken";
    game.Redo();
    EXPECT_EQ(game.MoveCount, 0);
    EXPECT_EQ(game.State, psPlaying);
}

TEST(UndoStackOf, ARunTakenOverBecomesOneMovePerCellEachAfterTheOneBefore)
{
    TUndoStack stack;
    stack.Push({TUndoKind::Replay, 4, {1, 1}, {{2, 3}, {4, 4}, {3, 2}}});
    stack.SetLastEnded(true);
    stack.SplitLast();
    ASSERT_EQ(stack.Done(), 3u);
    EXPECT_EQ(*stack.Last(), (TUndoEntry{TUndoKind::Move, 6, {4, 4}, {{3, 2}}}));
    stack.TakeBack();
    EXPECT_EQ(*stack.Last(), (TUndoEntry{TUndoKind::Move, 5, {2, 3}, {{4, 4}}}));
    stack.TakeBack();
    EXPECT_EQ(*stack.Last(), (TUndoEntry{TUndoKind::Move, 4, {1, 1}, {{2, 3}}}));
    EXPECT_EQ(*stack.Next(), (TUndoEntry{TUndoKind::Move, 5, {2, 3}, {{4, 4}}}));
    EXPECT_EQ(stack.MakeAgain().from, 5);
    EXPECT_EQ(stack.Next()->from, 6);
    // A new step leaves the rest behind.
    stack.Push({TUndoKind::Move, 6, {4, 4}, {{2, 2}}});
    EXPECT_EQ(stack.Next(), nullptr);
    EXPECT_EQ(stack.Done(), 3u);
}

} // namespace
