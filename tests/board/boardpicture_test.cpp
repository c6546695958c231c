// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The pictures of a board: its PNG and its SVG read back.

#include "board/boardpicture.h"
#include "model/runtime.h"
#include "platform/colorpicker.h"
#include "support/fixtures.h"
#include "support/puzzlefixture.h"
#include "support/specialfiles.h"

#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <set>

namespace {

// Takes pictures of a live board with TBoardPicture and reads the bytes back to check them against
// what the board shows. A PNG is decoded and compared pixel by pixel with the board's own canvas.
// An SVG is checked twice over, by Parse for its structure and by Rendered for the pixels it gives
// when drawn. The fixture sets colours that differ from part to part, so a count of one colour in
// an area tells what was drawn there, and Walk plays the same game each time it is asked for the
// same side and length. The later tests turn to puzzles, to a picture staying as taken, and to
// saves that succeed, fail or are refused for size.
constexpr QRgb LightCell = 0xFFC8DCF0;
constexpr QRgb DarkCell = 0xFF28503C;
constexpr QRgb LightText = 0xFF800000;
constexpr QRgb DarkText = 0xFFFFFF80;
constexpr QRgb Line = 0xFF0000FF;

TColor ValueOf(QRgb rgb) { return ColorValueOf(QColor::fromRgb(rgb)); }

// Every part of an SVG file that the tests look at.
struct TSvgParts {
    QString title, desc;
    // Counted under the fill in force from the enclosing groups; a fill written on the rectangle
    // itself is not looked at.
    std::map<QString, int> rectsByFill; // the rectangles under a group of each fill
    QStringList texts;
    // Runs parallel to texts: entry i is the size of text i, which the test of long numbers relies
    // on.
    QStringList textSizes;           // their font sizes
    std::vector<int> polylinePoints; // the points of each polyline
    // The stroke each path inherits from its groups, one entry for each path, not an attribute of
    // the path's own.
    std::vector<QString> pathStrokes;
};

// Walks the file once, keeping the fill and the stroke in force on two stacks that grow and shrink
// with the groups, and files each element under the tops of those stacks.
TSvgParts Parse(const QByteArray &svg)
{
    TSvgParts parts;
    QXmlStreamReader xml(svg);
    // The bottom entry stands for "outside any group", so back() is valid for an element at the
    // top level and for the first group that sets nothing.
    std::vector<QString> fills{QStringLiteral("none")};
    std::vector<QString> strokes{QStringLiteral("none")};
    while (!xml.atEnd()) {
        xml.readNext();
        // Each start of a group pushes one entry on both stacks, whether or not it has the
        // attribute, so each end can pop one from both without looking at what was set.
        if (xml.isEndElement() && xml.name() == u"g") {
            fills.pop_back();
            strokes.pop_back();
        }
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"g") {
            // A group without the attribute repeats its parent's value. For a group filled A
            // holding a group that only sets stroke B, the fills are none, A, A and the strokes
            // none, none, B, so a rectangle inside counts under A.
            fills.push_back(attributes.hasAttribute(QStringLiteral("fill"))
                                ? attributes.value(QStringLiteral("fill")).toString()
                                : fills.back());
            strokes.push_back(attributes.hasAttribute(QStringLiteral("stroke"))
                                  ? attributes.value(QStringLiteral("stroke")).toString()
                                  : strokes.back());
        } else if (xml.name() == u"title") {
            parts.title = xml.readElementText();
        } else if (xml.name() == u"desc") {
            parts.desc = xml.readElementText();
        } else if (xml.name() == u"rect") {
            ++parts.rectsByFill[fills.back()];
        } else if (xml.name() == u"text") {
            parts.textSizes << attributes.value(QStringLiteral("font-size")).toString();
            parts.texts << xml.readElementText();
        } else if (xml.name() == u"polyline") {
            // Points are told apart by spaces alone, so a pair must be joined by a comma to count
            // as one: "20,20 100,60" gives 2.
            parts.polylinePoints.push_back(static_cast<int>(attributes.value(QStringLiteral("points"))
                                                                .toString()
                                                                .split(u' ', Qt::SkipEmptyParts)
                                                                .size()));
        } else if (xml.name() == u"path") {
            parts.pathStrokes.push_back(strokes.back());
        }
    }
    // Malformed XML also makes atEnd() true and ends the loop quietly, so the error has to be
    // asked for here. The check is an EXPECT because an ASSERT returns without a value and cannot
    // stand in a function that returns one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return parts;
}

// The reader opens the buffer itself and is held to PNG, so bytes of another format give a null
// image. Converting to RGB32 puts the result in the same format as Screen(), so that comparing the
// two compares pixels.
QImage FromPng(const QByteArray &png)
{
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "png");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QString PngText(const QByteArray &png, const QString &key)
{
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "png");
    // The image's own: the reader's text() takes a key with a space in it
    // for part of the description.
    return reader.read().text(key);
}

// The SVG drawn back into pixels at its own size, over magenta, which no
// part of the board is.
QImage Rendered(const QByteArray &svg)
{
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QImage image(renderer.defaultSize(), QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The largest difference in any one channel, alpha left out. Between 0x181818 and 0x102030 the
// channels differ by 8, 8 and 24, so the distance is 24.
int Distance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// How many pixels of a rectangle are within `tolerance` of a colour in each
// channel.
int PixelsNear(const QImage &image, const QRect &area, QRgb colour, int tolerance = 0)
{
    int count = 0;
    // right() and bottom() of a QRect are the last pixels inside it, hence <=: a 25 pixel area
    // from 0 runs from 0 to 24. The area must lie within the image.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (Distance(image.pixel(x, y), colour) <= tolerance)
                ++count;
    return count;
}

class BoardPicture : public ::testing::Test {
protected:
    // The options are written straight into the board, before any game is on it; Walk ends with a
    // Paint() that draws with them.
    BoardPicture()
    {
        board.Options.LightCellColor = ValueOf(LightCell);
        board.Options.DarkCellColor = ValueOf(DarkCell);
        board.Options.LightTextColor = ValueOf(LightText);
        board.Options.DarkTextColor = ValueOf(DarkText);
        board.Options.LineColor = ValueOf(Line);
        board.Options.ShowLines = 1;
    }

    // A game of `moves` moves from the top-left corner by Warnsdorff's rule
    // (the target with the fewest onward moves, the first of equals), or
    // fewer when the knight is stuck; in play.
    void Walk(int side, int moves)
    {
        // The side is narrowed to 8 bits, so it must not exceed 255; 256 would become 0.
        board.SetSize(static_cast<std::uint8_t>(side));
        int x = 0, y = 0;
        // The first move is made before the loop looks at the count, so even a request for 0 moves
        // leaves one move on the board.
        board.MakeMove(0, 0);
        // Counts the free cells a knight could reach from a candidate. It is asked before the move
        // is made, while Board still holds 0 for the cells not yet visited.
        const auto onward = [&](int cx, int cy) {
            int count = 0;
            for (const auto &m : KnightMoves) {
                const int tx = cx + m.dx, ty = cy + m.dy;
                count += tx >= 0 && ty >= 0 && tx < side && ty < side && board.Board[tx][ty] == 0;
            }
            return count;
        };
        while (board.MoveCount < moves) {
            // A knight has at most eight onward moves, so 9 lets any free target win the first
            // comparison, even one with none, such as the last cell of a full tour. The strict <
            // below keeps the first of equals: counts of 3, 2, 2 choose the second.
            int best = 9, bx = -1, by = -1;
            for (const auto &m : KnightMoves) {
                const int tx = x + m.dx, ty = y + m.dy;
                if (tx < 0 || ty < 0 || tx >= side || ty >= side || board.Board[tx][ty] != 0)
                    continue;
                if (const int n = onward(tx, ty); n < best) {
                    best = n;
                    bx = tx;
                    by = ty;
                }
            }
            // bx is still -1 when no target was free. The game is then shorter than asked, so a
            // test that depends on its length should read board.MoveCount.
            if (bx < 0)
                break;
            board.MakeMove(static_cast<std::uint16_t>(bx), static_cast<std::uint16_t>(by));
            x = bx;
            y = by;
        }
        // The state goes straight into the field, so the canvas is brought up to date by the
        // Paint() after it.
        board.State = psPlaying;
        board.Paint();
    }

    // The board's own pixels at a cell size, one device pixel a pixel.
    QImage Screen(int cell)
    {
        // Both the forced ratio and the cell size stay on the board after the call, so whatever
        // the test does next starts from them.
        board.ForcePixelRatio(1);
        board.SetSizeOfCell(static_cast<std::uint8_t>(cell));
        return board.Canvas().convertToFormat(QImage::Format_RGB32);
    }

    // The device rectangle of a cell.
    static QRect CellRect(int x, int y, int cell) { return {x * cell, y * cell, cell, cell}; }

    // Members are built in order and destroyed in reverse, so the hooks are in place before the
    // board is constructed and outlast it.
    TestHooks hooks;
    TQuindorPan board;
    // A fixed moment, since the time goes into the metadata: two pictures of the same game can
    // then be compared byte for byte.
    const QDateTime when = QDateTime(QDate(2026, 5, 1), QTime(12, 30, 15), Qt::UTC);
};

// --- PNG -----------------------------------------------------------------------

struct PngCase {
    int side, moves, cell;
    bool path;
};

class PngPixels : public BoardPicture, public ::testing::WithParamInterface<PngCase> {};

TEST_P(PngPixels, AreTheBoardsOwnAtThatCellSize)
{
    const PngCase c = GetParam();
    Walk(c.side, c.moves);
    board.SetShowPath(c.path);
    const QImage png = FromPng(TBoardPicture(board).Png(c.cell, when));
    ASSERT_EQ(png.size(), QSize(c.side * c.cell, c.side * c.cell));
    // No assist is switched on and no focus cell is set here, so the canvas is not given the marks
    // that a picture leaves out.
    EXPECT_EQ(png, Screen(c.cell));
}

INSTANTIATE_TEST_SUITE_P(SidesAndCells, PngPixels,
                         ::testing::Values(PngCase{5, 25, 12, false}, PngCase{8, 30, 25, true},
                                           PngCase{8, 30, 50, false}, PngCase{12, 144, 16, true},
                                           PngCase{12, 100, 40, true}, PngCase{100, 2000, 12, true},
                                           PngCase{30, 900, 50, true}),
                         [](const auto &info) {
                             const PngCase &c = info.param;
                             // Names within a suite must differ, and the number of moves is not
                             // part of them: a new case needs another side, cell size or path
                             // setting than the ones listed.
                             return "side" + std::to_string(c.side) + "cell" + std::to_string(c.cell)
                                    + (c.path ? "path" : "");
                         });

TEST_F(BoardPicture, PngShowsTheCellsTheLinesTheNumbersTheKnightAndThePath)
{
    Walk(8, 10);
    const TPosition knight = board.Position;
    const TPosition first = CellHolding(board.Board, 1);
    const TPosition empty = CellHolding(board.Board, 0);
    const bool emptyIsLight = empty.X % 2 == empty.Y % 2;
    const int cell = 25;

    const QImage plain = FromPng(TBoardPicture(board).Png(cell, when));
    // The middle of an empty cell, its grid lines right and below, none on
    // the board's outer edges.
    const QRect e = CellRect(empty.X, empty.Y, cell);
    EXPECT_EQ(plain.pixel(e.center()), emptyIsLight ? LightCell : DarkCell);
    // With 25 pixel cells this is x = 174, the last column of cell column 6, at y = 85, which is
    // inside row 3 and so clear of the lines across.
    EXPECT_EQ(plain.pixel(7 * cell - 1, 3 * cell + 10), Line);
    EXPECT_EQ(plain.pixel(3 * cell + 10, 7 * cell - 1), Line);
    // Along the edges, only the ends of the seven lines across.
    EXPECT_EQ(PixelsNear(plain, QRect(8 * cell - 1, 0, 1, 8 * cell), Line), 7) << "no line on the right edge";
    EXPECT_LE(PixelsNear(plain, QRect(0, 8 * cell - 1, 8 * cell, 1), Line), 7) << "nor at the bottom";
    // The number 1 in the text colour of its cell, the knight's outline.
    const bool firstIsLight = first.X % 2 == first.Y % 2;
    EXPECT_GT(PixelsNear(plain, CellRect(first.X, first.Y, cell), firstIsLight ? LightText : DarkText), 5);
    // The tolerance takes each channel from 0 up to 0x38. The dark cell's green, 0x50, lies
    // outside that, so the background does not count as the knight.
    EXPECT_GT(PixelsNear(plain, CellRect(knight.X, knight.Y, cell), qRgb(0x18, 0x18, 0x18), 0x20), 20);
    const QRgb orange = qRgb(0xF0, 0x60, 0x10);
    EXPECT_EQ(PixelsNear(plain, plain.rect(), orange), 0) << "no path unless shown";

    board.SetShowPath(true);
    // Fixes the colour that the counts use, both the zero above and the ones below; with another
    // path colour the zero would prove nothing.
    ASSERT_EQ(board.DrawnPathColour(), orange);
    const QImage path = FromPng(TBoardPicture(board).Png(cell, when));
    EXPECT_GT(PixelsNear(path, CellRect(first.X, first.Y, cell), orange), 3);
    // Ten moves make nine steps, each about 56 pixels long at this cell size (25 times the root of
    // 5). Twenty a step leaves room for smoothed edges and for what is drawn over the line.
    EXPECT_GT(PixelsNear(path, path.rect(), orange), 9 * 20) << "nine steps";
}

TEST_F(BoardPicture, PngLeavesOutTheAssistsAndTheFocusFrameAndIgnoresTheScreensRatio)
{
    Walk(8, 12);
    // Taken before the assists, the focus and the ratio of 2 are set, as the picture the later
    // ones must equal.
    const QImage expected = FromPng(TBoardPicture(board).Png(25, when));
    board.SetShowMoves(true);
    board.SetWarnDeadEnds(true);
    board.show();
    board.setFocus();
    board.SetFocusCell(4, 4);
    board.ForcePixelRatio(2);
    EXPECT_EQ(FromPng(TBoardPicture(board).Png(25, when)), expected);
    EXPECT_EQ(FromPng(TBoardPicture(board).Png(25, when)).size(), QSize(200, 200));
}

TEST_F(BoardPicture, TheNumbersAreInTheBoardsOwnFont)
{
    Walk(8, 30);
    const QImage usual = FromPng(TBoardPicture(board).Png(25, when));
    QFont larger = board.font();
    larger.setPixelSize(16);
    board.setFont(larger);
    const QImage png = FromPng(TBoardPicture(board).Png(25, when));
    // Without this the comparison with the screen could pass even if the new font had no effect on
    // either.
    EXPECT_NE(png, usual);
    EXPECT_EQ(png, Screen(25));
    // Larger on larger cells, as on the board.
    EXPECT_EQ(Parse(TBoardPicture(board).Svg(25, when)).textSizes, QStringList(29, QStringLiteral("16")));
    // 30 moves give 29 numbers, the knight standing on the last. The size grows with the cell from
    // the board's 25 pixels: 16 * 50 / 25 = 32.
    EXPECT_EQ(Parse(TBoardPicture(board).Svg(50, when)).textSizes, QStringList(29, QStringLiteral("32")));
}

TEST_F(BoardPicture, WhileTheSolverFillsTheBoardNeitherPictureShowsTheNumbers)
{
    Walk(8, 20);
    board.SetShowPath(true);
    board.State = psThinking;
    const QImage png = FromPng(TBoardPicture(board).Png(20, when));
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            // Leaves out the last column and row, where the grid lines run, so all 19 * 19 = 361
            // remaining pixels must have the cell's colour.
            const QRect inner = CellRect(x, y, 20).adjusted(0, 0, -1, -1);
            EXPECT_EQ(PixelsNear(png, inner, (x % 2 == y % 2) ? LightCell : DarkCell),
                      inner.width() * inner.height())
                << x << "," << y;
        }
    const TSvgParts svg = Parse(TBoardPicture(board).Svg(20, when));
    EXPECT_TRUE(svg.texts.isEmpty());
    EXPECT_TRUE(svg.polylinePoints.empty());
}

TEST_F(BoardPicture, TheMetadataSayTheSizeTheMomentInUtcAndTheProgram)
{
    Walk(12, 40);
    // 15:30:15 at three hours ahead is 12:30:15 in UTC, so a time written without conversion would
    // not match the texts below.
    const QDateTime moscow(QDate(2026, 5, 1), QTime(15, 30, 15), Qt::OffsetFromUTC, 3 * 3600);
    const TBoardPicture picture(board);
    const QByteArray png = picture.Png(16, moscow);
    EXPECT_EQ(PngText(png, QStringLiteral("Title")), QStringLiteral("Quindor: доска 12 × 12"));
    EXPECT_EQ(PngText(png, QStringLiteral("Description")),
              QStringLiteral("Доска 12 × 12, ходов: 40. Quindor, 2026-05-01T12:30:15Z."));
    EXPECT_EQ(PngText(png, QStringLiteral("Creation Time")), QStringLiteral("2026-05-01T12:30:15Z"));
    EXPECT_EQ(PngText(png, QStringLiteral("Software")), QStringLiteral("Quindor"));

    const TSvgParts svg = Parse(picture.Svg(16, moscow));
    EXPECT_EQ(svg.title, PngText(png, QStringLiteral("Title")));
    EXPECT_EQ(svg.desc, PngText(png, QStringLiteral("Description")));
}

// --- SVG -----------------------------------------------------------------------

struct SvgCase {
    int side, moves, cell;
};

class SvgParts : public BoardPicture, public ::testing::WithParamInterface<SvgCase> {};

TEST_P(SvgParts, AreACellsRectangleANumbersTextOnePathAndTheLines)
{
    const SvgCase c = GetParam();
    Walk(c.side, c.moves);
    board.SetShowPath(true);
    const QByteArray bytes = TBoardPicture(board).Svg(c.cell, when);
    QSvgRenderer renderer(bytes);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(c.side * c.cell, c.side * c.cell));
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, c.side * c.cell, c.side * c.cell));

    const TSvgParts svg = Parse(bytes);
    const int cells = c.side * c.side;
    // The corner (0, 0) is light, so an odd side has one light cell more: 25 cells give 13 light
    // and 12 dark, 64 give 32 of each. at() throws when a colour is missing, which fails the test.
    EXPECT_EQ(svg.rectsByFill.at(QColor::fromRgb(LightCell).name()), (cells + 1) / 2);
    EXPECT_EQ(svg.rectsByFill.at(QColor::fromRgb(DarkCell).name()), cells / 2);
    // Every number but the knight's, once.
    const int moves = board.MoveCount;
    QStringList numbers;
    for (int i = 1; i < moves; ++i)
        numbers << QString::number(i);
    QStringList texts = svg.texts;
    // Sorted by value, as the order of the texts in the file is not being tested; sorted as
    // strings, "10" would come before "2".
    std::sort(texts.begin(), texts.end(),
              [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(texts, numbers);
    EXPECT_EQ(svg.polylinePoints, std::vector<int>{moves}) << "one line through every cell in move order";
    // Only paths in the line colour are counted, so paths drawn for other parts do not matter.
    EXPECT_EQ(std::count(svg.pathStrokes.begin(), svg.pathStrokes.end(), QColor::fromRgb(Line).name()), 1)
        << "the grid lines, one path";
}

INSTANTIATE_TEST_SUITE_P(SidesAndCells, SvgParts,
                         ::testing::Values(SvgCase{5, 25, 25}, SvgCase{8, 30, 12}, SvgCase{12, 144, 50},
                                           SvgCase{100, 3000, 16}),
                         [](const auto &info) {
                             return "side" + std::to_string(info.param.side) + "cell"
                                    + std::to_string(info.param.cell);
                         });

TEST_F(BoardPicture, SvgNumbersTooLongForTheirCellsAreSmaller)
{
    Walk(12, 144);
    const TSvgParts svg = Parse(TBoardPicture(board).Svg(12, when));
    std::map<qsizetype, std::set<int>> sizes; // by the number of digits
    for (qsizetype i = 0; i < svg.texts.size(); ++i)
        sizes[svg.texts[i].size()].insert(svg.textSizes[i].toInt());
    // Has to stop the test on failure: the lines below dereference begin() of each set, which is
    // only valid when numbers of one, two and three digits were all found.
    ASSERT_EQ(sizes.size(), 3u);
    for (const auto &[digits, shown] : sizes)
        EXPECT_EQ(shown.size(), 1u) << digits << " digits, one size";
    EXPECT_GT(*sizes[1].begin(), *sizes[3].begin());
    EXPECT_GE(*sizes[1].begin(), *sizes[2].begin());
    EXPECT_GE(*sizes[2].begin(), *sizes[3].begin());
    EXPECT_EQ(*sizes[1].begin(), QFontInfo(board.font()).pixelSize()) << "one digit fits in the board's font";
}

TEST_F(BoardPicture, SvgWithoutLinesOrPathHasNeither)
{
    Walk(8, 30);
    board.Options.ShowLines = 0;
    const TSvgParts svg = Parse(TBoardPicture(board).Svg(25, when));
    EXPECT_TRUE(svg.polylinePoints.empty());
    EXPECT_EQ(std::count(svg.pathStrokes.begin(), svg.pathStrokes.end(), QColor::fromRgb(Line).name()), 0);
    EXPECT_EQ(svg.texts.size(), 29);
}

TEST_F(BoardPicture, SvgDrawnBackShowsTheCellsTheLinesTheNumbersTheKnightAndThePath)
{
    Walk(8, 10);
    board.SetShowPath(true);
    const TPosition knight = board.Position;
    const TPosition first = CellHolding(board.Board, 1);
    const TPosition empty = CellHolding(board.Board, 0);
    const int cell = 40;
    const QImage image = Rendered(TBoardPicture(board).Svg(cell, when));
    ASSERT_EQ(image.size(), QSize(320, 320));
    EXPECT_EQ(PixelsNear(image, image.rect(), qRgb(255, 0, 255)), 0) << "the cells cover the picture";
    EXPECT_EQ(image.pixel(CellRect(empty.X, empty.Y, cell).center()),
              empty.X % 2 == empty.Y % 2 ? LightCell : DarkCell);
    EXPECT_EQ(image.pixel(5 * cell - 1, 2 * cell + 20), Line);
    EXPECT_EQ(image.pixel(2 * cell + 20, 5 * cell - 1), Line);
    // The number 1's ink at the cell's top-left, in its text colour.
    const QRect numberArea(first.X * cell + 1, first.Y * cell + 1, cell / 2, cell / 2);
    // The path may run through this area too, but its red, 0xF0, is 0x70 away from the light
    // text's 0x80, beyond the tolerance of 0x30, so it is not taken for the number.
    EXPECT_GT(PixelsNear(image, numberArea, first.X % 2 == first.Y % 2 ? LightText : DarkText, 0x30), 10);
    EXPECT_GT(PixelsNear(image, CellRect(knight.X, knight.Y, cell), qRgb(0x18, 0x18, 0x18), 0x20), 30);
    EXPECT_GT(PixelsNear(image, image.rect(), board.DrawnPathColour(), 0x20), 9 * 30);
}

// A puzzle's picture shows its given numbers, reached or not, in their own
// colour, as the board does: both pictures, before its first move and on the
// way.
TEST_F(BoardPicture, APuzzlesPicturesShowItsGivenNumbersInTheirOwnColour)
{
    const TPuzzle puzzle = SmallPuzzle();
    board.SetPuzzle(puzzle);
    board.SetState(psPlaying);
    for (const int moves : {0, 8}) {
        SCOPED_TRACE(moves);
        // The board is kept from one pass to the next, so the second goes on from MoveCount and
        // plays moves 1 to 8 of the solution.
        for (int n = board.MoveCount + 1; n <= moves; ++n) {
            const TPosition cell = SolutionCell(puzzle, n);
            board.PlayMove(cell.X, cell.Y);
        }
        ASSERT_EQ(board.MoveCount, moves);
        const int cell = 40;
        EXPECT_EQ(FromPng(TBoardPicture(board).Png(cell, when)), Screen(cell));
        const QImage svg = Rendered(TBoardPicture(board).Svg(cell, when));
        const TBoardColours &colours = board.DrawnColours();
        // 32 given on (2, 0), a light cell; 6 on (5, 1) once reached too.
        for (const TPosition given : {TPosition{2, 0}, TPosition{5, 1}, TPosition{0, 3}}) {
            // (2, 0) and (5, 1) are light, having coordinates of equal parity, and (0, 3) is dark,
            // so both given colours are checked.
            const bool light = given.X % 2 == given.Y % 2;
            const QRect area(given.X * cell + 1, given.Y * cell + 1, cell / 2, cell / 2);
            EXPECT_GT(PixelsNear(svg, area, light ? colours.lightGiven : colours.darkGiven, 0x30), 10)
                << given.X << "," << given.Y;
        }
        const QStringList texts = Parse(TBoardPicture(board).Svg(cell, when)).texts;
        EXPECT_TRUE(texts.contains(QStringLiteral("32")));
        // Every number once: the seven givens, and after 8 moves 2 to 7 but 6
        // (given), the knight standing on 8.
        EXPECT_EQ(texts.size(), moves == 0 ? 7 : 12);
    }
}

// --- Taking and saving -----------------------------------------------------------

TEST_F(BoardPicture, APictureStaysAsTakenWhileTheGamePlaysOn)
{
    Walk(8, 10);
    const TBoardPicture picture(board);
    const QByteArray png = picture.Png(25, when);
    const QByteArray svg = picture.Svg(25, when);
    board.PlayMove(CellHolding(board.Board, 0).X, CellHolding(board.Board, 0).Y);
    board.SetShowPath(true);
    board.Options.ShowLines = 0;
    // Whole files are compared, metadata included, so the moment passed must be the same as
    // before.
    EXPECT_EQ(picture.Png(25, when), png);
    EXPECT_EQ(picture.Svg(25, when), svg);
}

TEST_F(BoardPicture, MakingAPictureLeavesTheGamesDrawsAsTheyWere)
{
    Walk(8, 10);
    // Drawn on from its seed, which a new board would go back to.
    RandomGenerator.discard(100);
    const std::mt19937 before = RandomGenerator;
    TBoardPicture(board).Png(25, when);
    // == on the engine compares its whole state, so a single number drawn in between would show.
    EXPECT_TRUE(RandomGenerator == before);
}

TEST_F(BoardPicture, SavesWriteTheBytesOfEitherFormat)
{
    Walk(8, 10);
    const TBoardPicture picture(board);
    const QString png = hooks.FilePath(QStringLiteral("board.png"));
    const QString svg = hooks.FilePath(QStringLiteral("board.svg"));
    ASSERT_TRUE(picture.Save(png, TPictureFormat::Png, 32, when));
    ASSERT_TRUE(picture.Save(svg, TPictureFormat::Svg, 32, when));
    EXPECT_EQ(FileBytes(png), picture.Png(32, when));
    EXPECT_EQ(FileBytes(svg), picture.Svg(32, when));

    // Now, to the second.
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);
    ASSERT_TRUE(picture.Save(png, TPictureFormat::Png, 16));
    const QDateTime made =
        QDateTime::fromString(PngText(FileBytes(png), QStringLiteral("Creation Time")), Qt::ISODate);
    EXPECT_EQ(made.timeSpec(), Qt::UTC);
    // The stored time has no fraction, which is why the start was moved back a second: a save
    // begun at 15.4 s and stamped 15 would otherwise seem to come before it.
    EXPECT_GE(made, start);
    EXPECT_LE(made, QDateTime::currentDateTimeUtc());
}

TEST_F(BoardPicture, AFailedSaveKeepsTheEarlierFile)
{
    Walk(30, 900);
    const TBoardPicture picture(board);
    const QString path = hooks.FilePath(QStringLiteral("board.png"));
    const QByteArray earlier("an earlier picture");
    WriteFileBytes(path, earlier);
    for (const TPictureFormat format : {TPictureFormat::Png, TPictureFormat::Svg}) {
        // Lives for one pass of the loop, so each format meets the limit afresh and the file is
        // read back after it has gone.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(picture.Save(path, format, 50, when));
    }
    EXPECT_EQ(FileBytes(path), earlier);
    // Listed before the pipe is made, which would add a name of its own; a partly written file
    // left beside the target would show here.
    EXPECT_EQ(NamesIn(hooks.FilePath(QString())), QStringList{QStringLiteral("board.png")})
        << "nothing left over";
    EXPECT_FALSE(
        picture.Save(hooks.FilePath(QStringLiteral("no folder/board.png")), TPictureFormat::Png, 25, when));
    MakePipe(hooks.FilePath(QStringLiteral("pipe.svg")));
    EXPECT_FALSE(picture.Save(hooks.FilePath(QStringLiteral("pipe.svg")), TPictureFormat::Svg, 25, when));
    // The pipe must still be a pipe: a save that put a regular file in its place would be caught
    // here even if it reported failure.
    EXPECT_EQ(Describe(hooks.FilePath(QStringLiteral("pipe.svg"))), QStringLiteral("pipe"));
}

TEST_F(BoardPicture, APictureTooLargeIsNeitherMadeNorWritten)
{
    board.SetSize(200);
    board.MakeMove(0, 0);
    const TBoardPicture picture(board);
    // The cell size is held to 1 to 255 before it is multiplied: 0 counts as 1 and gives 200, 1000
    // counts as 255 and gives 51000.
    EXPECT_EQ(picture.PixelSide(0), 200) << "cells of at least a pixel";
    EXPECT_EQ(picture.PixelSide(1000), 200 * 255) << "and at most a board's largest";
    EXPECT_EQ(picture.PixelSide(81), 16200);
    // 82 * 200 = 16400 pixels a side is refused by all three makers and by the save below. For 81
    // only the side is worked out, no picture is made.
    EXPECT_TRUE(picture.Image(82).isNull());
    EXPECT_TRUE(picture.Png(82, when).isEmpty());
    EXPECT_TRUE(picture.Svg(82, when).isEmpty());
    const QString path = hooks.FilePath(QStringLiteral("board.svg"));
    WriteFileBytes(path, "an earlier picture");
    EXPECT_FALSE(picture.Save(path, TPictureFormat::Svg, 82, when));
    EXPECT_EQ(FileBytes(path), "an earlier picture");
}

} // namespace
