// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "widgets/clickable.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A group box with one label in it, on screen, clicked through its window as
// the pointer would.
class ClickableControls : public ::testing::Test {
protected:
    ClickableControls()
    {
        box.setGeometry(100, 100, 200, 120);
        label->setGeometry(20, 30, 80, 13);
        label->setText(QStringLiteral("Quindor"));
        box.OnClick = [this] { ++boxClicks; };
        label->OnClick = [this] { ++labelClicks; };
        label->OnMouseEnter = [this] { events += "enter "; };
        label->OnMouseLeave = [this] { events += "leave "; };
        box.show();
        // The tests send their events to the native window, so it has to be on screen before the
        // first click.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    QWindow *Window() { return box.windowHandle(); }
    // The label's geometry is relative to the box, which is itself the window, so its centre,
    // 59,36, serves as a window position.
    QPoint OnLabel() const { return label->geometry().center(); }
    // Inside the 200 x 120 box but clear of the label, which covers x 20 to 99 and y 30 to 42.
    QPoint OnBox() const { return {150, 90}; }

    TGroupBox box;
    // The box owns the label and deletes it; box must stay declared above, as it is passed as the
    // parent here.
    TLabel *label = new TLabel(&box);
    int boxClicks = 0;
    int labelClicks = 0;
    std::string events;
};

TEST_F(ClickableControls, AClickGoesToTheLabelAloneAndAClickBesideItToTheBox)
{
    QTest::mouseClick(Window(), Qt::LeftButton, {}, OnLabel());
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(boxClicks, 0);

    QTest::mouseClick(Window(), Qt::LeftButton, {}, OnBox());
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(boxClicks, 1);
}

TEST_F(ClickableControls, ALabelWithoutAHandlerStillKeepsItsClicksFromTheBox)
{
    label->OnClick = nullptr;
    QTest::mouseClick(Window(), Qt::LeftButton, {}, OnLabel());
    EXPECT_EQ(boxClicks, 0);
}

TEST_F(ClickableControls, OnlyALeftPressAndReleaseOnTheSameControlIsAClick)
{
    // Qt sends the release to the widget that took the press, so the label has to notice that the
    // pointer is no longer over it.
    QTest::mousePress(Window(), Qt::LeftButton, {}, OnLabel());
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, OnBox());
    EXPECT_EQ(labelClicks, 0) << "released off the label";
    EXPECT_EQ(boxClicks, 0) << "pressed off the box";

    QTest::mouseClick(Window(), Qt::RightButton, {}, OnLabel());
    QTest::mouseClick(Window(), Qt::RightButton, {}, OnBox());
    EXPECT_EQ(labelClicks, 0);
    EXPECT_EQ(boxClicks, 0);
}

TEST_F(ClickableControls, TheLabelHearsThePointerComeAndGo)
{
    // Starts off the label, so that the first enter comes from the move onto it.
    QTest::mouseMove(Window(), QPoint(1, 1));
    QTest::mouseMove(Window(), OnBox());
    QTest::mouseMove(Window(), OnLabel());
    // A move within the label must add no second enter.
    QTest::mouseMove(Window(), OnLabel() + QPoint(1, 0));
    QTest::mouseMove(Window(), OnBox());
    EXPECT_EQ(events, "enter leave ");
}

} // namespace
