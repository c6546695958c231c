// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The seeded mid-game positions the solver's tests and benchmarks share:
// legal games, the same every run, and pockets with the number of ways in
// their kind states, every free cell in reach where there is a way in, all
// counted here without the generator's help.

#include "support/hintpositions.h"
#include "support/walkcheck.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// Test names and failures name the kind.
void PrintTo(THintPositionKind kind, std::ostream *out) { *out << HintPositionKindName(kind); }

namespace {

// A failure shows a small board whole, a large one by its place in the draw.
std::string Shown(const THintPosition &p, std::size_t index)
{
    return p.size <= 20 ? HintPositionText(p) : "position " + std::to_string(index);
}

using DrawCase = std::tuple<int, THintPositionKind>;

// Gives names such as 8_ followed by the kind. GoogleTest wants them unique and made of letters,
// digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<DrawCase> &info)
{
    return std::to_string(std::get<0>(info.param)) + "_" + HintPositionKindName(std::get<1>(info.param));
}

// Enough positions to meet the rare draws, fewer where each is large.
int CountOf(int size) { return size >= 50 ? 4 : 12; }

// The distances multiply to 2 only as 1 by 2 or 2 by 1. From (0, 0), the cell (2, 1) gives 2,
// while (2, 2) gives 4 and a straight move 0.
bool KnightApart(TPosition a, TPosition b) { return std::abs(a.X - b.X) * std::abs(a.Y - b.Y) == 2; }

// The number of closed-off regions a kind promises; kinds without a pocket have none.
int RegionsOf(THintPositionKind kind)
{
    switch (kind) {
    case THintPositionKind::Pocket0:
    case THintPositionKind::Pocket1:
    case THintPositionKind::Pocket2: return 1;
    case THintPositionKind::Pocket1Twice: return 2;
    default: return 0;
    }
}

// Ways into each region, not in all: Pocket1Twice has one for each of its two. The answer means
// something only for pocket kinds, as the others also fall through to 1.
int GatesOf(THintPositionKind kind)
{
    return kind == THintPositionKind::Pocket0 ? 0 : kind == THintPositionKind::Pocket2 ? 2 : 1;
}

// Leaves out the size and the kind, which the caller sets and the draw does not decide.
bool Same(const THintPosition &a, const THintPosition &b)
{
    return a.board == b.board && a.knight == b.knight && a.moveCount == b.moveCount && a.pockets == b.pockets;
}

// Where a kind does not fit the size, its draw is empty and the case has
// nothing to test.
#define SKIP_WHERE_THE_KIND_DOES_NOT_FIT(size, kind)                                                         \
    if (!HintPositionKindFits(kind, size)) {                                                                 \
        EXPECT_TRUE(DrawHintPositions(size, kind, 3, 1).empty());                                            \
        GTEST_SKIP() << HintPositionKindName(kind) << " does not fit a side of " << size;                    \
    }

class Drawn : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Drawn, AreLegalGamesWithAFreeCellLeft)
{
    const auto [size, kind] = GetParam();
    // GTEST_SKIP returns from the function it stands in. That is why this is a macro: in a helper
    // function it would end the helper and the test would go on.
    SKIP_WHERE_THE_KIND_DOES_NOT_FIT(size, kind);
    const auto positions = DrawHintPositions(size, kind, CountOf(size), 1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const THintPosition &p = positions[i];
        SCOPED_TRACE(Shown(p, i));
        ASSERT_EQ(p.size, size);
        ASSERT_EQ(p.board.Length(), size);
        EXPECT_EQ(p.kind, kind);
        EXPECT_GE(p.moveCount, 1);
        // Fewer moves than cells means at least one cell is still free.
        EXPECT_LT(p.moveCount, size * size);
        EXPECT_TRUE(IsWalk({p.board, p.knight, p.moveCount}));
        EXPECT_EQ(static_cast<int>(p.pockets.size()), RegionsOf(kind));
    }
}

TEST_P(Drawn, AreTheSameForTheSameSeedAndOthersForAnother)
{
    const auto [size, kind] = GetParam();
    SKIP_WHERE_THE_KIND_DOES_NOT_FIT(size, kind);
    const int count = CountOf(size);
    const auto first = DrawHintPositions(size, kind, count, 5);
    const auto again = DrawHintPositions(size, kind, count, 5);
    // The first two positions must come out the same whether 2 or more are asked for, so a failure
    // seen in a long run can be drawn again in a short one.
    const auto fewer = DrawHintPositions(size, kind, 2, 5);
    const auto other = DrawHintPositions(size, kind, count, 6);
    // The loop reads all three draws by one index, so their lengths are settled first.
    ASSERT_EQ(first.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(again.size(), first.size());
    ASSERT_EQ(other.size(), first.size());
    int differ = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(Same(first[i], again[i])) << i;
        if (i < fewer.size()) {
            EXPECT_TRUE(Same(first[i], fewer[i])) << "position " << i << " depends on the count";
        }
        // Two seeds may by chance draw the same position, so only some difference is asked for
        // over the whole draw.
        differ += Same(first[i], other[i]) ? 0 : 1;
        // Positions of one draw differ from one another too.
        if (i > 0) {
            EXPECT_FALSE(Same(first[i], first[i - 1])) << i;
        }
    }
    EXPECT_GT(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(HintPositions, Drawn,
                         ::testing::Combine(::testing::Values(6, 7, 8, 10, 13, 20, 50, 100),
                                            ::testing::ValuesIn(AllHintPositionKinds())),
                         CaseName);

// Counts the ways into each pocket from the board alone, then compares them with what the kind
// states.
class Pocket : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Pocket, HasTheStatedWaysInAndTheKnightOutside)
{
    const auto [size, kind] = GetParam();
    SKIP_WHERE_THE_KIND_DOES_NOT_FIT(size, kind);
    const auto positions = DrawHintPositions(size, kind, CountOf(size), 1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const THintPosition &p = positions[i];
        SCOPED_TRACE(Shown(p, i));
        ASSERT_EQ(static_cast<int>(p.pockets.size()), RegionsOf(kind));
        const auto inAnyRegion = [&](int x, int y) {
            for (const auto &region : p.pockets)
                for (const TPosition c : region)
                    if (c.X == x && c.Y == y)
                        return true;
            return false;
        };
        // The free cells outside the regions the knight reaches.
        std::vector<std::vector<bool>> reached(size, std::vector<bool>(size, false));
        // The search spreads from the knight over free cells but never enters a region. A gate
        // that could be reached only through a pocket is thus not counted as reached.
        std::vector<TPosition> queue{p.knight};
        // The queue grows while it is read, so it is walked by index; push_back may move its
        // elements and leave iterators invalid.
        for (std::size_t i = 0; i < queue.size(); ++i)
            for (const auto &move : KnightMoves) {
                const int x = queue[i].X + move.dx;
                const int y = queue[i].Y + move.dy;
                // The bounds come first, since x and y may be negative or past the edge until they
                // are checked.
                if (x >= 0 && x < size && y >= 0 && y < size && p.board[x][y] == 0 && !inAnyRegion(x, y)
                    && !reached[x][y]) {
                    reached[x][y] = true;
                    queue.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
                }
            }
        std::vector<int> corners;
        for (const auto &region : p.pockets) {
            ASSERT_GE(region.size(), 3u);
            // At most the whole 4 x 4 block. On a side of 6 or more such a block holds just one
            // corner of the board, so the corner found below is the only one the region can have.
            ASSERT_LE(region.size(), 16u);
            // A corner of the board and cells within its 4 x 4 block.
            const auto corner = std::find_if(region.begin(), region.end(), [&](TPosition c) {
                return (c.X == 0 || c.X == size - 1) && (c.Y == 0 || c.Y == size - 1);
            });
            ASSERT_NE(corner, region.end()) << "a region without a corner";
            // Gives each corner a number of its own: on a side of 8 they are 0, 7, 14 and 21. Two
            // regions are compared by it at the end.
            corners.push_back(corner->X * 2 + corner->Y);
            for (const TPosition c : region) {
                ASSERT_LE(std::abs(c.X - corner->X), 3);
                ASSERT_LE(std::abs(c.Y - corner->Y), 3);
                EXPECT_EQ(p.board[c.X][c.Y], 0) << "a region's cell is visited";
                // A knight one move from the region could enter it directly, a way in that the
                // count of gates below leaves out.
                EXPECT_FALSE(KnightApart(c, p.knight)) << "the knight stands next to a region";
            }
            const auto inRegion = [&](int x, int y) {
                for (const TPosition c : region)
                    if (c.X == x && c.Y == y)
                        return true;
                return false;
            };
            // A gate is a free cell outside this region and one knight move from a cell in it.
            // With two regions, a cell of the other one would count here too, and then fail as
            // unreached, so touching pockets are caught.
            int gates = 0;
            for (int x = 0; x < size; ++x)
                for (int y = 0; y < size; ++y) {
                    const TPosition cell{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
                    if (p.board[x][y] != 0 || inRegion(x, y) || cell == p.knight)
                        continue;
                    // Stays true once set, so a cell next to several of the region's cells is
                    // still one gate.
                    bool next = false;
                    for (const TPosition c : region)
                        next = next || KnightApart(c, cell);
                    if (!next)
                        continue;
                    ++gates;
                    EXPECT_TRUE(reached[x][y]) << "the knight cannot reach the gate " << x << "," << y;
                }
            EXPECT_EQ(gates, GatesOf(kind));
        }
        if (corners.size() == 2) {
            EXPECT_NE(corners[0], corners[1]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    HintPositions, Pocket,
    ::testing::Combine(::testing::Values(6, 7, 8, 9, 10, 13, 20, 50, 100),
                       ::testing::Values(THintPositionKind::Pocket0, THintPositionKind::Pocket1,
                                         THintPositionKind::Pocket1Twice, THintPositionKind::Pocket2)),
    CaseName);

// Where a pocket has a way in, no free cell is out of the knight's reach:
// the regions' are reached through the gates, the rest over the board.
class Enterable : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Enterable, LeavesEveryFreeCellInTheKnightsReach)
{
    const auto [size, kind] = GetParam();
    SKIP_WHERE_THE_KIND_DOES_NOT_FIT(size, kind);
    const auto positions = DrawHintPositions(size, kind, CountOf(size), 1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const THintPosition &p = positions[i];
        SCOPED_TRACE(Shown(p, i));
        std::vector<std::vector<bool>> reached(size, std::vector<bool>(size, false));
        // Unlike the search in the Pocket test, this one may pass through the regions, since their
        // cells have to be reached as well. It shows only that the cells connect, not that a tour
        // exists.
        std::vector<TPosition> queue{p.knight};
        for (std::size_t q = 0; q < queue.size(); ++q)
            for (const auto &move : KnightMoves) {
                const int x = queue[q].X + move.dx;
                const int y = queue[q].Y + move.dy;
                if (x >= 0 && x < size && y >= 0 && y < size && p.board[x][y] == 0 && !reached[x][y]) {
                    // Marked when queued and not when read, so a cell next to several others
                    // enters the queue once.
                    reached[x][y] = true;
                    queue.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
                }
            }
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y)
                if (p.board[x][y] == 0) {
                    EXPECT_TRUE(reached[x][y]) << "the free cell " << x << "," << y << " is out of reach";
                }
    }
}

// Pocket0 is left out because its region has no way in, so its free cells can never be reached.
INSTANTIATE_TEST_SUITE_P(HintPositions, Enterable,
                         ::testing::Combine(::testing::Values(6, 7, 8, 9, 10, 12, 13, 16, 20, 50, 100),
                                            ::testing::Values(THintPositionKind::Pocket1,
                                                              THintPositionKind::Pocket1Twice,
                                                              THintPositionKind::Pocket2)),
                         CaseName);

// Every kind is drawn on every side from 6 to 100, but for two regions of
// one way in each, which need a side of 8.
TEST(HintPositionsFit, EveryKindButTwoPocketsFromSixCellsASide)
{
    for (const THintPositionKind kind : AllHintPositionKinds())
        for (const int size : {6, 7, 8, 9, 100}) {
            SCOPED_TRACE(std::string(HintPositionKindName(kind)) + " at " + std::to_string(size));
            const bool fits = kind != THintPositionKind::Pocket1Twice || size >= 8;
            EXPECT_EQ(HintPositionKindFits(kind, size), fits);
            // The draw itself has to agree with the answer on fitting: both positions asked for,
            // or none.
            EXPECT_EQ(DrawHintPositions(size, kind, 2, 3).size(), fits ? 2u : 0u);
        }
    // One below and one above the sides allowed, 6 to 100.
    EXPECT_FALSE(HintPositionKindFits(THintPositionKind::RandomPlayer, 5));
    EXPECT_FALSE(HintPositionKindFits(THintPositionKind::RandomPlayer, 101));
}

TEST(HintPositionsText, HoldsTheSizeTheKnightAndTheRowsTopFirst)
{
    THintPosition p;
    p.size = 3;
    p.board.SetLength(3);
    p.board[0][0] = 1;
    // The first index is the column. This 2 therefore shows as the third number of the second row,
    // and a text with rows and columns swapped would not match.
    p.board[2][1] = 2;
    p.knight = {2, 1};
    p.moveCount = 2;
    // The first line is the side, the knight's column and row, and the move count; free cells are
    // written as 0.
    EXPECT_EQ(HintPositionText(p), "3 2 1 2\n1 0 0\n0 0 2\n0 0 0\n");
}

} // namespace
