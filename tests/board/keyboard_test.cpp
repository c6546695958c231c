// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"
#include "platform/cursors.h"
#include "support/fixtures.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A board that takes the focus, as the main window's does, in a window of
// its own that has the keyboard.
class KeyboardPlay : public ::testing::Test {
protected:
    KeyboardPlay()
    {
        board.setFocusPolicy(Qt::StrongFocus);
        board.show();
        board.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&board));
        board.setFocus();
        EXPECT_TRUE(board.hasFocus());
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&board, key, modifiers);
    }

    void MoveFocusTo(int x, int y)
    {
        board.SetFocusCell(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    }

    // What the screen shows of the board, frame included.
    QImage Shown() { return board.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TestHooks hooks;
    TQuindorPan board;
    EventLog log{board};
};

struct NavigationCase {
    const char *what;
    TPosition from;
    Qt::Key key;
    TPosition to;
};

class Navigation : public KeyboardPlay, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(Navigation, MovesTheFocusCellWithinTheBoard)
{
    const NavigationCase &c = GetParam();
    MoveFocusTo(c.from.X, c.from.Y);
    Press(c.key);
    EXPECT_EQ(board.FocusCell(), c.to) << c.what;
    EXPECT_TRUE(log.Names.empty()) << "moving the focus plays nothing";
    EXPECT_EQ(board.MoveCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Navigation,
    ::testing::Values(NavigationCase{"right", {3, 4}, Qt::Key_Right, {4, 4}},
                      NavigationCase{"left", {3, 4}, Qt::Key_Left, {2, 4}},
                      NavigationCase{"up", {3, 4}, Qt::Key_Up, {3, 3}},
                      NavigationCase{"down", {3, 4}, Qt::Key_Down, {3, 5}},
                      NavigationCase{"right at the right edge", {7, 2}, Qt::Key_Right, {7, 2}},
                      NavigationCase{"left at the left edge", {0, 2}, Qt::Key_Left, {0, 2}},
                      NavigationCase{"up at the top", {5, 0}, Qt::Key_Up, {5, 0}},
                      NavigationCase{"down at the bottom", {5, 7}, Qt::Key_Down, {5, 7}},
                      NavigationCase{"home: the row's first cell", {5, 3}, Qt::Key_Home, {0, 3}},
                      NavigationCase{"end: the row's last cell", {2, 3}, Qt::Key_End, {7, 3}},
                      NavigationCase{"page up: the column's first cell", {5, 6}, Qt::Key_PageUp, {5, 0}},
                      NavigationCase{"page down: the column's last cell", {5, 1}, Qt::Key_PageDown, {5, 7}},
                      NavigationCase{"home at the row's start", {0, 3}, Qt::Key_Home, {0, 3}},
                      NavigationCase{"page down at the bottom", {4, 7}, Qt::Key_PageDown, {4, 7}},
                      // Letters mean nothing: a Russian layout plays the same.
                      NavigationCase{"a letter", {3, 4}, Qt::Key_H, {3, 4}},
                      NavigationCase{"another letter", {3, 4}, Qt::Key_L, {3, 4}}));

TEST_F(KeyboardPlay, TheFocusCellStaysOnASmallerBoard)
{
    MoveFocusTo(7, 7);
    board.SetSize(5);
    EXPECT_EQ(board.FocusCell(), (TPosition{4, 4}));
    Press(Qt::Key_Right);
    EXPECT_EQ(board.FocusCell(), (TPosition{4, 4}));
}

// Enter and Space on a cell do what a click in the middle of it does, in every
// state: two boards, one clicked and one keyed, end up alike.
struct ActivationCase {
    const char *what;
    std::function<void(TQuindorPan &)> setUp;
    TPosition cell;
};

class Activation : public KeyboardPlay,
                   public ::testing::WithParamInterface<std::tuple<ActivationCase, Qt::Key>> {};

TEST_P(Activation, IsALeftClickOnTheFocusCell)
{
    const auto &[c, key] = GetParam();
    TQuindorPan clicked;
    clicked.show();
    EventLog clickedLog(clicked);
    c.setUp(clicked);
    c.setUp(board);
    clicked.Paint(); // as the shown board has been
    board.Paint();
    clickedLog.Names.clear();
    log.Names.clear();

    ClickCell(clicked, c.cell.X, c.cell.Y);
    MoveFocusTo(c.cell.X, c.cell.Y);
    Press(key);

    EXPECT_EQ(log.Names, clickedLog.Names) << c.what;
    EXPECT_EQ(log.StatesSeen, clickedLog.StatesSeen) << c.what;
    EXPECT_EQ(board.Board, clicked.Board) << c.what;
    EXPECT_EQ(board.MoveCount, clicked.MoveCount) << c.what;
    EXPECT_EQ(board.State, clicked.State) << c.what;
    EXPECT_EQ(board.CursorNumber(), clicked.CursorNumber()) << c.what;
    EXPECT_EQ(board.Canvas(), clicked.Canvas()) << c.what;
}

const ActivationCase ActivationCases[] = {
    {"the first move of a new board", [](TQuindorPan &) {}, {2, 1}},
    {"the first move after the start button", [](TQuindorPan &b) { b.SetState(psPlaying); }, {6, 6}},
    {"a move in play",
     [](TQuindorPan &b) {
         ClickCell(b, 0, 0);
         ClickCell(b, 2, 1);
     },
     {4, 2}},
    {"a wrong move",
     [](TQuindorPan &b) {
         ClickCell(b, 0, 0);
         ClickCell(b, 2, 1);
     },
     {3, 3}},
    {"the knight's own cell", [](TQuindorPan &b) { ClickCell(b, 0, 0); }, {0, 0}},
    {"the winning move",
     [](TQuindorPan &b) {
         b.SetSize(5);
         for (std::size_t i = 0; i + 1 < Tour5x5.size(); ++i)
             ClickCell(b, Tour5x5[i].first, Tour5x5[i].second);
     },
     {4, 0}}, // the tour's last cell
    {"a finished game",
     [](TQuindorPan &b) {
         for (auto [x, y] : DeadEndWalk8x8)
             ClickCell(b, x, y);
     },
     {0, 7}},
    {"a replay", [](TQuindorPan &b) { b.SetState(psReplay); }, {1, 1}},
};

INSTANTIATE_TEST_SUITE_P(States, Activation,
                         ::testing::Combine(::testing::ValuesIn(ActivationCases),
                                            ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space)));

TEST_F(KeyboardPlay, TheFocusCellFollowsTheKnight)
{
    MoveFocusTo(3, 3);
    Press(Qt::Key_Space);
    ASSERT_EQ(board.MoveCount, 1);
    // A knight move away, reached by the arrows, then taken.
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_EQ(board.Board[5][4], 2);
    EXPECT_EQ(board.FocusCell(), (TPosition{5, 4}));
    // A mouse move moves it too, so the keys go on from the knight.
    ClickCell(board, 6, 6);
    EXPECT_EQ(board.FocusCell(), (TPosition{6, 6}));
}

TEST_F(KeyboardPlay, ControlArrowsStepThroughTheFreeTargetsInTheOrderOfTheKnightsMoves)
{
    // The knight on (3, 3), move 2; (1, 2), its first move, is no target.
    SetCells(board, {". . . . . . . .", //
                     ". . . . . . . .", //
                     ". 1 . . . . . .", //
                     ". . . 2 . . . .", //
                     ". . . . . . . .", //
                     ". . . . . . . .", //
                     ". . . . . . . .", //
                     ". . . . . . . ."});
    board.State = psPlaying;
    ASSERT_EQ(board.Position, (TPosition{3, 3}));
    // The knight's moves in their order, without the visited (1, 2).
    const std::vector<TPosition> targets{{5, 4}, {5, 2}, {1, 4}, {4, 5}, {4, 1}, {2, 5}, {2, 1}};
    MoveFocusTo(0, 7); // no target: forward starts at the first
    for (std::size_t round = 0; round < targets.size() + 1; ++round) {
        Press(Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(board.FocusCell(), targets[round % targets.size()]) << "step " << round;
    }
    MoveFocusTo(0, 7); // backward from no target starts at the last
    for (std::size_t round = 0; round < targets.size() + 1; ++round) {
        Press(Qt::Key_Left, Qt::ControlModifier);
        EXPECT_EQ(board.FocusCell(), targets[(2 * targets.size() - 1 - round) % targets.size()])
            << "step back " << round;
    }
    EXPECT_EQ(board.MoveCount, 2) << "stepping moves nothing";
}

TEST_F(KeyboardPlay, ControlArrowsDoNothingWithoutTheKnight)
{
    MoveFocusTo(3, 3);
    Press(Qt::Key_Right, Qt::ControlModifier);
    Press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(board.FocusCell(), (TPosition{3, 3}));
}

TEST(KeyboardFocus, TabAndShiftTabLeaveTheBoard)
{
    TestHooks hooks;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("before"));
    auto *board = new TQuindorPan;
    auto *after = new QPushButton(QStringLiteral("after"));
    board->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(before);
    layout->addWidget(board);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(board->hasFocus()) << "Tab reaches the board";
    QTest::keyClick(board, Qt::Key_Right); // a key of the board's own first
    QTest::keyClick(board, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus()) << "Tab goes on";
    QTest::keyClick(after, Qt::Key_Backtab);
    ASSERT_TRUE(board->hasFocus());
    QTest::keyClick(board, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus()) << "Shift+Tab goes back";
    // A click gives the board the focus too.
    ClickCell(*board, 1, 1);
    EXPECT_TRUE(board->hasFocus());
}

// The frame: two pixels inside the focus cell, in a colour unlike both cells.
TEST_F(KeyboardPlay, TheFrameShowsFromTheFirstKeyUntilAClick)
{
    board.Paint();
    EXPECT_EQ(Shown(), board.Canvas()) << "no frame before a key";
    EXPECT_FALSE(board.FocusFrameVisible());

    Press(Qt::Key_Right); // to (1, 0), a black cell
    ASSERT_TRUE(board.FocusFrameVisible());
    const QImage shown = Shown();
    const QImage canvas = board.Canvas();
    for (int py = 0; py < 200; ++py)
        for (int px = 0; px < 200; ++px) {
            const int cx = px - 25, cy = py;
            const bool inCell = cx >= 0 && cx < 25 && cy < 25;
            const bool onFrame = inCell && (cx < 2 || cx > 22 || cy < 2 || cy > 22);
            if (onFrame) {
                ASSERT_NE(shown.pixel(px, py), 0xFFFFFFFFu) << px << "," << py;
                ASSERT_NE(shown.pixel(px, py), 0xFF000000u) << px << "," << py;
            } else {
                ASSERT_EQ(shown.pixel(px, py), canvas.pixel(px, py)) << px << "," << py;
            }
        }
    EXPECT_EQ(canvas, [] {
        TQuindorPan plain;
        plain.Paint();
        return plain.Canvas();
    }()) << "the frame is never part of the board's own picture";

    // Any press of the mouse hides it, a refused one too.
    ClickCell(board, 7, 7);
    ClickCell(board, 7, 7);
    EXPECT_FALSE(board.FocusFrameVisible());
    EXPECT_EQ(Shown(), board.Canvas());
}

// Whatever colours the player chose, the frame is far from both.
TEST_F(KeyboardPlay, TheFrameStandsOutFromBothCellColours)
{
    const QColor highlight = board.palette().color(QPalette::Highlight);
    const auto value = [](const QColor &c) {
        return static_cast<TColor>(c.red() | c.green() << 8 | c.blue() << 16);
    };
    const std::pair<QColor, QColor> cells[] = {
        {Qt::white, Qt::black},
        {highlight, Qt::white},            // the highlight itself as a cell colour
        {highlight.lighter(120), Qt::red}, // close to it, and a strong second colour
        {QColor(0xE0, 0x20, 0x20), QColor(0x10, 0x80, 0xF0)},
        {Qt::gray, Qt::darkGray},
    };
    for (const auto &[light, dark] : cells) {
        board.Options.LightCellColor = value(light);
        board.Options.DarkCellColor = value(dark);
        board.Paint();
        Press(Qt::Key_Right);
        Press(Qt::Key_Left); // on (0, 0), a light cell beside a dark one
        const QColor frame = Shown().pixelColor(0, 12);
        for (const QColor &cell : {light, dark}) {
            const int d = std::abs(frame.red() - cell.red()) + std::abs(frame.green() - cell.green())
                          + std::abs(frame.blue() - cell.blue());
            EXPECT_GE(d, 150) << frame.name().toStdString() << " on " << cell.name().toStdString();
        }
    }
}

TEST_F(KeyboardPlay, TheFrameGoesWithTheFocus)
{
    Press(Qt::Key_Down);
    ASSERT_TRUE(board.FocusFrameVisible());
    board.clearFocus();
    EXPECT_FALSE(board.FocusFrameVisible());
    EXPECT_EQ(Shown(), board.Canvas());
    board.setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(board.FocusFrameVisible()) << "back with the focus, until a click";
}

// A game played with the mouse alone looks exactly as on a board that takes
// no keys at all.
TEST_F(KeyboardPlay, AMouseOnlyGameKeepsEveryPixel)
{
    TQuindorPan plain;
    plain.show();
    for (auto [x, y] : DeadEndWalk8x8) {
        ClickCell(board, x, y);
        ClickCell(plain, x, y);
        ASSERT_EQ(Shown(), plain.grab().toImage().convertToFormat(QImage::Format_RGB32)) << x << "," << y;
    }
    EXPECT_EQ(board.Canvas(), plain.Canvas());
}

} // namespace
