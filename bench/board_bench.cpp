// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"

#include <benchmark/benchmark.h>

// A full repaint with every cell numbered, by board side and pixel ratio:
// what loading a game or a solved tour costs on screen. 100 x 100 at ratio 1
// and 50 x 50 at ratio 2 are the same number of device pixels.
static void BM_PaintFullBoard(benchmark::State &state)
{
    TQuindorPan board;
    board.ForcePixelRatio(static_cast<qreal>(state.range(1)));
    board.SetSize(static_cast<std::uint8_t>(state.range(0)));
    std::uint16_t n = 0;
    for (int x = 0; x < board.Size; ++x)
        for (int y = 0; y < board.Size; ++y)
            board.Board[x][y] = ++n;
    board.MoveCount = n;
    board.State = psStopped;
    for (auto _ : state)
        board.Paint();
    state.SetItemsProcessed(state.iterations() * board.Size * board.Size);
}
BENCHMARK(BM_PaintFullBoard)
    ->Args({8, 1})
    ->Args({100, 1})
    ->Args({8, 2})
    ->Args({50, 2})
    ->Unit(benchmark::kMillisecond);

// One player move redraws two cells.
static void BM_DrawTwoCells(benchmark::State &state)
{
    TQuindorPan board;
    board.Board[3][3] = 1;
    board.Board[5][4] = 2;
    board.MoveCount = 2;
    for (auto _ : state) {
        board.DrawCell(5, 4);
        board.DrawCell(3, 3);
    }
}
BENCHMARK(BM_DrawTwoCells);
