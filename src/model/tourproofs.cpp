// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/tourproofs.h"

#include "model/knightsteps.h"
#include "model/quindorgame.h"
#include "model/toursearch.h"

#include <algorithm>

namespace {

// The free cells of a position as one flat grid, the knight's cell taken.
class TFreeCells {
public:
    TFreeCells(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
        : side_(std::max(0, std::min(size, board.Length()))),
          hasKnight_(moveCount != 0),
          knight_(knight)
    {
        free_.assign(static_cast<std::size_t>(side_) * side_, 0);
        for (int x = 0; x < side_; ++x)
            for (int y = 0; y < side_; ++y)
                if (board[x][y] == 0 && !(hasKnight_ && knight.X == x && knight.Y == y)) {
                    free_[Index(x, y)] = 1;
                    ++count_;
                }
    }

    int Side() const { return side_; }
    int Count() const { return count_; }
    bool HasKnight() const { return hasKnight_; }
    bool Free(std::int32_t x, std::int32_t y) const
    {
        return OnBoard(x, y, side_) && free_[Index(x, y)] != 0;
    }

    // Every free cell reached from the knight (or, with none, from the first
    // free cell) through free cells.
    std::vector<std::uint8_t> Reached() const
    {
        std::vector<std::uint8_t> reached(free_.size(), 0);
        std::vector<TPosition> queue;
        const auto reach = [&](std::int32_t x, std::int32_t y) {
            if (Free(x, y) && reached[Index(x, y)] == 0) {
                reached[Index(x, y)] = 1;
                queue.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
            }
        };
        if (hasKnight_) {
            ForEachKnightTarget(knight_.X, knight_.Y, side_, reach);
        } else {
            const auto first = std::find(free_.begin(), free_.end(), 1);
            if (first != free_.end()) {
                const auto at = static_cast<int>(first - free_.begin());
                reach(at / side_, at % side_);
            }
        }
        for (std::size_t next = 0; next < queue.size(); ++next)
            ForEachKnightTarget(queue[next].X, queue[next].Y, side_, reach);
        return reached;
    }

    // The ways into and out of a free cell: its free targets, and the
    // knight's cell when the knight can jump to it.
    int Ways(int x, int y) const
    {
        int ways = 0;
        ForEachKnightTarget(x, y, side_, [&](std::int32_t tx, std::int32_t ty) {
            if (Free(tx, ty) || (hasKnight_ && knight_.X == tx && knight_.Y == ty))
                ++ways;
        });
        return ways;
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x) * side_ + y; }

    int side_;
    bool hasKnight_;
    TPosition knight_;
    int count_ = 0;
    std::vector<std::uint8_t> free_;
};

} // namespace

std::vector<TPosition> UnreachableFreeCells(const TBoard &board, int size, TPosition knight,
                                            std::uint16_t moveCount)
{
    std::vector<TPosition> cells;
    const TFreeCells free(board, size, knight, moveCount);
    if (!free.HasKnight() || free.Count() == 0)
        return cells;
    const std::vector<std::uint8_t> reached = free.Reached();
    for (int x = 0; x < free.Side(); ++x)
        for (int y = 0; y < free.Side(); ++y)
            if (free.Free(x, y) && reached[static_cast<std::size_t>(x) * free.Side() + y] == 0)
                cells.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    return cells;
}

std::vector<TPosition> UnreachableFreeCells(const TQuindorGame &game)
{
    return UnreachableFreeCells(game.Board, game.Size, game.Position, game.MoveCount);
}

TNoTour WhyNoTour(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
{
    const TFreeCells free(board, size, knight, moveCount);
    if (free.Count() == 0)
        return TNoTour::None;
    // Before the first move the free cells must be one piece; after it, one
    // piece with the knight.
    const std::vector<std::uint8_t> reached = free.Reached();
    const auto reachedCount = std::count(reached.begin(), reached.end(), std::uint8_t{1});
    if (reachedCount != free.Count() && free.Count() > 1)
        return TNoTour::Unreachable;
    if (free.Count() == 1 && free.HasKnight() && reachedCount == 0)
        return TNoTour::Unreachable;

    // A cell with one way at most is entered and never left: the tour's last.
    // Before the first move its first cell may be such a cell too.
    int ends = 0;
    for (int x = 0; x < free.Side(); ++x)
        for (int y = 0; y < free.Side(); ++y)
            if (free.Free(x, y) && free.Ways(x, y) <= 1)
                ++ends;
    if (free.Count() > 1 && ends > (free.HasKnight() ? 1 : 2))
        return TNoTour::DeadEnds;

    if (!ColoursAllowTour(board, size, knight, moveCount))
        return TNoTour::Colours;
    return TNoTour::None;
}

TNoTour WhyNoTour(const TQuindorGame &game)
{
    return WhyNoTour(game.Board, game.Size, game.Position, game.MoveCount);
}
