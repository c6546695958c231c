// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The solver's attempts, without widgets: one greedy weighted walk after
// another from the same start position.

#include "model/types.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stop_token>
#include <thread>
#include <vector>

// The weight of a cell: 1 + the distance to the nearest side column + the
// distance to the nearest side row. Lower weights are preferred.
/* 0 <= x, y < size */
constexpr int CellWeight(int x, int y, int size)
{
    return 1 + (x < size - 1 - x ? x : size - 1 - x) + (y < size - 1 - y ? y : size - 1 - y);
}

// Every cell's weight.
void FillWeights(TBoard &weights, int size);

// Where an attempt on an empty board begins: a corner drawn from `random`.
/* size >= 1 */
TPosition StartCorner(int size, std::mt19937 &random);

// False when no walk from this position can visit every free cell. A knight's
// move always changes the colour of the cell, so the free cells must be walked
// in colours alternating from the one the knight is not on: the free cells of
// that colour must number the same as those of the knight's own, or one more.
// An empty board always passes (the walk begins in a corner, of the larger
// colour), and so does a knight off the board, which no game puts there.
bool ColoursAllowTour(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount);

// A search walks the weighted walk alone on the caller's thread for this
// much, then turns to the second rule (WarnsdorffAttempt): about 10 ms of one
// core, within which the weighted walk finishes nearly every search it ever
// finishes (8 x 8 and 20 x 20 from empty take a few hundred microseconds at
// most). Each attempt counts its steps and PumpSteps for the message pump
// after it, which costs about as much.
constexpr long long WeightedWalkSteps = 1LL << 19;
constexpr long long PumpSteps = 64;

// Tries to finish a walk that left a few free cells: while its last cell has
// a free target the walk goes on (fewest onward targets first); when it has
// none, the walk turns round at one of the last cell's targets already on it,
// drawn from `random`: the part after that target is walked backwards, which
// gives the walk another last cell, and the moves up to `fixedMoves` never
// change. Gives up after `turns` turns. The walk stays a walk throughout and
// is written back as it ends; true when it covers the board. A walk whose
// numbers are not a chain of knight moves (a damaged game's) is left alone.
// With `closing`, a walk that covers the board is turned on until its last
// cell is a knight's move from its first (a turn that gets there at once is
// taken without a draw), and true means that as well; without it the draws
// are those of a walk that need not close.
/* walk.Cells has size x size cells */
bool CompleteByTurning(TSolution &walk, std::uint16_t fixedMoves, int size, std::mt19937 &random, int turns,
                       bool closing = false);

// Whether a walk of `length` cells on a board of `area` cells leaves few
// enough to be worth turning round, and how many turns a pass gets: a
// millisecond or two of a pass, whatever the size.
constexpr bool WorthTurning(int area, int length) { return area - length <= (area / 25 > 4 ? area / 25 : 4); }
constexpr int TurnsFor(int area)
{
    const int turns = 4000000 / area;
    return turns < 50 ? 50 : turns > 2000 ? 2000 : turns;
}

// Runs attempts from one start position on a board bordered by two rows and
// columns of blocked cells, so a knight move never needs a bounds check, and
// with a mask of the free knight-neighbours kept per cell, so a step visits
// only free targets and the dead-end test is one read. Every attempt draws exactly what the plain walk over
// Board draws, in the same order: a result never depends on this representation.
// A knight up to two cells off the board stands in the border and walks on
// from there, as on Board.
class TTourSearch {
public:
    // False for a position no walk can go on from in this form: a knight
    // further off the board after moves were made, or move numbers that would
    // wrap round to 0 and free a visited cell again (both only from damaged
    // saved games). The caller treats such a knight as stuck.
    /* board has at least size x size cells */
    bool Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount);

    // One attempt from the start position, drawing from `random`, until the
    // knight is stuck or has made move number `until`; returns its move count.
    std::uint16_t Attempt(std::mt19937 &random, std::uint16_t until = 0xFFFF);

    // The same with the second rule, for boards where the weighted walk
    // rarely gets through: the free target with the fewest free onward
    // targets, among those the one farthest from the board's centre, a coin
    // between cells equally far (and a corner, drawn, on an empty board). A
    // target without a way on is entered only when nothing else is left, as
    // in the weighted walk.
    // The other tie-break, measured against it: the first in table order.
    enum class TTieBreak { Farthest, TableOrder };
    // A stop request ends the attempt early (within 64 moves), where it is.
    std::uint16_t WarnsdorffAttempt(std::mt19937 &random, std::uint16_t until = 0xFFFF,
                                    TTieBreak tieBreak = TTieBreak::Farthest, std::stop_token stop = {});

    // Looking for a closed tour: its last cell must be a knight's move from
    // `first` (cell 1). Kept until the next Start.
    void CloseTo(TPosition first);
    // The second rule for a closed tour (CloseTo): a free target next to
    // cell 1 is entered only when every other has no way on, so that the
    // walk keeps one for its end; a target without a way on still comes
    // last. Without CloseTo, the second rule's order.
    std::uint16_t ClosingAttempt(std::mt19937 &random, std::stop_token stop = {});

    // The walk of the last attempt.
    TPosition Knight() const;
    std::uint16_t MoveCount() const { return moveCount_; }
    int Size() const { return size_; }
    std::uint16_t StartCount() const { return startCount_; }
    /* cells has size x size cells */
    void CopyCellsTo(TBoard &cells) const;

private:
    static constexpr std::uint16_t Blocked = 0xFFFF;
    static constexpr int Border = 2;

    int Index(int x, int y) const { return (x + Border) * stride_ + (y + Border); }
    // What depends on the size alone, made once for a size: the steps'
    // offsets, the empty board and each cell's distance from the centre.
    void PrepareSize(int size);

    // What one step reads of a target, in one load.
    struct TCell {
        std::uint16_t number; // the move number, 0 = free, Blocked off the board
        std::uint8_t free;    // bit i: the neighbour KnightMoves[i] away is free
        std::uint8_t weight;  // fits: no side exceeds 255 here
    };

    // Both walks: the corner on an empty board, then choose(index) steps.
    template <class Choose>
    std::uint16_t Walk(std::mt19937 &random, std::uint16_t until, Choose &&choose,
                       const std::stop_token &stop);

    int size_ = 0;
    int stride_ = 0;
    // Four times the square of each cell's distance from the centre: the
    // tie-break of the second rule, larger first (at most 2 * 99 * 99 here).
    std::vector<std::uint16_t> farness_;
    int offsets_[8] = {};
    std::uint8_t backBits_[8] = {}; // the bit by which neighbour i sees this cell
    std::vector<TCell> empty_;      // the empty board of size_
    std::vector<TCell> start_;
    std::vector<TCell> cells_;
    std::vector<std::uint8_t> ends_; // 1 next to cell 1, with CloseTo
    int startIndex_ = 0;
    std::uint16_t startCount_ = 0;
    int index_ = 0;
    std::uint16_t moveCount_ = 0;
};

// Threads that run attempts beside the caller's: each walks from the start of
// a copy of the caller's search, with a generator of its own, and the longest
// walk any of them found is kept for the caller to take. They touch nothing
// of the caller's. The threads are made by the first Start that needs them
// and wait, parked, from one search to the next, so a search pays for waking
// them and not for making them; they end with the object.
class TTourHelpers {
public:
    // Waking the parked threads takes the system about as long as this many
    // steps of one thread, so a search wakes them only once it has walked
    // that far alone: very short searches wake none.
    static constexpr long long StartAfterSteps = 5000;
    // A position with this many free cells is long for certain: the helpers
    // wake at once, while the caller's first attempt runs.
    static constexpr int StartAtOnceFreeCells = StartAfterSteps / 4;

    TTourHelpers() = default;
    TTourHelpers(const TTourHelpers &) = delete;
    TTourHelpers &operator=(const TTourHelpers &) = delete;
    ~TTourHelpers();

    // Sets count helpers walking by the second rule, each with a generator
    // seeded by one draw from seeds. They stop by themselves once one of them
    // has a complete walk.
    /* search was started and stands still during this call; none running */
    void Start(const TTourSearch &search, int count, std::mt19937 &seeds);
    // The same from the game's position, each helper with a method of its own
    // (HelperMethod), so that no kind of position waits on one rule: a
    // position that only the complete search settles, or only the weighted
    // walk, is settled as soon as on the caller's thread alone. They also
    // stop once the complete search has proved that no tour is left. With
    // `closeTo` they look for a closed tour, whose last cell is a knight's
    // move from that cell (cell 1): a walk over every cell that does not
    // close is kept as the longest but does not stop them, the walks that
    // nearly cover the board are turned round until they close, and the
    // complete search looks for closed tours alone.
    /* search was started from this position */
    void Start(const TTourSearch &search, const TBoard &board, TPosition knight, std::uint16_t moveCount,
               int count, std::mt19937 &seeds, std::optional<TPosition> closeTo = std::nullopt);
    enum class TMethod { SecondRule, Complete, Weighted, BacktrackingWalk };
    // The method of helper `seat`: the second rule first, which finishes
    // empty boards of any size fastest, then the complete search, the
    // weighted walk and the backtracking walk, then round again.
    static TMethod HelperMethod(int seat);
    // The first seat that walks the weighted walk.
    static constexpr int WeightedSeat = 2;
    // Whether a helper's complete search has proved that no tour is left.
    bool ProvedNoTour() const { return noTour_.load(std::memory_order_relaxed); }
    // When the helpers found a walk longer than `than`, or a closed tour
    // (looking for one) of `than` cells, copies it into walk (cells,
    // knight, move count) and returns true.
    /* walk.Cells has the search's size x size cells */
    bool TakeLongerWalk(std::uint16_t than, TSolution &walk);
    // Asks the helpers to stop after the attempt each is in and returns once
    // all have stopped and parked, touching nothing of the search.
    void Stop();

    // For tests and benchmarks: helpers walking in the process (not parked),
    // helper threads in the process (parked or walking), and the attempts
    // the helpers have finished.
    static int Live() { return live_.load(); }
    static int Threads() { return threadCount_.load(); }
    static long long Attempts() { return attempts_.load(); }

private:
    // One round of attempts, from one Start to its Stop: a seat per helper
    // asked to walk, with its seed; the stop request every helper of the
    // round watches; and the latch the caller's Stop waits on, counted down
    // once per seat, by its helper when it has walked or by Stop itself for
    // a helper not yet awake (a short search does not wait for the system to
    // wake it).
    struct TRound {
        explicit TRound(std::size_t seats)
            : seeds(seats),
              taken(seats),
              done(static_cast<std::ptrdiff_t>(seats))
        {}
        std::vector<std::uint32_t> seeds;
        std::vector<std::atomic<bool>> taken;
        std::stop_source stop;
        std::latch done;
    };

    // Opens a round of count seats.
    void Open(const TTourSearch &search, int count, std::mt19937 &seeds);
    // A thread's life: parked, woken for a round of attempts, parked again.
    void Serve(std::size_t index);
    void Help(TTourSearch &walk, std::uint32_t seed, std::stop_token stop, TMethod method);
    // Settles the position with the edge search, walking or complete.
    void Settle(std::mt19937 &random, const std::stop_token &stop, bool walking);
    // Keeps walk if it is longer than the longest so far, or as long and a
    // closed tour where the longest is not.
    void Offer(std::uint16_t length, const TBoard &cells, TPosition knight, bool closes = false);
    // Whether the longest walk ends the round: a tour, closed if looked for.
    bool Finished() const
    {
        return longestLength_.load(std::memory_order_relaxed) == size_ * size_
               && (!closeTo_ || longestCloses_.load(std::memory_order_relaxed));
    }

    std::vector<std::jthread> threads_;
    int size_ = 0;
    // What a round walks from, read by the helpers while it lasts.
    TTourSearch start_;
    bool methods_ = false;
    TBoard board_;
    TPosition knight_;
    std::uint16_t moveCount_ = 0;
    std::optional<TPosition> closeTo_;
    std::atomic<bool> noTour_{false};

    // The parking: helpers wait for a round they have not seen with a seat
    // for them, or for the end. round_ is the open round, null between rounds.
    std::mutex park_;
    std::condition_variable wake_;
    std::shared_ptr<TRound> round_;
    bool closing_ = false;

    // The helpers' longest walk: length is written under the lock and read
    // without it, to skip the lock for walks that are not longer.
    std::mutex lock_;
    TBoard longest_;
    TPosition longestKnight_;
    std::atomic<std::uint16_t> longestLength_{0};
    std::atomic<bool> longestCloses_{false};

    static inline std::atomic<int> live_{0};
    static inline std::atomic<int> threadCount_{0};
    static inline std::atomic<long long> attempts_{0};
};
