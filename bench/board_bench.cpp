// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"

#include <benchmark/benchmark.h>

// A full repaint of the largest board the window offers, with every cell
// numbered: what loading a 100 x 100 game or a solved tour costs on screen.
static void BM_PaintFullBoard(benchmark::State &state)
{
    TQuindorPan board;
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
BENCHMARK(BM_PaintFullBoard)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond);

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
