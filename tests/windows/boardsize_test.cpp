// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/sound.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "windows/mainform.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every box of the size control is an error with an OK button.
class BoardSize : public MainWindowTest {
protected:
    BoardSize() : MainWindowTest(QSize(4000, 4000))
    {
        form->move(30, 40);
        reference = form->OuterSize();
    }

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
        up ? form->UpDown1->Up() : form->UpDown1->Down();
        EXPECT_EQ(form->Edit1->text(), QString::number(game->Size)) << "the field shows the board's size";
        return game->Size;
    }

    QSize Grown(int cells) const { return reference + QSize(cells * 25, cells * 25); }

    void Load(int size)
    {
        game->LoadedSize = static_cast<std::uint8_t>(size);
        form->ResizeGame();
    }

    QSize reference;
};

TEST_F(BoardSize, SmallBoardsAreCentredInTheReferenceLayout)
{
    const std::vector<std::pair<int, QPoint>> places{
        {8, {8, 56}}, {7, {20, 68}}, {6, {33, 81}}, {5, {45, 93}}};
    for (const auto &[cells, place] : places) {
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
    EXPECT_EQ(down, (std::vector<int>{7, 5, 5}));
    EXPECT_EQ(game->pos(), QPoint(45, 93));
    EXPECT_EQ(form->OuterSize(), reference);

    std::vector<int> up;
    for (int i = 0; i < 4; ++i) {
        up.push_back(Press(true));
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
    EXPECT_EQ(form->ClientArea->size(), QSize(216 + 50, 284 + 50));
    EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, 284 + 50 - 20, 266, 20));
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
    hooks.ScreenArea(area);
    const QPoint start(area.left() + 80, area.top() + 100);
    form->move(start);

    form->UpDown1->SetPosition(9);
    EXPECT_EQ(form->pos(), start) << "a window that fits stays where it is";
    form->UpDown1->SetPosition(12);
    EXPECT_EQ(form->frameGeometry().bottom(), area.bottom()) << "moved up as little as needed";
    EXPECT_EQ(form->pos().x(), start.x()) << "the width still fits";
    form->UpDown1->SetPosition(14);
    EXPECT_TRUE(area.contains(form->frameGeometry()));
    EXPECT_EQ(form->frameGeometry().bottomRight(), area.bottomRight());

    // Shrinking moves nothing; a loaded game grows the window like the arrows.
    const QPoint before = form->pos();
    Press(false);
    EXPECT_EQ(form->pos(), before);
    form->move(start);
    Load(8);
    Load(12);
    ASSERT_EQ(game->Size, 12);
    EXPECT_TRUE(area.contains(form->frameGeometry()));

    // Larger than the area: the title bar and the menu stay within reach.
    form->UpDown1->SetPosition(30);
    EXPECT_EQ(form->pos(), area.topLeft());
}

TEST_F(BoardSize, ShrinkingReturnsToTheReferenceLayout)
{
    Press(true);
    Press(true);
    std::vector<int> sizes;
    for (int i = 0; i < 3; ++i)
        sizes.push_back(Press(false));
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
    EXPECT_EQ(Press(true), 100);
    EXPECT_EQ(form->OuterSize(), Grown(92));
    EXPECT_TRUE(notices.empty()) << "the arrows refuse silently";
}

TEST_F(BoardSize, NothingLargerThanTheScreen)
{
    hooks.Screen(reference + QSize(30, 60));
    EXPECT_EQ(Press(true), 9) << "25 more pixels still fit";
    EXPECT_EQ(Press(true), 9) << "50 more do not";
    EXPECT_EQ(form->OuterSize(), Grown(1));
    hooks.Screen(reference + QSize(60, 30));
    EXPECT_EQ(Press(false), 8);
    EXPECT_EQ(form->OuterSize(), reference);
    EXPECT_EQ(Press(true), 9);
    EXPECT_EQ(Press(true), 9) << "the height counts too";
    EXPECT_TRUE(notices.empty());
}

TEST_F(BoardSize, EveryPressClearsTheCounts)
{
    for (bool up : {true, false, false, false, false}) {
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
    game->SetState(psStopped);
    Press(false);
    EXPECT_EQ(game->State, psReady);
    EXPECT_EQ(game->MoveCount, 0);
}

TEST_F(BoardSize, SizeSixLeadsToItsNeighbours)
{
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
    EXPECT_EQ(form->OuterSize(), Grown(12));
    EXPECT_EQ(game->pos(), QPoint(8, 56));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("20"));
}

TEST_F(BoardSize, LoadingAGameTheScreenCannotHold)
{
    hooks.Screen(QSize(800, 600));
    form->UpDown1->SetPosition(12);
    ASSERT_EQ(game->Size, 12);
    Load(30);
    EXPECT_EQ(NoticeTexts(),
              QStringList{QStringLiteral("Не получается загрузить игру из-за низкого разрешения экрана.")});
    EXPECT_EQ(game->Size, 8);
    EXPECT_EQ(form->OuterSize(), reference);
    EXPECT_EQ(game->pos(), QPoint(8, 56));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("8"));
    EXPECT_NE(game->Size, game->LoadedSize) << "the load stops here";
}

TEST_F(BoardSize, TheSelectorIsOnlyForTheIdleWindow)
{
    form->Button1->click();
    EXPECT_FALSE(form->UpDown1->isEnabled());
    Press(true);
    EXPECT_EQ(game->Size, 8);
    // A loaded game resizes the board all the same.
    Load(10);
    EXPECT_EQ(game->Size, 10);
}

} // namespace
