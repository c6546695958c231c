// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/sound.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "windows/boardlayout.h"
#include "windows/mainform.h"
#include "windows/zoomcontroller.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every box of the size control is an error with an OK button.
class BoardSize : public MainWindowTest {
protected:
    // The 4000 by 4000 screen is large enough for every side up to 100, so a test that wants the
    // screen to limit the size has to set a smaller one through hooks.
    BoardSize() : MainWindowTest(QSize(4000, 4000))
    {
        form->move(30, 40);
        // Taken with the opening 8-cell board; Grown() and most size checks count from it.
        reference = form->OuterSize();
    }

    // Runs after each test, so a box of another kind or with other buttons fails the test even if
    // the test itself does not look at the notices.
    ~BoardSize() override
    {
        for (const Notice &notice : notices) {
            EXPECT_EQ(notice.kind, TMsgDlgType::Error);
            EXPECT_EQ(notice.buttons, TMsgDlgButtons::OK);
        }
    }

    // Presses an arrow and returns the size shown afterwards.
    int Press(bool up)
    {
        // Calls the control directly and not through the mouse. A refused step is no error here:
        // the size returned is then simply the old one.
        up ? form->UpDown1->Up() : form->UpDown1->Down();
        EXPECT_EQ(form->Edit1->text(), QString::number(game->Size)) << "the field shows the board's size";
        return game->Size;
    }

    // The board's own cell size is 25, so two cells more than 8 add 50 pixels each way. It does
    // not apply after a zoom.
    QSize Grown(int cells) const { return reference + QSize(cells * 25, cells * 25); }

    // Does the part of loading that matters for the layout: the side is stored in LoadedSize and
    // ResizeGame() acts on it. No file is involved.
    void Load(int size)
    {
        game->LoadedSize = static_cast<std::uint8_t>(size);
        form->ResizeGame();
    }

    QSize reference;
};

TEST_F(BoardSize, SmallBoardsAreCentredInTheReferenceLayout)
{
    // The places come from halving the space left in the 200 pixels of an 8-cell board, rounded
    // down. Five cells take 125 and leave 75, half is 37, so the corner moves from 8, 56 to 45,
    // 93.
    const std::vector<std::pair<int, QPoint>> places{
        {8, {8, 56}}, {7, {20, 68}}, {6, {33, 81}}, {5, {45, 93}}};
    for (const auto &[cells, place] : places) {
        // Called directly because the arrows skip side 6.
        form->FitBoard(cells);
        EXPECT_EQ(game->Size, cells);
        EXPECT_EQ(game->pos(), place) << cells << " cells";
        EXPECT_EQ(game->size(), QSize(cells * 25, cells * 25));
        EXPECT_EQ(form->OuterSize(), reference);
    }
}

TEST_F(BoardSize, TheArrowsOfferFiveSevenEightNine)
{
    std::vector<int> down;
    for (int i = 0; i < 3; ++i)
        down.push_back(Press(false));
    // 6 is passed over on the way from 7 to 5, and the third press is refused at the smallest
    // side.
    EXPECT_EQ(down, (std::vector<int>{7, 5, 5}));
    EXPECT_EQ(game->pos(), QPoint(45, 93));
    EXPECT_EQ(form->OuterSize(), reference);

    std::vector<int> up;
    for (int i = 0; i < 4; ++i) {
        up.push_back(Press(true));
        // Up to 8 cells the window keeps its reference size; only beyond that does it grow, with
        // the board back in its corner.
        if (game->Size > 8) {
            EXPECT_EQ(form->OuterSize(), Grown(game->Size - 8));
            EXPECT_EQ(game->pos(), QPoint(8, 56));
        }
    }
    EXPECT_EQ(up, (std::vector<int>{7, 8, 9, 10}));
}

TEST_F(BoardSize, GrowingKeepsTheMarginsAndTheStatusBarAtTheBottom)
{
    Press(true);
    Press(true);
    ASSERT_EQ(game->Size, 10);
    // Two cells above 8 add 50 pixels to the client area's 216 by 284.
    EXPECT_EQ(form->ClientArea->size(), QSize(216 + 50, 284 + 50));
    EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, 284 + 50 - 20, 266, 20));
    // QRect::right() is the last pixel inside, so 1 is taken off: the board covers 8 to 257 in a
    // client area 266 wide, and 266 - 257 - 1 leaves the margin of 8. The line below does the same
    // for the height.
    EXPECT_EQ(form->ClientArea->width() - game->geometry().right() - 1, 8);
    EXPECT_EQ(form->StatusBar1->y() - game->geometry().bottom() - 1, 8);
    EXPECT_EQ(form->pos(), QPoint(30, 40)) << "the top-left corner stays";
    EXPECT_EQ(game->State, psReady);
}

TEST_F(BoardSize, AGrowingWindowMovesBackInsideTheScreensAvailableArea)
{
    // A small screen whose panels leave an area that does not start at 0, 0;
    // the window starts with 120 pixels to spare on the right, 50 below.
    const QRect area(100, 50, reference.width() + 200, reference.height() + 150);
    // Limits only where the window may stand. The screen size that decides which sides are allowed
    // is still 4000 by 4000, so 30 cells are accepted further down.
    hooks.AvailableScreenArea(area);
    const QPoint start(area.left() + 80, area.top() + 100);
    form->move(start);

    // One cell adds 25 pixels, within the 120 to spare on the right and the 50 below.
    form->UpDown1->SetPosition(9);
    EXPECT_EQ(form->pos(), start) << "a window that fits stays where it is";
    // Four cells add 100: the width still has room, but the height is 50 over, so the window moves
    // up by 50 and not sideways.
    form->UpDown1->SetPosition(12);
    EXPECT_EQ(form->frameGeometry().bottom(), area.bottom()) << "moved up as little as needed";
    EXPECT_EQ(form->pos().x(), start.x()) << "the width still fits";
    // Six cells add 150. The width is 30 over and the height now fills the area exactly, so the
    // window ends up in the bottom right corner.
    form->UpDown1->SetPosition(14);
    EXPECT_TRUE(area.contains(form->frameGeometry()));
    EXPECT_EQ(form->frameGeometry().bottomRight(), area.bottomRight());

    // Shrinking moves nothing; a loaded game grows the window like the arrows.
    const QPoint before = form->pos();
    Press(false);
    EXPECT_EQ(form->pos(), before);
    // Back to the first place, so that growing through a loaded game has to move the window again.
    form->move(start);
    Load(8);
    Load(12);
    ASSERT_EQ(game->Size, 12);
    EXPECT_TRUE(area.contains(form->frameGeometry()));

    // Larger than the area: the title bar and the menu stay within reach.
    form->UpDown1->SetPosition(30);
    // 22 cells add 550 pixels, more than the area has in either direction. Not every edge can be
    // kept inside, and the top left one wins.
    EXPECT_EQ(form->pos(), area.topLeft());
}

TEST_F(BoardSize, ShrinkingReturnsToTheReferenceLayout)
{
    Press(true);
    Press(true);
    std::vector<int> sizes;
    for (int i = 0; i < 3; ++i)
        sizes.push_back(Press(false));
    // Starts from 10. From 8 down the window stays as it is and only the board shrinks and moves
    // to the middle.
    EXPECT_EQ(sizes, (std::vector<int>{9, 8, 7}));
    EXPECT_EQ(form->OuterSize(), reference);
    EXPECT_EQ(form->ClientArea->size(), QSize(216, 284));
    EXPECT_EQ(game->pos(), QPoint(20, 68));
}

TEST_F(BoardSize, NothingAboveAHundred)
{
    form->UpDown1->SetPosition(100);
    ASSERT_EQ(game->Size, 100);
    EXPECT_EQ(form->OuterSize(), Grown(92));
    // 100 is the limit even though the width and height would allow more on this screen.
    EXPECT_EQ(Press(true), 100);
    EXPECT_EQ(form->OuterSize(), Grown(92));
    EXPECT_TRUE(notices.empty()) << "the arrows refuse silently";
}

TEST_F(BoardSize, NothingLargerThanTheScreen)
{
    // 30 spare pixels across hold one more cell but not two, while the 60 down would hold two, so
    // the width decides.
    hooks.Screen(reference + QSize(30, 60));
    EXPECT_EQ(Press(true), 9) << "25 more pixels still fit";
    EXPECT_EQ(Press(true), 9) << "50 more do not";
    EXPECT_EQ(form->OuterSize(), Grown(1));
    // The other way round: 60 across would hold two more cells, 30 down only one, so the height
    // decides.
    hooks.Screen(reference + QSize(60, 30));
    EXPECT_EQ(Press(false), 8);
    EXPECT_EQ(form->OuterSize(), reference);
    EXPECT_EQ(Press(true), 9);
    EXPECT_EQ(Press(true), 9) << "the height counts too";
    EXPECT_TRUE(notices.empty());
}

// The size field's keys beyond the arrows, from `from`: where each lands.
struct JumpCase {
    const char *name;
    int from;
    std::function<void(QLineEdit *)> keys;
    int side;
};

// BoardSize is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SizeJump : public BoardSize, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(SizeJump, LandsOnTheNearestSideTheArrowsReachAndTheScreenHolds)
{
    const JumpCase &c = GetParam();
    // 20 more cells across fit this screen, 21 do not.
    hooks.Screen(Grown(20) + QSize(10, 10));
    // The screen has 10 pixels left over beyond 20 more cells, less than the 25 of another one, so
    // the largest side in these cases is 8 + 20 = 28.
    form->FitBoard(c.from);
    // The jump is counted from the number in the field, so it is set to the starting side before
    // the keys arrive.
    form->Edit1->setText(QString::number(c.from));
    form->Edit1->setFocus();
    c.keys(form->Edit1);
    EXPECT_EQ(game->Size, c.side) << c.name;
    EXPECT_EQ(form->Edit1->text(), QString::number(c.side)) << c.name;
    EXPECT_EQ(form->ClientArea->size(), WindowLayout(c.side, 25).client) << c.name;
    EXPECT_TRUE(notices.empty()) << c.name;
}

// Return ends the number at once, so the test need not wait for the typing pause.
void Type(QLineEdit *edit, const char *digits)
{
    QTest::keyClicks(edit, QString::fromLatin1(digits));
    QTest::keyClick(edit, Qt::Key_Return);
}

// Targets outside what is offered are brought to the nearest end: 12 - 10 = 2 becomes 5, and 20 +
// 10 = 30 becomes 28. Side 6 is not offered, so the direction decides: 5 when coming from 8, 7
// when coming from 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, SizeJump,
    ::testing::Values(
        JumpCase{"PageUpFromEight", 8, [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_PageUp); }, 18},
        JumpCase{"PageDownToEight", 18, [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_PageDown); }, 8},
        JumpCase{"PageDownBelowTheSmallest", 12, [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_PageDown); },
                 5},
        JumpCase{"PageUpToTheScreensLargest", 20, [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_PageUp); },
                 28},
        JumpCase{"Home", 20, [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_Home); }, 5},
        JumpCase{"EndIsTheScreensLargest", 8, [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_End); }, 28},
        JumpCase{"Typed", 8, [](QLineEdit *e) { Type(e, "12"); }, 12},
        JumpCase{"TypedSeven", 12, [](QLineEdit *e) { Type(e, "7"); }, 7},
        JumpCase{"TypedSixGoingDown", 8, [](QLineEdit *e) { Type(e, "6"); }, 5},
        JumpCase{"TypedSixGoingUp", 5, [](QLineEdit *e) { Type(e, "6"); }, 7},
        JumpCase{"TypedTooSmall", 12, [](QLineEdit *e) { Type(e, "3"); }, 5},
        JumpCase{"TypedTooLarge", 8, [](QLineEdit *e) { Type(e, "100"); }, 28}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BoardSize, EveryPressClearsTheCounts)
{
    // The sides go 9, 8, 7, 5 and 5 again, so the last press changes nothing.
    for (bool up : {true, false, false, false, false}) {
        // Filled again before each press, since the press before has emptied both panels.
        form->StatusBar1->SetPanelText(1, QStringLiteral("12"));
        form->StatusBar1->SetPanelText(3, QStringLiteral("52"));
        Press(up);
        EXPECT_EQ(form->StatusBar1->PanelText(1), QString());
        EXPECT_EQ(form->StatusBar1->PanelText(3), QString());
    }
    EXPECT_EQ(game->Size, 5) << "the last press was refused and still cleared them";
}

TEST_F(BoardSize, ASizeChangeClearsTheGame)
{
    game->SetState(psPlaying);
    ClickCell(*game, 0, 0);
    // The game is stopped before the press because the selector does not act on a running one.
    game->SetState(psStopped);
    Press(false);
    EXPECT_EQ(game->State, psReady);
    EXPECT_EQ(game->MoveCount, 0);
}

TEST_F(BoardSize, SizeSixLeadsToItsNeighbours)
{
    // Loading is the way to get a board of 6 here. From there the arrows go to 7 or 5, the sides
    // they offer on either side of it.
    Load(6);
    ASSERT_EQ(game->Size, 6);
    EXPECT_EQ(Press(true), 7);
    Load(6);
    EXPECT_EQ(Press(false), 5);
}

TEST_F(BoardSize, LoadingASmallGameIntoALargeBoard)
{
    form->UpDown1->SetPosition(12);
    ASSERT_EQ(form->OuterSize(), Grown(4));
    // Goes from a grown window straight to a board smaller than 8, so the window must shrink to
    // the reference size and the board be centred in it.
    Load(5);
    EXPECT_EQ(game->Size, 5);
    EXPECT_EQ(form->OuterSize(), reference);
    EXPECT_EQ(game->pos(), QPoint(45, 93));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("5"));
    EXPECT_TRUE(notices.empty());
}

TEST_F(BoardSize, LoadingAnEightGameIntoASixBoard)
{
    Load(6);
    // The centred place has to be given up again: with 8 cells the board fills its space from 8,
    // 56.
    ASSERT_EQ(game->pos(), QPoint(33, 81));
    Load(8);
    EXPECT_EQ(game->Size, 8);
    EXPECT_EQ(game->pos(), QPoint(8, 56));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("8"));
}

TEST_F(BoardSize, LoadingALargeGameGrowsTheWindow)
{
    Load(7);
    Load(20);
    EXPECT_EQ(game->Size, 20);
    // 20 - 8 = 12 cells of growth, although the load started from a board smaller than 8.
    EXPECT_EQ(form->OuterSize(), Grown(12));
    EXPECT_EQ(game->pos(), QPoint(8, 56));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("20"));
}

TEST_F(BoardSize, LoadingAGameTheScreenCannotHold)
{
    // 12 cells fit this screen. 30 cells would need 550 pixels more than the reference height,
    // well over 600.
    hooks.Screen(QSize(800, 600));
    form->UpDown1->SetPosition(12);
    ASSERT_EQ(game->Size, 12);
    Load(30);
    EXPECT_EQ(NoticeTexts(),
              QStringList{QStringLiteral("Не получается загрузить игру из-за низкого разрешения экрана.")});
    // The board does not stay at 12 but falls back to 8, with the window and the field following.
    EXPECT_EQ(game->Size, 8);
    EXPECT_EQ(form->OuterSize(), reference);
    EXPECT_EQ(game->pos(), QPoint(8, 56));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("8"));
    // LoadedSize still holds the 30 that was asked for, so a difference between the two is the
    // sign of a refused load.
    EXPECT_NE(game->Size, game->LoadedSize) << "the load stops here";
}

TEST_F(BoardSize, TheSelectorIsOnlyForTheIdleWindow)
{
    form->Button1->click();
    EXPECT_FALSE(form->UpDown1->isEnabled());
    // Up() is called on the disabled selector and must leave the 8 alone.
    Press(true);
    EXPECT_EQ(game->Size, 8);
    // A loaded game resizes the board all the same.
    Load(10);
    EXPECT_EQ(game->Size, 10);
}

// --- The size policy as arithmetic --------------------------------------------

TEST(SizePolicy, TheWindowForEverySideAtTheBoardsOwnCellSize)
{
    // Up to 8 cells the reference window with the board in its middle; from
    // there each cell makes it 25 pixels wider and taller, the board staying
    // 8 pixels from the left and 8 below the top bar.
    const std::vector<std::pair<int, QPoint>> small{
        {5, {45, 93}}, {6, {33, 81}}, {7, {20, 68}}, {8, {8, 56}}};
    for (const auto &[side, place] : small)
        EXPECT_EQ(WindowLayout(side, 25), (TWindowLayout{QSize(216, 284), place})) << side;
    for (int side = 9; side <= 100; ++side) {
        const int more = (side - 8) * 25;
        // An ASSERT stops at the first wrong side; one mistake in the arithmetic would otherwise
        // be reported for nearly every side.
        ASSERT_EQ(WindowLayout(side, 25), (TWindowLayout{QSize(216 + more, 284 + more), QPoint(8, 56)}))
            << side;
    }
}

TEST(SizePolicy, OtherCellSizesGrowTheWindowOnlyPastTheReferenceBoard)
{
    struct Case {
        int side, cell;
        TWindowLayout layout;
    };
    // What counts is the board in pixels against the 200 of the reference board, not the number of
    // cells. 16 cells of 12 are 192, so the window stays and half the 8 left over moves the board
    // to 12, 60. 17 cells of 12 are 204, so the window grows by 4. Only 5 cells of 50 make 250 and
    // already add 50.
    for (const Case &c : {
             Case{8, 12, {QSize(216, 284), QPoint(60, 108)}},
             Case{16, 12, {QSize(216, 284), QPoint(12, 60)}},
             Case{17, 12, {QSize(220, 288), QPoint(8, 56)}},
             Case{50, 12, {QSize(616, 684), QPoint(8, 56)}},
             Case{10, 20, {QSize(216, 284), QPoint(8, 56)}},
             Case{5, 50, {QSize(266, 334), QPoint(8, 56)}},
             Case{8, 32, {QSize(272, 340), QPoint(8, 56)}},
             Case{100, 50, {QSize(5016, 5084), QPoint(8, 56)}},
         })
        EXPECT_EQ(WindowLayout(c.side, c.cell), c.layout) << c.side << " cells of " << c.cell;
}

TEST(SizePolicy, TheLargestSideAScreenHolds)
{
    // The screens of the window tests, with the frame offscreen windows get
    // (the menu bar) and one a window manager adds.
    const QSize reference(216, 304);
    struct Case {
        QSize screen, frame;
        int cell, largest;
    };
    // On a height of 1080 the 284 of the client area and a frame of 20 leave 776 pixels, which is
    // 31 whole cells of 25 on top of 8, so 39. A frame 45 high leaves 751, which is 30 cells, so
    // 38. On the 4000 screen the room would allow more, but 100 is the limit. If not even the
    // reference window fits, the result is 0.
    for (const Case &c : {
             Case{QSize(4000, 4000), QSize(0, 20), 25, 100},
             Case{QSize(1920, 1080), QSize(0, 20), 25, 39},
             Case{QSize(1920, 1080), QSize(10, 45), 25, 38},
             Case{QSize(1920, 1080), QSize(0, 20), 12, 81},
             Case{QSize(1920, 1080), QSize(0, 20), 50, 19},
             Case{QSize(800, 600), QSize(0, 20), 25, 19},
             Case{reference + QSize(30, 60), QSize(0, 20), 25, 9},
             Case{reference + QSize(60, 30), QSize(0, 20), 25, 9},
             Case{reference + QSize(60, 30), QSize(0, 20), 12, 19},
             Case{reference, QSize(0, 20), 25, 8},
             Case{reference - QSize(0, 1), QSize(0, 20), 25, 0},
         })
        EXPECT_EQ(LargestSide(c.screen, c.frame, c.cell), c.largest)
            << c.screen.width() << "x" << c.screen.height() << " at " << c.cell;
}

// --- Zoom ----------------------------------------------------------------------

class Zoom : public MainWindowTest {
protected:
    // Presses up until the size field stops; returns where it stopped.
    int Largest()
    {
        // No board has side 0, so the loop runs at least once. It ends after a press that changed
        // nothing and leaves the board at the largest side.
        int last = 0;
        while (game->Size != last) {
            last = game->Size;
            form->UpDown1->Up();
        }
        return last;
    }
    QSize Screen() const { return QSize(1920, 1080); }
};

TEST_F(Zoom, TheLargestSizeOfferedComesFromTheScreenAndTheCellSize)
{
    // The side may vary a little with the height of the window frame, so it is checked against a
    // range. The exact rule is in the two height checks: this window fits, and one more cell would
    // not. The height decides because the board is square and the screen is wider than high.
    const auto check = [this](int cell, int low, int high) {
        const int largest = Largest();
        EXPECT_GE(largest, low) << cell;
        EXPECT_LE(largest, high) << cell;
        const QSize outer = form->OuterSize();
        EXPECT_LE(outer.height(), Screen().height()) << cell;
        EXPECT_GT(outer.height() + cell, Screen().height()) << "one more cell would not fit at " << cell;
        EXPECT_EQ(form->Edit1->text(), QString::number(largest));
    };
    check(25, 37, 39);
    // Back to 8, so that the count at cell size 12 starts from a small board again.
    form->UpDown1->SetPosition(8);
    ASSERT_TRUE(form->Zoom->ZoomTo(12));
    check(12, 78, 82);
    EXPECT_TRUE(notices.empty());
}

TEST_F(Zoom, TheItemsStepThroughTheCellSizes)
{
    std::vector<int> sizes;
    for (int i = 0; i < 4; ++i) {
        form->ZoomOut1->trigger();
        sizes.push_back(game->SizeOfCell);
    }
    // From 25 the steps are 20, 16 and 12; the fourth trigger has nothing left to do and the size
    // repeats.
    EXPECT_EQ(sizes, (std::vector<int>{20, 16, 12, 12}));
    EXPECT_FALSE(form->ZoomOut1->isEnabled()) << "nothing smaller than 12";
    // An 8-cell board of 12 pixels is centred in the reference window.
    EXPECT_EQ(form->ClientArea->size(), QSize(216, 284));
    // 8 cells of 12 are 96 pixels, which leaves 104 of the 200; half of that, 52, is added to 8
    // and 56.
    EXPECT_EQ(game->geometry(), QRect(60, 108, 96, 96));
    form->ZoomReset1->trigger();
    EXPECT_EQ(game->SizeOfCell, 25);
    EXPECT_FALSE(form->ZoomReset1->isEnabled());
    EXPECT_EQ(game->geometry(), QRect(8, 56, 200, 200));
    sizes.clear();
    for (int i = 0; i < 4; ++i) {
        form->ZoomIn1->trigger();
        sizes.push_back(game->SizeOfCell);
    }
    EXPECT_EQ(sizes, (std::vector<int>{32, 40, 50, 50}));
    EXPECT_FALSE(form->ZoomIn1->isEnabled());
    // 8 cells of 50: the window grows by what the board is wider.
    EXPECT_EQ(form->ClientArea->size(), QSize(416, 484));
    EXPECT_EQ(game->geometry(), QRect(8, 56, 400, 400));
    EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, 464, 416, 20));
    EXPECT_EQ(form->pos(), QPoint(100, 50)) << "the top-left corner stays";
}

TEST_F(Zoom, AZoomThatWouldNotFitTheScreenIsRefused)
{
    const int largest = Largest();
    ASSERT_EQ(game->SizeOfCell, 25);
    EXPECT_FALSE(form->ZoomIn1->isEnabled());
    const QSize outer = form->OuterSize();
    form->ZoomIn1->trigger();
    // A disabled action does nothing when triggered, so the refusal inside ZoomTo() is tested by
    // calling it directly.
    EXPECT_FALSE(form->Zoom->ZoomTo(50));
    EXPECT_EQ(game->SizeOfCell, 25);
    EXPECT_EQ(form->OuterSize(), outer);
    EXPECT_EQ(game->Size, largest);

    // Smaller cells fit; back at 25 from the smallest, a larger board does not.
    form->ZoomOut1->trigger();
    // The board is still the largest that fits at 25, so going back from 20 to 25 is possible.
    EXPECT_TRUE(form->ZoomReset1->isEnabled());
    form->Zoom->ZoomTo(12);
    form->UpDown1->SetPosition(60);
    ASSERT_EQ(game->Size, 60);
    // 60 cells of 25 are 1500 pixels, more than the screen's height, while 60 of 16 are 960 and
    // leave room for the rest of the window.
    EXPECT_FALSE(form->ZoomReset1->isEnabled());
    EXPECT_TRUE(form->ZoomIn1->isEnabled()) << "60 cells of 16 still fit";
    form->ZoomReset1->trigger();
    EXPECT_EQ(game->SizeOfCell, 12);
    EXPECT_TRUE(notices.empty());
}

TEST_F(Zoom, AZoomKeepsTheGameAndTheLoadedGameTooLargeIsRefusedAsBefore)
{
    Play({{0, 0}, {2, 1}, {4, 2}});
    form->ZoomIn1->trigger();
    EXPECT_EQ(game->SizeOfCell, 32);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 3);
    // The second click was on 2, 1, so its move number 2 must still stand there after the zoom.
    EXPECT_EQ(game->Board[2][1], 2);
    // 35 cells fit at 25, not at 32.
    game->LoadedSize = 35;
    // 35 cells of 32 are 1120 pixels, already more than the screen's height. At 25 they would be
    // 875, so the refusal shows that the current cell size is used.
    form->ResizeGame();
    EXPECT_EQ(NoticeTexts(),
              QStringList{QStringLiteral("Не получается загрузить игру из-за низкого разрешения экрана.")});
    EXPECT_EQ(game->Size, 8);
}

TEST_F(Zoom, KeysAndTheWheelZoom)
{
    form->activateWindow();
    // focusWidget() is null while no window of the application is active, and the keys below are
    // sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    game->setFocus();
    const auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        return int{game->SizeOfCell};
    };
    // Each result builds on the one before: 25 goes down to 20, up to 25 and 32, and Ctrl+0 goes
    // back to 25. Both the equals and the plus key zoom in.
    EXPECT_EQ(key(Qt::Key_Minus), 20);
    EXPECT_EQ(key(Qt::Key_Equal), 25);
    EXPECT_EQ(key(Qt::Key_Plus), 32);
    EXPECT_EQ(key(Qt::Key_0), 25);
    const auto wheel = [this](int delta, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        const QPointF at(50, 50);
        // Qt counts 120 units of angle for one notch of a common wheel, and sendEvent() delivers
        // at once, so the new cell size can be read right after it.
        QWheelEvent event(at, game->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, m,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(game, &event);
        return int{game->SizeOfCell};
    };
    EXPECT_EQ(wheel(120), 32);
    EXPECT_EQ(wheel(-240), 20) << "two notches at once";
    // Half a notch changes nothing yet but is kept, so the next 60 completes the 120 and makes one
    // step from 20 to 25.
    EXPECT_EQ(wheel(60), 20) << "half a notch";
    EXPECT_EQ(wheel(60), 25) << "and the other half";
    EXPECT_EQ(wheel(120, Qt::NoModifier), 25) << "no zoom without Ctrl";
}

TEST_F(Zoom, RememberKeepsItAndResetGoesBackToTheBoardsOwn)
{
    form->ZoomOut1->trigger();
    // A second window made before anything is remembered still starts at 25, so the zoom alone
    // stores nothing.
    auto unremembered = NewForm();
    EXPECT_EQ(unremembered->Game->SizeOfCell, 25);
    unremembered.reset();
    // Triggered before the restart, this is what lets the new window start with 20.
    form->N10->trigger();
    Restart();
    EXPECT_EQ(game->SizeOfCell, 20);
    // 8 cells of 20 are 160 pixels; half of the 40 left over is added to 8 and 56.
    EXPECT_EQ(game->geometry(), QRect(28, 76, 160, 160));
    form->N11->trigger();
    EXPECT_EQ(game->SizeOfCell, 25);
    // The stored setting is reset together with the board, not just the size on show.
    EXPECT_EQ(form->Settings.CellSize, 25);
    EXPECT_EQ(game->geometry(), QRect(8, 56, 200, 200));
    EXPECT_TRUE(notices.empty());
}

} // namespace
