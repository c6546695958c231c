// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// What the board draws beyond the numbers (the path, the marks of the
// assists, the frame of the cell just left) and its cells at every zoom.

#include "board/quindorpan.h"
#include "model/settings.h"
#include "support/fixtures.h"
#include "support/paintspy.h"

#include <QCoreApplication>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
// The path's colour on the factory's black and white cells.
constexpr QRgb Orange = 0xFFF06010;

using Cell = std::pair<int, int>;

class Assists : public ::testing::Test {
protected:
    TestHooks hooks;
    TQuindorPan board;

    // Device pixels of cell i's edge.
    int Edge(int i) const { return static_cast<int>(std::lround(i * board.SizeOfCell * board.PixelRatio())); }

    static QRgb Fill(int x, int y) { return (x + y) % 2 == 0 ? White : Black; }

    // The device pixels of cell (x, y) that differ from its fill.
    std::vector<QPoint> Ink(int x, int y) const
    {
        std::vector<QPoint> ink;
        const QImage &canvas = board.Canvas();
        for (int px = Edge(x); px < Edge(x + 1); ++px)
            for (int py = Edge(y); py < Edge(y + 1); ++py)
                if (canvas.pixel(px, py) != Fill(x, y))
                    ink.emplace_back(px - Edge(x), py - Edge(y));
        return ink;
    }

    int Count(int x, int y, QRgb colour) const
    {
        int n = 0;
        const QImage &canvas = board.Canvas();
        for (int px = Edge(x); px < Edge(x + 1); ++px)
            for (int py = Edge(y); py < Edge(y + 1); ++py)
                n += canvas.pixel(px, py) == colour ? 1 : 0;
        return n;
    }

    QImage CellImage(int x, int y) const
    {
        return board.Canvas().copy(Edge(x), Edge(y), Edge(x + 1) - Edge(x), Edge(y + 1) - Edge(y));
    }

    // The cells whose pixels differ between two canvases.
    std::set<Cell> Changed(const QImage &before, const QImage &after) const
    {
        std::set<Cell> cells;
        for (int x = 0; x < board.Size; ++x)
            for (int y = 0; y < board.Size; ++y)
                if (before.copy(Edge(x), Edge(y), Edge(x + 1) - Edge(x), Edge(y + 1) - Edge(y))
                    != after.copy(Edge(x), Edge(y), Edge(x + 1) - Edge(x), Edge(y + 1) - Edge(y)))
                    cells.insert({x, y});
        return cells;
    }

    // Clicks the cells in turn on a board painted whole first.
    void Play(const std::vector<Cell> &cells)
    {
        board.show();
        board.Paint();
        for (auto [x, y] : cells)
            ClickCell(board, x, y);
    }
};

// --- Every cell size -------------------------------------------------------

TEST_F(Assists, EveryCellSizeKeepsNumbersAndKnightInsideTheirCells)
{
    board.SetSize(5);
    board.Board[0][0] = 1;
    board.Board[2][0] = 88;
    board.Board[4][0] = 888;
    board.Board[1][2] = 8888;
    board.Board[3][2] = 1000;
    board.MoveCount = 1000;
    board.Position = {3, 2};
    board.State = psPlaying;
    for (int cell : CellSizes) {
        for (qreal ratio : {1.0, 2.0}) {
            board.ForcePixelRatio(ratio);
            board.SetSizeOfCell(static_cast<std::uint8_t>(cell));
            const QString at = QStringLiteral("%1 px at ratio %2").arg(cell).arg(ratio);
            ASSERT_EQ(board.size(), QSize(5 * cell, 5 * cell)) << at.toStdString();
            ASSERT_EQ(board.Canvas().size(), QSize(Edge(5), Edge(5))) << at.toStdString();
            EXPECT_EQ(board.Canvas().pixel(Edge(1), 0), Black) << at.toStdString();
            EXPECT_EQ(board.Canvas().pixel(Edge(1) - 1, Edge(1) - 1), White) << at.toStdString();
            // Numbers keep off the cell's last logical column and row (the
            // grid line's) and the knight stays inside its cell, which the
            // ink of each cell shows by being there at all.
            const int line = static_cast<int>(std::lround(ratio));
            for (const Cell &c : std::vector<Cell>{{0, 0}, {2, 0}, {4, 0}, {1, 2}}) {
                const std::vector<QPoint> ink = Ink(c.first, c.second);
                EXPECT_FALSE(ink.empty()) << at.toStdString();
                for (const QPoint &p : ink) {
                    ASSERT_LT(p.x(), Edge(c.first + 1) - Edge(c.first) - line) << at.toStdString();
                    ASSERT_LT(p.y(), Edge(c.second + 1) - Edge(c.second) - line) << at.toStdString();
                }
            }
            EXPECT_GT(Ink(3, 2).size(), static_cast<std::size_t>(cell * cell * ratio * ratio / 8))
                << "the knight fills its cell at " << at.toStdString();
            // Nothing spills into the empty neighbours.
            for (const Cell &c : std::vector<Cell>{{1, 0}, {3, 0}, {0, 2}, {2, 2}, {4, 2}, {3, 3}, {3, 1}})
                EXPECT_TRUE(Ink(c.first, c.second).empty())
                    << c.first << "," << c.second << " " << at.toStdString();
        }
    }
}

TEST_F(Assists, TheKnightCursorCoversACellAtEveryCellSize)
{
    ASSERT_EQ(board.CursorNumber(), KnightCursor);
    for (int cell : CellSizes) {
        board.SetSizeOfCell(static_cast<std::uint8_t>(cell));
        const QPixmap picture = board.cursor().pixmap();
        // 32 x 32 at 25, its figure within the first 25 pixels: the same
        // share of a cell at every size.
        EXPECT_NEAR(picture.deviceIndependentSize().width(), 32.0 * cell / 25, 1) << cell;
        EXPECT_EQ(board.CursorNumber(), KnightCursor);
    }
    // Before the first move a click aims with the figure: at 12 pixels too.
    board.SetSizeOfCell(12);
    board.show();
    QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier, QPoint(3 * 12 + 1, 2 * 12 + 1));
    EXPECT_EQ(board.Board[3][2], 1);
}

TEST_F(Assists, NumbersGrowWithCellsLargerThanTheBoardsOwn)
{
    board.Board[0][0] = 8;
    board.MoveCount = 9;
    board.Board[4][4] = 9;
    const auto height = [this] {
        int top = 1000, bottom = -1;
        for (const QPoint &p : Ink(0, 0)) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        return bottom - top + 1;
    };
    board.Paint();
    const int at25 = height();
    board.SetSizeOfCell(50);
    EXPECT_GE(height(), 2 * at25 - 2);
    board.SetSizeOfCell(12);
    EXPECT_EQ(height(), at25) << "small cells keep the board's font";
}

// --- Nothing changes with them off -------------------------------------------

TEST_F(Assists, SwitchedOnAndOffAgainTheBoardIsAsBefore)
{
    Play({{0, 0}, {2, 1}, {4, 2}, {6, 3}, {5, 1}});
    for (qreal ratio : {1.0, 2.0}) {
        board.ForcePixelRatio(ratio);
        const QImage plain = board.Canvas();
        board.SetShowMoves(true);
        board.SetWarnDeadEnds(true);
        board.SetShowPath(true);
        ASSERT_NE(board.Canvas(), plain);
        board.SetShowMoves(false);
        board.SetWarnDeadEnds(false);
        board.SetShowPath(false);
        EXPECT_EQ(board.Canvas(), plain) << "at ratio " << ratio;
    }
}

// --- The marks of "Показывать ходы" and "Предупреждать о тупиках" -----------

TEST_F(Assists, TheKnightsTargetsGetADotInTheirInk)
{
    board.SetShowMoves(true);
    Play({{3, 3}, {5, 4}});
    for (qreal ratio : {1.0, 2.0}) {
        board.ForcePixelRatio(ratio);
        // From (5, 4); (3, 3) is the first move's.
        const std::set<Cell> targets{{7, 5}, {7, 3}, {3, 5}, {6, 6}, {6, 2}, {4, 6}, {4, 2}};
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                if (board.Board[x][y] != 0)
                    continue;
                const bool target = targets.count({x, y}) != 0;
                const std::vector<QPoint> ink = Ink(x, y);
                ASSERT_EQ(!ink.empty(), target) << x << "," << y << " at ratio " << ratio;
                if (!target)
                    continue;
                // In the middle of the cell, far from where a number goes.
                const int side = Edge(x + 1) - Edge(x);
                for (const QPoint &p : ink) {
                    ASSERT_GT(p.x(), side / 4);
                    ASSERT_GT(p.y(), side / 4);
                    ASSERT_LT(p.x(), side - side / 4);
                    ASSERT_LT(p.y(), side - side / 4);
                }
                const QRgb ink0 = Fill(x, y) == White ? Black : White;
                EXPECT_GT(Count(x, y, ink0), 4 * ratio * ratio) << "the cell's text colour";
            }
    }
}

TEST_F(Assists, TheCellJustLeftIsFramedAndTheFrameFollowsUndoAndRedo)
{
    board.SetShowMoves(true);
    Play({{0, 0}, {2, 1}, {4, 2}});
    const auto framed = [this](int x, int y) {
        const QImage c = CellImage(x, y);
        const int last = c.width() - 1;
        for (int i = 0; i <= last; ++i)
            if (c.pixel(i, 0) != Orange || c.pixel(i, last) != Orange || c.pixel(0, i) != Orange
                || c.pixel(last, i) != Orange)
                return false;
        return true;
    };
    EXPECT_TRUE(framed(2, 1));
    EXPECT_FALSE(framed(0, 0));
    EXPECT_FALSE(framed(4, 2)) << "the knight's own cell";
    // Inside the frame the number is as ever.
    const QImage inside = CellImage(2, 1).copy(1, 1, 23, 23);
    board.SetShowMoves(false);
    EXPECT_EQ(CellImage(2, 1).copy(1, 1, 23, 23), inside);
    board.SetShowMoves(true);

    board.Undo();
    EXPECT_TRUE(framed(0, 0));
    EXPECT_FALSE(framed(2, 1));
    board.Redo();
    EXPECT_TRUE(framed(2, 1));
    EXPECT_FALSE(framed(0, 0));
    board.ForcePixelRatio(2);
    EXPECT_TRUE(framed(2, 1)) << "at ratio 2";
}

TEST_F(Assists, CellsOutOfTheKnightsReachGetACross)
{
    board.SetWarnDeadEnds(true);
    // The corner (0, 7) has two knight targets, (1, 5) and (2, 6): once
    // both are visited and the knight has gone on, it is out of reach.
    Play({{1, 5}, {3, 4}, {2, 6}});
    EXPECT_TRUE(Ink(0, 7).empty()) << "the knight can still jump there";
    const QImage before = board.Canvas();
    Play({{4, 5}});
    ASSERT_FALSE(Ink(0, 7).empty());
    // White on the dark cell, with smoothed edges in between.
    for (const QPoint &p : Ink(0, 7)) {
        const QRgb c = board.Canvas().pixel(p.x(), Edge(7) + p.y());
        ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << p.x() << "," << p.y();
    }
    EXPECT_GT(Count(0, 7, White), 4);
    // The move redraws the knight's two cells and the warned one, nothing else.
    EXPECT_EQ(Changed(before, board.Canvas()), (std::set<Cell>{{2, 6}, {4, 5}, {0, 7}}));
    board.ForcePixelRatio(2);
    EXPECT_FALSE(Ink(0, 7).empty()) << "at ratio 2";
    board.Undo();
    EXPECT_TRUE(Ink(0, 7).empty()) << "undone, it is in reach again";
}

TEST_F(Assists, NoMarksWhileThinkingReplayingOrAfterTheGame)
{
    board.SetShowMoves(true);
    board.SetWarnDeadEnds(true);
    Play({{1, 5}, {3, 4}, {2, 6}, {4, 5}});
    const QImage marked = board.Canvas();
    board.SetShowMoves(false);
    board.SetWarnDeadEnds(false);
    const QImage plain = board.Canvas();
    ASSERT_NE(marked, plain);
    board.SetShowMoves(true);
    board.SetWarnDeadEnds(true);
    for (std::uint8_t state : {psReplay, psStopped}) {
        board.SetState(state);
        EXPECT_EQ(board.Canvas(), plain) << "state " << int{state};
        board.SetState(psPlaying);
        EXPECT_EQ(board.Canvas(), marked) << "back in play from state " << int{state};
    }
    board.State = psThinking;
    board.Paint();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            ASSERT_TRUE(Ink(x, y).empty()) << "thinking: only the colours";
}

// --- The path ----------------------------------------------------------------

TEST_F(Assists, ThePathJoinsConsecutiveCellsUnderTheNumbers)
{
    board.SetShowPath(true);
    Play({{0, 0}, {2, 1}, {4, 0}});
    for (qreal ratio : {1.0, 2.0}) {
        board.ForcePixelRatio(ratio);
        // From the middle of (0, 0) to the middle of (2, 1) and on to (4, 0):
        // through (1, 0), (1, 1), then (3, 1) and (3, 0).
        std::set<Cell> crossed;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (Count(x, y, Orange) > 0)
                    crossed.insert({x, y});
        EXPECT_EQ(crossed, (std::set<Cell>{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 0}, {4, 0}}))
            << "at ratio " << ratio;
        // The line stays thin: a few pixels across.
        EXPECT_LT(Count(1, 0, Orange), std::lround(25 * 4 * ratio * ratio));
    }
    board.ForcePixelRatio(std::nullopt);
    // The number "1" lies over the path: every pixel of its own is there.
    const QImage withPath = CellImage(0, 0);
    board.SetShowPath(false);
    const QImage number = CellImage(0, 0);
    for (int px = 0; px < 25; ++px)
        for (int py = 0; py < 25; ++py) {
            if (number.pixel(px, py) == Black) {
                ASSERT_EQ(withPath.pixel(px, py), Black) << px << "," << py;
            }
        }
}

TEST_F(Assists, ThePathShowsWheneverTheNumbersDo)
{
    board.SetShowPath(true);
    Play({{0, 0}, {2, 1}});
    for (std::uint8_t state : {psStopped, psReplay, psPlaying}) {
        board.SetState(state);
        EXPECT_GT(Count(1, 0, Orange), 0) << "state " << int{state};
    }
    board.State = psThinking;
    board.Paint();
    EXPECT_EQ(Count(1, 0, Orange), 0) << "thinking";
    // Numbers that are not a knight's move apart are not joined.
    board.SetState(psReady);
    board.State = psStopped;
    SetCells(board, {"1 . . 2"});
    board.Paint();
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(Count(x, 0, Orange), 0) << x;
}

TEST_F(Assists, AMoveWithThePathOnRedrawsOnlyItsSegmentsCells)
{
    board.SetShowPath(true);
    board.SetShowMoves(false);
    Play({{0, 0}, {2, 1}});
    QCoreApplication::processEvents();
    PaintSpy spy(board);
    for (qreal ratio : {1.0, 2.0}) {
        board.ForcePixelRatio(ratio);
        QCoreApplication::processEvents();
        spy.Painted = QRegion();
        const QImage before = board.Canvas();
        // (2, 1) to (3, 3) crosses (2, 2) and (3, 2).
        ClickCell(board, 3, 3);
        const std::set<Cell> cells{{2, 1}, {2, 2}, {3, 2}, {3, 3}};
        EXPECT_EQ(Changed(before, board.Canvas()), cells) << "at ratio " << ratio;
        QCoreApplication::processEvents();
        QRegion expected;
        for (auto [x, y] : cells)
            expected += QRect(x * 25, y * 25, 25, 25);
        EXPECT_EQ(spy.Painted, expected) << "at ratio " << ratio;
        // What the widget shows is the canvas.
        QImage shown(board.Canvas().size(), QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        board.render(&shown);
        EXPECT_EQ(shown, board.Canvas()) << "at ratio " << ratio;
        board.Undo();
        EXPECT_EQ(board.Canvas(), before) << "undone at ratio " << ratio;
    }
}

} // namespace
