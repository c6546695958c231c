// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/hintpositions.h"

#include "model/knightsteps.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A draw below n (n >= 1), the same with every standard library: the
// distributions of <random> may differ from one library to the next, and
// the positions must not.
int Below(std::mt19937 &random, int n)
{
    constexpr std::uint64_t span = std::uint64_t{1} << 32;
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = span - span % range;
    std::uint64_t r = random();
    while (r >= limit)
        r = random();
    return static_cast<int>(r % range);
}

// A draw from lo to hi, both included (lo <= hi).
int Between(std::mt19937 &random, int lo, int hi) { return lo + Below(random, hi - lo + 1); }

struct TCell {
    int x = 0;
    int y = 0;
    bool operator==(const TCell &) const = default;
};

bool KnightApart(TCell a, TCell b)
{
    const int dx = std::abs(a.x - b.x);
    const int dy = std::abs(a.y - b.y);
    return dx * dy == 2;
}

// A board being walked: every cell free, visited, kept (a pocket's region) or
// a gate; the last two free on the board but never entered.
class TWalk {
public:
    enum TMark : std::uint8_t { Free, Visited, Kept, Gate };

    explicit TWalk(int size) : size_(size), marks_(static_cast<std::size_t>(size) * size, Free) {}

    int Size() const { return size_; }
    int Area() const { return size_ * size_; }
    TMark &Mark(TCell c) { return marks_[static_cast<std::size_t>(c.x) * size_ + c.y]; }
    TMark Mark(TCell c) const { return marks_[static_cast<std::size_t>(c.x) * size_ + c.y]; }
    bool Walkable(TCell c) const { return Mark(c) == Free; }

    // The walkable knight targets of c, in the order of KnightMoves.
    int Targets(TCell c, std::array<TCell, 8> &out) const
    {
        int n = 0;
        ForEachKnightTarget(c.x, c.y, size_, [&](int tx, int ty) {
            if (Walkable({tx, ty}))
                out[n++] = {tx, ty};
        });
        return n;
    }
    int Onward(TCell c) const
    {
        int n = 0;
        ForEachKnightTarget(c.x, c.y, size_, [&](int tx, int ty) { n += Walkable({tx, ty}) ? 1 : 0; });
        return n;
    }

    // A cell drawn uniformly among the walkable ones that `accept` takes;
    // none when there is none.
    template <class Accept>
    std::optional<TCell> DrawCell(std::mt19937 &random, Accept &&accept) const
    {
        std::vector<TCell> cells;
        for (int x = 0; x < size_; ++x)
            for (int y = 0; y < size_; ++y)
                if (Walkable({x, y}) && accept(TCell{x, y}))
                    cells.push_back({x, y});
        if (cells.empty())
            return std::nullopt;
        return cells[static_cast<std::size_t>(Below(random, static_cast<int>(cells.size())))];
    }

    // One move of a player from c: with warnsdorffPercent per cent to the
    // target with the fewest walkable targets onward (ties drawn; a dead end
    // only when every target is one, as a player sees that much), otherwise
    // to any target; only to targets `allowed` takes; none when there is none.
    template <class Allowed = bool (*)(TCell)>
    std::optional<TCell> PlayerMove(
        TCell c, int warnsdorffPercent, std::mt19937 &random,
        Allowed &&allowed = [](TCell) { return true; }) const
    {
        std::array<TCell, 8> all;
        std::array<TCell, 8> targets;
        int n = 0;
        for (int i = 0, count = Targets(c, all); i < count; ++i)
            if (allowed(all[static_cast<std::size_t>(i)]))
                targets[static_cast<std::size_t>(n++)] = all[static_cast<std::size_t>(i)];
        if (n == 0)
            return std::nullopt;
        if (Below(random, 100) >= warnsdorffPercent)
            return targets[static_cast<std::size_t>(Below(random, n))];
        return Least(targets, n, random, [&](TCell t) {
            const int onward = Onward(t);
            return onward == 0 ? 9 : onward;
        });
    }

    // The move PlayerMove draws, for an `allowed` that costs: the targets
    // in a drawn order, by the fewest onward first when the player follows
    // the rule, are asked one by one until one is allowed, which draws the
    // same as asking them all first.
    template <class Allowed>
    std::optional<TCell> CarefulMove(TCell c, int warnsdorffPercent, std::mt19937 &random,
                                     Allowed &&allowed) const
    {
        std::array<TCell, 8> targets;
        const int n = Targets(c, targets);
        if (n == 0)
            return std::nullopt;
        for (int i = n - 1; i > 0; --i)
            std::swap(targets[static_cast<std::size_t>(i)],
                      targets[static_cast<std::size_t>(Below(random, i + 1))]);
        if (Below(random, 100) < warnsdorffPercent) {
            std::array<int, 8> keys;
            for (int i = 0; i < n; ++i) {
                const int onward = Onward(targets[static_cast<std::size_t>(i)]);
                keys[static_cast<std::size_t>(i)] = onward == 0 ? 9 : onward;
            }
            // By insertion, keeping the drawn order among equal keys.
            for (int i = 1; i < n; ++i)
                for (int j = i;
                     j > 0 && keys[static_cast<std::size_t>(j - 1)] > keys[static_cast<std::size_t>(j)];
                     --j) {
                    std::swap(keys[static_cast<std::size_t>(j - 1)], keys[static_cast<std::size_t>(j)]);
                    std::swap(targets[static_cast<std::size_t>(j - 1)], targets[static_cast<std::size_t>(j)]);
                }
        }
        for (int i = 0; i < n; ++i)
            if (allowed(targets[static_cast<std::size_t>(i)]))
                return targets[static_cast<std::size_t>(i)];
        return std::nullopt;
    }

    // Among targets[0..n), the one of the least key, ties drawn.
    template <class Key>
    static TCell Least(const std::array<TCell, 8> &targets, int n, std::mt19937 &random, Key &&key)
    {
        long long least = 0;
        int ties = 0;
        TCell best = targets[0];
        for (int i = 0; i < n; ++i) {
            const long long k = key(targets[i]);
            if (ties == 0 || k < least) {
                least = k;
                best = targets[i];
                ties = 1;
            } else if (k == least && Below(random, ++ties) == 0) {
                best = targets[i];
            }
        }
        return best;
    }

    void Visit(TCell c, std::vector<TCell> &path)
    {
        Mark(c) = Visited;
        path.push_back(c);
    }

    // Walks from the end of path, by PlayerMove, while it is shorter than
    // `length` and the knight can move.
    template <class Allowed = bool (*)(TCell)>
    void PlayOn(
        std::vector<TCell> &path, std::size_t length, int warnsdorffPercent, std::mt19937 &random,
        Allowed &&allowed = [](TCell) { return true; })
    {
        while (path.size() < length) {
            const auto next = PlayerMove(path.back(), warnsdorffPercent, random, allowed);
            if (!next)
                return;
            Visit(*next, path);
        }
    }

    // PlayOn by CarefulMove.
    template <class Allowed>
    void PlayCarefully(std::vector<TCell> &path, std::size_t length, int warnsdorffPercent,
                       std::mt19937 &random, Allowed &&allowed)
    {
        while (path.size() < length) {
            const auto next = CarefulMove(path.back(), warnsdorffPercent, random, allowed);
            if (!next)
                return;
            Visit(*next, path);
        }
    }

private:
    int size_;
    std::vector<TMark> marks_;
};

// Whether a cell about to be visited parts the free cells (the regions'
// and the gates' too), seen from near at hand: floods from the free cells
// around it, each growing until it has met the cells already joined or
// `limit` cells. A part that large is taken for the rest of the board; the
// rare large part shut off is left to a search over the whole board.
class TParting {
public:
    explicit TParting(int area)
        : seen_(static_cast<std::size_t>(area), 0),
          startSeen_(static_cast<std::size_t>(area), 0),
          startOf_(static_cast<std::size_t>(area), 0)
    {}

    // True when, `blocked` taken as visited, the free cells of `starts`
    // (16 at most) stay joined.
    bool Joined(const TWalk &walk, const std::vector<TCell> &starts, TCell blocked, std::size_t limit)
    {
        const int size = walk.Size();
        const std::size_t n = starts.size();
        const std::size_t large = n; // the rest of the board
        std::array<std::size_t, 17> parent{};
        for (std::size_t i = 0; i <= n; ++i)
            parent[i] = i;
        const auto root = [&](std::size_t i) {
            while (parent[i] != i)
                i = parent[i];
            return i;
        };
        const auto index = [&](TCell c) { return static_cast<std::size_t>(c.x) * size + c.y; };
        ++call_;
        for (std::size_t i = 0; i < n; ++i) {
            startSeen_[index(starts[i])] = call_;
            startOf_[index(starts[i])] = static_cast<std::uint8_t>(i);
        }
        const auto done = [&] {
            for (std::size_t i = 1; i < n; ++i)
                if (root(i) != root(0))
                    return false;
            return true;
        };
        if (n <= 1)
            return true;
        for (std::size_t i = 0; i < n; ++i) {
            if (root(i) == root(large))
                continue;
            ++stamp_;
            seen_[index(starts[i])] = stamp_;
            queue_.assign(1, starts[i]);
            for (std::size_t q = 0; q < queue_.size(); ++q) {
                if (queue_.size() >= limit) {
                    parent[root(i)] = root(large);
                    break;
                }
                const bool met = ForEachKnightTarget(queue_[q].x, queue_[q].y, size, [&](int tx, int ty) {
                    const TCell t{tx, ty};
                    const std::size_t at = index(t);
                    if (t == blocked || walk.Mark(t) == TWalk::Visited || seen_[at] == stamp_)
                        return false;
                    seen_[at] = stamp_;
                    queue_.push_back(t);
                    if (startSeen_[at] != call_)
                        return false;
                    parent[root(startOf_[at])] = root(i);
                    return root(i) == root(large) || done();
                });
                if (met)
                    break;
            }
            if (done())
                return true;
        }
        return done();
    }

private:
    std::vector<unsigned> seen_;
    std::vector<unsigned> startSeen_;
    std::vector<std::uint8_t> startOf_;
    unsigned stamp_ = 0;
    unsigned call_ = 0;
    std::vector<TCell> queue_;
};

// Area * percent / 100, rounded down, at least 1.
int Share(int area, int percent) { return std::max(1, area * percent / 100); }

THintPosition PositionOf(const std::vector<TCell> &path, int size, THintPositionKind kind)
{
    THintPosition p;
    p.size = size;
    p.kind = kind;
    p.board.SetLength(size);
    for (std::size_t i = 0; i < path.size(); ++i)
        p.board[path[i].x][path[i].y] = static_cast<std::uint16_t>(i + 1);
    p.moveCount = static_cast<std::uint16_t>(path.size());
    p.knight = {static_cast<std::uint16_t>(path.back().x), static_cast<std::uint16_t>(path.back().y)};
    return p;
}

// A player's game: a random cell, then moves until a length drawn between a
// tenth and nine tenths of the board, or until the knight is stuck.
THintPosition PlayerPosition(int size, THintPositionKind kind, int warnsdorffPercent, std::mt19937 &random)
{
    TWalk walk(size);
    std::vector<TCell> path;
    walk.Visit({Below(random, size), Below(random, size)}, path);
    const int length = Between(random, Share(walk.Area(), 10), Share(walk.Area(), 90));
    walk.PlayOn(path, static_cast<std::size_t>(length), warnsdorffPercent, random);
    return PositionOf(path, size, kind);
}

// A complete tour by Warnsdorff's rule from a random cell (on an odd board
// one of the colour a tour starts on), ties drawn, walked again until it
// covers the board. Drawn ties finish one walk in seven at 100 cells a side;
// after four failures the ties go to the cell farthest from the centre,
// which finishes nearly every walk, so the time stays a few walks.
std::vector<TCell> CompleteTour(int size, std::mt19937 &random)
{
    const int area = size * size;
    for (int attempt = 0;; ++attempt) {
        TWalk walk(size);
        std::vector<TCell> path;
        path.reserve(static_cast<std::size_t>(area));
        const auto start =
            walk.DrawCell(random, [&](TCell c) { return size % 2 == 0 || (c.x + c.y) % 2 == 0; });
        walk.Visit(*start, path);
        const bool farthest = attempt >= 4;
        const auto key = [&](TCell c) -> long long {
            const int dx = 2 * c.x - (size - 1);
            const int dy = 2 * c.y - (size - 1);
            return walk.Onward(c) * 100000LL - (farthest ? dx * dx + dy * dy : 0);
        };
        std::array<TCell, 8> targets;
        for (int n = walk.Targets(path.back(), targets); n != 0; n = walk.Targets(path.back(), targets))
            walk.Visit(TWalk::Least(targets, n, random, key), path);
        if (static_cast<int>(path.size()) == area)
            return path;
        if (attempt > 1000)
            throw std::runtime_error("no knight's tour found on a board of side " + std::to_string(size));
    }
}

THintPosition CompletablePosition(int size, std::mt19937 &random)
{
    std::vector<TCell> path = CompleteTour(size, random);
    const int area = size * size;
    path.resize(static_cast<std::size_t>(Between(random, Share(area, 10), Share(area, 95))));
    return PositionOf(path, size, THintPositionKind::Completable);
}

// ---- Pockets ----

// An L of two arms along the walls, three to five cells, at the top left.
void AddEll(std::vector<TCell> &cells, std::mt19937 &random)
{
    const int a = Between(random, 2, 3);
    const int b = Between(random, 2, 3);
    for (int x = 0; x < a; ++x)
        cells.push_back({x, 0});
    for (int y = 1; y < b; ++y)
        cells.push_back({0, y});
}

// Cells drawn at the top left, mirrored into corner 0..3 (bit 0 the right,
// bit 1 the bottom).
std::vector<TCell> IntoCorner(std::vector<TCell> cells, int size, int corner)
{
    for (TCell &c : cells) {
        if (corner & 1)
            c.x = size - 1 - c.x;
        if (corner & 2)
            c.y = size - 1 - c.y;
    }
    return cells;
}

// A region in a corner: cells relative to the corner, mirrored into it.
std::vector<TCell> CornerRegion(int size, int corner, std::mt19937 &random)
{
    std::vector<TCell> cells;
    if (Below(random, 4) != 0) {
        // A k x k block.
        const int k = Between(random, 2, 4);
        for (int x = 0; x < k; ++x)
            for (int y = 0; y < k; ++y)
                cells.push_back({x, y});
    } else {
        AddEll(cells, random);
    }
    return IntoCorner(std::move(cells), size, corner);
}

// A corner region the knight can enter whole through `gates` (1 or 2)
// gates, cells relative to the corner as CornerRegion: a 3 x 3 block (whose
// middle only four of its wall cells reach, each of them the ring too), the
// ring of a 3 x 3 block without its middle, a 3 x 4 block either way round
// or a 4 x 4 block, whose knight's moves join them; with two gates an L of
// three to five cells too, whose few cells two gates can join. The 2 x 2
// block has no move inside it and no pair of cells a gate reaches together.
// The blocks come from a side of 7, or 9 where there are two regions: on a
// smaller board their walls leave the walk that visits them next to no room,
// and a draw of them would almost never work out.
std::vector<TCell> EnterableRegion(int size, int regions, int corner, int gates, std::mt19937 &random)
{
    enum TShape { Block3, Ring, Block3x4, Block4x3, Block4, Ell };
    std::vector<TShape> shapes;
    const bool blocks = size >= (regions == 2 ? 9 : 7);
    for (const TShape s : {Block3, Ring, Block3x4, Block4x3, Block4, Ell})
        if ((s == Ring || blocks) && (s != Ell || gates == 2))
            shapes.push_back(s);
    std::vector<TCell> cells;
    const TShape shape = shapes[static_cast<std::size_t>(Below(random, static_cast<int>(shapes.size())))];
    const auto block = [&](int w, int h) {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                cells.push_back({x, y});
    };
    switch (shape) {
    case Block3: block(3, 3); break;
    case Ring:
        block(3, 3);
        cells.erase(std::find(cells.begin(), cells.end(), TCell{1, 1}));
        break;
    case Block3x4: block(3, 4); break;
    case Block4x3: block(4, 3); break;
    case Block4: block(4, 4); break;
    case Ell: AddEll(cells, random); break;
    }
    return IntoCorner(std::move(cells), size, corner);
}

// The cells of `region` (16 at most) a knight's move from c, a bit for
// each by its place in the region.
std::uint32_t NextTo(const std::vector<TCell> &region, TCell c)
{
    std::uint32_t cells = 0;
    for (std::size_t i = 0; i < region.size(); ++i)
        if (KnightApart(region[i], c))
            cells |= std::uint32_t{1} << i;
    return cells;
}

// True when every cell of a region is a knight's walk inside it from one
// of `first`, cells of it as NextTo gives them, `inside` holding NextTo of
// each of its cells.
bool Enters(const std::vector<std::uint32_t> &inside, std::uint32_t first)
{
    std::uint32_t reached = first;
    for (std::uint32_t last = 0; reached != last;) {
        last = reached;
        for (std::size_t i = 0; i < inside.size(); ++i)
            if (reached >> i & 1)
                reached |= inside[i];
    }
    return reached == (std::uint32_t{1} << inside.size()) - 1;
}

// The cells of the corner block a region spans that are not in it: the
// middle of a ring, the inside of an L. The path visits them with the wall,
// so that the region is all the corner leaves free.
std::vector<TCell> InsideOf(const std::vector<TCell> &region)
{
    int x0 = region[0].x, x1 = x0, y0 = region[0].y, y1 = y0;
    for (const TCell c : region) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    std::vector<TCell> inside;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (std::find(region.begin(), region.end(), TCell{x, y}) == region.end())
                inside.push_back({x, y});
    return inside;
}

// The free cells off the walls that lie in parts of one or two cells once
// the walls are visited: on a small board the walls leave such nooks near
// the other corners, and the knight, which ends off the walls, would
// leave them out of its reach unless the walls' walk visits them too.
std::vector<TCell> NooksOf(const TWalk &walk, const std::vector<std::uint8_t> &onWall)
{
    const int size = walk.Size();
    const auto open = [&](TCell c) {
        return walk.Mark(c) == TWalk::Free && onWall[static_cast<std::size_t>(c.x) * size + c.y] == 0;
    };
    std::vector<TCell> nooks;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            const TCell c{x, y};
            if (!open(c))
                continue;
            // A part of at most two cells: c and at most one open cell next
            // to it, which has no other.
            std::array<TCell, 8> next;
            int n = 0;
            ForEachKnightTarget(x, y, size, [&](int tx, int ty) {
                if (open({tx, ty}))
                    next[static_cast<std::size_t>(n++)] = {tx, ty};
            });
            bool nook = n == 0;
            if (n == 1) {
                int onward = 0;
                ForEachKnightTarget(next[0].x, next[0].y, size, [&](int tx, int ty) {
                    onward += open({tx, ty});
                });
                nook = onward == 1;
            }
            if (nook)
                nooks.push_back(c);
        }
    return nooks;
}

// The cells outside `region` a knight's move from one of it, each once.
std::vector<TCell> WallOf(const std::vector<TCell> &region, int size)
{
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(size) * size, 0);
    for (const TCell c : region)
        seen[static_cast<std::size_t>(c.x) * size + c.y] = 2;
    std::vector<TCell> wall;
    for (const TCell c : region)
        ForEachKnightTarget(c.x, c.y, size, [&](int tx, int ty) {
            auto &s = seen[static_cast<std::size_t>(tx) * size + ty];
            if (s == 0) {
                s = 1;
                wall.push_back({tx, ty});
            }
        });
    return wall;
}

// Extends path until every cell of `targets` is visited, never entering a
// kept cell, and ends it on a cell with a move left. Depth first: an
// unvisited target next to the knight first (the one with the fewest ways
// onward), otherwise the move that comes nearest to an unvisited target; a
// move that leaves a free cell of `walls` fewer than two ways (one in, one
// out), or with `keepReach` any other free cell none, is taken back at once.
// With every target visited the walk ends where `accept` takes the knight's
// cell, and goes on searching elsewhere. False after `budget` moves tried or
// 16 cells refused, path and walk then as they were.
template <class Accept>
bool Cover(TWalk &walk, std::vector<TCell> &path, const std::vector<TCell> &targets,
           const std::vector<std::uint8_t> &onWall, bool keepReach, int budget, std::mt19937 &random,
           Accept &&accept)
{
    const int size = walk.Size();
    const auto isWall = [&](TCell c) { return onWall[static_cast<std::size_t>(c.x) * size + c.y] != 0; };
    const auto ways = [&](TCell t, TCell knight) {
        return walk.Onward(t) + (KnightApart(t, knight) ? 1 : 0);
    };
    // Only the free wall cells next to the cell the knight left lose a way
    // by a move: those next to its new cell lose that cell and gain the
    // knight.
    const auto cutOff = [&](TCell left, TCell knight) {
        return ForEachKnightTarget(left.x, left.y, size, [&](int tx, int ty) {
            const TCell t{tx, ty};
            if (walk.Mark(t) != TWalk::Free)
                return false;
            return isWall(t) ? ways(t, knight) < 2 : keepReach && ways(t, knight) < 1;
        });
    };
    int unvisited = 0;
    for (const TCell t : targets)
        unvisited += walk.Mark(t) == TWalk::Free ? 1 : 0;
    std::vector<std::uint8_t> targeted(static_cast<std::size_t>(walk.Area()), 0);
    for (const TCell t : targets)
        targeted[static_cast<std::size_t>(t.x) * size + t.y] = 1;
    const auto isTarget = [&](TCell c) { return targeted[static_cast<std::size_t>(c.x) * size + c.y] != 0; };
    // A walk refused that often has shut cells off early on, and `accept`
    // may cost a search over the board.
    int refusals = 16;
    const auto done = [&](TCell knight) {
        if (unvisited != 0 || walk.Onward(knight) == 0)
            return false;
        if (accept(knight))
            return true;
        --refusals;
        return false;
    };

    struct Frame {
        std::array<TCell, 8> order;
        int count = 0;
        int next = 0;
    };
    const auto orderFrom = [&](TCell knight) {
        Frame frame;
        std::array<TCell, 8> moves;
        const int n = walk.Targets(knight, moves);
        std::array<long long, 8> scores{};
        for (int i = 0; i < n; ++i) {
            const TCell c = moves[static_cast<std::size_t>(i)];
            long long score = 0;
            if (isTarget(c)) {
                score = walk.Onward(c);
            } else {
                long long nearest = 1LL << 40;
                for (const TCell t : targets)
                    if (walk.Mark(t) == TWalk::Free) {
                        const long long dx = t.x - c.x;
                        const long long dy = t.y - c.y;
                        nearest = std::min(nearest, dx * dx + dy * dy);
                    }
                score = 16 + nearest * 16 + walk.Onward(c);
            }
            // Equal scores in a drawn order. By insertion: there are eight
            // at most.
            const long long key = score * 8 + Below(random, 8);
            int j = i;
            while (j > 0 && scores[static_cast<std::size_t>(j - 1)] > key) {
                scores[static_cast<std::size_t>(j)] = scores[static_cast<std::size_t>(j - 1)];
                frame.order[static_cast<std::size_t>(j)] = frame.order[static_cast<std::size_t>(j - 1)];
                --j;
            }
            scores[static_cast<std::size_t>(j)] = key;
            frame.order[static_cast<std::size_t>(j)] = c;
        }
        frame.count = n;
        return frame;
    };

    const std::size_t base = path.size();
    if (done(path.back()))
        return true;
    const auto takeBack = [&] {
        unvisited += isTarget(path.back()) ? 1 : 0;
        walk.Mark(path.back()) = TWalk::Free;
        path.pop_back();
    };
    std::vector<Frame> stack{orderFrom(path.back())};
    while (!stack.empty() && budget > 0 && refusals > 0) {
        Frame &top = stack.back();
        if (top.next == top.count) {
            stack.pop_back();
            if (path.size() > base)
                takeBack();
            continue;
        }
        const TCell from = path.back();
        const TCell c = top.order[static_cast<std::size_t>(top.next++)];
        --budget;
        walk.Visit(c, path);
        unvisited -= isTarget(c) ? 1 : 0;
        if (done(c))
            return true;
        if (!cutOff(from, c) && walk.Onward(c) > 0)
            stack.push_back(orderFrom(c));
        else
            takeBack();
    }
    while (path.size() > base)
        takeBack();
    return false;
}

// Every gate reached from the knight over free cells outside the regions.
// The search stops at the last gate: a knight stuck in a corner of its own
// is told at once, one with the gates near at hand soon.
bool GatesReached(const TWalk &walk, TCell knight, const std::vector<TCell> &gates)
{
    if (gates.empty())
        return true;
    const int size = walk.Size();
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(walk.Area()), 0);
    std::vector<TCell> queue{knight};
    int reached = 0;
    for (std::size_t i = 0; i < queue.size() && reached < static_cast<int>(gates.size()); ++i)
        ForEachKnightTarget(queue[i].x, queue[i].y, size, [&](int tx, int ty) {
            auto &s = seen[static_cast<std::size_t>(tx) * size + ty];
            if (s)
                return;
            const TWalk::TMark mark = walk.Mark({tx, ty});
            const bool gate = mark == TWalk::Gate;
            if (mark == TWalk::Free || gate) {
                s = 1;
                reached += gate ? 1 : 0;
                queue.push_back({tx, ty});
            }
        });
    return reached == static_cast<int>(gates.size());
}

// Every free cell, the regions' and the gates' included, reached from the
// knight over free cells.
bool AllReached(const TWalk &walk, TCell knight)
{
    const int size = walk.Size();
    int free = 0;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            free += walk.Mark({x, y}) != TWalk::Visited ? 1 : 0;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(walk.Area()), 0);
    std::vector<TCell> queue{knight};
    for (std::size_t i = 0; i < queue.size(); ++i)
        ForEachKnightTarget(queue[i].x, queue[i].y, size, [&](int tx, int ty) {
            auto &s = seen[static_cast<std::size_t>(tx) * size + ty];
            if (s == 0 && walk.Mark({tx, ty}) != TWalk::Visited) {
                s = 1;
                queue.push_back({tx, ty});
            }
        });
    return static_cast<int>(queue.size()) - 1 == free;
}

// Cuts cells[keep..] back to the longest run that `fine` accepts, `fine`
// being true up to some length and false from there (taking cells only
// shrinks the free cells around the knight); the cells cut off are free
// again. Lengths are tried back from the end, a step twice as long each
// time (what goes wrong is mostly the last few moves into a dead end), then
// halved down to the longest. False when not even `keep` cells are fine.
template <class Fine>
bool CutBack(TWalk &walk, std::vector<TCell> &cells, std::size_t keep, Fine &&fine)
{
    const auto take = [&](std::size_t n) {
        for (std::size_t i = keep; i < cells.size(); ++i)
            walk.Mark(cells[i]) = i < n ? TWalk::Visited : TWalk::Free;
    };
    std::size_t hi = cells.size();
    if (fine(hi))
        return true;
    if (hi == keep)
        return false;
    // Not fine at hi; lo is fine once found.
    std::size_t lo = hi;
    for (std::size_t step = 1; lo > keep;) {
        lo = hi - std::min(step, hi - keep);
        take(lo);
        if (fine(lo))
            break;
        hi = lo;
        step *= 2;
        if (lo == keep)
            return false;
    }
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        take(mid);
        if (fine(mid))
            lo = mid;
        else
            hi = mid;
    }
    take(lo);
    cells.resize(lo);
    return true;
}

// One try at a pocket position: corners, regions and gates drawn, the walls
// covered by Cover, then the game before and after it played out from both
// ends. None when the draw does not work out. With gates, every free cell
// stays in the knight's reach, the regions' through their gates: a cell
// beyond it would settle the position before the pocket is looked at.
std::optional<THintPosition> TryPocket(int size, THintPositionKind kind, std::mt19937 &random)
{
    const int regions = kind == THintPositionKind::Pocket1Twice ? 2 : 1;
    const int gates = kind == THintPositionKind::Pocket0 ? 0 : kind == THintPositionKind::Pocket2 ? 2 : 1;
    const bool enterable = gates > 0;
    TWalk walk(size);
    const int area = walk.Area();

    std::vector<std::vector<TCell>> region(static_cast<std::size_t>(regions));
    std::vector<std::vector<TCell>> wall(static_cast<std::size_t>(regions));
    const int firstCorner = Below(random, 4);
    const int nextCorner = Between(random, 1, 3);
    for (int r = 0; r < regions; ++r) {
        const int corner = (firstCorner + r * nextCorner) % 4;
        region[r] = enterable ? EnterableRegion(size, regions, corner, gates, random)
                              : CornerRegion(size, corner, random);
        for (const TCell c : region[r]) {
            if (walk.Mark(c) != TWalk::Free)
                return std::nullopt;
            walk.Mark(c) = TWalk::Kept;
        }
    }
    std::vector<std::uint8_t> onWall(static_cast<std::size_t>(area), 0);
    for (int r = 0; r < regions; ++r) {
        wall[r] = WallOf(region[r], size);
        if (enterable)
            for (const TCell c : InsideOf(region[r]))
                if (std::find(wall[r].begin(), wall[r].end(), c) == wall[r].end())
                    wall[r].push_back(c);
        for (const TCell c : wall[r]) {
            // Another region next to this one would be a way in of its own.
            if (walk.Mark(c) != TWalk::Free)
                return std::nullopt;
            onWall[static_cast<std::size_t>(c.x) * size + c.y] |= static_cast<std::uint8_t>(1 << r);
        }
    }
    const auto wallsOf = [&](TCell c) { return onWall[static_cast<std::size_t>(c.x) * size + c.y]; };

    // The gates, each on the wall of its own region alone and a knight's
    // move from it; together they lead into the whole region.
    std::vector<TCell> gateCells;
    for (int r = 0; enterable && r < regions; ++r) {
        std::vector<TCell> choices;
        for (const TCell c : wall[r])
            if (walk.Mark(c) == TWalk::Free && wallsOf(c) == 1 << r
                && std::any_of(region[r].begin(), region[r].end(),
                               [&](TCell k) { return KnightApart(k, c); }))
                choices.push_back(c);
        std::vector<std::uint32_t> inside;
        for (const TCell c : region[r])
            inside.push_back(NextTo(region[r], c));
        std::vector<std::uint32_t> into;
        for (const TCell c : choices)
            into.push_back(NextTo(region[r], c));
        std::vector<std::vector<TCell>> sets;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (gates == 1 && Enters(inside, into[i]))
                sets.push_back({choices[i]});
            for (std::size_t j = i + 1; gates == 2 && j < choices.size(); ++j)
                if (Enters(inside, into[i] | into[j]))
                    sets.push_back({choices[i], choices[j]});
        }
        if (sets.empty())
            return std::nullopt;
        for (const TCell gate :
             sets[static_cast<std::size_t>(Below(random, static_cast<int>(sets.size())))]) {
            walk.Mark(gate) = TWalk::Gate;
            gateCells.push_back(gate);
        }
    }
    for (int r = 0; !enterable && r < regions; ++r)
        for (int g = 0; g < gates; ++g) {
            std::vector<TCell> choices;
            for (const TCell c : wall[r])
                if (walk.Mark(c) == TWalk::Free && wallsOf(c) == 1 << r)
                    choices.push_back(c);
            if (choices.empty())
                return std::nullopt;
            const TCell gate =
                choices[static_cast<std::size_t>(Below(random, static_cast<int>(choices.size())))];
            walk.Mark(gate) = TWalk::Gate;
            gateCells.push_back(gate);
        }

    // The walls are covered first, region by region, from a cell near the
    // first region, and the knight leaves the last wall cell at once; with
    // gates, Cover looks on until every free cell is in reach and the knight
    // is off the walls.
    const auto reached = [&](TCell knight) {
        return GatesReached(walk, knight, gateCells) && (!enterable || AllReached(walk, knight));
    };
    std::vector<TCell> path;
    const TCell corner = region[0][0];
    const auto start = walk.DrawCell(
        random, [&](TCell c) { return std::max(std::abs(c.x - corner.x), std::abs(c.y - corner.y)) <= 6; });
    if (!start)
        return std::nullopt;
    walk.Visit(*start, path);
    const std::vector<TCell> nooks = enterable ? NooksOf(walk, onWall) : std::vector<TCell>{};
    for (int r = 0; r < regions; ++r) {
        std::vector<TCell> targets;
        for (const TCell c : wall[r])
            if (walk.Mark(c) == TWalk::Free)
                targets.push_back(c);
        const bool last = r + 1 == regions;
        if (last)
            for (const TCell c : nooks)
                if (walk.Mark(c) == TWalk::Free)
                    targets.push_back(c);
        // With gates a cover that does not come out soon seldom comes out
        // at all, and a fresh draw costs less.
        if (!Cover(walk, path, targets, onWall, enterable, enterable ? 200 : 4000, random, [&](TCell knight) {
                return !enterable || ((!last || wallsOf(knight) == 0) && reached(knight));
            }))
            return std::nullopt;
    }
    if (wallsOf(path.back()) != 0)
        walk.Visit(*walk.PlayerMove(path.back(), 80, random), path);
    if (!reached(path.back()))
        return std::nullopt;

    // The game before, walked backwards from the first cell, and after. Each
    // leaves every gate a free cell next to it and is cut back where it
    // would leave a gate, or with gates any free cell, out of the knight's
    // reach nonetheless.
    const auto sparesGates = [&](TCell c) {
        for (const TCell g : gateCells)
            if (KnightApart(g, c) && walk.Onward(g) < 2)
                return false;
        return true;
    };
    // With gates the players see a little further, or nearly every game
    // would be cut back to a few moves: a move must not step into a dead
    // end, nor part the free cells around the cell it takes and the cell it
    // leaves, the new cell counted as visited (a knight between two parts
    // would leave one behind with its next move). Walking the game before
    // backwards, the cell left is out of the knight's reach already, so
    // only the cells around the one taken count.
    TParting parting(area);
    constexpr std::size_t nearby = 64;
    std::vector<TCell> around;
    const auto joinedAround = [&](TCell to, std::initializer_list<TCell> cells) {
        around.clear();
        for (const TCell c : cells)
            ForEachKnightTarget(c.x, c.y, size, [&](int tx, int ty) {
                const TCell t{tx, ty};
                if (!(t == to) && walk.Mark(t) != TWalk::Visited
                    && std::find(around.begin(), around.end(), t) == around.end())
                    around.push_back(t);
            });
        return parting.Joined(walk, around, to, nearby);
    };
    const auto keepsReach = [&](TCell from, TCell to) {
        return walk.Onward(to) != 0 && joinedAround(to, {to, from});
    };
    const auto keepsReachBefore = [&](TCell to) { return joinedAround(to, {to}); };
    const int covered = static_cast<int>(path.size());
    const int length =
        Between(random, std::max(covered, Share(area, 10)), std::max(covered, Share(area, 70)));
    std::vector<TCell> earlier{path.front()};
    const auto before = static_cast<std::size_t>(Below(random, length - covered + 1) + 1);
    if (enterable)
        walk.PlayCarefully(earlier, before, 80, random,
                           [&](TCell c) { return sparesGates(c) && keepsReachBefore(c); });
    else
        walk.PlayOn(earlier, before, 80, random, sparesGates);
    if (!CutBack(walk, earlier, 1, [&](std::size_t) { return reached(path.back()); }))
        return std::nullopt;
    path.insert(path.begin(), earlier.rbegin(), earlier.rend() - 1);
    const std::size_t played = path.size();
    const auto after = static_cast<std::size_t>(std::max(length, covered));
    if (enterable)
        walk.PlayCarefully(path, after, 80, random,
                           [&](TCell c) { return sparesGates(c) && keepsReach(path.back(), c); });
    else
        walk.PlayOn(path, after, 80, random, sparesGates);
    if (!CutBack(walk, path, played, [&](std::size_t n) { return reached(path[n - 1]); }))
        return std::nullopt;

    THintPosition position = PositionOf(path, size, kind);
    // What the position must be, counted on its board.
    const TCell knight{position.knight.X, position.knight.Y};
    if (wallsOf(knight) != 0)
        return std::nullopt;
    for (int r = 0; r < regions; ++r) {
        int open = 0;
        for (const TCell c : wall[r])
            open += position.board[c.x][c.y] == 0 ? 1 : 0;
        if (open != gates)
            return std::nullopt;
    }
    for (const auto &cells : region) {
        std::vector<TPosition> cellsOut;
        for (const TCell c : cells)
            cellsOut.push_back({static_cast<std::uint16_t>(c.x), static_cast<std::uint16_t>(c.y)});
        position.pockets.push_back(cellsOut);
    }
    return position;
}

THintPosition PocketPosition(int size, THintPositionKind kind, std::mt19937 &random)
{
    for (int attempt = 0; attempt < 10000; ++attempt)
        if (auto position = TryPocket(size, kind, random))
            return *position;
    throw std::runtime_error(std::string("no position of kind ") + HintPositionKindName(kind)
                             + " on a board of side " + std::to_string(size));
}

} // namespace

std::vector<THintPositionKind> AllHintPositionKinds()
{
    return {THintPositionKind::RandomPlayer, THintPositionKind::WarnsdorffPlayer,
            THintPositionKind::Completable,  THintPositionKind::Pocket0,
            THintPositionKind::Pocket1,      THintPositionKind::Pocket1Twice,
            THintPositionKind::Pocket2};
}

const char *HintPositionKindName(THintPositionKind kind)
{
    switch (kind) {
    case THintPositionKind::RandomPlayer: return "random_player";
    case THintPositionKind::WarnsdorffPlayer: return "warnsdorff_player";
    case THintPositionKind::Completable: return "completable";
    case THintPositionKind::Pocket0: return "pocket0";
    case THintPositionKind::Pocket1: return "pocket1";
    case THintPositionKind::Pocket1Twice: return "pocket1_twice";
    case THintPositionKind::Pocket2: return "pocket2";
    }
    return "?";
}

bool HintPositionKindFits(THintPositionKind kind, int size)
{
    return size >= (kind == THintPositionKind::Pocket1Twice ? 8 : 6) && size <= 100;
}

std::vector<THintPosition> DrawHintPositions(int size, THintPositionKind kind, int count, std::uint32_t seed)
{
    std::vector<THintPosition> positions;
    if (!HintPositionKindFits(kind, size))
        return positions;
    for (int index = 0; index < count; ++index) {
        std::seed_seq seeds{seed, static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(kind),
                            static_cast<std::uint32_t>(index)};
        std::mt19937 random(seeds);
        switch (kind) {
        case THintPositionKind::RandomPlayer:
            positions.push_back(PlayerPosition(size, kind, 0, random));
            break;
        case THintPositionKind::WarnsdorffPlayer:
            positions.push_back(PlayerPosition(size, kind, 80, random));
            break;
        case THintPositionKind::Completable: positions.push_back(CompletablePosition(size, random)); break;
        default: positions.push_back(PocketPosition(size, kind, random)); break;
        }
    }
    return positions;
}

std::string HintPositionText(const THintPosition &position)
{
    std::string text = std::to_string(position.size) + ' ' + std::to_string(position.knight.X) + ' '
                       + std::to_string(position.knight.Y) + ' ' + std::to_string(position.moveCount) + '\n';
    for (int y = 0; y < position.size; ++y)
        for (int x = 0; x < position.size; ++x)
            text += std::to_string(position.board[x][y]) + (x + 1 < position.size ? ' ' : '\n');
    return text;
}
