// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/toursearch.h"

#include "platform/environment.h"

#include <algorithm>
#include <bit>

// Runs the greedy knight walks on a flat, bordered copy of the board, on the caller's thread and
// on helper threads. TTourWalk::Start prepares the start cells once; each Attempt copies them over
// the working cells and walks until the knight is stuck, after which Knight and CopyCellsTo read
// the result. TTourSearch owns the caller's walk and gives each helper a copy of it. The helpers
// share only their longest walk, guarded by lock_, which TakeLongerWalk hands to the caller. Start
// has to accept a position before attempts or helpers begin.
void FillWeights(TBoard &weights, int size)
{
    weights.SetLength(size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            weights[x][y] =
                static_cast<std::uint16_t>(1 + std::min(x, size - 1 - x) + std::min(y, size - 1 - y));
}

TPosition StartCorner(int size) { return StartCorner(RandomGenerator, size); }

// Takes one draw whatever the size; on side 1 all four corners are the same cell.
TPosition StartCorner(std::mt19937 &random, int size)
{
    const auto last = static_cast<std::uint16_t>(size - 1);
    switch (Random(random, 4)) {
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
    // The next step goes to the other colour, so that colour may have one free cell more, never
    // fewer. On side 5 with one move made, a knight on (0, 0) leaves 12 and 12, which passes; on
    // (1, 0) it leaves 13 against 11, which fails.
    const int difference = freeCells[1 - own] - freeCells[own];
    return difference == 0 || difference == 1;
}

bool TTourWalk::Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
{
    // Outside these bounds (only a damaged saved game gets there) the caller
    // walks Board itself: a knight off the board, or move numbers that would
    // wrap round to 0 and make a visited cell free again.
    if (size < 1 || board.Length() < size || int{moveCount} + size * size > 0xFFFF)
        return false;
    // Before the first move the knight's position has no meaning, so it is not checked.
    if (moveCount != 0 && (knight.X >= size || knight.Y >= size))
        return false;

    size_ = size;
    stride_ = size + 2 * Border;
    const std::size_t total = static_cast<std::size_t>(stride_) * stride_;
    for (std::size_t i = 0; i < KnightMoves.size(); ++i) {
        // A move becomes one addition to the index. On side 8 the stride is 12, so a move by (1,
        // 2) adds 14 and its reverse subtracts 14.
        offsets_[i] = KnightMoves[i].dx * stride_ + KnightMoves[i].dy;
        for (std::size_t j = 0; j < KnightMoves.size(); ++j)
            if (KnightMoves[j].dx == -KnightMoves[i].dx && KnightMoves[j].dy == -KnightMoves[i].dy)
                backBits_[i] = static_cast<std::uint8_t>(1u << j);
    }

    // Everything starts as Blocked and only the board's own cells are overwritten. The border
    // keeps its non-zero number and so never counts as free.
    start_.assign(total, TCell{Blocked, 0, 0});
    // The weights match FillWeights. The bound above limits the side to 255, where the centre
    // weighs 1 + 127 + 127 = 255 and just fits the byte.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            start_[Index(x, y)] = {
                board[x][y], 0,
                static_cast<std::uint8_t>(1 + std::min(x, size - 1 - x) + std::min(y, size - 1 - y))};
    // A second pass, because a cell's mask depends on the numbers of neighbours the first pass may
    // not have filled yet.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            TCell &cell = start_[Index(x, y)];
            for (int i = 0; i < 8; ++i)
                if (start_[Index(x, y) + offsets_[i]].number == 0)
                    cell.free |= static_cast<std::uint8_t>(1u << i);
        }
    cells_.resize(total);
    // Without a knight, (0, 0) only keeps the index valid; Attempt moves to a random corner first.
    startIndex_ = moveCount != 0 ? Index(knight.X, knight.Y) : Index(0, 0);
    startCount_ = moveCount;
    index_ = startIndex_;
    moveCount_ = startCount_;
    return true;
}

std::uint16_t TTourWalk::Attempt(std::mt19937 &random)
{
    std::copy(start_.begin(), start_.end(), cells_.begin());
    index_ = startIndex_;
    moveCount_ = startCount_;
    TCell *const cells = cells_.data();

    const auto move = [&](int target) {
        // A free target is still marked in its neighbours' masks, so its bit is cleared there.
        // This test must come before the number is written, which makes the cell look visited.
        if (cells[target].number == 0)
            for (int i = 0; i < 8; ++i)
                cells[target + offsets_[i]].free &= static_cast<std::uint8_t>(~backBits_[i]);
        cells[target].number = ++moveCount_;
        index_ = target;
    };

    if (moveCount_ == 0) {
        const TPosition corner = StartCorner(random, size_);
        move(Index(corner.X, corner.Y));
    }

    // An empty mask means the knight is stuck or the board is full; the move count tells which.
    while (cells[index_].free != 0) {
        std::uint16_t bestWeight = 0xFFFF;
        int chosen = index_;
        // The free targets in table order.
        for (unsigned targets = cells[index_].free; targets != 0; targets &= targets - 1) {
            // The lowest set bit gives the next move: a mask with bits 3 and 5 set yields
            // KnightMoves[3], then KnightMoves[5]. The order matters, because ties draw from the
            // generator as they are met.
            const int target = index_ + offsets_[std::countr_zero(targets)];
            const TCell cell = cells[target];
            // A cell with no way on is entered only when nothing else is left.
            const auto weight = static_cast<std::uint16_t>(cell.weight + (cell.free == 0 ? 10000 : 0));
            // No weight exceeds 10255, so the first target always beats 0xFFFF and chosen never
            // stays on the knight's own cell.
            if (weight < bestWeight) {
                chosen = target;
                bestWeight = weight;
            } else if (weight == bestWeight && Random(random, 2) == 0) {
                chosen = target;
            }
        }
        move(chosen);
    }
    return moveCount_;
}

// Undoes Index. On side 8, cell (3, 4) has index 5 * 12 + 6 = 66, and 66 / 12 - 2 = 3, 66 % 12 - 2
// = 4.
TPosition TTourWalk::Knight() const
{
    return {static_cast<std::uint16_t>(index_ / stride_ - Border),
            static_cast<std::uint16_t>(index_ % stride_ - Border)};
}

void TTourWalk::CopyCellsTo(TBoard &cells) const
{
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y)
            cells[x][y] = cells_[Index(x, y)].number;
}

bool TTourSearch::Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
{
    // Helpers of an earlier search are joined first, so none can still write its walk into
    // longest_ once a new search has begun.
    StopHelpers();
    return walk_.Start(board, size, knight, moveCount);
}

std::uint16_t TTourSearch::Attempt() { return walk_.Attempt(RandomGenerator); }

void TTourSearch::StartHelpers(int count, std::mt19937 &seeds)
{
    // Set before any helper exists, so no lock is needed. Starting from the start count means only
    // walks that add moves are recorded.
    longest_.SetLength(walk_.Size());
    longestLength_.store(walk_.StartCount());
    for (int i = 0; i < count; ++i) {
        const auto seed = static_cast<std::uint32_t>(seeds());
        // The copy is made here, on the caller's thread, while its own walk
        // stands still.
        liveHelpers_.fetch_add(1);
        // The thread passes its own stop token as the first argument. The lambda is mutable so
        // that its copy of the walk can be moved into Help.
        helpers_.emplace_back(
            [this, walk = walk_, seed](std::stop_token stop) mutable { Help(stop, std::move(walk), seed); });
    }
}

void TTourSearch::Help(std::stop_token stop, TTourWalk walk, std::uint32_t seed)
{
    std::mt19937 random(seed);
    const int complete = walk.Size() * walk.Size();
    // The stop request is seen only between attempts. A complete walk by any helper ends them all.
    while (!stop.stop_requested() && longestLength_.load(std::memory_order_relaxed) != complete) {
        const std::uint16_t length = walk.Attempt(random);
        helperAttempts_.fetch_add(1, std::memory_order_relaxed);
        if (length <= longestLength_.load(std::memory_order_relaxed))
            continue;
        const std::lock_guard guard(lock_);
        // Tested again under the lock, since another helper may have stored a longer walk after
        // the first test.
        if (length > longestLength_.load(std::memory_order_relaxed)) {
            walk.CopyCellsTo(longest_);
            longestKnight_ = walk.Knight();
            longestLength_.store(length, std::memory_order_relaxed);
        }
    }
    liveHelpers_.fetch_sub(1);
}

bool TTourSearch::TakeLongerWalk(std::uint16_t than, TSolution &walk)
{
    if (helpers_.empty() || longestLength_.load(std::memory_order_relaxed) <= than)
        return false;
    const std::lock_guard guard(lock_);
    // Read again under the lock, so that the length belongs to the cells and knight copied below.
    const std::uint16_t length = longestLength_.load(std::memory_order_relaxed);
    if (length <= than)
        return false;
    const int size = walk_.Size();
    for (int x = 0; x < size; ++x)
        std::copy_n(longest_[x], size, walk.Cells[x]);
    walk.Knight = longestKnight_;
    walk.MoveCount = length;
    return true;
}

void TTourSearch::StopHelpers()
{
    // All are asked before any is joined, so they finish their last attempts side by side rather
    // than one after another.
    for (std::jthread &helper : helpers_)
        helper.request_stop();
    // Joined as they are destroyed.
    helpers_.clear();
}
