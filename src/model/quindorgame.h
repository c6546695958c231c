// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/closedtour.h"
#include "model/edgesearch.h"
#include "model/exacttour.h"
#include "model/options.h"
#include "model/puzzle.h"
#include "model/puzzlefile.h"
#include "model/savedgame.h"
#include "model/tourcheck.h"
#include "model/toursearch.h"
#include "model/types.h"
#include "model/undostack.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

// What a game reports; its view raises each as the event of that name.
enum class TGameEvent { Start, Stop, Win, Lose, Error, Move, StopThinking, Resize, WrongFileType };

// One knight's-tour game without a screen: the board, the knight, the state,
// the move rules, the solver and its hints, and the two record files. A view
// derives from it and shows what the hooks at the end tell it.
class TQuindorGame {
public:
    TQuindorGame();
    virtual ~TQuindorGame() = default;
    TQuindorGame(const TQuindorGame &) = delete;
    TQuindorGame &operator=(const TQuindorGame &) = delete;

    // All fields are public: the hosting windows read and write them.
    std::uint8_t Size;          // board side in cells, written through SetSize
    std::uint8_t State;         // one of the ps* states
    TBoard Board;               // move number of each cell, 0 = not visited
    TBoard Weights;             // the solver's cell weights
    TPosition Position;         // the knight's cell; meaningful while MoveCount > 0
    std::uint16_t MoveCount;    // moves made = the number in the knight's cell
    TSolution Best;             // the longest tour the last solver run found
    std::uint8_t LoadedSize;    // the size read from the last loaded game
    TPanOptions Options;        // the display options in force
    TPanOptions DefaultOptions; // the factory options

    // Performs the entry effects of s, then State := s. Any byte is accepted.
    void SetState(std::uint8_t s);
    /* v >= 1; clears the board and enters psReady */
    void SetSize(std::uint8_t v);
    /* (x, y) on the board and free; checks nothing, paints nothing */
    // The move is the step an undo takes back; during a replay it joins the
    // replay's one step.
    void MakeMove(std::uint16_t x, std::uint16_t y);

    // A click on cell (x, y): a wrong move on the board raises OnError, one
    // off the board nothing; a legal one starts the game if it is the first
    // (OnStart), is made and drawn, raises OnMove and, when the knight is then
    // stuck, ends the game (OnWin or OnLose, then psStopped). Ignored outside
    // psReady and psPlaying.
    void PlayMove(std::int32_t x, std::int32_t y);

    // True when a click on cell (x, y) must be refused.
    bool IsWrongMove(std::int32_t x, std::int32_t y) const;
    // True when no knight move from (x, y) reaches a free cell.
    bool IsDeadEnd(std::uint16_t x, std::uint16_t y) const;

    // Repaints the whole board at once; nothing without a view.
    virtual void Paint() {}
    // Draws one cell at once; a cell off the board is ignored.
    virtual void DrawCell(std::uint16_t, std::uint16_t) {}

    // The solver. Board, Position and MoveCount are never left changed by it.
    void ComputeWeights();
    /* source has at least Size x Size cells */
    void CopyBoard(TBoard &destination, const TBoard &source) const;
    // One move of the solver's walk (on an empty board its corner). Nothing
    // happens when the knight has no free move.
    void WeightedStep();
    // Greedy weighted walks from the game position until one covers the board
    // or State becomes psCancel or psTakeBest; the longest goes to Best.
    // Pending UI messages are processed after every walk. Walks run on every
    // core (SearchThreads); only the caller's thread touches the game.
    void SearchTour();
    // False while, or after, a search from a position that admits no
    // complete tour: from the start when a proof of WhyNoTour holds, or once
    // the exact search has tried every walk.
    bool TourPossible() const { return tourPossible_; }

    // How the last search went, for tests and measurements.
    struct TSearchReport {
        bool secondRule = false; // the caller's thread turned to WarnsdorffAttempt
        bool exact = false;      // the exact search ran
        TExactTour::TResult exactResult = TExactTour::TResult::Searching;
        bool edge = false; // the complete edge search ran
        TEdgeSearch::TResult edgeResult = TEdgeSearch::TResult::Searching;
        bool resting = false;     // no tour is left, and the walks have stopped
        bool constructed = false; // a closed tour was made from an empty board or a first move
        // The method that found Best as it stands.
        enum class TBy {
            Position,
            WeightedWalk,
            SecondRule,
            Exact,
            Edge,
            Walker,
            Helpers,
            Turning,
            Construction
        };
        TBy longestBy = TBy::Position;
    };
    const TSearchReport &LastSearch() const { return report_; }

    // The generator the solver draws from: the process-wide one unless the
    // game is given one of its own, which must outlive the game's searches.
    void SetGenerator(std::mt19937 &random) { random_ = &random; }

    // Hints and replay, each raising OnStopThinking once its search is over.
    void SolveAll();
    void StartReplay();
    // The next move along Best, drawn; OnMove is raised even without one.
    void ReplayStep();
    // Searches and makes the next move along Best as a move of the player's:
    // on an empty board it starts the game (OnStart); OnMove; and a knight
    // left without a free move ends the game (OnWin or OnLose, psStopped).
    void HintOneMove();
    // Searches as HintOneMove does, makes no move and tells what it found:
    // the board, the knight, the state and the history are left as they
    // were. The search stops as soon as a proof holds. OnStopThinking is
    // raised once the answer is known, before the state comes back.
    TTourCheck CheckTour();
    // The answer of the last check, once: none after it was taken, nor
    // where the check's handlers failed.
    std::optional<TTourCheck> TakeCheck() { return std::exchange(lastCheck_, std::nullopt); }

    // Writes the game to a file as one saved-game record, a puzzle as a
    // puzzle file; false when it could not be written (the earlier file of
    // that name then stays as it was). Boards of more than 100 cells a side
    // do not fit the record.
    bool SaveToFile(const QString &FileName) const;
    // The puzzle in progress as its file holds it; none for a free game.
    std::optional<TPuzzleGame> PuzzleGame() const;
    // The game as the saved-game record holds it.
    /* Size <= 100 */
    TSavedGame SavedGame() const;
    // Replaces the game by the one in the file, a saved game or a puzzle. A
    // file that is neither, or a damaged puzzle file, raises OnWrongFileType
    // and changes nothing; a game of another size raises OnResize first and
    // is taken only when the owner gave the board that size. The record's
    // values are taken unchecked, and the board copes. A puzzle comes back in
    // play, or ended when its board is full or its knight is stuck.
    void LoadFromFile(const QString &FileName);

    // Writes Options to Options.dat; false when that failed.
    bool SaveOptions() const;

    // Taking moves back: in play, and right after a loss, the last move can
    // be taken back; the moves taken back can be made again in their order
    // until another move is made or the game ends. Once the solver has
    // finished the board ("Сразу!", or a replay run to its end) one step
    // takes back all of its moves at once, and one step makes them again.
    // Not after a win, a surrender, nor during a search or a replay.
    bool CanUndo() const;
    bool CanRedo() const;
    // Clears the knight's cell and puts the knight back on the one before,
    // drawing both; after a loss the game is in play again (OnStart). Raises
    // no event of its own. Nothing happens unless CanUndo().
    void Undo();
    // Makes the move taken back last, as a click makes it: drawn, OnMove,
    // then the end of the game when the knight is stuck. The solver's moves
    // come back all at once and end the game as the solver did (psStopped,
    // no notice). Nothing happens unless CanRedo().
    void Redo();

    // Counts the games the board has held: it changes whenever the board is
    // cleared or a saved game replaces it, and nothing else changes it. A
    // game taken back and played on stays the same game.
    std::uint32_t GameNumber() const { return gameNumber_; }

    // The steps behind CanUndo and CanRedo, for tests.
    const TUndoStack &History() const { return history_; }

    // The goal the games are played for, Open unless chosen: with Closed a
    // full board wins only when its last cell is a knight's move from cell
    // 1, and one that does not close is lost (OnLose, NotClosed true); the
    // solver's tours and proofs follow the goal too. Set while no game runs
    // (psReady or psStopped), like the size, and changing nothing on the
    // board; false, and the goal kept, in any other state. The choice stays
    // across sizes, but a board of odd side, where no tour closes, plays
    // the open goal (Goal, not ChosenGoal).
    bool SetGoal(TGoal goal);
    TGoal ChosenGoal() const { return goal_; }
    // The goal in force: the chosen one, Open on a board of odd side.
    TGoal Goal() const;
    // The board is full and the knight's cell, the last, is a knight's move
    // from cell 1: the tour closes (whatever the goal).
    bool TourCloses() const;
    // The closed goal is in force and the board is full but does not close:
    // a game lost so is told from a knight stuck with cells left by this,
    // while OnLose is raised and after.
    bool NotClosed() const;

    // The numbered puzzle the board is played as; none for a free game.
    // Setting one starts a new empty board of the puzzle's side (psReady),
    // where moves go only where its given numbers allow and a full board
    // wins; none plays the board free again. A new size or a loaded game
    // ends the puzzle. The goal of a puzzle is an open tour.
    void SetPuzzle(std::optional<TPuzzle> puzzle);
    const std::optional<TPuzzle> &Puzzle() const { return puzzle_; }
    // The number the puzzle gives in cell (x, y), 0 for none (and for any
    // cell of a free game).
    std::uint16_t GivenAt(std::int32_t x, std::int32_t y) const;
    // What the puzzle said of the last click it refused for its given
    // numbers (OtherNumberGiven or NumberGivenElsewhere); none once a
    // click was refused for another reason, or allowed.
    std::optional<TPuzzleMove> PuzzleRefusal() const { return puzzleRefusal_; }

protected:
    // Raises the event; a view's handlers run before it returns.
    virtual void Raise(TGameEvent) {}
    // The look of the state s being entered, after its effects on the game
    // and before State changes.
    virtual void ShowState(std::uint8_t) {}
    // Size has changed; Board is resized after this.
    virtual void SizeChanged() {}
    // CanUndo() or CanRedo() may have changed.
    virtual void HistoryChanged() {}
    // A game's first move is about to be made, in play already.
    virtual void FirstMoveComing() {}

    // The side of the board that both Size and Board's storage cover.
    int Side() const;
    // On the board and inside Board's storage, whatever the fields hold.
    bool OnBoard(std::int32_t x, std::int32_t y) const;
    // After a move that leaves the knight without a free move: OnWin when the
    // board is full, OnLose otherwise, then psStopped.
    void EndIfStuck();

private:
    // Clears the board if asked, searches in psThinking and raises
    // OnStopThinking; false when the search was cancelled.
    bool Think(bool clearFirst);
    // Best's value of a cell, 0 off Best's board.
    std::uint16_t BestAt(std::int32_t x, std::int32_t y) const;
    // Puts the knight on Best's first cell and draws it.
    void PlaceOnBestStart();
    // The cell numbered MoveCount - 1, the knight's cell before its last move.
    std::optional<TPosition> PreviousCell() const;

    TTourSearch search_;
    TExactTour exact_;
    TEdgeSearch edge_;   // the complete search
    TEdgeSearch walker_; // the backtracking walk
    TTourHelpers helpers_;
    TSearchReport report_;
    std::mt19937 *random_;
    bool tourPossible_ = true;
    bool checking_ = false; // a check's search ends with its proof
    std::optional<TTourCheck> lastCheck_;
    // What this game has done and taken back, step by step; beneath its
    // steps, the board's numbers are the history of a game loaded or set up.
    TUndoStack history_;
    std::uint32_t gameNumber_ = 0;
    // The board still ends with the step: its cells hold the numbers after
    // the step's from, in order, and the knight stands on the last of them.
    bool Shows(const TUndoEntry &step) const;
    // The move the board's numbers end with, as a step of the player's;
    // nothing unless the knight stands on the last number and the one
    // before it is on the board.
    std::optional<TUndoEntry> BoardStep() const;
    // The solver's moves from the game's position to the end of the tour,
    // as a step of the given kind; no cells unless the tour numbers the
    // free cells after MoveCount once each, up to its end.
    TUndoEntry RunAlong(const TSolution &tour, TUndoKind kind) const;
    // Numbers the cell MoveCount + 1 and puts the knight there.
    void PlaceKnight(TPosition cell);

    TGoal goal_ = TGoal::Open;
    std::optional<TPuzzle> puzzle_;
    std::optional<TPuzzleMove> puzzleRefusal_;
    // The knight has no move left: no free cell a knight's move away, or
    // in a puzzle none that its given numbers allow.
    bool KnightStuck() const;
    // The search of a puzzle: its one tour while the walk keeps to it,
    // else the position itself and no tour possible.
    void FollowPuzzle();
    void LoadPuzzle(const TPuzzleGame &game);
};
