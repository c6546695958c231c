// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/exacttour.h"

#include "model/knightsteps.h"
#include "model/tourproofs.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint64_t Bit(int i) { return std::uint64_t{1} << i; }

// Entries of the table of dead ends: 4 MB.
constexpr std::size_t DeadEntries = std::size_t{1} << 19;

std::size_t Slot(std::uint64_t key)
{
    key ^= key >> 31;
    key *= 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(key >> 45) & (DeadEntries - 1);
}

} // namespace

bool TExactTour::Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
{
    result_ = TResult::NoTour;
    stack_.clear();
    longest_.clear();
    if (size < 1 || board.Length() < size)
        return false;
    const bool hasKnight = moveCount != 0;
    // A knight in the two rows and columns round the board still reaches it,
    // as in the walks.
    if (hasKnight && (knight.X >= size + 2 || knight.Y >= size + 2))
        return false;
    cells_.clear();
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (board[x][y] == 0 && !(hasKnight && knight.X == x && knight.Y == y)) {
                if (static_cast<int>(cells_.size()) == MostFree)
                    return false;
                cells_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
            }
    if (cells_.empty())
        return false;

    std::vector<int> number(static_cast<std::size_t>(size) * size, -1);
    for (std::size_t i = 0; i < cells_.size(); ++i)
        number[static_cast<std::size_t>(cells_[i].X) * size + cells_[i].Y] = static_cast<int>(i);
    const auto freeTargets = [&](std::int32_t x, std::int32_t y) {
        TMask mask = 0;
        ForEachKnightTarget(x, y, size, [&](std::int32_t tx, std::int32_t ty) {
            const int n = number[static_cast<std::size_t>(tx) * size + ty];
            if (n >= 0)
                mask |= Bit(n);
        });
        return mask;
    };
    targets_.resize(cells_.size());
    far_.resize(cells_.size());
    light_ = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        targets_[i] = freeTargets(cells_[i].X, cells_[i].Y);
        const int dx = 2 * cells_[i].X - (size - 1);
        const int dy = 2 * cells_[i].Y - (size - 1);
        far_[i] = static_cast<std::uint16_t>(dx * dx + dy * dy);
        if ((cells_[i].X + cells_[i].Y) % 2 == 0)
            light_ |= Bit(static_cast<int>(i));
    }
    // Before the first move the knight may start on any free cell.
    const TMask all = cells_.size() == 64 ? ~TMask{0} : Bit(static_cast<int>(cells_.size())) - 1;
    knightTargets_ = hasKnight ? freeTargets(knight.X, knight.Y) : all;

    size_ = size;
    start_ = board;
    startKnight_ = knight;
    startCount_ = moveCount;
    remaining_ = all;
    // Key 0 is never a position: it has the knight before the first move on
    // no free cell.
    dead_.assign(DeadEntries, 0);
    result_ = TResult::Searching;
    Push(Root);
    return true;
}

void TExactTour::Push(int cell)
{
    TFrame &frame = stack_.emplace_back();
    frame.cell = cell;
    frame.count = 0;
    frame.next = 0;
    const TMask targets = (cell == Root ? knightTargets_ : targets_[cell]) & remaining_;
    for (TMask left = targets; left != 0; left &= left - 1)
        frame.order[frame.count++] = static_cast<std::uint8_t>(std::countr_zero(left));
    // Fewest onward targets first, then farther from the centre.
    const auto key = [&](std::uint8_t c) {
        return std::pair(std::popcount(targets_[c] & remaining_), -int{far_[c]});
    };
    std::sort(frame.order.begin(), frame.order.begin() + frame.count,
              [&](std::uint8_t a, std::uint8_t b) { return key(a) < key(b); });
}

bool TExactTour::KnownDead(int cell, TMask remaining) const
{
    const std::uint64_t key = Key(cell, remaining);
    return dead_[Slot(key)] == key;
}

void TExactTour::RememberDead(int cell, TMask remaining)
{
    const std::uint64_t key = Key(cell, remaining);
    dead_[Slot(key)] = key;
}

TExactTour::TMask TExactTour::Reach(TMask from, TMask within) const
{
    TMask reached = from & within;
    for (TMask frontier = reached; frontier != 0;) {
        TMask next = 0;
        for (TMask left = frontier; left != 0; left &= left - 1)
            next |= targets_[std::countr_zero(left)];
        next &= within & ~reached;
        reached |= next;
        frontier = next;
    }
    return reached;
}

bool TExactTour::Viable(int cell) const
{
    // The rest of the walk steps from the knight onto one free cell and then
    // never comes back: the free cells must be one piece without the
    // knight's cell, and touch it.
    const TMask first = targets_[cell] & remaining_;
    if (first == 0 || Reach(first & (~first + 1), remaining_) != remaining_)
        return false;
    // A cell with one way only is the walk's last: one such cell at most.
    int ends = 0;
    const TMask knight = Bit(cell);
    const TMask open = remaining_ | knight;
    // A cell with two ways that is not the last uses both: each such cell
    // counts once on both its neighbours, in unary (at least 1, 2, 3, 4).
    TMask atLeast[4] = {0, 0, 0, 0};
    for (TMask left = remaining_; left != 0; left &= left - 1) {
        const TMask ways = targets_[std::countr_zero(left)] & open;
        const int count = std::popcount(ways);
        if (count <= 1 && ++ends > 1)
            return false;
        if (count == 2) {
            atLeast[3] |= atLeast[2] & ways;
            atLeast[2] |= atLeast[1] & ways;
            atLeast[1] |= atLeast[0] & ways;
            atLeast[0] |= ways;
        }
    }
    // A remaining cell has two neighbours on the walk, the knight's one
    // more. Only the last cell may leave a way of its own unused, so the
    // cells asked for beyond that come to one at most, and to none when a
    // cell with one way is the last already.
    const int beyond = std::popcount(atLeast[2] & remaining_) + std::popcount(atLeast[3] & remaining_)
                       + ((atLeast[1] & knight) != 0 ? 1 : 0) + ((atLeast[2] & knight) != 0 ? 1 : 0);
    if (beyond > (ends == 0 ? 1 : 0))
        return false;
    // The walk passes a cell once: taking one away leaves two pieces at
    // most, and the walk begins in one of them, next to the knight.
    const TMask opposite = (light_ & knight) != 0 ? ~light_ : light_;
    for (TMask left = remaining_; left != 0; left &= left - 1) {
        const TMask v = left & (~left + 1);
        const TMask others = remaining_ & ~v;
        if (others == 0 || std::popcount(targets_[std::countr_zero(v)] & others) < 2)
            continue;
        const TMask piece = Reach(others & (~others + 1), others);
        if (piece == others)
            continue;
        const TMask rest = others & ~piece;
        if (Reach(rest & (~rest + 1), rest) != rest)
            return false;
        // The walk covers one piece, steps onto the cell and covers the
        // other, in either order.
        const auto firstThen = [&](TMask before) {
            return PieceCanComeFirst(std::popcount(before), std::popcount(before & opposite),
                                     (before & first) != 0, (v & opposite) != 0);
        };
        if (!firstThen(piece) && !firstThen(rest))
            return false;
    }
    return true;
}

TExactTour::TResult TExactTour::Run(long long nodes)
{
    for (; result_ == TResult::Searching && nodes > 0; --nodes) {
        if (stack_.empty()) {
            result_ = TResult::NoTour;
            break;
        }
        TFrame &top = stack_.back();
        if (top.next == top.count) {
            if (top.cell != Root) {
                RememberDead(top.cell, remaining_);
                remaining_ |= Bit(top.cell);
            }
            stack_.pop_back();
            continue;
        }
        const int cell = top.order[top.next++];
        remaining_ &= ~Bit(cell);
        const bool complete = remaining_ == 0;
        if (!complete && (KnownDead(cell, remaining_) || !Viable(cell))) {
            remaining_ |= Bit(cell);
            continue;
        }
        // The frames above the root hold the walk so far.
        if (stack_.size() > longest_.size()) {
            longest_.clear();
            for (std::size_t i = 1; i < stack_.size(); ++i)
                longest_.push_back(static_cast<std::uint8_t>(stack_[i].cell));
            longest_.push_back(static_cast<std::uint8_t>(cell));
        }
        if (complete) {
            result_ = TResult::Found;
            break;
        }
        Push(cell);
    }
    return result_;
}

void TExactTour::CopyLongestTo(TSolution &walk) const
{
    for (int x = 0; x < size_; ++x)
        std::copy_n(start_[x], size_, walk.Cells[x]);
    std::uint16_t number = startCount_;
    walk.Knight = startKnight_;
    for (const std::uint8_t cell : longest_) {
        walk.Knight = cells_[cell];
        walk.Cells[walk.Knight.X][walk.Knight.Y] = ++number;
    }
    walk.MoveCount = number;
}
