// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/puzzlesolver.h"

#include "model/puzzlemaker.h"
#include "support/plainpuzzlecount.h"
#include "support/puzzlefixture.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using TResult = TPuzzleSolver::TResult;

// Runs the count to its end in slices of `slice`; every tour it gives must
// be a tour that holds the givens.
int Count(TPuzzleSolver &solver, const TBoard &given, int side, long long slice, int most = 2,
          const TBoard *known = nullptr)
{
    // A refusal comes back as -1, so that it cannot be mistaken for 0, the count of givens that
    // were accepted but fit no tour. The refused cases below rely on the difference.
    if (!solver.Start(given, side, most, known))
        return -1;
    // The loop needs no body: the solver keeps its place between calls, and `slice` bounds the
    // work of one call. With 1LL << 40 the tests ask for the count in as few calls as they can.
    while (solver.Run(slice) == TResult::Searching) {
    }
    for (int i = 0; i < solver.Count(); ++i) {
        TPuzzle check;
        check.Side = side;
        check.Given = given;
        check.Solution = solver.Tour(i);
        // IsValidPuzzle is asked only about sides that IsPuzzleSide accepts. The refused cases
        // below also count boards of side 1 and 4, whose tours, if there are any, go unchecked
        // here.
        if (IsPuzzleSide(side)) {
            EXPECT_TRUE(IsValidPuzzle(check)) << "tour " << i;
        }
    }
    return solver.Count();
}

// Flattens a board with x outermost, so cell (x, y) lands at index x * side + y; on 6 x 6, (2, 1)
// is number 13. The plain walk's tours are compared with this element by element, so both must
// keep the same order.
std::vector<int> Numbers(const TBoard &board)
{
    std::vector<int> numbers;
    for (int x = 0; x < board.Length(); ++x)
        for (int y = 0; y < board.Length(); ++y)
            numbers.push_back(board[x][y]);
    return numbers;
}

std::vector<int> PlainNumbers(const std::vector<int> &tour) { return tour; }

struct MadeCase {
    int side;
    TPuzzleLevel level;
    std::uint64_t seed;
};
void PrintTo(const MadeCase &c, std::ostream *out)
{
    *out << c.side << " level " << static_cast<int>(c.level) << " seed " << c.seed;
}

class MadePuzzles : public ::testing::TestWithParam<MadeCase> {};

// Each puzzle, and each with one given number taken away, counted by the
// solver and by the plain walk of the tests: the same count, the same tour.
TEST_P(MadePuzzles, HaveOneTourByAPlainCountToo)
{
    const MadeCase &c = GetParam();
    const TPuzzle puzzle = MakePuzzle(c.side, c.level, c.seed);
    std::vector<TBoard> givens{puzzle.Given};
    // Adds up to three variants to the whole puzzle, each with one number fewer. The 1 is left in
    // place because a board without it is refused by Start, which would compare a refusal with a
    // count.
    for (int x = 0; x < c.side; ++x)
        for (int y = 0; y < c.side; ++y)
            if (puzzle.Given[x][y] > 1 && givens.size() < 4) {
                givens.push_back(puzzle.Given);
                givens.back()[x][y] = 0;
            }
    for (std::size_t i = 0; i < givens.size(); ++i) {
        TPlainPuzzleCount plain(givens[i], c.side);
        std::vector<std::vector<int>> tours;
        // Both counts stop at 2, the plain one by this argument and the solver by Count's default.
        // An answer of 2 therefore means two tours or more, and the numbers can be compared
        // directly.
        const int plainCount = plain.Count(2, &tours);
        TPuzzleSolver solver;
        EXPECT_EQ(Count(solver, givens[i], c.side, 1LL << 40), plainCount) << "givens " << i;
        if (i == 0) {
            EXPECT_EQ(plainCount, 1);
            ASSERT_EQ(solver.Count(), 1);
            EXPECT_EQ(solver.Tour(0), puzzle.Solution);
        } else if (plainCount == 1 && solver.Count() == 1) {
            // Tours are compared only when there is exactly one. With two or more, the two
            // searches may rightly find different ones first.
            EXPECT_EQ(Numbers(solver.Tour(0)), PlainNumbers(tours[0])) << "givens " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Generated, MadePuzzles,
    ::testing::Values(MadeCase{6, TPuzzleLevel::Easy, 1}, MadeCase{6, TPuzzleLevel::Easy, 2},
                      MadeCase{6, TPuzzleLevel::Medium, 3}, MadeCase{6, TPuzzleLevel::Medium, 4},
                      MadeCase{6, TPuzzleLevel::Hard, 5}, MadeCase{6, TPuzzleLevel::Hard, 6},
                      MadeCase{6, TPuzzleLevel::Hard, 7}, MadeCase{8, TPuzzleLevel::Easy, 8},
                      MadeCase{8, TPuzzleLevel::Easy, 9}, MadeCase{8, TPuzzleLevel::Easy, 10}));

// Givens drawn from a tour, a number or two of them moved to a wrong cell
// now and then: counts of none, one and more, the same by both counts.
TEST(PuzzleSolver, CountsAsThePlainWalkOnDrawnGivens)
{
    // One fixed seed drives the puzzles, the cells and the damage alike. Adding or removing a
    // single call of random() shifts every later trial, and with it the totals checked at the end.
    std::mt19937_64 random(20260314);
    int seen[3] = {0, 0, 0};
    for (const auto &[side, trials, fewest, most] : {std::tuple{6, 150, 2, 12}, std::tuple{8, 20, 24, 40}}) {
        const int cells = side * side;
        for (int trial = 0; trial < trials; ++trial) {
            const TPuzzle base = MakePuzzle(side, TPuzzleLevel::Easy, random());
            TBoard given;
            given.SetLength(side);
            // The 1 is placed before the draws, since Start refuses a board without it. The draws
            // may hit the same cell twice or hit the 1 again, so a board can hold fewer numbers
            // than `draws`; both cases just write the same solution number again.
            const TPosition first = SolutionCell(base, 1);
            given[first.X][first.Y] = 1;
            const int draws = fewest + static_cast<int>(random() % static_cast<unsigned>(most - fewest + 1));
            for (int i = 0; i < draws; ++i) {
                const int v = static_cast<int>(random() % static_cast<unsigned>(cells));
                given[v / side][v % side] = base.Solution[v / side][v % side];
            }
            // About one board in four gets a number that may be wrong. The cell of the 1 is
            // spared, and the new number is 2 + r % (cells - 1), on 6 x 6 from 2 to 36, so no
            // second 1 can appear and Start still accepts the board.
            if (random() % 4 == 0) {
                const int v = static_cast<int>(random() % static_cast<unsigned>(cells));
                if (given[v / side][v % side] != 1)
                    given[v / side][v % side] = static_cast<std::uint16_t>(2 + random() % (cells - 1));
            }
            TPlainPuzzleCount plain(given, side);
            std::vector<std::vector<int>> tours;
            const int expected = plain.Count(2, &tours);
            TPuzzleSolver solver;
            ASSERT_EQ(Count(solver, given, side, 1LL << 40), expected) << side << " trial " << trial;
            if (expected == 1) {
                EXPECT_EQ(Numbers(solver.Tour(0)), tours[0]) << side << " trial " << trial;
            }
            // `expected` is at most 2, the limit given to the plain count, so it can index the
            // three totals.
            ++seen[expected];
        }
    }
    // The draw meets every answer.
    EXPECT_GT(seen[0], 10);
    EXPECT_GT(seen[1], 10);
    EXPECT_GT(seen[2], 10);
}

TEST(PuzzleSolver, AnySliceAndTheKnownTourGiveTheSameCount)
{
    // A hard puzzle, and the same with a number taken away, which has
    // more tours.
    for (const auto &[side, slices] :
         {std::pair{6, std::vector<long long>{1, 7}}, std::pair{8, std::vector<long long>{1000}}}) {
        const TPuzzle puzzle = MakePuzzle(side, TPuzzleLevel::Hard, 11);
        TBoard fewer = puzzle.Given;
        // Finds the highest given number and its cell. With that number gone, the tour is free
        // from the next lower given number up to its end, which is where the second tour comes
        // from.
        const TPosition last = SolutionCell(puzzle, [&] {
            int most = 0;
            for (int x = 0; x < side; ++x)
                for (int y = 0; y < side; ++y)
                    most = std::max<int>(most, puzzle.Given[x][y]);
            return most;
        }());
        fewer[last.X][last.Y] = 0;
        // The cast gives both pairs the same type: `puzzle` is const and `fewer` is not, and an
        // initializer list in a range-for needs one element type.
        for (const auto &[given, expected] :
             {std::pair{&puzzle.Given, 1}, std::pair{static_cast<const TBoard *>(&fewer), 2}}) {
            TPuzzleSolver whole;
            EXPECT_EQ(Count(whole, *given, side, 1LL << 40), expected) << side;
            for (const long long slice : slices) {
                TPuzzleSolver sliced;
                EXPECT_EQ(Count(sliced, *given, side, slice), expected) << side << " " << slice;
                // Equal guesses show that a sliced search goes on where it stopped. A search that
                // started again or took another branch after a pause could still reach the right
                // count.
                EXPECT_EQ(sliced.Guesses(), whole.Guesses()) << side << " " << slice;
                // The guided solver is handed the solution as its known tour. Only its count is
                // compared, not its guesses.
                TPuzzleSolver guided;
                EXPECT_EQ(Count(guided, *given, side, slice, 2, &puzzle.Solution), expected)
                    << side << " " << slice;
            }
        }
    }
}

TEST(PuzzleSolver, StopsAtTheLimit)
{
    TBoard onlyOne;
    onlyOne.SetLength(6);
    onlyOne[0][0] = 1;
    TPuzzleSolver solver;
    // The same solver is started afresh for each limit. Asking for 5 still gives 2, so a count
    // never says more than "at least two", even for a lone 1 on 6 x 6.
    EXPECT_EQ(Count(solver, onlyOne, 6, 1LL << 40, 1), 1);
    EXPECT_EQ(Count(solver, onlyOne, 6, 1LL << 40, 2), 2);
    EXPECT_NE(solver.Tour(0), solver.Tour(1));
    EXPECT_EQ(Count(solver, onlyOne, 6, 1LL << 40, 5), 2);
}

struct RefusedCase {
    const char *name;
    int side;
    std::vector<std::vector<int>> rows;
    int expected; // -1: Start refuses
};
void PrintTo(const RefusedCase &c, std::ostream *out) { *out << c.name; }

class Givens : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Givens, ThatNoTourFitsCountNoneOrAreRefused)
{
    const RefusedCase &c = GetParam();
    TPuzzleSolver solver;
    EXPECT_EQ(Count(solver, BoardOfRows(c.rows), c.side, 1LL << 40), c.expected);
}

// Start refuses a board with no 1, with two, or of another side than the one named; the other
// boards are accepted and counted. In the colour case, each knight's move changes the cell's
// colour, so odd numbers stand on the colour of the 1, while 9 stands on the other. In the
// distance case, 3 is two moves from 1, at most 6 steps along rows and columns, but (5, 5) is 10
// away.
INSTANTIATE_TEST_SUITE_P(
    Boards, Givens,
    ::testing::Values(
        RefusedCase{"NoOne", 6, {{2, 0, 0, 0, 0, 0}, {}, {}, {}, {}, {}}, -1},
        RefusedCase{"TwoOnes", 6, {{1, 0, 0, 0, 0, 1}, {}, {}, {}, {}, {}}, -1},
        RefusedCase{"NotTheSide", 5, {{1, 0, 0, 0, 0, 0}, {}, {}, {}, {}, {}}, -1},
        RefusedCase{"ANumberTwice", 6, {{1, 0, 0, 7, 0, 7}, {}, {}, {}, {}, {}}, 0},
        RefusedCase{"ANumberBeyondTheBoard", 6, {{1, 0, 0, 0, 0, 0}, {}, {}, {}, {}, {0, 0, 0, 0, 0, 37}}, 0},
        RefusedCase{"TwoNumbersTooFarApart", 6, {{1, 0, 0, 0, 0, 0}, {}, {}, {}, {}, {0, 0, 0, 0, 0, 3}}, 0},
        RefusedCase{"ANumberOfTheWrongColour", 6, {{1, 9, 0, 0, 0, 0}, {}, {}, {}, {}, {}}, 0},
        // The corner (0, 0) would hold 2 or 36, next to 1 and 3 or to 35.
        RefusedCase{"ACornerWhoseOnlyNeighboursHoldOneAndFive",
                    6,
                    {{0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 5, 0, 0, 0, 0}, {}, {}, {}},
                    0},
        RefusedCase{"NoTourOnFourByFour", 4, {{1, 0, 0, 0}, {}, {}, {}}, 0},
        RefusedCase{"OneCell", 1, {{1}}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PuzzleSolver, TheRulesAloneSettleAMediumPuzzleButNotAHardOne)
{
    TPuzzleSolver solver;
    const TPuzzle medium = MakePuzzle(8, TPuzzleLevel::Medium, 12);
    // What the rules settle is read straight after Start, with no call of Run. On 8 x 8 a count of
    // 64 means every cell is settled.
    ASSERT_TRUE(solver.Start(medium.Given, 8));
    EXPECT_EQ(solver.DeducedCount(), 64);
    EXPECT_EQ(solver.Deduced(), medium.Solution);
    const TPuzzle hard = MakePuzzle(8, TPuzzleLevel::Hard, 12);
    ASSERT_TRUE(solver.Start(hard.Given, 8));
    EXPECT_LT(solver.DeducedCount(), 64);
    EXPECT_GE(solver.DeducedCount(), GivenCount(hard));
    // What they settle is the solution's.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (solver.Deduced()[x][y] != 0) {
                EXPECT_EQ(solver.Deduced()[x][y], hard.Solution[x][y]);
            }
    while (solver.Run(1LL << 40) == TResult::Searching) {
    }
    EXPECT_EQ(solver.Count(), 1);
    EXPECT_GT(solver.Guesses(), 0);
}

TEST(ForcedSteps, PlaceTheNumberWithOneCellToGoTo)
{
    // 1 in a corner of 6 x 6 has two neighbours, (2, 1) and (1, 2); 3 on
    // (3, 3) is a knight's move from both, 3 on (4, 2) from (2, 1) alone.
    TBoard given;
    given.SetLength(6);
    given[0][0] = 1;
    given[3][3] = 3;
    // With two cells open to the 2, nothing may be placed, so the board comes back as it was
    // given.
    EXPECT_EQ(ForcedSteps(given, 6), given);
    given[3][3] = 0;
    given[4][2] = 3;
    TBoard expected = given;
    expected[2][1] = 2;
    EXPECT_EQ(ForcedSteps(given, 6), expected);
    // An easy puzzle is made to be walked so; the small one is not.
    const TPuzzle easy = MakePuzzle(6, TPuzzleLevel::Easy, 13);
    EXPECT_EQ(ForcedSteps(easy.Given, 6), easy.Solution);
    const TPuzzle small = SmallPuzzle();
    // The walk stops short on this puzzle, but what it did place must agree with the solution: a
    // forced step is never a guess.
    const TBoard placed = ForcedSteps(small.Given, 6);
    EXPECT_NE(placed, small.Solution);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            if (placed[x][y] != 0) {
                EXPECT_EQ(placed[x][y], small.Solution[x][y]);
            }
    // A side that is not the board's own gives the board back unchanged.
    EXPECT_EQ(ForcedSteps(given, 5), given);
}

} // namespace
