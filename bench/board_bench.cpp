// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "support/paintspy.h"
#include "support/reference_tour.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <benchmark/benchmark.h>
#include <cmath>
#include <utility>
#include <vector>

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

// Numbers the board along one walk of the solver's kind, the cells it left
// after it: consecutive numbers a knight's move apart, as a game has them.
// The same walk in every run.
void NumberAlongAWalk(TQuindorPan &board)
{
    RandomGenerator.seed(12345u);
    ReferenceTour walk(board.Board, board.Size, {0, 0}, 0);
    walk.Attempt();
    std::uint16_t n = walk.moveCount;
    for (int x = 0; x < board.Size; ++x)
        for (int y = 0; y < board.Size; ++y)
            board.Board[x][y] = walk.cells[x][y] != 0 ? walk.cells[x][y] : ++n;
    board.MoveCount = n;
}

} // namespace

// A full repaint with every cell numbered, by board side, pixel ratio and
// what is drawn: what loading a game or a solved tour costs on screen, from
// Paint to the pixels of the widget. 100 x 100 at ratio 1 and 50 x 50 at
// ratio 2 are the same number of device pixels. The third argument: 0 the
// cells numbered column by column; 1 numbered along a knight's walk; 2 the
// same walk with its path shown.
static void BM_PaintFullBoard(benchmark::State &state)
{
    TQuindorPan board;
    board.ForcePixelRatio(static_cast<qreal>(state.range(1)));
    board.SetSize(static_cast<std::uint8_t>(state.range(0)));
    if (state.range(2) == 0) {
        std::uint16_t n = 0;
        for (int x = 0; x < board.Size; ++x)
            for (int y = 0; y < board.Size; ++y)
                board.Board[x][y] = ++n;
        board.MoveCount = n;
    } else {
        NumberAlongAWalk(board);
    }
    board.SetShowPath(state.range(2) == 2);
    board.State = psStopped;
    QImage screen = ScreenFor(board);
    for (auto _ : state) {
        board.Paint();
        board.render(&screen);
    }
    state.SetItemsProcessed(state.iterations() * board.Size * board.Size);
}
BENCHMARK(BM_PaintFullBoard)
    ->Args({8, 1, 0})
    ->Args({100, 1, 0})
    ->Args({100, 1, 1})
    ->Args({100, 1, 2})
    ->Args({8, 2, 0})
    ->Args({50, 2, 0})
    ->Args({50, 2, 1})
    ->Args({50, 2, 2})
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

// A move and its undo, each drawn and shown as the player sees it, by pixel
// ratio and what the player asked to see: 0 nothing, 1 the path, 2 the
// knight's targets and the cells out of its reach, 3 all of them. The region
// shown is the one the board asks to repaint.
static void BM_ShowMove(benchmark::State &state)
{
    TQuindorPan board;
    board.ForcePixelRatio(static_cast<qreal>(state.range(0)));
    const int assists = static_cast<int>(state.range(1));
    board.SetShowPath((assists & 1) != 0);
    board.SetShowMoves((assists & 2) != 0);
    board.SetWarnDeadEnds((assists & 2) != 0);
    board.show();
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {2, 1}, {4, 0}, {6, 1}, {7, 3}, {5, 4}})
        board.PlayMove(x, y);
    QCoreApplication::processEvents();
    QRegion region;
    {
        PaintSpy spy(board);
        board.PlayMove(3, 5);
        board.Undo();
        QCoreApplication::processEvents();
        region = spy.Painted;
    }
    QImage screen = ScreenFor(board);
    const bool shown = state.range(2) != 0;
    for (auto _ : state) {
        board.PlayMove(3, 5);
        board.Undo();
        if (shown)
            board.render(&screen, QPoint(), region);
    }
    double area = 0;
    for (const QRect &r : region)
        area += r.width() * r.height();
    state.counters["cells_shown"] = area / (board.SizeOfCell * board.SizeOfCell);
}
BENCHMARK(BM_ShowMove)->ArgsProduct({{1, 2}, {0, 1, 2, 3}, {0, 1}});
