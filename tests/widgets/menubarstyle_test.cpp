// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "widgets/menubarstyle.h"

#include <QApplication>
#include <QIcon>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The overflow arrow this style reads itself, against Qt's Fusion's own: the
// same sizes, and the same pixels at every size, state and pixel ratio a
// button may ask for.
void ExpectFusionsArrow(const QStyle &style, const QStyleOption *option, const char *direction)
{
    // Made afresh for each call and freed at its end. The factory returns null for a style it does
    // not know; the assertion then leaves this helper, not the test that called it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    ASSERT_NE(fusion, nullptr);
    const QIcon ours = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, option, nullptr);
    const QIcon theirs = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, option, nullptr);
    // Two null icons would give equal empty images, and the comparisons below would pass without
    // comparing anything.
    ASSERT_FALSE(theirs.isNull()) << direction;
    EXPECT_EQ(ours.availableSizes(), theirs.availableSizes()) << direction;
    // Four sizes share the proportions 8 to 5 and two are square, so fitting the picture into
    // another shape is compared too. With 4 modes and 3 ratios that makes 72 comparisons for each
    // call.
    for (const QSize size :
         {QSize(8, 5), QSize(16, 10), QSize(32, 20), QSize(12, 12), QSize(24, 24), QSize(64, 40)})
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            for (const qreal ratio : {1.0, 1.5, 2.0})
                EXPECT_EQ(ours.pixmap(size, ratio, mode).toImage(),
                          theirs.pixmap(size, ratio, mode).toImage())
                    << direction << " " << size.width() << "x" << size.height() << " mode " << mode
                    << " ratio " << ratio;
}

TEST(MenuBarStyle, TheOverflowArrowIsFusionsOwnInEitherDirection)
{
    const TMenuBarStyle style;
    // The arrow is compared with Fusion's, so the test has a meaning just when Fusion is also the
    // base style here.
    ASSERT_EQ(style.baseStyle()->name().toLower(), QStringLiteral("fusion")) << "the tests' desktop style";
    QStyleOption leftToRight;
    leftToRight.direction = Qt::LeftToRight;
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    ExpectFusionsArrow(style, &leftToRight, "left to right");
    ExpectFusionsArrow(style, &rightToLeft, "right to left");
    // With no option to read a direction from, the style has to go by the application's layout
    // direction.
    ExpectFusionsArrow(style, nullptr, "the application's, left to right");
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // The direction is shared by the whole process, so it is put back when this block ends,
        // however it is left.
        const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
        ExpectFusionsArrow(style, nullptr, "the application's, right to left");
    }
    // Both directions have pictures of their own: a mix-up would show.
    const auto arrow = [&style](const QStyleOption &option) {
        return style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, nullptr)
            .pixmap(QSize(16, 10))
            .toImage();
    };
    EXPECT_NE(arrow(leftToRight), arrow(rightToLeft));
}

TEST(MenuBarStyle, IsInstalledOnceAsTheApplicationsStyle)
{
    TMenuBarStyle::Install();
    // Keeps the pointer itself, since the second Install has to leave this very object in place,
    // not an equal one.
    QStyle *const installed = QApplication::style();
    EXPECT_NE(dynamic_cast<TMenuBarStyle *>(installed), nullptr);
    TMenuBarStyle::Install();
    EXPECT_EQ(QApplication::style(), installed) << "not made again";
}

} // namespace
