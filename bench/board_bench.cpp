// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"

#include <QImage>
#include <QRegion>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A device picture of the whole board, as the window's backing store holds it.
QImage ScreenFor(const TQuindorPan &board)
{
    const qreal ratio = board.PixelRatio();
    const int side = static_cast<int>(std::lround(board.width() * ratio));
    QImage screen(side, side, QImage::Format_RGB32);
    screen.setDevicePixelRatio(ratio);
    return screen;
}

} // namespace

// A full repaint with every cell numbered, by board side and pixel ratio:
// what loading a game or a solved tour costs on screen, from Paint to the
// pixels of the widget. 100 x 100 at ratio 1 and 50 x 50 at ratio 2 are the
// same number of device pixels.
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
    QImage screen = ScreenFor(board);
    for (auto _ : state) {
        board.Paint();
        board.render(&screen);
    }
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

// The same two cells up to the widget's pixels, at ratio 1 and 2.
static void BM_ShowTwoCells(benchmark::State &state)
{
    TQuindorPan board;
    board.ForcePixelRatio(static_cast<qreal>(state.range(0)));
    board.Board[3][3] = 1;
    board.Board[5][4] = 2;
    board.MoveCount = 2;
    board.Paint();
    QImage screen = ScreenFor(board);
    const int s = board.SizeOfCell;
    const QRegion cells = QRegion(5 * s, 4 * s, s, s) + QRegion(3 * s, 3 * s, s, s);
    for (auto _ : state) {
        board.DrawCell(5, 4);
        board.DrawCell(3, 3);
        board.render(&screen, QPoint(), cells);
    }
}
BENCHMARK(BM_ShowTwoCells)->Arg(1)->Arg(2);
