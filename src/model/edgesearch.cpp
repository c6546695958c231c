// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/edgesearch.h"

#include "model/closedtour.h"
#include "model/knightsteps.h"
#include "model/runtime.h"

#include <algorithm>
#include <bit>

namespace {

// The ways of a cell are eight bits: counted by a table, as no popcount
// instruction is assumed.
constexpr std::array<std::uint8_t, 256> WayCounts = [] {
    std::array<std::uint8_t, 256> counts{};
    for (unsigned mask = 0; mask < counts.size(); ++mask)
        counts[mask] = static_cast<std::uint8_t>(std::popcount(mask));
    return counts;
}();

int Ways(int mask) { return WayCounts[static_cast<std::size_t>(mask & 0xFF)]; }

// The slot by which the neighbour at KnightMoves[i] sees the cell.
constexpr std::array<int, 8> BackSlots = [] {
    std::array<int, 8> back{};
    for (std::size_t i = 0; i < KnightMoves.size(); ++i)
        for (std::size_t j = 0; j < KnightMoves.size(); ++j)
            if (KnightMoves[j].dx == -KnightMoves[i].dx && KnightMoves[j].dy == -KnightMoves[i].dy)
                back[i] = static_cast<int>(j);
    return back;
}();

} // namespace

long long LubyTerm(long long i)
{
    // With k the length of the shortest block 1 .. 2^(k-1) that reaches i.
    for (;;) {
        int k = 1;
        while ((1LL << k) - 1 < i + 1)
            ++k;
        if ((1LL << k) - 1 == i + 1)
            return 1LL << (k - 1);
        i -= (1LL << (k - 1)) - 1;
    }
}

bool TEdgeSearch::Start(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount,
                        std::optional<TPosition> closeTo)
{
    random_ = nullptr;
    return Prepare(board, size, knight, moveCount, closeTo);
}

bool TEdgeSearch::StartWalking(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount,
                               std::mt19937 &random, std::optional<TPosition> closeTo)
{
    random_ = &random;
    return Prepare(board, size, knight, moveCount, closeTo);
}

bool TEdgeSearch::Prepare(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount,
                          std::optional<TPosition> closeTo)
{
    result_ = TResult::NoTour;
    work_ = 0;
    pending_ = false;
    trail_.clear();
    guesses_.clear();
    queue_.clear();
    // Before the first move the tour may start anywhere: the walks settle
    // such boards at once, and this search only goes on from a knight.
    if (size < 1 || board.Length() < size || moveCount == 0 || knight.X >= size + 2 || knight.Y >= size + 2)
        return false;
    std::vector<int> vertex(static_cast<std::size_t>(size) * size, None);
    cellAt_.clear();
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (board[x][y] == 0 && !(knight.X == x && knight.Y == y)) {
                vertex[static_cast<std::size_t>(x) * size + y] = static_cast<int>(cellAt_.size());
                cellAt_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
            }
    if (cellAt_.empty())
        return false;
    knight_ = static_cast<int>(cellAt_.size());
    cellAt_.push_back(knight);
    count_ = static_cast<int>(cellAt_.size());

    const auto n = static_cast<std::size_t>(count_);
    neighbours_.assign(n, {None, None, None, None, None, None, None, None});
    ways_.assign(n, 0);
    farness_.resize(n);
    const auto link = [&](int v, int x, int y) {
        for (int i = 0; i < 8; ++i) {
            const int tx = x + KnightMoves[i].dx;
            const int ty = y + KnightMoves[i].dy;
            if (!OnBoard(tx, ty, size))
                continue;
            int w = vertex[static_cast<std::size_t>(tx) * size + ty];
            if (w == None && tx == knight.X && ty == knight.Y)
                w = knight_;
            if (w != None) {
                neighbours_[static_cast<std::size_t>(v)][i] = w;
                ways_[static_cast<std::size_t>(v)] |= 1 << i;
            }
        }
        const int dx = 2 * x - (size - 1);
        const int dy = 2 * y - (size - 1);
        farness_[static_cast<std::size_t>(v)] =
            static_cast<std::uint16_t>(std::min(dx * dx + dy * dy, 0xFFFF));
    };
    for (int v = 0; v < count_; ++v)
        link(v, cellAt_[static_cast<std::size_t>(v)].X, cellAt_[static_cast<std::size_t>(v)].Y);
    taken_.assign(n, 0);
    other_.resize(n);
    for (int v = 0; v < count_; ++v)
        other_[static_cast<std::size_t>(v)] = v;
    pieceSize_.assign(n, 1);
    endable_.assign(n, 1);
    endable_[static_cast<std::size_t>(knight_)] = 0;
    closing_ = closeTo.has_value();
    int endable = count_ - 1;
    if (closing_) {
        endable = 0;
        for (int v = 0; v < knight_; ++v) {
            const bool next = KnightsMoveApart(cellAt_[static_cast<std::size_t>(v)], *closeTo);
            endable_[static_cast<std::size_t>(v)] = next ? 1 : 0;
            endable += next ? 1 : 0;
        }
    }
    last_ = None;
    joined_ = 1;
    queued_.assign(n, 0);
    totalOther_ = 0;
    for (int v = 0; v < count_; ++v)
        totalOther_ += Colour(v) != Colour(knight_) ? 1 : 0;

    size_ = size;
    start_ = board;
    startCount_ = moveCount;
    scanFrom_ = 0;
    // The pass over the cut cells costs as much as the cells. It proves
    // most, so it follows every guess up to a thousand cells; beyond, some
    // 64 times in a descent through them, which keeps it a fraction of the
    // search's time. The walking search, after tours rather than proofs,
    // runs it some 16 times a walk.
    checkEvery_ = random_ != nullptr ? std::max(1, count_ / 16) : count_ < 1024 ? 1 : count_ / 64;
    sinceCheck_ = 0;
    result_ = TResult::Searching;
    // The colours alternate from the knight's; and some cell must end it.
    if (totalOther_ != count_ / 2 || endable == 0) {
        result_ = TResult::NoTour;
        return true;
    }
    for (int v = 0; v < count_; ++v)
        Enqueue(v);
    if (!Propagate() || !Connected())
        result_ = TResult::NoTour;
    else if (joined_ == count_)
        result_ = TResult::Found;
    return true;
}

void TEdgeSearch::Undo(std::size_t mark)
{
    while (trail_.size() > mark) {
        const TChange change = trail_.back();
        trail_.pop_back();
        *change.field = change.old;
    }
}

void TEdgeSearch::Enqueue(int v)
{
    std::uint8_t &queued = queued_[static_cast<std::size_t>(v)];
    if (queued == 0) {
        queued = 1;
        queue_.push_back(v);
    }
}

bool TEdgeSearch::Drop(int v, int slot)
{
    const int bit = 1 << slot;
    int &ways = ways_[static_cast<std::size_t>(v)];
    if ((ways & bit) == 0)
        return true;
    const int w = neighbours_[static_cast<std::size_t>(v)][slot];
    Set(ways, ways & ~bit);
    int &back = ways_[static_cast<std::size_t>(w)];
    Set(back, back & ~(1 << BackSlots[slot]));
    Enqueue(v);
    Enqueue(w);
    return true;
}

bool TEdgeSearch::Take(int v, int slot)
{
    const int bit = 1 << slot;
    const auto sv = static_cast<std::size_t>(v);
    if ((ways_[sv] & bit) == 0)
        return (taken_[sv] & bit) != 0;
    const int w = neighbours_[sv][slot];
    const auto sw = static_cast<std::size_t>(w);
    if (Ways(taken_[sv]) >= Need(v) || Ways(taken_[sw]) >= Need(w))
        return false;
    const int a = other_[sv];
    const int b = other_[sw];
    // v and w end the same piece: the edge would close it into a ring.
    if (a == w)
        return false;
    const int backBit = 1 << BackSlots[slot];
    Set(ways_[sv], ways_[sv] & ~bit);
    Set(ways_[sw], ways_[sw] & ~backBit);
    Set(taken_[sv], taken_[sv] | bit);
    Set(taken_[sw], taken_[sw] | backBit);
    const int joined = pieceSize_[static_cast<std::size_t>(a)] + pieceSize_[static_cast<std::size_t>(b)];
    Set(other_[static_cast<std::size_t>(a)], b);
    Set(other_[static_cast<std::size_t>(b)], a);
    Set(pieceSize_[static_cast<std::size_t>(a)], joined);
    Set(pieceSize_[static_cast<std::size_t>(b)], joined);
    Enqueue(v);
    Enqueue(w);
    Enqueue(a);
    Enqueue(b);
    if (joined == count_) {
        Set(joined_, joined);
        return true;
    }
    // A piece from the knight to the last cell can grow no more.
    if (Terminal(a) && Terminal(b))
        return false;
    // The edge between the piece's new ends would close it.
    for (unsigned left = static_cast<unsigned>(ways_[static_cast<std::size_t>(a)]); left != 0;
         left &= left - 1) {
        const int s = std::countr_zero(left);
        if (neighbours_[static_cast<std::size_t>(a)][s] == b)
            return Drop(a, s);
    }
    return true;
}

bool TEdgeSearch::MakeLast(int v)
{
    if (last_ != None)
        return last_ == v;
    const auto sv = static_cast<std::size_t>(v);
    if (endable_[sv] == 0 || Ways(taken_[sv]) > 1)
        return false;
    Set(last_, v);
    // No other cell may end the tour now: each needs both its edges.
    for (int u = 0; u < count_; ++u)
        if (Ways(taken_[static_cast<std::size_t>(u)]) < 2)
            Enqueue(u);
    const int o = other_[sv];
    return !(o != v && Terminal(o) && pieceSize_[sv] < count_);
}

bool TEdgeSearch::KeepFromEnd(int v)
{
    if (v == last_)
        return false;
    if (endable_[static_cast<std::size_t>(v)] != 0) {
        Set(endable_[static_cast<std::size_t>(v)], 0);
        Enqueue(v);
    }
    return true;
}

bool TEdgeSearch::Settle(int v)
{
    const auto sv = static_cast<std::size_t>(v);
    const auto ways = static_cast<unsigned>(ways_[sv]);
    // A free cell has two edges, counting the tour's end as one (the last
    // cell's), which stays open to every cell until the last is known.
    const bool end = v != knight_ && v == last_;
    const bool endOpen = v != knight_ && MayEnd(v);
    const int need = v == knight_ ? 1 : 2;
    const int done = Ways(taken_[sv]) + (end ? 1 : 0);
    const int open = Ways(static_cast<int>(ways)) + (endOpen ? 1 : 0);
    if (done > need)
        return false;
    if (done == need) {
        for (unsigned left = ways; left != 0; left &= left - 1)
            Drop(v, std::countr_zero(left));
        if (endOpen)
            Set(endable_[sv], 0);
        return true;
    }
    if (done + open < need)
        return false;
    if (done + open == need) {
        for (unsigned left = ways; left != 0; left &= left - 1)
            if (!Take(v, std::countr_zero(left)))
                return false;
        if (endOpen && !MakeLast(v))
            return false;
    }
    return true;
}

bool TEdgeSearch::Propagate()
{
    bool fine = true;
    while (!queue_.empty()) {
        const int v = queue_.back();
        queue_.pop_back();
        queued_[static_cast<std::size_t>(v)] = 0;
        ++work_;
        if (fine && !Settle(v))
            fine = false;
    }
    return fine;
}

bool TEdgeSearch::Connected()
{
    if (joined_ == count_)
        return true;
    // One depth-first pass from the knight over the edges still possible
    // finds each cell whose loss would part the others (Tarjan's low
    // points). The tour passes such a cell once: the part beyond it, away
    // from the knight, is walked after it and holds the last cell, and the
    // part before it is walked from the knight in alternating colours.
    const auto n = static_cast<std::size_t>(count_);
    if (order_.size() != n) {
        order_.resize(n);
        low_.resize(n);
        below_.resize(n);
        belowOther_.resize(n);
        belowEnds_.resize(n);
        regionBelow_.resize(n);
    }
    std::fill(order_.begin(), order_.end(), 0);
    const auto other = [&](int v) { return Colour(v) != Colour(knight_) ? 1 : 0; };
    frames_.clear();
    int seen = 0;
    int regions = 0;
    int rootChildren = 0;
    const auto visit = [&](int v, int parent) {
        const auto sv = static_cast<std::size_t>(v);
        order_[sv] = low_[sv] = ++seen;
        below_[sv] = 1;
        belowOther_[sv] = other(v);
        belowEnds_[sv] = MayEnd(v) ? 1 : 0;
        regionBelow_[sv] = 0;
        frames_.push_back({v, parent, static_cast<unsigned>(ways_[sv] | taken_[sv]), 0});
    };
    visit(knight_, None);
    while (!frames_.empty()) {
        TFrame &frame = frames_.back();
        const auto sv = static_cast<std::size_t>(frame.v);
        if (frame.left != 0) {
            const int w = neighbours_[sv][std::countr_zero(frame.left)];
            frame.left &= frame.left - 1;
            const auto sw = static_cast<std::size_t>(w);
            if (order_[sw] == 0) {
                visit(w, frame.v);
            } else if (w != frame.parent) {
                low_[sv] = std::min(low_[sv], order_[sw]);
            }
            continue;
        }
        const TFrame done = frame;
        frames_.pop_back();
        if (done.parent == None)
            continue;
        const int up = done.parent;
        const auto su = static_cast<std::size_t>(up);
        low_[su] = std::min(low_[su], low_[sv]);
        below_[su] += below_[sv];
        belowOther_[su] += belowOther_[sv];
        belowEnds_[su] += belowEnds_[sv];
        if (up == knight_) {
            // The knight leaves by one edge and never comes back.
            if (++rootChildren > 1)
                return false;
            continue;
        }
        if (low_[sv] >= order_[su]) {
            TFrame &parent = frames_.back();
            if (++parent.cuts > 1 || up == last_)
                return false;
            // The part below v must hold the last cell.
            if (last_ != None) {
                const int at = order_[static_cast<std::size_t>(last_)];
                if (at == 0 || at < order_[sv] || at >= order_[sv] + below_[sv])
                    return false;
            }
            if (regionBelow_[sv] == 0 && ++regions > 1)
                return false;
            // Where only some cells may end the tour, the part must hold one.
            if (closing_ && last_ == None && belowEnds_[sv] == 0)
                return false;
            regionBelow_[su] = 1;
            // The knight's part, walked first, ends next to `up`.
            const int before = count_ - 1 - below_[sv];
            const int beforeOther = totalOther_ - other(up) - belowOther_[sv];
            if (beforeOther != before / 2 || other(up) != before % 2)
                return false;
        }
        regionBelow_[su] |= regionBelow_[sv];
    }
    work_ += seen / 4;
    return seen == count_;
}

bool TEdgeSearch::Choose(int &chosen, int &slot)
{
    const int head = other_[static_cast<std::size_t>(knight_)];
    chosen = None;
    const auto room = [&](int v, int &open) {
        const auto sv = static_cast<std::size_t>(v);
        const bool endOpen = v != knight_ && MayEnd(v);
        const int need = (v == knight_ ? 1 : 2) - Ways(taken_[sv]) - (v != knight_ && v == last_ ? 1 : 0);
        open = Ways(ways_[sv]) + (endOpen ? 1 : 0);
        return need <= 0 ? -1 : open - need;
    };
    int open = 0;
    if (random_ != nullptr) {
        chosen = head;
        if (room(head, open) < 0)
            return false;
    } else {
        // The cell with the least room: the fewest ways beyond those it needs,
        // then the fewest ways; the walk's head among equals. The look goes
        // from where the last one was found and stops at the first cell of
        // the least room there is (one way to spare of two).
        constexpr int Least = (1 * 16 + 2) * 2 + 1;
        int best = 0x7FFFFFFF;
        for (int i = 0; i < count_ && best > Least; ++i) {
            const int v = (scanFrom_ + i) % count_;
            const int r = room(v, open);
            if (r < 0)
                continue;
            const int key = (r * 16 + open) * 2 + (v == head ? 0 : 1);
            if (key < best) {
                best = key;
                chosen = v;
            }
        }
        if (chosen != None)
            scanFrom_ = chosen;
    }
    if (chosen == None)
        return false;
    const auto sv = static_cast<std::size_t>(chosen);
    // The way to the neighbour with the fewest ways of its own, farther out
    // among equals (or drawn, walking); ending here comes last.
    long long best = 0x7FFFFFFFFFFFFFFF;
    int ties = 0;
    slot = chosen != knight_ && MayEnd(chosen) ? EndSlot : None;
    for (unsigned left = static_cast<unsigned>(ways_[sv]); left != 0; left &= left - 1) {
        const int s = std::countr_zero(left);
        const auto w = static_cast<std::size_t>(neighbours_[sv][s]);
        const int ways = Ways(ways_[w]);
        const long long key =
            random_ != nullptr ? ways : (static_cast<long long>(ways) << 16) + (0xFFFF - farness_[w]);
        if (key < best) {
            best = key;
            slot = s;
            ties = 1;
        } else if (key == best && random_ != nullptr && RandomBelow(*random_, ++ties) == 0) {
            slot = s;
        }
    }
    return slot != None;
}

bool TEdgeSearch::Guess(int v, int slot)
{
    guesses_.push_back({trail_.size(), v, slot});
    return slot == EndSlot ? MakeLast(v) : Take(v, slot);
}

bool TEdgeSearch::Backtrack()
{
    while (!guesses_.empty()) {
        const TGuess guess = guesses_.back();
        guesses_.pop_back();
        Undo(guess.mark);
        for (const int v : queue_)
            queued_[static_cast<std::size_t>(v)] = 0;
        queue_.clear();
        // The other branch: the edge is not in the tour.
        const bool dropped = guess.slot == EndSlot ? KeepFromEnd(guess.v) : Drop(guess.v, guess.slot);
        if (dropped && Propagate() && (!CheckDue() || Connected()))
            return true;
    }
    return false;
}

TEdgeSearch::TResult TEdgeSearch::Run(long long work)
{
    const long long until = work_ + work;
    while (result_ == TResult::Searching && work_ < until) {
        if (pending_) {
            pending_ = false;
            if (!Backtrack()) {
                result_ = TResult::NoTour;
                break;
            }
        }
        if (joined_ == count_) {
            result_ = TResult::Found;
            break;
        }
        int v = None;
        int slot = None;
        ++work_;
        if (!Choose(v, slot) || !Guess(v, slot) || !Propagate() || (CheckDue() && !Connected()))
            pending_ = true;
    }
    return result_;
}

void TEdgeSearch::CopyTourTo(TSolution &walk) const
{
    for (int x = 0; x < size_; ++x)
        std::copy_n(start_[x], size_, walk.Cells[x]);
    std::uint16_t number = startCount_;
    int previous = None;
    int at = knight_;
    walk.Knight = cellAt_[static_cast<std::size_t>(at)];
    for (;;) {
        int next = None;
        const auto sa = static_cast<std::size_t>(at);
        for (unsigned left = static_cast<unsigned>(taken_[sa]); left != 0; left &= left - 1) {
            const int w = neighbours_[sa][std::countr_zero(left)];
            if (w != previous)
                next = w;
        }
        if (next == None)
            break;
        previous = at;
        at = next;
        walk.Knight = cellAt_[static_cast<std::size_t>(at)];
        walk.Cells[walk.Knight.X][walk.Knight.Y] = ++number;
    }
    walk.MoveCount = number;
}
