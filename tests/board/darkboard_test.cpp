// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The board in the dark look: a dark board where the colours are the
// factory's, every drawn thing standing out from what it is drawn on, the
// player's colours as chosen, and the light look exactly as before.

#include "board/boardcolours.h"
#include "board/boardpicture.h"
#include "board/contrast.h"
#include "board/quindorpan.h"
#include "model/options.h"
#include "platform/colorpicker.h"
#include "platform/knight.h"
#include "platform/theme.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Checks the dark look at two levels. The colour tests call BoardColours directly with a set of
// options, a dark-or-light flag and a highlight, and compare the colours it returns without any
// widget. The painting tests share a fixture that plays four moves on a real board, switches the
// look through hooks.Theme and then reads pixels back from the canvas, a grab of the widget or an
// exported picture. Expected values come from the DarkBoard constants, from the dark palette's
// highlight, or from the player's own options passed through RgbOfValue.
QRgb DarkHighlight() { return DarkPalette().color(QPalette::Highlight).rgba(); }

std::string Name(QRgb colour) { return QColor::fromRgba(colour).name().toStdString(); }

// The colour most of the knight's opaque pixels have: its body.
QRgb KnightBody(qreal ratio)
{
    // Without premultiplied alpha, a pixel's value is its plain colour, so equal colours fall
    // under one key. The counting below takes only alpha 255, which keeps half-transparent edge
    // pixels out.
    const QImage knight = KnightPicture(ratio).convertToFormat(QImage::Format_ARGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < knight.height(); ++y)
        for (int x = 0; x < knight.width(); ++x)
            if (qAlpha(knight.pixel(x, y)) == 255)
                ++counts[knight.pixel(x, y)];
    // Stays 0, fully transparent black, if the picture has no opaque pixel. On a tie the lower
    // colour value wins, since the map is walked in ascending order and a later colour must have a
    // strictly higher count.
    QRgb body = 0;
    int most = 0;
    for (auto [colour, count] : counts)
        if (count > most) {
            body = colour;
            most = count;
        }
    return body;
}

TEST(DarkBoardColours, EveryDrawnThingStandsOutFromWhatItIsDrawnOn)
{
    const TBoardColours c = BoardColours(FactoryOptions(), true, DarkHighlight());
    struct Pair {
        const char *what;
        QRgb colour, under;
    };
    // The second colour is not always the one beneath: given numbers are also held against the
    // move numbers they share a board with, and the path counts as the ground for numbers drawn
    // over it. The knight is measured at both ratios because each gives its own picture.
    const Pair pairs[] = {
        {"numbers and marks on light cells", c.lightText, c.lightCell},
        {"numbers and marks on dark cells", c.darkText, c.darkCell},
        {"given numbers on light cells", c.lightGiven, c.lightCell},
        {"given numbers on dark cells", c.darkGiven, c.darkCell},
        {"given numbers beside move numbers, light cells", c.lightGiven, c.lightText},
        {"given numbers beside move numbers, dark cells", c.darkGiven, c.darkText},
        {"lines on light cells", c.line, c.lightCell},
        {"lines on dark cells", c.line, c.darkCell},
        {"path and frame of the cell left on light cells", c.path, c.lightCell},
        {"path and frame of the cell left on dark cells", c.path, c.darkCell},
        {"numbers and marks over the path, light cells", c.lightText, c.path},
        {"numbers and marks over the path, dark cells", c.darkText, c.path},
        {"focus frame on light cells", c.focus, c.lightCell},
        {"focus frame on dark cells", c.focus, c.darkCell},
        {"knight on light cells", KnightBody(1), c.lightCell},
        {"knight on dark cells", KnightBody(1), c.darkCell},
        {"knight drawn at twice the size on light cells", KnightBody(2), c.lightCell},
        {"knight drawn at twice the size on dark cells", KnightBody(2), c.darkCell},
    };
    for (const Pair &p : pairs)
        EXPECT_GE(ColourDistance(p.colour, p.under), FarEnoughFromCells)
            << p.what << ": " << Name(p.colour) << " on " << Name(p.under);
    // A dark board, and still a chequer.
    for (QRgb cell : {c.lightCell, c.darkCell})
        EXPECT_LT(QColor::fromRgba(cell).lightness(), 100) << Name(cell);
    // Lightness runs from 0 to 255, so with both cells below 100 the gap must still exceed 20: a
    // light cell at 60 needs a dark cell at 39 or less.
    EXPECT_GT(QColor::fromRgba(c.lightCell).lightness(), QColor::fromRgba(c.darkCell).lightness() + 20);
}

// The factory's colours, with the fields named replaced by chosen ones.
struct ChosenCase {
    const char *name;
    // Pointers to members let a case name the very option it changes; OptionsOf writes through
    // them with .* and needs no branch for each field.
    std::vector<std::pair<TColor TPanOptions::*, TColor>> chosen;
    // Whether the dark look is expected to put its own colour in place of the option. Each cell
    // flag covers the cell's fill and its numbers together, so the two can't end up from different
    // looks.
    bool lightCellsDark, darkCellsDark, linesDark;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the bytes of the struct.
void PrintTo(const ChosenCase &c, std::ostream *out) { *out << c.name; }

class ChosenColours : public ::testing::TestWithParam<ChosenCase> {
protected:
    // Starts from the factory's options and overwrites just the listed fields, so an empty list
    // gives the factory board. If a field were listed twice, the last value would win.
    static TPanOptions OptionsOf(const ChosenCase &c)
    {
        TPanOptions options = FactoryOptions();
        for (auto [field, colour] : c.chosen)
            options.*field = colour;
        return options;
    }
};

TEST_P(ChosenColours, StayAsChosenAndTakeTheirCellOrNumbersWithThem)
{
    const ChosenCase &c = GetParam();
    const TPanOptions options = OptionsOf(c);
    const TBoardColours dark = BoardColours(options, true, DarkHighlight());
    // One check for both outcomes: the drawn colour must equal the dark constant when substituted,
    // otherwise the player's own value converted from TColor. For LightText, the light cell must
    // stay the factory's own colour although only its number was changed.
    const auto expect = [](bool substituted, QRgb drawn, QRgb darkOne, TColor own, const char *what) {
        EXPECT_EQ(drawn, substituted ? darkOne : RgbOfValue(own)) << what << ": " << Name(drawn);
    };
    expect(c.lightCellsDark, dark.lightCell, DarkBoard::LightCell, options.LightCellColor, "light cells");
    expect(c.lightCellsDark, dark.lightText, DarkBoard::Text, options.LightTextColor, "their numbers");
    expect(c.darkCellsDark, dark.darkCell, DarkBoard::DarkCell, options.DarkCellColor, "dark cells");
    expect(c.darkCellsDark, dark.darkText, DarkBoard::Text, options.DarkTextColor, "their numbers");
    // Lines cross both kinds of cell, so in these cases they go dark only while all five colours
    // have the factory's values. Choosing just the light cell gives false, true, false: the dark
    // cells still go dark, the lines don't.
    expect(c.linesDark, dark.line, DarkBoard::Line, options.LineColor, "lines");
    // What lies over the cells stands out from the cells as drawn.
    for (QRgb over : {dark.path, dark.focus})
        EXPECT_GE(DistanceFromCells(over, dark.lightCell, dark.darkCell), FarEnoughFromCells) << Name(over);

    // The light look draws the player's colours whatever they are.
    const TBoardColours light = BoardColours(options, false, DarkHighlight());
    EXPECT_EQ(light.lightCell, RgbOfValue(options.LightCellColor));
    EXPECT_EQ(light.darkCell, RgbOfValue(options.DarkCellColor));
    EXPECT_EQ(light.lightText, RgbOfValue(options.LightTextColor));
    EXPECT_EQ(light.darkText, RgbOfValue(options.DarkTextColor));
    EXPECT_EQ(light.line, RgbOfValue(options.LineColor));
}

INSTANTIATE_TEST_SUITE_P(
    Options, ChosenColours,
    ::testing::Values(ChosenCase{"Factory", {}, true, true, true},
                      ChosenCase{"LightCell", {{&TPanOptions::LightCellColor, 0x40E0FF}}, false, true, false},
                      ChosenCase{"LightText", {{&TPanOptions::LightTextColor, 0x800000}}, false, true, false},
                      ChosenCase{"DarkCell", {{&TPanOptions::DarkCellColor, 0x000080}}, true, false, false},
                      ChosenCase{"DarkText", {{&TPanOptions::DarkTextColor, 0x00FFFF}}, true, false, false},
                      ChosenCase{"Line", {{&TPanOptions::LineColor, 0x0000FF}}, true, true, false},
                      // The factory's values chosen again are the factory's.
                      ChosenCase{
                          "FactoryChosenAgain", {{&TPanOptions::LightCellColor, 0xFFFFFF}}, true, true, true},
                      ChosenCase{"Everything",
                                 {{&TPanOptions::LightCellColor, 0xC0C0C0},
                                  {&TPanOptions::DarkCellColor, 0x404040},
                                  {&TPanOptions::LightTextColor, 0x0000FF},
                                  {&TPanOptions::DarkTextColor, 0x00FFFF},
                                  {&TPanOptions::LineColor, 0x808080}},
                                 false,
                                 false,
                                 false}),
    [](const auto &info) { return std::string(info.param.name); });

// The numbers a puzzle gives stand out from the cells and the move numbers
// on the factory's light board as well.
TEST(DarkBoardColours, GivenNumbersStandOutOnTheLightFactoryBoard)
{
    const TBoardColours c = BoardColours(FactoryOptions(), false, DarkHighlight());
    // Each tuple keeps a given number with its own cell and its own move numbers, so light and
    // dark cells are never mixed in a comparison.
    for (auto [given, cell, text] : {std::tuple{c.lightGiven, c.lightCell, c.lightText},
                                     std::tuple{c.darkGiven, c.darkCell, c.darkText}}) {
        EXPECT_GE(ColourDistance(given, cell), FarEnoughFromCells) << Name(given) << " on " << Name(cell);
        EXPECT_GE(ColourDistance(given, text), FarEnoughFromCells) << Name(given) << " beside " << Name(text);
    }
}

class DarkBoardPainting : public ::testing::Test {
protected:
    // The four clicks form a legal knight's walk, (0, 0), (1, 2), (2, 4), (4, 3), leaving the
    // knight on (4, 3) at move 4. With lines, path and move marks all switched on, the canvas
    // holds every kind of drawing the tests below look for. Their cell coordinates depend on this
    // walk.
    DarkBoardPainting()
    {
        board.Options.ShowLines = 1;
        board.show();
        board.Paint();
        board.SetShowPath(true);
        board.SetShowMoves(true);
        for (auto [x, y] : {std::pair{0, 0}, {1, 2}, {2, 4}, {4, 3}})
            ClickCell(board, x, y);
    }

    // Reads the board's own canvas, which never includes the focus frame; a test of the frame has
    // to grab the widget instead.
    QRgb Pixel(int px, int py) const { return board.Canvas().pixel(px, py); }

    // How often each colour shows in cell (x, y).
    std::map<QRgb, int> ColoursOf(int x, int y) const
    {
        std::map<QRgb, int> counts;
        // The ranges are half open, so a cell of 25 pixels gives 625 samples, x from 0 to 24 for
        // the first column. Its last column, where the grid line runs, is counted too.
        const int s = board.SizeOfCell;
        for (int px = x * s; px < (x + 1) * s; ++px)
            for (int py = y * s; py < (y + 1) * s; ++py)
                ++counts[Pixel(px, py)];
        return counts;
    }

    TestHooks hooks;
    TQuindorPan board;
};

TEST_F(DarkBoardPainting, SwitchingTheLookRepaintsTheBoardAndLightIsExactlyAsBefore)
{
    // Deep copies, so that later repaints can't change the pictures being compared.
    const QImage light = board.Canvas().copy();
    hooks.Theme(TThemeChoice::Dark);
    const QImage dark = board.Canvas().copy();
    ASSERT_NE(dark, light);
    // (0, 0) holds 1, (1, 2) 2, (4, 3) the knight; (3, 3) is free and not a
    // target. Each cell's most common colour is its fill.
    const auto fill = [&](int x, int y) {
        // Kept in a local because max_element returns an iterator into it, which is read
        // afterwards.
        const auto counts = ColoursOf(x, y);
        return std::max_element(counts.begin(), counts.end(),
                                [](auto a, auto b) { return a.second < b.second; })
            ->first;
    };
    EXPECT_EQ(fill(0, 0), DarkBoard::LightCell);
    EXPECT_EQ(fill(1, 0), DarkBoard::DarkCell);
    EXPECT_EQ(fill(3, 3), DarkBoard::LightCell);
    // Indexing a colour that isn't there yields 0, so a missing number fails the check instead of
    // throwing. The low limit leaves room for glyphs whose edges are blended.
    EXPECT_GT(ColoursOf(0, 0)[DarkBoard::Text], 5) << "the number 1";
    EXPECT_GT(ColoursOf(1, 2)[DarkBoard::Text], 5) << "the number 2";
    EXPECT_GT(ColoursOf(4, 3)[0xFFFFFFFF], 50) << "the knight";
    // Built from the highlight the board holds at this moment, not from DarkHighlight(): a new
    // palette reaches widgets through posted events, so the two may differ here.
    const TBoardColours colours =
        BoardColours(FactoryOptions(), true, board.palette().color(QPalette::Highlight).rgba());
    EXPECT_GT(ColoursOf(0, 0)[colours.path], 5) << "the path";
    // Cells are 25 pixels wide, so x = 24 is the last column of the first one.
    EXPECT_EQ(Pixel(24, 5), DarkBoard::Line) << "the line along the first cell's right side";
    EXPECT_EQ(ColoursOf(0, 0).count(0xFF000000), 0u) << "nothing of the light board is left";

    // Going there and back must give identical pixels both ways, so nothing of one look may linger
    // in the other.
    hooks.Theme(TThemeChoice::Light);
    EXPECT_EQ(board.Canvas(), light);
    hooks.Theme(TThemeChoice::Dark);
    EXPECT_EQ(board.Canvas(), dark);
}

TEST_F(DarkBoardPainting, TheAssistsMarksTakeTheDarkNumbersColour)
{
    hooks.Theme(TThemeChoice::Dark);
    // From the knight on (4, 3), (2, 2) is a target: a dot and nothing else
    // on its dark fill.
    const auto counts = ColoursOf(2, 2);
    // at() throws if the colour is absent, which also fails the test.
    EXPECT_GT(counts.at(DarkBoard::Text), 3);
    for (auto [colour, count] : counts)
        EXPECT_TRUE(colour == DarkBoard::LightCell || qGray(colour) > qGray(DarkBoard::LightCell))
            << Name(colour) << " x" << count;
}

TEST_F(DarkBoardPainting, ChosenColoursArePaintedAsChosen)
{
    board.Options.DarkCellColor = 0x000080; // dark red, as stored
    hooks.Theme(TThemeChoice::Dark);
    board.Paint();
    // x = 30 lies 5 pixels into column 1 and y = 5 in row 0: cell (1, 0), whose odd sum makes it
    // dark. The stored value keeps red in its lowest byte, so 0x000080 is red 0x80.
    EXPECT_EQ(Pixel(30, 5), qRgb(0x80, 0, 0)) << "the chosen dark cell";
    // This is cell (5, 7), with an even sum of 12 and so light. It's free, off the walk and no
    // target of the knight.
    EXPECT_EQ(Pixel(5 * 25 + 10, 7 * 25 + 10), DarkBoard::LightCell) << "the factory's light cell goes dark";
}

TEST_F(DarkBoardPainting, TheFocusFrameTakesTheDarkPalettesHighlight)
{
    board.setFocusPolicy(Qt::StrongFocus);
    board.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    board.setFocus();
    hooks.Theme(TThemeChoice::Dark);
    // The application's palette reaches the widgets through posted events.
    QCoreApplication::processEvents();
    // Setting the cell doesn't bring up the frame that the fixture's clicks hid; the key press
    // does. Left moves from (1, 0) to (0, 0), where the pixel is read.
    board.SetFocusCell(1, 0);
    QTest::keyClick(&board, Qt::Key_Left);
    ASSERT_TRUE(board.FocusFrameVisible());
    const QImage shown = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // x = 0 is the frame's outer left column and y = 12 the middle of the 25-pixel cell. An RGB32
    // image reports alpha 255, so the expected colour gets the same.
    EXPECT_EQ(shown.pixel(0, 12), DarkHighlight() | 0xFF000000u);
}

// A picture is of the board as it is shown: dark in the dark look, its
// PNG and its SVG alike.
TEST_F(DarkBoardPainting, APictureIsOfTheBoardAsShown)
{
    hooks.Theme(TThemeChoice::Dark);
    const TBoardPicture picture(board);
    const QImage image = picture.Image(25);
    // The point is 20 across and 5 down in cell (3, 3), which is light; the next check takes the
    // same spot one row up, in the dark cell (3, 2).
    EXPECT_EQ(image.pixel(3 * 25 + 20, 3 * 25 + 5), DarkBoard::LightCell);
    EXPECT_EQ(image.pixel(3 * 25 + 20, 2 * 25 + 5), DarkBoard::DarkCell);
    const QByteArray svg = picture.Svg(25, QDateTime::currentDateTimeUtc());
    // An SVG is text, so the fills are looked for as lowercase #rrggbb names. This shows that both
    // colours occur, not where.
    for (QRgb cell : {DarkBoard::LightCell, DarkBoard::DarkCell})
        EXPECT_TRUE(svg.contains(QColor::fromRgb(cell).name().toLatin1())) << Name(cell);
}

} // namespace
