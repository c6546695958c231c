// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// Every method of the search, held to one checker that knows none of them.

#include "model/exacttour.h"
#include "model/toursearch.h"
#include "support/walkcheck.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>

namespace {

enum class Method { Weighted, Warnsdorff, Exact };
enum class Start { Empty, OneMoveInTheCorner, AQuarterWalked };

struct Position {
    TBoard board;
    TPosition knight;
    std::uint16_t moveCount = 0;
};

Position MakeStart(int size, Start start)
{
    Position p;
    p.board.SetLength(size);
    if (start == Start::OneMoveInTheCorner) {
        p.board[0][0] = 1;
        p.moveCount = 1;
    } else if (start == Start::AQuarterWalked) {
        // The first quarter of a walk of the second rule from a corner.
        TTourSearch opening;
        opening.Start(p.board, size, {}, 0);
        std::mt19937 random(static_cast<std::uint32_t>(size));
        p.moveCount = opening.WarnsdorffAttempt(random, static_cast<std::uint16_t>(size * size / 4));
        opening.CopyCellsTo(p.board);
        p.knight = opening.Knight();
    }
    return p;
}

using WalkCase = std::tuple<int, Method, Start>;

std::string CaseName(const ::testing::TestParamInfo<WalkCase> &info)
{
    static const char *const methods[] = {"Weighted", "Warnsdorff", "Exact"};
    static const char *const starts[] = {"Empty", "OneMoveInTheCorner", "AQuarterWalked"};
    return std::to_string(std::get<0>(info.param)) + "_" + methods[static_cast<int>(std::get<1>(info.param))]
           + "_" + starts[static_cast<int>(std::get<2>(info.param))];
}

class EveryMethod : public ::testing::TestWithParam<WalkCase> {};

TEST_P(EveryMethod, WalksLegallyAndKeepsTheGamesMoves)
{
    const auto [size, method, start] = GetParam();
    const Position p = MakeStart(size, start);
    TSolution walk;
    walk.Cells.SetLength(size);
    if (method == Method::Exact) {
        TExactTour exact;
        if (!exact.Start(p.board, size, p.knight, p.moveCount)) {
            EXPECT_GT(size * size - p.moveCount, TExactTour::MostFree)
                << "only too many free cells refuse it";
            return;
        }
        exact.Run(2'000'000);
        exact.CopyLongestTo(walk);
        EXPECT_TRUE(IsWalk(walk));
        EXPECT_TRUE(KeepsMoves(walk, p.board, size));
        EXPECT_NE(exact.Result(), TExactTour::TResult::Searching) << "settled";
        if (exact.Result() == TExactTour::TResult::Found) {
            EXPECT_EQ(walk.MoveCount, size * size);
        }
        return;
    }
    TTourSearch search;
    ASSERT_TRUE(search.Start(p.board, size, p.knight, p.moveCount));
    std::mt19937 random(7);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::uint16_t length =
            method == Method::Weighted ? search.Attempt(random) : search.WarnsdorffAttempt(random);
        search.CopyCellsTo(walk.Cells);
        walk.Knight = search.Knight();
        walk.MoveCount = length;
        EXPECT_TRUE(IsWalk(walk)) << "attempt " << attempt;
        EXPECT_TRUE(KeepsMoves(walk, p.board, size)) << "attempt " << attempt;
        EXPECT_GT(length, p.moveCount);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SizesMethodsStarts, EveryMethod,
    ::testing::Combine(::testing::Values(5, 6, 7, 8, 13, 20, 50),
                       ::testing::Values(Method::Weighted, Method::Warnsdorff, Method::Exact),
                       ::testing::Values(Start::Empty, Start::OneMoveInTheCorner, Start::AQuarterWalked)),
    CaseName);

} // namespace
