// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/hintpositions.h"

#include "model/knightsteps.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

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

private:
    int size_;
    std::vector<TMark> marks_;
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
        // An L of two arms along the walls, three to five cells.
        const int a = Between(random, 2, 3);
        const int b = Between(random, 2, 3);
        for (int x = 0; x < a; ++x)
            cells.push_back({x, 0});
        for (int y = 1; y < b; ++y)
            cells.push_back({0, y});
    }
    for (TCell &c : cells) {
        if (corner & 1)
            c.x = size - 1 - c.x;
        if (corner & 2)
            c.y = size - 1 - c.y;
    }
    return cells;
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
// out) is taken back at once. False after `budget` moves tried, path and walk
// then as they were.
bool Cover(TWalk &walk, std::vector<TCell> &path, const std::vector<TCell> &targets,
           const std::vector<std::uint8_t> &onWall, int budget, std::mt19937 &random)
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
            return isWall(t) && walk.Mark(t) == TWalk::Free && ways(t, knight) < 2;
        });
    };
    int unvisited = 0;
    for (const TCell t : targets)
        unvisited += walk.Mark(t) == TWalk::Free ? 1 : 0;
    const auto isTarget = [&](TCell c) {
        return std::find(targets.begin(), targets.end(), c) != targets.end();
    };
    const auto done = [&](TCell knight) { return unvisited == 0 && walk.Onward(knight) > 0; };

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
    while (!stack.empty() && budget > 0) {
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
// ends. None when the draw does not work out.
std::optional<THintPosition> TryPocket(int size, THintPositionKind kind, std::mt19937 &random)
{
    const int regions = kind == THintPositionKind::Pocket1Twice ? 2 : 1;
    const int gates = kind == THintPositionKind::Pocket0 ? 0 : kind == THintPositionKind::Pocket2 ? 2 : 1;
    TWalk walk(size);
    const int area = walk.Area();

    std::vector<std::vector<TCell>> region(static_cast<std::size_t>(regions));
    std::vector<std::vector<TCell>> wall(static_cast<std::size_t>(regions));
    const int firstCorner = Below(random, 4);
    const int nextCorner = Between(random, 1, 3);
    for (int r = 0; r < regions; ++r) {
        region[r] = CornerRegion(size, (firstCorner + r * nextCorner) % 4, random);
        for (const TCell c : region[r]) {
            if (walk.Mark(c) != TWalk::Free)
                return std::nullopt;
            walk.Mark(c) = TWalk::Kept;
        }
    }
    std::vector<std::uint8_t> onWall(static_cast<std::size_t>(area), 0);
    for (int r = 0; r < regions; ++r) {
        wall[r] = WallOf(region[r], size);
        for (const TCell c : wall[r]) {
            // Another region next to this one would be a way in of its own.
            if (walk.Mark(c) != TWalk::Free)
                return std::nullopt;
            onWall[static_cast<std::size_t>(c.x) * size + c.y] |= static_cast<std::uint8_t>(1 << r);
        }
    }
    const auto wallsOf = [&](TCell c) { return onWall[static_cast<std::size_t>(c.x) * size + c.y]; };

    // The gates, each on the wall of its own region alone.
    std::vector<TCell> gateCells;
    for (int r = 0; r < regions; ++r)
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
    // first region, and the knight leaves the last wall cell at once.
    std::vector<TCell> path;
    const TCell corner = region[0][0];
    const auto start = walk.DrawCell(
        random, [&](TCell c) { return std::max(std::abs(c.x - corner.x), std::abs(c.y - corner.y)) <= 6; });
    if (!start)
        return std::nullopt;
    walk.Visit(*start, path);
    for (int r = 0; r < regions; ++r) {
        std::vector<TCell> targets;
        for (const TCell c : wall[r])
            if (walk.Mark(c) == TWalk::Free)
                targets.push_back(c);
        if (!Cover(walk, path, targets, onWall, 4000, random))
            return std::nullopt;
    }
    if (wallsOf(path.back()) != 0)
        walk.Visit(*walk.PlayerMove(path.back(), 80, random), path);
    if (!GatesReached(walk, path.back(), gateCells))
        return std::nullopt;

    // The game before, walked backwards from the first cell, and after. Each
    // leaves every gate a free cell next to it and is cut back where it
    // would leave a gate out of the knight's reach nonetheless.
    const auto sparesGates = [&](TCell c) {
        for (const TCell g : gateCells)
            if (KnightApart(g, c) && walk.Onward(g) < 2)
                return false;
        return true;
    };
    const int covered = static_cast<int>(path.size());
    const int length =
        Between(random, std::max(covered, Share(area, 10)), std::max(covered, Share(area, 70)));
    std::vector<TCell> earlier{path.front()};
    walk.PlayOn(earlier, static_cast<std::size_t>(Below(random, length - covered + 1) + 1), 80, random,
                sparesGates);
    if (!CutBack(walk, earlier, 1, [&](std::size_t) { return GatesReached(walk, path.back(), gateCells); }))
        return std::nullopt;
    path.insert(path.begin(), earlier.rbegin(), earlier.rend() - 1);
    const std::size_t played = path.size();
    walk.PlayOn(path, static_cast<std::size_t>(std::max(length, covered)), 80, random, sparesGates);
    if (!CutBack(walk, path, played,
                 [&](std::size_t n) { return GatesReached(walk, path[n - 1], gateCells); }))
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

std::vector<THintPosition> DrawHintPositions(int size, THintPositionKind kind, int count, std::uint32_t seed)
{
    std::vector<THintPosition> positions;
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
