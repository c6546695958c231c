// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/tourproofs.h"

#include "model/knightsteps.h"
#include "model/quindorgame.h"
#include "model/toursearch.h"

#include <algorithm>

namespace {

// The free cells of a position as one flat grid with two rows and columns
// of taken cells round it, so a knight move needs no bounds check; the
// knight's cell taken.
class TFreeCells {
public:
    static constexpr int Border = 2;

    TFreeCells(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
        : side_(std::max(0, std::min(size, board.Length()))),
          stride_(side_ + 2 * Border),
          hasKnight_(moveCount != 0),
          knightAt_(knight)
    {
        for (std::size_t i = 0; i < KnightMoves.size(); ++i)
            offsets_[i] = KnightMoves[i].dx * stride_ + KnightMoves[i].dy;
        free_.assign(static_cast<std::size_t>(stride_) * stride_, 0);
        for (int x = 0; x < side_; ++x) {
            const std::uint16_t *const column = board[x];
            std::uint8_t *const cells = &free_[Index(x, 0)];
            for (int y = 0; y < side_; ++y) {
                cells[y] = column[y] == 0 ? 1 : 0;
                count_ += cells[y];
            }
        }
        // A knight further off the board reaches none of it.
        if (hasKnight_ && knight.X < side_ + Border && knight.Y < side_ + Border) {
            knight_ = static_cast<int>(Index(knight.X, knight.Y));
            count_ -= free_[knight_];
            free_[knight_] = 0;
        }
    }

    int Side() const { return side_; }
    int Count() const { return count_; }
    bool HasKnight() const { return hasKnight_; }
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(x + Border) * stride_ + (y + Border);
    }
    bool Free(std::size_t at) const { return free_[at] != 0; }
    TPosition Cell(int at) const
    {
        return {static_cast<std::uint16_t>(at / stride_ - Border),
                static_cast<std::uint16_t>(at % stride_ - Border)};
    }

    // The grid of free cells with those reached from the knight (or, with
    // none, from the first free cell) through free cells marked Reached, by
    // Index.
    static constexpr std::uint8_t Reached = 2;
    std::vector<std::uint8_t> Reach() const
    {
        std::vector<std::uint8_t> cells = free_;
        std::vector<int> queue(static_cast<std::size_t>(count_) + 1);
        int *const first = queue.data();
        int *last = first;
        const auto reach = [&](int at) {
            std::uint8_t &cell = cells[static_cast<std::size_t>(at)];
            if (cell == 1) {
                cell = Reached;
                *last++ = at;
            }
        };
        const auto reachFrom = [&](int at) {
            for (const int offset : offsets_)
                reach(at + offset);
        };
        if (hasKnight_) {
            // A knight in the border may jump beyond it: its moves are
            // looked at on the board.
            ForEachKnightTarget(knightAt_.X, knightAt_.Y, side_, [&](std::int32_t x, std::int32_t y) {
                reach(static_cast<int>(Index(x, y)));
            });
        } else {
            const auto start = std::find(cells.begin(), cells.end(), 1);
            if (start != cells.end()) {
                *start = Reached;
                *last++ = static_cast<int>(start - cells.begin());
            }
        }
        for (const int *next = first; next != last; ++next)
            reachFrom(*next);
        return cells;
    }

    // Whether a free cell has one way in or out at most: a free target, or
    // the knight's cell when the knight can jump to it.
    bool AtMostOneWay(std::size_t at) const
    {
        int ways = 0;
        for (const int offset : offsets_) {
            const auto target = static_cast<int>(at) + offset;
            ways += free_[target] + (target == knight_ ? 1 : 0);
            if (ways > 1)
                return false;
        }
        return true;
    }

    // Whether the free cells with exactly two ways (which the tour enters
    // by one and leaves by the other, unless it ends there) ask their
    // neighbours for more than `spare` uses beyond what a tour gives: two
    // for a free cell, one for the knight's.
    bool Crowded(int spare) const
    {
        const std::vector<std::uint8_t> asked = Asked();
        int beyond = 0;
        for (std::size_t at = 0; at < asked.size(); ++at)
            beyond += std::max(0, asked[at] - Gives(at));
        return beyond > spare;
    }
    // The cells asked for more uses than they give, by Index.
    std::vector<int> CrowdedCells() const
    {
        const std::vector<std::uint8_t> asked = Asked();
        std::vector<int> cells;
        for (std::size_t at = 0; at < asked.size(); ++at)
            if (asked[at] > Gives(at))
                cells.push_back(static_cast<int>(at));
        return cells;
    }
    // The uses a tour gives of a cell: two for a free cell, one for the knight's.
    int Gives(std::size_t at) const { return static_cast<int>(at) == knight_ ? 1 : 2; }
    // How often the free cells with exactly two ways ask for each cell, by Index.
    std::vector<std::uint8_t> Asked() const
    {
        std::vector<std::uint8_t> asked(free_.size(), 0);
        for (std::size_t at = 0; at < free_.size(); ++at) {
            if (free_[at] == 0)
                continue;
            int ways[2] = {0, 0};
            int count = 0;
            for (const int offset : offsets_) {
                const auto target = static_cast<int>(at) + offset;
                if (free_[target] != 0 || target == knight_) {
                    if (count < 2)
                        ways[count] = target;
                    ++count;
                }
            }
            if (count == 2) {
                ++asked[ways[0]];
                ++asked[ways[1]];
            }
        }
        return asked;
    }

    // Whether the free cells fall apart into pieces that no walk from the
    // knight covers one after the other. Without the knight's cell they
    // must be one piece: the walk leaves it once. And a free cell the walk
    // passes once may part the others into two pieces at most, one of which
    // the walk covers before it and one after (PieceCanComeFirst). One
    // depth-first pass finds every such cell and the pieces it leaves.
    bool Split() const { return SplitAt() >= 0; }
    // The cell that parts them, by Index: the knight's own when the free
    // cells are apart without it; -1 when they are not split.
    int SplitAt() const
    {
        if (!hasKnight_ || knight_ < 0 || count_ < 2)
            return -1;
        struct TPiece {
            int cells = 0;
            int other = 0;    // of the colour the knight's cell does not have
            int touching = 0; // of the knight's targets
            TPiece &operator+=(const TPiece &p)
            {
                cells += p.cells;
                other += p.other;
                touching += p.touching;
                return *this;
            }
        };
        const std::size_t n = free_.size();
        std::vector<std::uint8_t> target(n, 0);
        ForEachKnightTarget(knightAt_.X, knightAt_.Y, side_,
                            [&](std::int32_t x, std::int32_t y) { target[Index(x, y)] = 1; });
        const int knightColour = (knightAt_.X + knightAt_.Y) % 2;
        const auto own = [&](int at) {
            const int colour = (at / stride_ + at % stride_) % 2;
            return TPiece{1, colour != knightColour ? 1 : 0, target[static_cast<std::size_t>(at)]};
        };
        // Discovery order from 1 (0 unseen), the lowest order reached from
        // below a cell, the cells below it, the first piece cut off below
        // it and how many pieces are.
        std::vector<int> order(n, 0);
        std::vector<int> low(n, 0);
        std::vector<TPiece> below(n);
        std::vector<TPiece> firstCut(n);
        std::vector<std::uint8_t> cuts(n, 0);
        struct TFrame {
            int at;
            int parent;
            int next;
        };
        std::vector<TFrame> stack;
        const int root = static_cast<int>(std::find(free_.begin(), free_.end(), 1) - free_.begin());
        int seen = 0;
        const auto visit = [&](int at, int parent) {
            order[static_cast<std::size_t>(at)] = low[static_cast<std::size_t>(at)] = ++seen;
            below[static_cast<std::size_t>(at)] = own(at);
            stack.push_back({at, parent, 0});
        };
        visit(root, -1);
        while (!stack.empty()) {
            TFrame &frame = stack.back();
            const int at = frame.at;
            if (frame.next < 8) {
                const int to = at + offsets_[frame.next++];
                if (free_[static_cast<std::size_t>(to)] == 0)
                    continue;
                if (order[static_cast<std::size_t>(to)] == 0)
                    visit(to, at);
                else if (to != frame.parent)
                    low[static_cast<std::size_t>(at)] =
                        std::min(low[static_cast<std::size_t>(at)], order[static_cast<std::size_t>(to)]);
                continue;
            }
            const int parent = frame.parent;
            stack.pop_back();
            if (parent < 0)
                continue;
            const auto up = static_cast<std::size_t>(parent);
            const auto self = static_cast<std::size_t>(at);
            low[up] = std::min(low[up], low[self]);
            below[up] += below[self];
            if (low[self] >= order[up] && cuts[up]++ == 0)
                firstCut[up] = below[self];
        }
        if (seen != count_)
            return knight_;

        const TPiece all = below[static_cast<std::size_t>(root)];
        for (std::size_t at = 0; at < n; ++at) {
            if (order[at] == 0)
                continue;
            // The root's pieces are the branches below it; another cell's
            // also the rest above it.
            const int pieces = cuts[at] + (static_cast<int>(at) == root ? 0 : 1);
            if (pieces >= 3)
                return static_cast<int>(at);
            if (pieces < 2)
                continue;
            const TPiece cell = own(static_cast<int>(at));
            TPiece second = all;
            second.cells -= cell.cells + firstCut[at].cells;
            second.other -= cell.other + firstCut[at].other;
            second.touching -= cell.touching + firstCut[at].touching;
            const auto canComeFirst = [&](const TPiece &piece) {
                return PieceCanComeFirst(piece.cells, piece.other, piece.touching > 0, cell.other == 1);
            };
            if (!canComeFirst(firstCut[at]) && !canComeFirst(second))
                return static_cast<int>(at);
        }
        return -1;
    }

    // Whether two free regions must each hold the tour's last cell. A region
    // whose only way to the other free cells and the knight is one free cell
    // is entered through that cell and never left again: the tour ends in
    // it. Regions met this way nest or lie apart; two apart (a cell with one
    // way is such a region too) rule a tour out. One depth-first pass from
    // the knight's cell finds them.
    bool Pockets() const { return PocketEntrances().size() > 1; }
    // The cells through which the first two such regions are entered, by
    // Index; fewer than two when no two lie apart.
    std::vector<int> PocketEntrances() const
    {
        std::vector<int> entrances;
        if (!hasKnight_ || knight_ < 0 || count_ < 2)
            return entrances;
        const std::size_t n = free_.size();
        std::vector<int> order(n, 0);
        std::vector<int> low(n, 0);
        std::vector<std::uint8_t> regionBelow(n, 0);
        struct TFrame {
            int at;
            int parent;
            int next;
        };
        std::vector<TFrame> stack;
        int seen = 0;
        const auto visit = [&](int at, int parent) {
            order[static_cast<std::size_t>(at)] = low[static_cast<std::size_t>(at)] = ++seen;
            stack.push_back({at, parent, 0});
        };
        // The knight's cell is the root; its targets are looked at on the
        // board, as it may stand in the border.
        order[static_cast<std::size_t>(knight_)] = ++seen;
        bool found = false;
        ForEachKnightTarget(knightAt_.X, knightAt_.Y, side_, [&](std::int32_t x, std::int32_t y) {
            const auto first = static_cast<int>(Index(x, y));
            if (found || free_[static_cast<std::size_t>(first)] == 0
                || order[static_cast<std::size_t>(first)] != 0)
                return;
            visit(first, knight_);
            while (!stack.empty()) {
                TFrame &frame = stack.back();
                const auto at = static_cast<std::size_t>(frame.at);
                if (frame.next < 8) {
                    const int to = frame.at + offsets_[frame.next++];
                    const auto t = static_cast<std::size_t>(to);
                    if (to == knight_ && to != frame.parent) {
                        low[at] = std::min(low[at], order[t]);
                    } else if (free_[t] != 0) {
                        if (order[t] == 0)
                            visit(to, frame.at);
                        else if (to != frame.parent)
                            low[at] = std::min(low[at], order[t]);
                    }
                    continue;
                }
                const int parent = frame.parent;
                stack.pop_back();
                if (parent == knight_)
                    continue;
                const auto up = static_cast<std::size_t>(parent);
                low[up] = std::min(low[up], low[at]);
                if (!found && low[at] >= order[up] && regionBelow[at] == 0) {
                    entrances.push_back(parent);
                    found = entrances.size() > 1;
                }
                regionBelow[up] |=
                    static_cast<std::uint8_t>(regionBelow[at] | (low[at] >= order[up] ? 1 : 0));
            }
        });
        return entrances;
    }

private:
    int side_;
    int stride_;
    bool hasKnight_;
    TPosition knightAt_;
    int knight_ = -1; // the knight's Index when it stands within reach of the board
    int count_ = 0;
    int offsets_[8] = {};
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
    const std::vector<std::uint8_t> reached = free.Reach();
    for (int x = 0; x < free.Side(); ++x)
        for (int y = 0; y < free.Side(); ++y)
            if (free.Free(free.Index(x, y)) && reached[free.Index(x, y)] != TFreeCells::Reached)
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
    const std::vector<std::uint8_t> reached = free.Reach();
    const auto reachedCount = std::count(reached.begin(), reached.end(), TFreeCells::Reached);
    if (reachedCount != free.Count() && free.Count() > 1)
        return TNoTour::Unreachable;
    if (free.Count() == 1 && free.HasKnight() && reachedCount == 0)
        return TNoTour::Unreachable;

    // A cell with one way at most is entered and never left: the tour's last.
    // Before the first move its first cell may be such a cell too.
    int ends = 0;
    for (int x = 0; x < free.Side(); ++x)
        for (int y = 0; y < free.Side(); ++y)
            if (free.Free(free.Index(x, y)) && free.AtMostOneWay(free.Index(x, y)))
                ++ends;
    if (free.Count() > 1 && ends > (free.HasKnight() ? 1 : 2))
        return TNoTour::DeadEnds;

    if (!ColoursAllowTour(board, size, knight, moveCount))
        return TNoTour::Colours;

    // Only an end of the tour leaves one of its ways unused, a cell with
    // one way at most being one already.
    if (free.Count() > 1 && free.Crowded((free.HasKnight() ? 1 : 2) - ends))
        return TNoTour::Crowded;
    if (free.Split())
        return TNoTour::Split;
    if (free.Pockets())
        return TNoTour::Pockets;
    return TNoTour::None;
}

namespace {

// Whether no free cell can end a closed tour: the last cell must be a free
// knight-neighbour of cell 1.
bool NoClosingEnd(const TBoard &board, int size, TPosition knight)
{
    const int side = std::max(0, std::min(size, board.Length()));
    const std::optional<TPosition> first = FirstCell(board, side);
    // Nothing to come back to (only a damaged game has moves without it).
    if (!first)
        return true;
    const auto isFree = [&](std::int32_t x, std::int32_t y) {
        return board[x][y] == 0 && !(knight.X == x && knight.Y == y);
    };
    int freeCells = 0;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            freeCells += isFree(x, y) ? 1 : 0;
    if (freeCells == 0)
        return !KnightsMoveApart(*first, knight);
    int ends = 0;
    TPosition end;
    ForEachKnightTarget(first->X, first->Y, side, [&](std::int32_t x, std::int32_t y) {
        if (isFree(x, y)) {
            ++ends;
            end = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        }
    });
    if (ends == 0)
        return true;
    // The knight leaves by one of its free targets, which cannot also be
    // the last cell while other cells are left.
    int ways = 0;
    TPosition way;
    ForEachKnightTarget(knight.X, knight.Y, side, [&](std::int32_t x, std::int32_t y) {
        if (isFree(x, y)) {
            ++ways;
            way = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
        }
    });
    if (freeCells > 1 && ends == 1 && ways == 1 && way == end)
        return true;
    // A free cell with one way at most (a free target, or the knight's
    // cell) is entered and never left: the last cell.
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            if (!isFree(x, y))
                continue;
            int cellWays =
                KnightsMoveApart({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)}, knight) ? 1
                                                                                                         : 0;
            ForEachKnightTarget(x, y, side, [&](std::int32_t tx, std::int32_t ty) {
                cellWays += isFree(tx, ty) ? 1 : 0;
                return cellWays > 1;
            });
            if (cellWays <= 1
                && !KnightsMoveApart({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)}, *first))
                return true;
        }
    return false;
}

} // namespace

TNoTour WhyNoTour(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount, TGoal goal)
{
    if (goal == TGoal::Closed && !HasClosedTour(size))
        return TNoTour::BoardSide;
    const TNoTour open = WhyNoTour(board, size, knight, moveCount);
    if (open == TNoTour::None && goal == TGoal::Closed && moveCount != 0 && NoClosingEnd(board, size, knight))
        return TNoTour::NoEnd;
    return open;
}

TNoTour WhyNoTour(const TQuindorGame &game)
{
    return WhyNoTour(game.Board, game.Size, game.Position, game.MoveCount, game.Goal());
}

std::vector<TPosition> NoTourCells(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount,
                                   TNoTour reason)
{
    std::vector<TPosition> cells;
    const TFreeCells free(board, size, knight, moveCount);
    const auto cellsOf = [&](const std::vector<int> &indices) {
        for (const int at : indices)
            cells.push_back(free.Cell(at));
    };
    const auto eachFree = [&](const auto &taken) {
        for (int x = 0; x < free.Side(); ++x)
            for (int y = 0; y < free.Side(); ++y)
                if (free.Free(free.Index(x, y)) && taken(free.Index(x, y)))
                    cells.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    };
    switch (reason) {
    case TNoTour::Unreachable: {
        const std::vector<std::uint8_t> reached = free.Reach();
        eachFree([&](std::size_t at) { return reached[at] != TFreeCells::Reached; });
        break;
    }
    case TNoTour::DeadEnds: eachFree([&](std::size_t at) { return free.AtMostOneWay(at); }); break;
    case TNoTour::Crowded: cellsOf(free.CrowdedCells()); break;
    case TNoTour::Split:
        if (const int at = free.SplitAt(); at >= 0)
            cellsOf({at});
        break;
    case TNoTour::Pockets: cellsOf(free.PocketEntrances()); break;
    case TNoTour::None:
    case TNoTour::Colours:
    case TNoTour::BoardSide:
    case TNoTour::NoEnd:
    case TNoTour::Givens: break;
    }
    return cells;
}
