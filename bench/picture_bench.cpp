// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/boardpicture.h"
#include "board/quindorpan.h"
#include "model/runtime.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

// A board of `side` cells numbered column by column, the path shown: the
// most there is to draw.
void Fill(TQuindorPan &board, int side)
{
    board.SetSize(static_cast<std::uint8_t>(side));
    std::uint16_t n = 0;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            board.Board[x][y] = ++n;
    board.MoveCount = n;
    board.State = psStopped;
    board.SetShowPath(true);
}

} // namespace

// The pixels of a picture, three ways, by side and cell size: 0 what the
// pictures take, the canvas of a board of their own drawn at ratio 1; 1 the
// same board painted through QWidget::grab(); 2 the picture's shapes (the
// SVG's drawing) painted into an image. All three include making the board.
static void BM_PicturePixels(benchmark::State &state)
{
    const int way = static_cast<int>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    const int cell = static_cast<int>(state.range(2));
    TQuindorPan board;
    Fill(board, side);
    const TBoardPicture picture(board);
    for (auto _ : state) {
        if (way == 0) {
            benchmark::DoNotOptimize(picture.Image(cell));
        } else if (way == 1) {
            const std::mt19937 generator = RandomGenerator;
            TQuindorPan copy;
            RandomGenerator = generator;
            copy.ForcePixelRatio(1);
            Fill(copy, side);
            copy.SetSizeOfCell(static_cast<std::uint8_t>(cell));
            benchmark::DoNotOptimize(copy.grab().toImage());
        } else {
            QImage image(picture.PixelSide(cell), picture.PixelSide(cell), QImage::Format_RGB32);
            QPainter painter(&image);
            picture.Paint(painter, cell);
            painter.end();
            benchmark::DoNotOptimize(image);
        }
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_PicturePixels)
    ->ArgNames({"way", "side", "cell"})
    ->ArgsProduct({{0, 1, 2}, {8}, {25}})
    ->ArgsProduct({{0, 1, 2}, {100}, {12, 50}})
    ->Unit(benchmark::kMillisecond);

// A picture file's bytes, by format (0 PNG, 1 SVG), side and cell size: what
// a save costs before the write.
static void BM_PictureFile(benchmark::State &state)
{
    const int side = static_cast<int>(state.range(1));
    const int cell = static_cast<int>(state.range(2));
    TQuindorPan board;
    Fill(board, side);
    const TBoardPicture picture(board);
    const QDateTime when = QDateTime::currentDateTimeUtc();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray file = state.range(0) == 0 ? picture.Png(cell, when) : picture.Svg(cell, when);
        bytes = file.size();
        benchmark::DoNotOptimize(file);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PictureFile)
    ->ArgNames({"svg", "side", "cell"})
    ->ArgsProduct({{0, 1}, {8}, {25}})
    ->ArgsProduct({{0, 1}, {100}, {12, 50}})
    ->Unit(benchmark::kMillisecond);
