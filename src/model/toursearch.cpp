// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/toursearch.h"

#include "model/closedtour.h"
#include "model/edgesearch.h"

#include "model/knightsteps.h"
#include "model/runtime.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <new>
#include <system_error>

void FillWeights(TBoard &weights, int size)
{
    weights.SetLength(size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            weights[x][y] = static_cast<std::uint16_t>(CellWeight(x, y, size));
}

TPosition StartCorner(int size, std::mt19937 &random)
{
    const auto last = static_cast<std::uint16_t>(size - 1);
    switch (RandomBelow(random, 4)) {
    case 0: return {0, 0};
    case 1: return {last, 0};
    case 2: return {0, last};
    default: return {last, last};
    }
}

bool ColoursAllowTour(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
{
    if (moveCount == 0 || board.Length() < size || knight.X >= size || knight.Y >= size)
        return true;
    const int own = (knight.X + knight.Y) % 2;
    int freeCells[2] = {0, 0};
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (board[x][y] == 0)
                ++freeCells[(x + y) % 2];
    const int difference = freeCells[1 - own] - freeCells[own];
    return difference == 0 || difference == 1;
}

bool CompleteByTurning(TSolution &walk, std::uint16_t fixedMoves, int size, std::mt19937 &random, int turns,
                       bool closing)
{
    const int n = walk.MoveCount;
    const int area = size * size;
    if (n == 0 || n > area || walk.Cells.Length() < size)
        return n == area && !closing;
    // The walk as a list of cells, and each cell's place in it (-1: free).
    std::vector<int> path(static_cast<std::size_t>(n), -1);
    std::vector<int> place(static_cast<std::size_t>(area), -1);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            const int v = walk.Cells[x][y];
            if (v > n)
                return false;
            if (v != 0) {
                path[static_cast<std::size_t>(v - 1)] = x * size + y;
                place[static_cast<std::size_t>(x * size + y)] = v - 1;
            }
        }
    for (int i = 0; i < n; ++i) {
        const int cell = path[static_cast<std::size_t>(i)];
        if (cell < 0)
            return false;
        if (i > 0) {
            const int before = path[static_cast<std::size_t>(i - 1)];
            const int dx = std::abs(cell / size - before / size);
            const int dy = std::abs(cell % size - before % size);
            if (dx * dy != 2)
                return false;
        }
    }
    const auto targets = [&](int cell, auto &&visit) {
        ForEachKnightTarget(cell / size, cell % size, size, visit);
    };
    const auto onward = [&](int cell) {
        int count = 0;
        targets(cell, [&](std::int32_t x, std::int32_t y) { count += place[x * size + y] < 0 ? 1 : 0; });
        return count;
    };
    const int lowest = std::max(int{fixedMoves} - 1, 0);
    const auto nextToFirst = [&](int cell) {
        const int dx = std::abs(cell / size - path.front() / size);
        const int dy = std::abs(cell % size - path.front() % size);
        return dx * dy == 2;
    };
    const auto done = [&] {
        return static_cast<int>(path.size()) == area && (!closing || nextToFirst(path.back()));
    };
    std::vector<int> pivots;
    for (int turn = 0; turn <= turns && !done(); ++turn) {
        // On while a free target is left, the one with fewest ways on first.
        for (;;) {
            int next = -1;
            int fewest = 9;
            targets(path.back(), [&](std::int32_t x, std::int32_t y) {
                const int cell = x * size + y;
                if (place[cell] < 0 && onward(cell) < fewest) {
                    fewest = onward(cell);
                    next = cell;
                }
            });
            if (next < 0)
                break;
            place[next] = static_cast<int>(path.size());
            path.push_back(next);
        }
        if (done() || turn == turns)
            break;
        pivots.clear();
        const int last = static_cast<int>(path.size()) - 1;
        targets(path.back(), [&](std::int32_t x, std::int32_t y) {
            const int at = place[x * size + y];
            if (at >= lowest && at < last - 1)
                pivots.push_back(at);
        });
        if (pivots.empty())
            break;
        int pivot = -1;
        if (closing && static_cast<int>(path.size()) == area) {
            // A turn at `pivot` makes path[pivot + 1] the last cell, so the
            // walk closes by one turn where the last cell is a knight's move
            // from the cell before one next to the first (and not fixed).
            // Each turn moves the last cell by two knight's moves at most:
            // drawn among the turns that bring it nearer such a cell, it
            // crosses the board in a few dozen turns instead of wandering
            // for thousands. Within some six cells, where the nearer turns
            // often lead nowhere, every turn is drawn from.
            constexpr int Near = 40; // a square distance
            std::array<int, 8> before{};
            int befores = 0;
            targets(path.front(), [&](std::int32_t x, std::int32_t y) {
                const int at = place[x * size + y];
                if (at > lowest)
                    before[static_cast<std::size_t>(befores++)] = path[static_cast<std::size_t>(at - 1)];
            });
            // Every cell next to the first is fixed: the walk cannot close.
            if (befores == 0)
                break;
            const auto distance = [&](int cell) {
                int least = area * 2;
                for (int i = 0; i < befores; ++i) {
                    const int dx = cell / size - before[static_cast<std::size_t>(i)] / size;
                    const int dy = cell % size - before[static_cast<std::size_t>(i)] % size;
                    least = std::min(least, dx * dx + dy * dy);
                }
                return least;
            };
            const int now = distance(path.back());
            std::size_t nearer = 0;
            for (std::size_t i = 0; i < pivots.size(); ++i) {
                const int at = pivots[i];
                const int end = path[static_cast<std::size_t>(at + 1)];
                if (nextToFirst(end)) {
                    pivot = at;
                    break;
                }
                if (distance(end) < now)
                    pivots[nearer++] = at;
            }
            if (pivot < 0 && nearer > 0 && now > Near)
                pivots.resize(nearer);
        }
        if (pivot < 0)
            pivot = pivots[static_cast<std::size_t>(RandomBelow(random, static_cast<int>(pivots.size())))];
        std::reverse(path.begin() + pivot + 1, path.end());
        for (int i = pivot + 1; i <= last; ++i)
            place[path[static_cast<std::size_t>(i)]] = i;
    }
    for (std::size_t i = 0; i < path.size(); ++i)
        walk.Cells[path[i] / size][path[i] % size] = static_cast<std::uint16_t>(i + 1);
    walk.Knight = {static_cast<std::uint16_t>(path.back() / size),
                   static_cast<std::uint16_t>(path.back() % size)};
    walk.MoveCount = static_cast<std::uint16_t>(path.size());
    return done();
}

void TTourSearch::PrepareSize(int size)
{
    size_ = size;
    stride_ = size + 2 * Border;
    const std::size_t total = static_cast<std::size_t>(stride_) * stride_;
    for (std::size_t i = 0; i < KnightMoves.size(); ++i) {
        offsets_[i] = KnightMoves[i].dx * stride_ + KnightMoves[i].dy;
        for (std::size_t j = 0; j < KnightMoves.size(); ++j)
            if (KnightMoves[j].dx == -KnightMoves[i].dx && KnightMoves[j].dy == -KnightMoves[i].dy)
                backBits_[i] = static_cast<std::uint8_t>(1u << j);
    }
    empty_.assign(total, TCell{Blocked, 0, 0});
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            empty_[Index(x, y)] = {0, 0, static_cast<std::uint8_t>(CellWeight(x, y, size))};
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            TCell &cell = empty_[Index(x, y)];
            for (int i = 0; i < 8; ++i)
                if (empty_[Index(x, y) + offsets_[i]].number == 0)
                    cell.free |= static_cast<std::uint8_t>(1u << i);
        }
    farness_.assign(total, 0);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            const int dx = 2 * x - (size - 1);
            const int dy = 2 * y - (size - 1);
            farness_[Index(x, y)] = static_cast<std::uint16_t>(std::min(dx * dx + dy * dy, 0xFFFF));
        }
}

bool TTourSearch::Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
{
    if (size < 1 || board.Length() < size || int{moveCount} + size * size > 0xFFFF)
        return false;
    // Beyond the border no knight move reaches the board.
    const bool held = knight.X < size + Border && knight.Y < size + Border;
    if (moveCount != 0 && !held)
        return false;

    const std::size_t total = static_cast<std::size_t>(size + 2 * Border) * (size + 2 * Border);
    if (size != size_ || empty_.size() != total)
        PrepareSize(size);
    // The empty board of this size, then every taken cell hidden from its
    // neighbours: the work grows with the moves made, not with the board.
    start_ = empty_;
    for (int x = 0; x < size; ++x) {
        const std::uint16_t *const column = board[x];
        for (int y = 0; y < size; ++y) {
            if (column[y] == 0)
                continue;
            const int at = Index(x, y);
            start_[at].number = column[y];
            for (int i = 0; i < 8; ++i)
                start_[at + offsets_[i]].free &= static_cast<std::uint8_t>(~backBits_[i]);
        }
    }
    // A knight in the border keeps its cell blocked and sees the free cells
    // it reaches; only its first step reads that cell.
    if (held && (knight.X >= size || knight.Y >= size)) {
        TCell &cell = start_[Index(knight.X, knight.Y)];
        cell.free = 0;
        for (int i = 0; i < 8; ++i) {
            const int x = knight.X + KnightMoves[i].dx;
            const int y = knight.Y + KnightMoves[i].dy;
            if (x >= 0 && x < size && y >= 0 && y < size && start_[Index(x, y)].number == 0)
                cell.free |= static_cast<std::uint8_t>(1u << i);
        }
    }
    cells_.resize(total);
    ends_.clear();
    startIndex_ = held ? Index(knight.X, knight.Y) : Index(0, 0);
    startCount_ = moveCount;
    index_ = startIndex_;
    moveCount_ = startCount_;
    return true;
}

namespace {

// The second rule's count of a target's free onward targets, by its mask of
// them, in one read (no popcount instruction is assumed); a dead end counts
// 9, after every cell with a way on.
constexpr std::array<std::uint8_t, 256> OnwardCounts = [] {
    std::array<std::uint8_t, 256> counts{};
    for (unsigned mask = 0; mask < counts.size(); ++mask)
        counts[mask] = static_cast<std::uint8_t>(mask == 0 ? 9 : std::popcount(mask));
    return counts;
}();

} // namespace

template <class Choose>
std::uint16_t TTourSearch::Walk(std::mt19937 &random, std::uint16_t until, Choose &&choose,
                                const std::stop_token &stop)
{
    std::copy(start_.begin(), start_.end(), cells_.begin());
    // The walk's state in locals, which no store through cells can touch.
    int index = startIndex_;
    std::uint16_t count = startCount_;
    TCell *const cells = cells_.data();
    int offsets[8];
    std::uint8_t keep[8];
    for (int i = 0; i < 8; ++i) {
        offsets[i] = offsets_[i];
        keep[i] = static_cast<std::uint8_t>(~backBits_[i]);
    }

    const auto move = [&](int target) {
        if (cells[target].number == 0)
            for (int i = 0; i < 8; ++i)
                cells[target + offsets[i]].free &= keep[i];
        cells[target].number = ++count;
        index = target;
    };

    if (count == 0) {
        const TPosition corner = StartCorner(size_, random);
        move(Index(corner.X, corner.Y));
    }
    const bool stoppable = stop.stop_possible();
    while (cells[index].free != 0 && count < until) {
        if (stoppable && count % 64 == 0 && stop.stop_requested())
            break;
        move(choose(cells, index, offsets));
    }
    index_ = index;
    moveCount_ = count;
    return count;
}

std::uint16_t TTourSearch::Attempt(std::mt19937 &random, std::uint16_t until)
{
    return Walk(
        random, until,
        [&](const TCell *cells, int index, const int *offsets) {
            std::uint16_t bestWeight = 0xFFFF;
            int chosen = index;
            // The free targets in table order.
            for (unsigned targets = cells[index].free; targets != 0; targets &= targets - 1) {
                const int target = index + offsets[std::countr_zero(targets)];
                const TCell cell = cells[target];
                // A cell with no way on is entered only when nothing else is left.
                const auto weight = static_cast<std::uint16_t>(cell.weight + (cell.free == 0 ? 10000 : 0));
                if (weight < bestWeight) {
                    chosen = target;
                    bestWeight = weight;
                } else if (weight == bestWeight && RandomBelow(random, 2) == 0) {
                    chosen = target;
                }
            }
            return chosen;
        },
        std::stop_token{});
}

std::uint16_t TTourSearch::WarnsdorffAttempt(std::mt19937 &random, std::uint16_t until, TTieBreak tieBreak,
                                             std::stop_token stop)
{
    const std::uint16_t *const farness = farness_.data();
    const std::uint32_t farMask = tieBreak == TTieBreak::Farthest ? 0xFFFFu : 0u;
    return Walk(
        random, until,
        [&](const TCell *cells, int index, const int *offsets) {
            // Fewer onward targets first, then farther out; a dead end last.
            std::uint32_t bestKey = 0xFFFFFFFF;
            int chosen = index;
            for (unsigned targets = cells[index].free; targets != 0; targets &= targets - 1) {
                const int target = index + offsets[std::countr_zero(targets)];
                const std::uint32_t key = (std::uint32_t{OnwardCounts[cells[target].free]} << 16)
                                          | ((0xFFFFu - farness[target]) & farMask);
                if (key < bestKey) {
                    chosen = target;
                    bestKey = key;
                } else if (key == bestKey && farMask != 0 && RandomBelow(random, 2) == 0) {
                    chosen = target;
                }
            }
            return chosen;
        },
        stop);
}

void TTourSearch::CloseTo(TPosition first)
{
    ends_.assign(start_.size(), 0);
    ForEachKnightTarget(first.X, first.Y, size_,
                        [&](std::int32_t x, std::int32_t y) { ends_[Index(x, y)] = 1; });
}

std::uint16_t TTourSearch::ClosingAttempt(std::mt19937 &random, std::stop_token stop)
{
    if (ends_.empty())
        return WarnsdorffAttempt(random, 0xFFFF, TTieBreak::Farthest, stop);
    const std::uint16_t *const farness = farness_.data();
    const std::uint8_t *const ends = ends_.data();
    return Walk(
        random, 0xFFFF,
        [&](const TCell *cells, int index, const int *offsets) {
            // Fewer onward targets first, then farther out, a coin between
            // equals; the cells next to cell 1 after those, a dead end last.
            std::uint32_t bestKey = 0xFFFFFFFF;
            int chosen = index;
            for (unsigned targets = cells[index].free; targets != 0; targets &= targets - 1) {
                const int target = index + offsets[std::countr_zero(targets)];
                const std::uint32_t onward = OnwardCounts[cells[target].free];
                const std::uint32_t rank = onward == 9 ? 32 + ends[target] : onward + 16 * ends[target];
                const std::uint32_t key = (rank << 16) | (0xFFFFu - farness[target]);
                if (key < bestKey) {
                    chosen = target;
                    bestKey = key;
                } else if (key == bestKey && RandomBelow(random, 2) == 0) {
                    chosen = target;
                }
            }
            return chosen;
        },
        stop);
}

TPosition TTourSearch::Knight() const
{
    return {static_cast<std::uint16_t>(index_ / stride_ - Border),
            static_cast<std::uint16_t>(index_ % stride_ - Border)};
}

void TTourSearch::CopyCellsTo(TBoard &cells) const
{
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y)
            cells[x][y] = cells_[Index(x, y)].number;
}

TTourHelpers::~TTourHelpers()
{
    Stop();
    {
        const std::lock_guard guard(park_);
        closing_ = true;
    }
    wake_.notify_all();
    const auto count = static_cast<int>(threads_.size());
    // Joined as they are destroyed.
    threads_.clear();
    threadCount_.fetch_sub(count);
}

void TTourHelpers::Start(const TTourSearch &search, int count, std::mt19937 &seeds)
{
    methods_ = false;
    closeTo_.reset();
    Open(search, count, seeds);
}

void TTourHelpers::Start(const TTourSearch &search, const TBoard &board, TPosition knight,
                         std::uint16_t moveCount, int count, std::mt19937 &seeds,
                         std::optional<TPosition> closeTo)
{
    // Every helper is parked: none reads what is written here.
    methods_ = true;
    board_ = board;
    knight_ = knight;
    moveCount_ = moveCount;
    closeTo_ = closeTo;
    Open(search, count, seeds);
}

TTourHelpers::TMethod TTourHelpers::HelperMethod(int seat)
{
    static constexpr TMethod Order[] = {TMethod::SecondRule, TMethod::Complete, TMethod::Weighted,
                                        TMethod::BacktrackingWalk};
    // One complete search is enough: it draws nothing, so two would repeat it.
    if (seat >= 4)
        return seat % 3 == 0   ? TMethod::Weighted
               : seat % 3 == 1 ? TMethod::BacktrackingWalk
                               : TMethod::SecondRule;
    static_assert(Order[WeightedSeat] == TMethod::Weighted);
    return Order[seat];
}

void TTourHelpers::Open(const TTourSearch &search, int count, std::mt19937 &seeds)
{
    noTour_.store(false);
    size_ = search.Size();
    longest_.SetLength(size_);
    longestLength_.store(search.StartCount());
    longestCloses_.store(false);
    start_ = search;
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    std::shared_ptr<TRound> round;
    {
        const std::lock_guard guard(park_);
        while (threads_.size() < wanted) {
            try {
                threads_.emplace_back([this, index = threads_.size()] { Serve(index); });
                threadCount_.fetch_add(1);
            } catch (const std::system_error &) {
                // The system gives no more threads: the search goes on with fewer.
                break;
            }
        }
        round = std::make_shared<TRound>(std::min(wanted, threads_.size()));
        for (std::uint32_t &seed : round->seeds)
            seed = static_cast<std::uint32_t>(seeds());
        live_.fetch_add(static_cast<int>(round->seeds.size()));
        round_ = round;
    }
    wake_.notify_all();
}

void TTourHelpers::Serve(std::size_t index)
{
    std::shared_ptr<TRound> seen;
    TTourSearch walk;
    for (;;) {
        std::shared_ptr<TRound> round;
        {
            std::unique_lock guard(park_);
            wake_.wait(guard, [&] {
                return closing_ || (round_ != nullptr && round_ != seen && index < round_->seeds.size());
            });
            if (closing_)
                return;
            round = round_;
            seen = round;
        }
        // Stop may have given this seat back already.
        if (round->taken[index].exchange(true))
            continue;
        try {
            walk = start_;
            Help(walk, round->seeds[index], round->stop.get_token(),
                 methods_ ? HelperMethod(static_cast<int>(index)) : TMethod::SecondRule);
        } catch (const std::bad_alloc &) {
            // No memory for a board of its own: this round goes on without it.
        }
        live_.fetch_sub(1);
        round->done.count_down();
    }
}

void TTourHelpers::Help(TTourSearch &walk, std::uint32_t seed, std::stop_token stop, TMethod method)
{
    std::mt19937 random(seed);
    // The edge searches need a knight: before the first move the seat walks
    // by the second rule instead.
    if ((method == TMethod::Complete || method == TMethod::BacktrackingWalk) && moveCount_ != 0) {
        Settle(random, stop, method == TMethod::BacktrackingWalk);
        return;
    }
    const int complete = size_ * size_;
    TSolution turned;
    turned.Cells.SetLength(size_);
    while (!stop.stop_requested() && !Finished() && !noTour_.load(std::memory_order_relaxed)) {
        // The weighted walk draws from the helper's own generator: the
        // caller's alone stays reproducible.
        const std::uint16_t length =
            method == TMethod::Weighted ? walk.Attempt(random)
            : closeTo_                  ? walk.ClosingAttempt(random, stop)
                       : walk.WarnsdorffAttempt(random, 0xFFFF, TTourSearch::TTieBreak::Farthest, stop);
        attempts_.fetch_add(1, std::memory_order_relaxed);
        // A walk cut short by the stop is still a walk, and may be longest.
        // Looking for a closed tour, one that nearly covers the board may
        // close once turned, however long the longest is.
        const bool turnable = WorthTurning(complete, length);
        if (length <= longestLength_.load(std::memory_order_relaxed) && !(closeTo_ && turnable))
            continue;
        walk.CopyCellsTo(turned.Cells);
        turned.Knight = walk.Knight();
        turned.MoveCount = length;
        // A walk that left a few cells is turned round until it takes them
        // in, as the caller does with its own: the helpers finish the
        // positions the caller would finish so.
        if (turnable && !stop.stop_requested())
            CompleteByTurning(turned, walk.StartCount(), size_, random, TurnsFor(complete),
                              closeTo_.has_value());
        const bool closes =
            closeTo_ && turned.MoveCount == complete && KnightsMoveApart(*closeTo_, turned.Knight);
        Offer(turned.MoveCount, turned.Cells, turned.Knight, closes);
    }
}

void TTourHelpers::Settle(std::mt19937 &random, const std::stop_token &stop, bool walking)
{
    // A slice between two looks at the stop request: well under a millisecond.
    constexpr long long Slice = 20000;
    const int complete = size_ * size_;
    TEdgeSearch search;
    // The backtracking walk's restarts: budgets of Luby's sequence in units
    // of about one walk over the free cells, with fresh draws each time.
    const long long unit = WalkingBudgetUnit(complete - moveCount_);
    for (long long run = 0;; ++run) {
        const bool started = walking
                                 ? search.StartWalking(board_, size_, knight_, moveCount_, random, closeTo_)
                                 : search.Start(board_, size_, knight_, moveCount_, closeTo_);
        if (!started)
            return;
        const long long budget = walking ? unit * LubyTerm(run) : -1;
        while (search.Result() == TEdgeSearch::TResult::Searching && (budget < 0 || search.Work() < budget)) {
            if (stop.stop_requested() || Finished() || noTour_.load(std::memory_order_relaxed))
                return;
            search.Run(Slice);
        }
        attempts_.fetch_add(1, std::memory_order_relaxed);
        if (search.Result() == TEdgeSearch::TResult::NoTour) {
            noTour_.store(true, std::memory_order_relaxed);
            return;
        }
        if (search.Result() == TEdgeSearch::TResult::Found) {
            TSolution tour;
            tour.Cells.SetLength(size_);
            search.CopyTourTo(tour);
            Offer(tour.MoveCount, tour.Cells, tour.Knight, closeTo_.has_value());
            return;
        }
    }
}

void TTourHelpers::Offer(std::uint16_t length, const TBoard &cells, TPosition knight, bool closes)
{
    const std::lock_guard guard(lock_);
    const std::uint16_t longest = longestLength_.load(std::memory_order_relaxed);
    if (length > longest
        || (length == longest && closes && !longestCloses_.load(std::memory_order_relaxed))) {
        for (int x = 0; x < size_; ++x)
            std::copy_n(cells[x], size_, longest_[x]);
        longestKnight_ = knight;
        // Both are read without the lock to skip it, and checked again
        // under it; a closed tour, once kept, is never replaced.
        longestCloses_.store(closes, std::memory_order_relaxed);
        longestLength_.store(length, std::memory_order_relaxed);
    }
}

bool TTourHelpers::TakeLongerWalk(std::uint16_t than, TSolution &walk)
{
    const auto better = [&] {
        const std::uint16_t length = longestLength_.load(std::memory_order_relaxed);
        return length > than || (length == than && longestCloses_.load(std::memory_order_relaxed));
    };
    if (round_ == nullptr || !better())
        return false;
    const std::lock_guard guard(lock_);
    const std::uint16_t length = longestLength_.load(std::memory_order_relaxed);
    if (!better())
        return false;
    for (int x = 0; x < size_; ++x)
        std::copy_n(longest_[x], size_, walk.Cells[x]);
    walk.Knight = longestKnight_;
    walk.MoveCount = length;
    return true;
}

void TTourHelpers::Stop()
{
    // round_ changes only on this thread: read without the lock.
    const std::shared_ptr<TRound> round = round_;
    if (round == nullptr)
        return;
    round->stop.request_stop();
    for (std::atomic<bool> &taken : round->taken)
        if (!taken.exchange(true)) {
            live_.fetch_sub(1);
            round->done.count_down();
        }
    round->done.wait();
    const std::lock_guard guard(park_);
    round_ = nullptr;
}
