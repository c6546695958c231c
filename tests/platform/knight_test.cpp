// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/knight.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The box of the visible pixels, in device pixels.
QRect Visible(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(Knight, AtRatioOneItIsTheProgramsPixelMap)
{
    EXPECT_EQ(KnightPicture(1),
              QImage(QStringLiteral(":/MAINICON.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const QPixmap cursor = KnightCursorPixmap(1);
    EXPECT_EQ(cursor.toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(":/Cursor_0.png")).convertToFormat(QImage::Format_ARGB32));
}

TEST(Knight, AtEveryRatioItIsDrawnAtTheDevicesPixelsAndStaysInItsCell)
{
    for (qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
        const QImage picture = KnightPicture(ratio);
        ASSERT_EQ(picture.size(), QSize(std::lround(32 * ratio), std::lround(32 * ratio))) << ratio;
        // The pixel map's box: columns 1..24, rows 1..23 of a 25-pixel cell.
        const QRect box = Visible(picture);
        EXPECT_GE(box.left(), std::floor(ratio)) << ratio;
        EXPECT_GE(box.top(), std::floor(ratio)) << ratio;
        EXPECT_LT(box.right(), 25 * ratio) << ratio;
        EXPECT_LT(box.bottom(), 24 * ratio) << ratio;
        // Drawn, not stretched: edges of partial cover, which a map
        // enlarged pixel by pixel would not have.
        int partial = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                partial += qAlpha(picture.pixel(x, y)) % 255 != 0;
        EXPECT_GT(partial, 20 * ratio) << ratio;

        const QPixmap cursor = KnightCursorPixmap(ratio);
        EXPECT_EQ(cursor.devicePixelRatio(), ratio);
        EXPECT_EQ(cursor.size(), picture.size());
        // One logical pixel up and left of the board's knight: its hot spot
        // is the top-left corner.
        EXPECT_LE(Visible(cursor.toImage()).top(), box.top() - std::floor(ratio) + 1) << ratio;
    }
}

TEST(Knight, TheWindowIconComesAtEveryDesktopSize)
{
    const QList<QSize> sizes = ApplicationIcon().availableSizes();
    for (int side : {16, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    // Each fills its square: the head is not lost in a corner.
    const QRect box = Visible(KnightIconImage(64));
    EXPECT_LE(box.left(), 4);
    EXPECT_GE(box.right(), 59);
    EXPECT_GE(box.bottom(), 59);
}

} // namespace
