// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/puzzlesolver.h"

#include "model/knightsteps.h"

#include <algorithm>
#include <bit>

namespace {

// The numbers' bits: bit k - 1 stands for number k.
template <class TBits>
TBits And(const TBits &a, const TBits &b)
{
    TBits r;
    for (std::size_t i = 0; i < r.w.size(); ++i)
        r.w[i] = a.w[i] & b.w[i];
    return r;
}
template <class TBits>
TBits Or(const TBits &a, const TBits &b)
{
    TBits r;
    for (std::size_t i = 0; i < r.w.size(); ++i)
        r.w[i] = a.w[i] | b.w[i];
    return r;
}
template <class TBits>
TBits AndNot(const TBits &a, const TBits &b)
{
    TBits r;
    for (std::size_t i = 0; i < r.w.size(); ++i)
        r.w[i] = a.w[i] & ~b.w[i];
    return r;
}
template <class TBits>
bool None(const TBits &a)
{
    return (a.w[0] | a.w[1] | a.w[2]) == 0;
}
template <class TBits>
bool Meet(const TBits &a, const TBits &b)
{
    return ((a.w[0] & b.w[0]) | (a.w[1] & b.w[1]) | (a.w[2] & b.w[2])) != 0;
}
template <class TBits>
int Count(const TBits &a)
{
    return std::popcount(a.w[0]) + std::popcount(a.w[1]) + std::popcount(a.w[2]);
}
template <class TBits>
bool Single(const TBits &a)
{
    return Count(a) == 1;
}
template <class TBits>
int First(const TBits &a)
{
    for (std::size_t i = 0; i < a.w.size(); ++i)
        if (a.w[i] != 0)
            return static_cast<int>(i) * 64 + std::countr_zero(a.w[i]);
    return -1;
}
// Numbers one higher: the cell beside holds k + 1 where this holds k.
template <class TBits>
TBits Up(const TBits &a)
{
    TBits r;
    r.w[0] = a.w[0] << 1;
    r.w[1] = (a.w[1] << 1) | (a.w[0] >> 63);
    r.w[2] = (a.w[2] << 1) | (a.w[1] >> 63);
    return r;
}
template <class TBits>
TBits Down(const TBits &a)
{
    TBits r;
    r.w[0] = (a.w[0] >> 1) | (a.w[1] << 63);
    r.w[1] = (a.w[1] >> 1) | (a.w[2] << 63);
    r.w[2] = a.w[2] >> 1;
    return r;
}
template <class TBits>
TBits Bit(int i)
{
    TBits r;
    r.w[static_cast<std::size_t>(i >> 6)] = 1ULL << (i & 63);
    return r;
}
template <class TBits>
bool Has(const TBits &a, int i)
{
    return ((a.w[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1) != 0;
}
// Bits from..to, both included and within the words.
template <class TBits>
TBits Range(int from, int to)
{
    TBits r;
    for (int i = 0; i < 3; ++i) {
        const int lo = std::max(from, i * 64);
        const int hi = std::min(to, i * 64 + 63);
        if (lo > hi)
            continue;
        const int width = hi - lo + 1;
        const std::uint64_t ones = width == 64 ? ~0ULL : ((1ULL << width) - 1);
        r.w[static_cast<std::size_t>(i)] = ones << (lo - i * 64);
    }
    return r;
}

int Colour(int v, int side) { return (v / side + v % side) & 1; }

} // namespace

void TPuzzleSolver::Prepare(int side)
{
    side_ = side;
    n_ = side * side;
    if (preparedSide_ == side)
        return;
    preparedSide_ = side;
    const auto n = static_cast<std::size_t>(n_);
    neighbours_.assign(n, {});
    degree_.assign(n, 0);
    for (int v = 0; v < n_; ++v)
        ForEachKnightTarget(v / side, v % side, side, [&](std::int32_t x, std::int32_t y) {
            auto &d = degree_[static_cast<std::size_t>(v)];
            neighbours_[static_cast<std::size_t>(v)][d++] = static_cast<std::int16_t>(x * side + y);
        });
    distance_.assign(n * n, 0xFF);
    std::vector<int> queue;
    for (int from = 0; from < n_; ++from) {
        std::uint8_t *row = distance_.data() + static_cast<std::size_t>(from) * n;
        queue.assign(1, from);
        row[from] = 0;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const int v = queue[i];
            for (int j = 0; j < degree_[static_cast<std::size_t>(v)]; ++j) {
                const int w = neighbours_[static_cast<std::size_t>(v)][static_cast<std::size_t>(j)];
                if (row[w] == 0xFF) {
                    row[w] = static_cast<std::uint8_t>(row[v] + 1);
                    queue.push_back(w);
                }
            }
        }
    }
    all_ = Range<TBits>(0, n_ - 1);
    ends_ = Or(Bit<TBits>(0), Bit<TBits>(n_ - 1));
}

bool TPuzzleSolver::Start(const TBoard &given, int side, int most, const TBoard *known)
{
    result_ = TResult::Done;
    count_ = 0;
    guesses_ = 0;
    work_ = 0;
    pending_ = false;
    trail_.clear();
    frames_.clear();
    deduced_ = TBoard{};
    deducedCount_ = 0;
    if (side < 1 || side * side > PuzzleSolverMostCells || given.Length() != side)
        return false;
    int first = -1;
    int ones = 0;
    for (int v = 0; v < side * side; ++v)
        if (given[v / side][v % side] == 1) {
            first = v;
            ++ones;
        }
    if (ones != 1)
        return false;
    Prepare(side);
    most_ = std::clamp(most, 1, static_cast<int>(tours_.size()));
    const auto n = static_cast<std::size_t>(n_);
    known_.clear();
    if (known != nullptr && known->Length() == side)
        for (int v = 0; v < n_; ++v)
            known_.push_back((*known)[v / side][v % side]);
    onKnown_ = !known_.empty();

    // A knight's move changes the colour: the odd numbers lie on cell 1's.
    TBits odd;
    for (int k = 0; k < n_; k += 2)
        odd = Or(odd, Bit<TBits>(k));
    const TBits even = AndNot(all_, odd);
    domain_.assign(n, TBits{});
    std::vector<int> cellOf(n + 1, -1);
    bool fits = true;
    for (int v = 0; v < n_; ++v) {
        const int number = given[v / side][v % side];
        if (number == 0) {
            domain_[static_cast<std::size_t>(v)] = Colour(v, side) == Colour(first, side) ? odd : even;
            continue;
        }
        if (number > n_ || cellOf[static_cast<std::size_t>(number)] >= 0) {
            fits = false;
            continue;
        }
        cellOf[static_cast<std::size_t>(number)] = v;
        domain_[static_cast<std::size_t>(v)] = Bit<TBits>(number - 1);
    }
    // A number a given apart by fewer moves than the cells' distance cannot be.
    for (int v = 0; v < n_ && fits; ++v) {
        if (given[v / side][v % side] != 0)
            continue;
        TBits &d = domain_[static_cast<std::size_t>(v)];
        for (int a = 1; a <= n_; ++a) {
            const int at = cellOf[static_cast<std::size_t>(a)];
            if (at < 0)
                continue;
            const int apart = distance_[static_cast<std::size_t>(at) * n + static_cast<std::size_t>(v)];
            d = AndNot(d, Range<TBits>(std::max(0, a - apart), std::min(n_ - 1, a + apart - 2)));
        }
        work_ += n_ / 8;
    }
    queue_.clear();
    queued_.assign(n, 0);
    fixedAt_.assign(n, -1);
    for (int v = 0; v < n_; ++v)
        Enqueue(v);
    if (!fits || !Propagate()) {
        ClearQueue();
        return true;
    }
    deduced_.SetLength(side);
    Settle(deduced_, deducedCount_);
    result_ = TResult::Searching;
    return true;
}

void TPuzzleSolver::Settle(TBoard &board, int &count) const
{
    count = 0;
    for (int v = 0; v < n_; ++v) {
        const TBits &d = domain_[static_cast<std::size_t>(v)];
        const bool single = Single(d);
        board[v / side_][v % side_] = single ? static_cast<std::uint16_t>(First(d) + 1) : 0;
        count += single ? 1 : 0;
    }
}

void TPuzzleSolver::Enqueue(int v)
{
    std::uint8_t &queued = queued_[static_cast<std::size_t>(v)];
    if (queued == 0) {
        queued = 1;
        queue_.push_back(v);
    }
}

void TPuzzleSolver::ClearQueue()
{
    for (const int v : queue_)
        queued_[static_cast<std::size_t>(v)] = 0;
    queue_.clear();
}

void TPuzzleSolver::SetDomain(int v, const TBits &bits, bool reviseItself)
{
    const auto sv = static_cast<std::size_t>(v);
    trail_.push_back({v, domain_[sv]});
    domain_[sv] = bits;
    for (int j = 0; j < degree_[sv]; ++j)
        Enqueue(neighbours_[sv][static_cast<std::size_t>(j)]);
    if (reviseItself)
        Enqueue(v);
}

void TPuzzleSolver::Undo(std::size_t mark)
{
    while (trail_.size() > mark) {
        domain_[static_cast<std::size_t>(trail_.back().cell)] = trail_.back().old;
        trail_.pop_back();
    }
}

bool TPuzzleSolver::Revise(int v)
{
    ++work_;
    const auto sv = static_cast<std::size_t>(v);
    const int degree = degree_[sv];
    // Which numbers the neighbours offer below and above, once and twice;
    // `both` where one neighbour offers both sides of a number.
    TBits below, belowTwice, above, aboveTwice, both;
    for (int j = 0; j < degree; ++j) {
        const TBits &d = domain_[static_cast<std::size_t>(neighbours_[sv][static_cast<std::size_t>(j)])];
        const TBits up = Up(d);
        const TBits down = Down(d);
        belowTwice = Or(belowTwice, And(below, up));
        below = Or(below, up);
        aboveTwice = Or(aboveTwice, And(above, down));
        above = Or(above, down);
        both = Or(both, And(up, down));
    }
    // A number whose only neighbour below is its only one above has none.
    const TBits alone = AndNot(AndNot(both, belowTwice), aboveTwice);
    const TBits allowed =
        AndNot(And(Or(below, Bit<TBits>(0)), Or(above, Bit<TBits>(n_ - 1))), AndNot(alone, ends_));
    const TBits bits = And(domain_[sv], allowed);
    if (None(bits))
        return false;
    if (!(bits == domain_[sv]))
        SetDomain(v, bits, false);

    // The neighbours that may be next to it in the tour; with two left (one
    // for a cell that may end the tour) each of them is.
    const TBits beside = Or(Up(bits), Down(bits));
    int next[8];
    int nexts = 0;
    for (int j = 0; j < degree && nexts <= 2; ++j) {
        const int w = neighbours_[sv][static_cast<std::size_t>(j)];
        if (Meet(domain_[static_cast<std::size_t>(w)], beside))
            next[nexts++] = w;
    }
    if (nexts == 0)
        return n_ == 1;
    if (nexts == 1 || (nexts == 2 && !Meet(bits, ends_))) {
        for (int i = 0; i < nexts; ++i) {
            const auto sw = static_cast<std::size_t>(next[i]);
            const TBits kept = And(domain_[sw], beside);
            if (None(kept))
                return false;
            if (!(kept == domain_[sw]))
                SetDomain(next[i], kept);
        }
    }
    return true;
}

bool TPuzzleSolver::AllDifferent(bool &changed)
{
    changed = false;
    work_ += n_ / 8;
    TBits once, twice, settled, settledTwice;
    for (const TBits &d : domain_) {
        twice = Or(twice, And(once, d));
        once = Or(once, d);
        if (Single(d)) {
            settledTwice = Or(settledTwice, And(settled, d));
            settled = Or(settled, d);
        }
    }
    // Every number needs a cell, and a cell holds one number.
    if (!(once == all_) || !None(settledTwice))
        return false;
    const TBits lone = AndNot(AndNot(once, twice), settled);
    for (int v = 0; v < n_; ++v) {
        const TBits &d = domain_[static_cast<std::size_t>(v)];
        if (Single(d))
            continue;
        TBits bits = AndNot(d, settled);
        const TBits mine = And(bits, lone);
        if (!None(mine)) {
            if (!Single(mine))
                return false;
            bits = mine;
        }
        if (None(bits))
            return false;
        if (!(bits == d)) {
            SetDomain(v, bits);
            changed = true;
        }
    }
    return true;
}

bool TPuzzleSolver::Propagate()
{
    for (;;) {
        while (!queue_.empty()) {
            const int v = queue_.back();
            queue_.pop_back();
            queued_[static_cast<std::size_t>(v)] = 0;
            if (!Revise(v)) {
                ClearQueue();
                return false;
            }
        }
        bool changed = false;
        if (!AllDifferent(changed)) {
            ClearQueue();
            return false;
        }
        if (!changed)
            return true;
    }
}

bool TPuzzleSolver::Choose(int &cell, int &bit)
{
    work_ += n_ / 8;
    std::fill(fixedAt_.begin(), fixedAt_.end(), -1);
    int open = -1;
    for (int v = 0; v < n_; ++v) {
        const TBits &d = domain_[static_cast<std::size_t>(v)];
        if (Single(d))
            fixedAt_[static_cast<std::size_t>(First(d))] = v;
        else if (open < 0)
            open = v;
    }
    if (open < 0)
        return false;
    // The number next to a settled one with the fewest cells to go to.
    int fewest = 9;
    int from = -1;
    bit = -1;
    for (int k = 0; k < n_ && fewest > 2; ++k) {
        const int at = fixedAt_[static_cast<std::size_t>(k)];
        if (at < 0)
            continue;
        for (const int m : {k + 1, k - 1}) {
            if (m < 0 || m >= n_ || fixedAt_[static_cast<std::size_t>(m)] >= 0)
                continue;
            int cells = 0;
            const auto sa = static_cast<std::size_t>(at);
            for (int j = 0; j < degree_[sa]; ++j)
                cells +=
                    Has(domain_[static_cast<std::size_t>(neighbours_[sa][static_cast<std::size_t>(j)])], m);
            if (cells > 0 && cells < fewest) {
                fewest = cells;
                from = at;
                bit = m;
            }
        }
    }
    if (from < 0) {
        // Not met while cell 1 is settled; the lowest number of an open cell.
        cell = open;
        bit = First(domain_[static_cast<std::size_t>(open)]);
        return true;
    }
    // Among those cells, the one with the fewest open neighbours.
    int least = 9;
    const auto sf = static_cast<std::size_t>(from);
    for (int j = 0; j < degree_[sf]; ++j) {
        const int w = neighbours_[sf][static_cast<std::size_t>(j)];
        const auto sw = static_cast<std::size_t>(w);
        if (!Has(domain_[sw], bit))
            continue;
        int openNeighbours = 0;
        for (int i = 0; i < degree_[sw]; ++i)
            openNeighbours +=
                Single(domain_[static_cast<std::size_t>(neighbours_[sw][static_cast<std::size_t>(i)])]) ? 0
                                                                                                        : 1;
        if (openNeighbours < least) {
            least = openNeighbours;
            cell = w;
        }
    }
    return true;
}

bool TPuzzleSolver::Branch(const TFrame &frame, bool take)
{
    const bool knownHere = !known_.empty() && known_[static_cast<std::size_t>(frame.cell)] == frame.bit + 1;
    onKnown_ = frame.onKnown && take == knownHere;
    const TBits &d = domain_[static_cast<std::size_t>(frame.cell)];
    const TBits bits = take ? Bit<TBits>(frame.bit) : AndNot(d, Bit<TBits>(frame.bit));
    if (None(bits))
        return false;
    SetDomain(frame.cell, bits);
    return Propagate();
}

void TPuzzleSolver::KeepTour()
{
    TBoard &tour = tours_[static_cast<std::size_t>(count_)];
    tour.SetLength(side_);
    int settled = 0;
    Settle(tour, settled);
    ++count_;
}

TPuzzleSolver::TResult TPuzzleSolver::Run(long long work)
{
    const long long until = work_ + work;
    while (result_ == TResult::Searching && work_ < until) {
        if (pending_) {
            // Back to the latest guess with a branch left, which is tried.
            if (frames_.empty()) {
                result_ = TResult::Done;
                break;
            }
            TFrame &frame = frames_.back();
            Undo(frame.mark);
            if (frame.second) {
                frames_.pop_back();
                continue;
            }
            frame.second = true;
            pending_ = !Branch(frame, !frame.takeFirst);
            continue;
        }
        int cell = -1;
        int bit = -1;
        if (!Choose(cell, bit)) {
            KeepTour();
            if (count_ >= most_) {
                result_ = TResult::Done;
                break;
            }
            pending_ = true;
            continue;
        }
        ++guesses_;
        // Along the known tour, the branch that leaves it first.
        const bool knownHere = !known_.empty() && known_[static_cast<std::size_t>(cell)] == bit + 1;
        const TFrame frame{trail_.size(), cell, bit, !(onKnown_ && knownHere), onKnown_, false};
        frames_.push_back(frame);
        pending_ = !Branch(frame, frame.takeFirst);
    }
    return result_;
}

int CountPuzzleTours(const TBoard &given, int side, int most)
{
    TPuzzleSolver solver;
    if (!solver.Start(given, side, most))
        return 0;
    while (solver.Run(1LL << 40) == TPuzzleSolver::TResult::Searching) {
    }
    return solver.Count();
}

TBoard TPuzzleSolver::ForcedSteps(const TBoard &given, int side)
{
    TBoard placed = given;
    if (side < 1 || side * side > PuzzleSolverMostCells || given.Length() != side)
        return placed;
    Prepare(side);
    const int n = n_;
    std::vector<int> cellOf(static_cast<std::size_t>(n) + 2, -1);
    for (int v = 0; v < n; ++v)
        if (const int k = placed[v / side][v % side]; k >= 1 && k <= n)
            cellOf[static_cast<std::size_t>(k)] = v;
    std::vector<int> above(static_cast<std::size_t>(n) + 2);
    std::vector<int> below(static_cast<std::size_t>(n) + 2);
    for (bool more = true; more;) {
        more = false;
        // The nearest placed numbers above and below each number.
        for (int k = n, next = 0; k >= 1; --k) {
            above[static_cast<std::size_t>(k)] = next;
            if (cellOf[static_cast<std::size_t>(k)] >= 0)
                next = k;
        }
        for (int k = 1, previous = 0; k <= n; ++k) {
            below[static_cast<std::size_t>(k)] = previous;
            if (cellOf[static_cast<std::size_t>(k)] >= 0)
                previous = k;
        }
        for (int k = 1; k <= n; ++k) {
            const int from = cellOf[static_cast<std::size_t>(k)];
            if (from < 0)
                continue;
            for (const int m : {k + 1, k - 1}) {
                if (m < 1 || m > n || cellOf[static_cast<std::size_t>(m)] >= 0)
                    continue;
                const int beyond =
                    m > k ? above[static_cast<std::size_t>(k)] : below[static_cast<std::size_t>(k)];
                const std::uint8_t *reach =
                    beyond != 0 ? distance_.data()
                                      + static_cast<std::size_t>(cellOf[static_cast<std::size_t>(beyond)])
                                            * static_cast<std::size_t>(n)
                                : nullptr;
                int ways = 0;
                int way = -1;
                const auto sf = static_cast<std::size_t>(from);
                for (int j = 0; j < degree_[sf]; ++j) {
                    const int w = neighbours_[sf][static_cast<std::size_t>(j)];
                    if (placed[w / side][w % side] != 0)
                        continue;
                    if (reach != nullptr && reach[w] > std::abs(beyond - m))
                        continue;
                    ++ways;
                    way = w;
                }
                if (ways != 1)
                    continue;
                placed[way / side][way % side] = static_cast<std::uint16_t>(m);
                cellOf[static_cast<std::size_t>(m)] = way;
                more = true;
            }
        }
    }
    return placed;
}

TBoard ForcedSteps(const TBoard &given, int side)
{
    TPuzzleSolver solver;
    return solver.ForcedSteps(given, side);
}
