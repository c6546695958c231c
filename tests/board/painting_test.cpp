// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "platform/knight.h"
#include "support/fixtures.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

class Painting : public ::testing::Test {
protected:
    TestHooks hooks;
    TQuindorPan board;

    QRgb Pixel(int px, int py) const { return board.Canvas().pixel(px, py); }

    // Pixels of cell (x, y) that differ from its fill colour.
    std::vector<QPoint> Ink(int x, int y, QRgb fill) const
    {
        std::vector<QPoint> ink;
        const int s = board.SizeOfCell;
        for (int px = x * s; px < (x + 1) * s; ++px)
            for (int py = y * s; py < (y + 1) * s; ++py)
                if (Pixel(px, py) != fill)
                    ink.emplace_back(px, py);
        return ink;
    }

    // The cell a device pixel lies in, at a pixel ratio.
    static int CellOf(int device, qreal ratio)
    {
        int cell = 0;
        while (std::lround((cell + 1) * 25 * ratio) <= device)
            ++cell;
        return cell;
    }

    QImage CellImage(int x, int y) const
    {
        const int s = board.SizeOfCell;
        return board.Canvas().copy(x * s, y * s, s, s);
    }

    // A number as it must look: its text's top-left corner one pixel right of
    // and below the cell's, in the board's font without smoothing.
    QImage NumberOn(QRgb fill, QRgb ink, int number) const
    {
        QImage expected(board.SizeOfCell, board.SizeOfCell, QImage::Format_RGB32);
        expected.fill(fill);
        QPainter painter(&expected);
        QFont font = board.font();
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(ink));
        painter.drawText(QRect(1, 1, board.SizeOfCell - 1, board.SizeOfCell - 1),
                         Qt::AlignLeft | Qt::AlignTop, QString::number(number));
        return expected;
    }

    // The knight icon as it must look on a cell of the given colour.
    QImage KnightOn(QRgb fill) const
    {
        QImage expected(board.SizeOfCell, board.SizeOfCell, QImage::Format_RGB32);
        expected.fill(fill);
        QPainter painter(&expected);
        painter.drawImage(0, 0, QImage(QStringLiteral(":/MAINICON.png")));
        return expected;
    }
};

TEST_F(Painting, NewBoardIsAPlainChequer)
{
    board.Paint();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_TRUE(Ink(x, y, (x + y) % 2 == 0 ? White : Black).empty()) << x << "," << y;
    EXPECT_EQ(Pixel(0, 0), White);
    EXPECT_EQ(Pixel(25, 0), Black);
    EXPECT_EQ(Pixel(199, 199), White);
}

TEST_F(Painting, KnightOnTheNewCellAndTheNumberOnThePrevious)
{
    board.show();
    ClickCell(board, 2, 1);
    EXPECT_EQ(CellImage(2, 1), KnightOn(Black));
    ClickCell(board, 4, 2);
    EXPECT_EQ(CellImage(4, 2), KnightOn(White));

    const std::vector<QPoint> ink = Ink(2, 1, Black);
    ASSERT_FALSE(ink.empty()) << "cell (2, 1) must show its number";
    bool sawWhite = false;
    for (const QPoint &p : ink) {
        EXPECT_GE(p.x(), 2 * 25 + 1);
        EXPECT_GE(p.y(), 1 * 25 + 1);
        sawWhite = sawWhite || Pixel(p.x(), p.y()) == White;
    }
    EXPECT_TRUE(sawWhite) << "white numbers on black cells";
    EXPECT_EQ(CellImage(2, 1), NumberOn(Black, White, 1));
}

TEST_F(Painting, NumbersOfAnyLengthStartAtTheSamePoint)
{
    board.SetSize(12);
    board.Board[0][0] = 1;
    board.Board[2][0] = 10;
    board.Board[4][0] = 100;
    board.Board[6][0] = 1000;
    board.MoveCount = 5000;
    board.Paint();
    std::vector<std::pair<int, int>> corners;
    for (int x : {0, 2, 4, 6}) {
        const std::vector<QPoint> ink = Ink(x, 0, White);
        ASSERT_FALSE(ink.empty());
        int left = 1000, top = 1000;
        for (const QPoint &p : ink) {
            left = std::min(left, p.x() - x * 25);
            top = std::min(top, p.y());
            EXPECT_NE(Pixel(p.x(), p.y()), White);
        }
        EXPECT_GE(left, 1);
        EXPECT_GE(top, 1);
        corners.emplace_back(left, top);
    }
    for (const auto &corner : corners)
        EXPECT_EQ(corner, corners.front());
    EXPECT_EQ(CellImage(2, 0), NumberOn(White, Black, 10));
    // Four digits would reach the grid line's column: they are drawn smaller.
    for (const QPoint &p : Ink(6, 0, White))
        EXPECT_LT(p.x(), 6 * 25 + 24);
}

TEST_F(Painting, NumbersThatFitAreDrawnAsTheTextItself)
{
    board.SetSize(32);
    for (int i = 0; i < 999; ++i)
        board.Board[i % 32][i / 32] = static_cast<std::uint16_t>(i + 1);
    board.MoveCount = 5000;
    board.Paint();
    for (int i = 0; i < 999; ++i) {
        const int x = i % 32, y = i / 32;
        const bool light = (x + y) % 2 == 0;
        ASSERT_EQ(CellImage(x, y), NumberOn(light ? White : Black, light ? Black : White, i + 1)) << i + 1;
    }
}

TEST_F(Painting, LongNumbersStayInsideTheirCellsAtEveryRatio)
{
    board.SetSize(12);
    const std::vector<int> numbers = {1000, 1440, 4444, 8888, 9999, 10000, 65535};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        board.Board[2 * i % 12][2 * i / 12 * 2] = static_cast<std::uint16_t>(numbers[i]);
    board.MoveCount = 65534;
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        board.ForcePixelRatio(ratio);
        board.Paint();
        const QImage &canvas = board.Canvas();
        ASSERT_EQ(canvas.width(), std::lround(12 * 25 * ratio));
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int x = static_cast<int>(2 * i % 12), y = static_cast<int>(2 * i / 12 * 2);
            // The cell without its last logical pixel column and row, where
            // the grid lines go; everything around it, the neighbours
            // included, is blank.
            const auto edge = [ratio](int i) { return static_cast<int>(std::lround(i * 25 * ratio)); };
            const int line = static_cast<int>(std::lround(ratio));
            const QRect inner(QPoint(edge(x), edge(y)),
                              QPoint(edge(x + 1) - line - 1, edge(y + 1) - line - 1));
            const QRect around(std::lround((x - 1) * 25 * ratio), std::lround((y - 1) * 25 * ratio),
                               std::lround(75 * ratio), std::lround(75 * ratio));
            int ink = 0;
            for (int px = std::max(0, around.left()); px <= std::min(canvas.width() - 1, around.right());
                 ++px)
                for (int py = std::max(0, around.top()); py <= std::min(canvas.height() - 1, around.bottom());
                     ++py) {
                    const bool light = (CellOf(px, ratio) + CellOf(py, ratio)) % 2 == 0;
                    if (canvas.pixel(px, py) == (light ? White : Black))
                        continue;
                    ++ink;
                    ASSERT_TRUE(inner.contains(px, py))
                        << numbers[i] << " at ratio " << ratio << ": ink at " << px << "," << py;
                }
            EXPECT_GT(ink, std::lround(20 * ratio * ratio)) << numbers[i] << " is drawn at ratio " << ratio;
        }
    }
}

TEST_F(Painting, AtRatioTwoTheStrokesAreDrawnInDevicePixels)
{
    board.Board[0][0] = 1;
    board.Board[2][0] = 2;
    board.MoveCount = 2;
    board.ForcePixelRatio(2);
    ASSERT_EQ(board.PixelRatio(), 2);
    ASSERT_EQ(board.Canvas().size(), QSize(400, 400));
    EXPECT_EQ(board.Canvas().devicePixelRatio(), 2);
    EXPECT_EQ(board.size(), QSize(200, 200)) << "the widget keeps its logical size";
    // A stretched 1x picture is made of one-coloured 2 x 2 blocks; drawn at
    // the device's resolution, the edges of a stroke split such blocks.
    const auto splitBlocks = [this](int left, int top) {
        int split = 0;
        for (int px = left; px < left + 50; px += 2)
            for (int py = top; py < top + 50; py += 2) {
                const QImage &c = board.Canvas();
                const QRgb p = c.pixel(px, py);
                if (c.pixel(px + 1, py) != p || c.pixel(px, py + 1) != p || c.pixel(px + 1, py + 1) != p)
                    ++split;
            }
        return split;
    };
    EXPECT_GT(splitBlocks(0, 0), 2) << "the number";
    EXPECT_GT(splitBlocks(100, 0), 10) << "the knight";
    EXPECT_EQ(Pixel(50, 0), Black) << "cells of 50 device pixels";
    EXPECT_EQ(Pixel(49, 49), White);
    EXPECT_EQ(Pixel(49, 50), Black);

    board.ForcePixelRatio(std::nullopt);
    EXPECT_EQ(board.Canvas().size(), QSize(200, 200));
    EXPECT_EQ(CellImage(0, 0), NumberOn(White, Black, 1)) << "back at ratio 1 as before";
}

TEST_F(Painting, AtRatioTwoAClickStillHitsItsCellAndDrawsThereAtOnce)
{
    board.ForcePixelRatio(2);
    board.show();
    ClickCell(board, 2, 1);
    ClickCell(board, 4, 2);
    ASSERT_EQ(board.Board[2][1], 1) << "the hit test is in logical pixels";
    ASSERT_EQ(board.Board[4][2], 2);
    // Cell (2, 1) is 50 device pixels from (100, 50): its number is there,
    // and the knight's picture is in (4, 2), over the light cell.
    bool number = false;
    for (int px = 100; px < 150; ++px)
        for (int py = 50; py < 100; ++py)
            number = number || Pixel(px, py) == White;
    EXPECT_TRUE(number);
    EXPECT_EQ(board.Canvas().copy(200, 100, 50, 50), [] {
        QImage expected(50, 50, QImage::Format_RGB32);
        expected.fill(White);
        QPainter painter(&expected);
        painter.drawImage(0, 0, KnightPicture(2));
        return expected;
    }());
}

TEST_F(Painting, ANumberWiderThanItsCellStaysInIt)
{
    board.Board[0][0] = 12345;
    board.MoveCount = 20000;
    board.Paint();
    EXPECT_FALSE(Ink(0, 0, White).empty());
    EXPECT_TRUE(Ink(1, 0, Black).empty());
}

TEST_F(Painting, ColoursComeFromTheOptions)
{
    board.Options.LightCellColor = 0x0000FF; // red
    board.Options.DarkCellColor = 0xFF0000;  // blue
    board.Options.LightTextColor = 0x00FF00;
    SetCells(board, {"1 2"});
    board.Board[0][0] = 1;
    board.Paint();
    EXPECT_EQ(Pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(25, 0), qRgb(0, 0, 255));
    bool sawGreen = false;
    for (const QPoint &p : Ink(0, 0, qRgb(255, 0, 0)))
        sawGreen = sawGreen || Pixel(p.x(), p.y()) == qRgb(0, 255, 0);
    EXPECT_TRUE(sawGreen);
}

TEST_F(Painting, GridLinesLieInsideTheCellsAndNotOnTheOuterEdges)
{
    board.Options.ShowLines = 1;
    board.Options.LineColor = 0x0000FF;
    const QRgb line = qRgb(255, 0, 0);
    board.Paint();
    for (int c = 0; c < 200; ++c) {
        const bool onLine = c % 25 == 24 && c != 199;
        // Row 5 and column 5 cross every vertical and every horizontal line.
        EXPECT_EQ(Pixel(c, 5) == line, onLine) << "column " << c;
        EXPECT_EQ(Pixel(5, c) == line, onLine) << "row " << c;
    }
    // No line along the right and bottom edges (the horizontal lines reach
    // the last column, the vertical ones the last row).
    for (int c = 0; c < 200; ++c) {
        if (c % 25 != 24) {
            EXPECT_NE(Pixel(199, c), line) << "row " << c;
            EXPECT_NE(Pixel(c, 199), line) << "column " << c;
        }
    }
    // A horizontal line leaves the first pixel of its cell's bottom row.
    EXPECT_EQ(Pixel(0, 24), White);
    EXPECT_EQ(Pixel(25, 24), Black);
    EXPECT_EQ(Pixel(26, 24), line);
    // Where lines cross, the horizontal one covers the vertical line's gap.
    EXPECT_EQ(Pixel(24, 24), line);
}

TEST_F(Painting, ThinkingShowsOnlyTheColours)
{
    SetCells(board, {"1 2 3"});
    board.State = psThinking;
    board.Paint();
    EXPECT_TRUE(Ink(0, 0, White).empty());
    EXPECT_TRUE(Ink(2, 0, White).empty());
    // So does a repaint that the system asks for.
    board.State = psPlaying;
    board.Paint();
    board.State = psThinking;
    const QImage shown = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(0, 0), White);
    EXPECT_EQ(shown.copy(0, 0, 75, 25), board.Canvas().copy(0, 0, 75, 25));
    EXPECT_TRUE(Ink(0, 0, White).empty());
}

TEST_F(Painting, KnightGoesOnEveryCellHoldingTheMoveCount)
{
    board.Board[0][0] = 3;
    board.Board[2][0] = 3;
    board.MoveCount = 3;
    board.Position = {5, 5};
    board.Paint();
    EXPECT_EQ(CellImage(0, 0), KnightOn(White));
    EXPECT_EQ(CellImage(2, 0), KnightOn(White));
    EXPECT_TRUE(Ink(5, 5, White).empty());
}

TEST_F(Painting, NothingWithoutMovesWhateverTheCellsHold)
{
    board.Board[0][0] = 3;
    board.Board[1][0] = 0;
    board.Board[3][3] = 12;
    board.MoveCount = 0;
    board.Paint();
    EXPECT_TRUE(Ink(0, 0, White).empty());
    EXPECT_TRUE(Ink(1, 0, Black).empty());
    EXPECT_TRUE(Ink(3, 3, White).empty());
}

// The board keeps no picture of itself: the widget paints its cells from
// what each last showed, and must show exactly the canvas, after a full
// repaint and after a one-cell repaint, at whole and fractional ratios.
TEST_F(Painting, TheWidgetShowsTheCanvasAtEveryRatio)
{
    board.SetSize(10);
    board.Options.ShowLines = 1;
    board.Options.LineColor = 0x0000FF;
    std::uint16_t n = 0;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; y += 2)
            board.Board[x][y] = ++n;
    board.Board[9][9] = 999;
    board.MoveCount = n;
    board.State = psStopped;
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        board.ForcePixelRatio(ratio);
        board.Paint();
        const int side = static_cast<int>(std::lround(250 * ratio));
        QImage shown(side, side, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        shown.fill(Qt::green);
        board.render(&shown);
        ASSERT_EQ(shown, board.Canvas()) << "full repaint at ratio " << ratio;

        // A move in the middle of the board: only its cell is painted again.
        board.Board[4][5] = ++n;
        board.MoveCount = n;
        board.DrawCell(4, 5);
        board.render(&shown, QPoint(100, 125), QRegion(100, 125, 25, 25));
        EXPECT_EQ(shown, board.Canvas()) << "one cell at ratio " << ratio;
        board.Board[4][5] = 0;
        board.MoveCount = --n;
    }
}

TEST_F(Painting, DrawCellChangesOnlyItsCell)
{
    board.Paint();
    const QImage before = board.Canvas();
    board.Board[3][4] = 1;
    board.Board[6][6] = 2;
    board.MoveCount = 2;
    board.DrawCell(3, 4);
    board.DrawCell(8, 0); // off the board: ignored
    board.DrawCell(0, 65535);
    const QImage after = board.Canvas();
    for (int px = 0; px < 200; ++px)
        for (int py = 0; py < 200; ++py)
            if (px / 25 != 3 || py / 25 != 4) {
                ASSERT_EQ(before.pixel(px, py), after.pixel(px, py)) << px << "," << py;
            }
    EXPECT_FALSE(Ink(3, 4, Black).empty());
}

} // namespace
