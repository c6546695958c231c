// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "widgets/statusbar.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Checks the status bar's layout by the pixel positions of its labels after each change of size,
// text or visibility. Each panel starts where the widths before it add up to, and the last one
// shown stretches to the bar's edge. The tests take the labels as direct children, in the order
// found, so panels[i] must be the panel that index i names in the bar's own calls.
TEST(StatusBar, PanelsKeepTheirWidthsAndTheLastReachesTheEdge)
{
    TStatusBar bar;
    bar.resize(216, 20);
    bar.show();
    bar.SetPanels({40, 30, 60, 30, 50}, {QStringLiteral("Число:"), {}, QStringLiteral("Осталось:"), {}, {}});
    const auto panels = bar.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 5);
    EXPECT_EQ(panels[0]->x(), 0);
    EXPECT_EQ(panels[1]->x(), 40);
    EXPECT_EQ(panels[2]->x(), 70);
    EXPECT_EQ(panels[3]->x(), 130);
    EXPECT_EQ(panels[4]->x(), 160);
    // right() is the last pixel inside the label: 213 here, and the gap of 2 brings it to 215, the
    // last pixel of a bar 216 wide.
    EXPECT_EQ(panels[4]->geometry().right() + 2, 215) << "up to the edge, less the gap";
    bar.resize(316, 20);
    EXPECT_EQ(panels[3]->width(), panels[1]->width());
    EXPECT_EQ(panels[4]->geometry().right() + 2, 315);
    bar.SetPanelText(3, QStringLiteral("59"));
    EXPECT_EQ(bar.PanelText(3), QStringLiteral("59"));
}

// A count that would lose a digit widens its panel and moves the ones after
// it; one that fits leaves every panel where it was.
TEST(StatusBar, AGrowingPanelWidensForATextThatWouldNotFit)
{
    TStatusBar bar;
    // Far wider than the 210 the panels add up to, so a widened panel has room to push the last
    // one along.
    bar.resize(2600, 20);
    bar.show();
    bar.SetPanels({40, 30, 60, 30, 50}, {QStringLiteral("Число:"), {}, QStringLiteral("Осталось:"), {}, {}});
    bar.SetPanelGrows(1);
    bar.SetPanelGrows(3);
    const auto panels = bar.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 5);
    for (const char *count : {"0", "64", "9999"}) {
        bar.SetPanelText(1, QString::fromLatin1(count));
        bar.SetPanelText(3, QString::fromLatin1(count));
        EXPECT_EQ(panels[2]->x(), 70) << count;
        EXPECT_EQ(panels[4]->x(), 160) << count;
    }
    bar.SetPanelText(3, QStringLiteral("10000"));
    // Measured with the label's own font, since the width five digits need differs from font to
    // font.
    EXPECT_GE(panels[3]->contentsRect().width() - panels[3]->indent(),
              panels[3]->fontMetrics().horizontalAdvance(QStringLiteral("10000")))
        << "every digit shows";
    EXPECT_GT(panels[4]->x(), 160);
    EXPECT_EQ(panels[2]->x(), 70) << "the panels before it stay";
    // The width follows the present text, not the longest one so far.
    bar.SetPanelText(3, QStringLiteral("9999"));
    EXPECT_EQ(panels[4]->x(), 160) << "and it narrows again";
}

} // namespace

namespace {

TEST(StatusBar, AHiddenPanelTakesNoRoomAndTheLastShownReachesTheEdge)
{
    TStatusBar bar;
    bar.resize(216, 20);
    // A child counts as visible only while its parent is shown, so the isVisible checks below need
    // this.
    bar.show();
    bar.SetPanels({40, 30, 50, 20}, {QStringLiteral("Число:"), {}, {}, QStringLiteral("○")});
    const auto panels = bar.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 4);
    bar.SetPanelShown(3, false);
    EXPECT_FALSE(panels[3]->isVisible());
    EXPECT_FALSE(bar.PanelShown(3));
    EXPECT_EQ(panels[2]->geometry().right() + 2, 215) << "the last shown reaches the edge";
    bar.SetPanelShown(3, true);
    // No longer the last one shown, panel 2 gives up its stretch and takes the width set: 40 + 30
    // + 36 puts panel 3 at 106.
    bar.SetPanelWidth(2, 36);
    EXPECT_TRUE(panels[3]->isVisible());
    EXPECT_EQ(panels[2]->width() + 2, 36);
    EXPECT_EQ(panels[3]->x(), 106);
    EXPECT_EQ(panels[3]->geometry().right() + 2, 215);
    // Its 30 pixels go, so panel 2 moves from 70 to 40.
    bar.SetPanelShown(1, false);
    EXPECT_EQ(panels[2]->x(), 40) << "the others close up";
}

} // namespace
