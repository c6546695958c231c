// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/boardpicture.h"

#include "board/quindorpan.h"
#include "model/recordfile.h"
#include "model/runtime.h"
#include "model/settings.h"
#include "platform/knight.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

int CellOf(int cell) { return std::clamp(cell, 1, 255); }

// The moment as the metadata write it: "2026-05-01T12:30:00Z".
QString MomentText(const QDateTime &when) { return when.toUTC().toString(Qt::ISODate); }

// The numbers' font at a cell size as the board takes it: its own font,
// larger on cells larger than the board's own 25; named by the family it
// resolves to, which is a name a picture viewer can know.
QFont NumberFont(const QFont &board, int cell)
{
    QFont numbers = board;
    numbers.setFamily(QFontInfo(board).family());
    int pixels = board.pixelSize() > 0 ? board.pixelSize() : QFontInfo(board).pixelSize();
    if (cell > DefaultCellSize)
        pixels = static_cast<int>(std::lround(pixels * cell / double{DefaultCellSize}));
    numbers.setPixelSize(std::max(1, pixels));
    return numbers;
}

// The font of the numbers of `digits` digits: the numbers' font, or the
// largest smaller size of it in which the widest of them keeps its ink off the
// cell's last pixel column and row, where the grid lines go. The text stands
// one pixel right of and below the cell's corner, as on the board.
QFont FittedFont(const QFont &numbers, int digits, int cell)
{
    QStringList widest;
    for (char d = '0'; d <= '9'; ++d)
        widest << QString(digits, QLatin1Char(d));
    widest << QLatin1Char('1') + QString(digits - 1, QLatin1Char('0'));
    QFont fitted = numbers;
    for (int pixels = numbers.pixelSize(); pixels >= 1; --pixels) {
        fitted.setPixelSize(pixels);
        const QFontMetricsF metrics(fitted);
        const bool fits = std::all_of(widest.begin(), widest.end(), [&](const QString &text) {
            const QRectF ink = metrics.tightBoundingRect(text);
            return 1 + ink.right() <= cell - 1 && 1 + metrics.ascent() + ink.bottom() <= cell - 1;
        });
        if (fits)
            break;
    }
    return fitted;
}

} // namespace

TBoardPicture::TBoardPicture(const TQuindorPan &board)
    : size_(board.Size),
      board_(board.Board),
      moveCount_(board.MoveCount),
      position_(board.Position),
      state_(board.State),
      puzzle_(board.Puzzle()),
      options_(board.Options),
      showPath_(board.ShowPath()),
      font_(board.font()),
      colours_{board.DrawnColours().lightCell,  board.DrawnColours().darkCell, board.DrawnColours().lightText,
               board.DrawnColours().darkText,   board.DrawnColours().line,     board.DrawnColours().path,
               board.DrawnColours().lightGiven, board.DrawnColours().darkGiven}
{}

int TBoardPicture::PixelSide(int cell) const { return size_ * CellOf(cell); }

QImage TBoardPicture::Image(int cell) const
{
    if (PixelSide(cell) > MostPixelSide)
        return {};
    // Every board seeds the program's generator afresh when made; this one
    // must leave the game's draws as they were.
    const std::mt19937 generator = RandomGenerator;
    TQuindorPan copy;
    RandomGenerator = generator;
    // Set up on a board of the default size, which costs nothing to draw;
    // the cell size comes last and draws it all once.
    copy.ForcePixelRatio(1);
    copy.SetShowPath(showPath_);
    copy.SetSize(size_);
    // The puzzle first: it starts its board afresh.
    copy.SetPuzzle(puzzle_);
    copy.Board = board_;
    copy.MoveCount = moveCount_;
    copy.Position = position_;
    copy.State = state_;
    copy.Options = options_;
    copy.setFont(font_);
    copy.SetSizeOfCell(static_cast<std::uint8_t>(CellOf(cell)));
    return copy.Canvas();
}

void TBoardPicture::Paint(QPainter &painter, int cell) const
{
    cell = CellOf(cell);
    const qreal c = cell;
    const int side = size_;
    const int stored = std::min<int>(side, board_.Length());
    const auto value = [&](int x, int y) -> std::uint16_t {
        return x < stored && y < stored ? board_[x][y] : 0;
    };
    // What the board hides while the solver fills it.
    const bool shown = moveCount_ != 0 && state_ != psThinking;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The cells, those of one colour at once.
    painter.setPen(Qt::NoPen);
    for (const bool light : {true, false}) {
        QList<QRectF> cells;
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y)
                if (((x % 2) == (y % 2)) == light)
                    cells.append(QRectF(x * c, y * c, c, c));
        painter.setBrush(QColor::fromRgb(light ? colours_.lightCell : colours_.darkCell));
        painter.drawRects(cells);
    }
    painter.setBrush(Qt::NoBrush);

    // The path from centre to centre, under the numbers: every step between
    // consecutive numbers a knight's move apart, up to the knight, joined
    // into lines where one step starts at the end of another.
    if (showPath_ && shown) {
        struct TStep {
            int from, to; // cells, x * side + y
            bool drawn = false;
        };
        std::vector<TStep> steps;
        std::multimap<int, std::size_t> leaving;
        for (int x = 0; x < stored; ++x)
            for (int y = 0; y < stored; ++y) {
                const std::uint16_t from = value(x, y);
                if (from == 0 || from >= moveCount_)
                    continue;
                for (const auto &move : KnightMoves) {
                    const int tx = x + move.dx, ty = y + move.dy;
                    if (tx >= 0 && ty >= 0 && tx < stored && ty < stored && value(tx, ty) == from + 1) {
                        leaving.emplace(x * side + y, steps.size());
                        steps.push_back({x * side + y, tx * side + ty});
                    }
                }
            }
        // In move order, so that a whole tour is one line from 1 on.
        std::vector<std::size_t> order(steps.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return value(steps[a].from / side, steps[a].from % side)
                   < value(steps[b].from / side, steps[b].from % side);
        });
        const auto centre = [&](int at) { return QPointF((at / side + 0.5) * c, (at % side + 0.5) * c); };
        // As wide as the board draws it, with round ends so that turns join.
        const qreal width = 2 * std::clamp(c / 30, 0.7, 1.5);
        painter.setPen(
            QPen(QColor::fromRgb(colours_.path), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const std::size_t first : order) {
            if (steps[first].drawn)
                continue;
            QPolygonF line{centre(steps[first].from)};
            for (std::size_t step = first;;) {
                steps[step].drawn = true;
                line << centre(steps[step].to);
                const auto [begin, end] = leaving.equal_range(steps[step].to);
                const auto next =
                    std::find_if(begin, end, [&](const auto &entry) { return !steps[entry.second].drawn; });
                if (next == end)
                    break;
                step = next->second;
            }
            painter.drawPolyline(line);
        }
    }

    // The numbers, each length in the size that fits the cell; a puzzle's
    // given ones from the start, in their own colour, as the board draws them.
    const auto given = [&](int x, int y) -> std::uint16_t {
        return puzzle_ && x < puzzle_->Side && y < puzzle_->Side ? puzzle_->Given[x][y] : 0;
    };
    {
        const QFont numbers = NumberFont(font_, cell);
        struct TFitted {
            QFont font;
            qreal ascent;
        };
        std::array<std::optional<TFitted>, 6> fitted; // by the number of digits
        for (const bool light : {true, false})
            for (const bool givens : {false, true}) {
                painter.setPen(QColor::fromRgb(givens ? (light ? colours_.lightGiven : colours_.darkGiven)
                                                      : (light ? colours_.lightText : colours_.darkText)));
                for (int x = 0; x < stored; ++x)
                    for (int y = 0; y < stored; ++y) {
                        const bool knight = shown && value(x, y) == moveCount_;
                        const std::uint16_t v = givens ? given(x, y) : shown ? value(x, y) : 0;
                        if (v == 0 || knight || (!givens && given(x, y) != 0)
                            || ((x % 2) == (y % 2)) != light)
                            continue;
                        const QString text = QString::number(v);
                        std::optional<TFitted> &font = fitted[static_cast<std::size_t>(text.size())];
                        if (!font) {
                            const QFont chosen = FittedFont(numbers, static_cast<int>(text.size()), cell);
                            font = TFitted{chosen, QFontMetricsF(chosen).ascent()};
                        }
                        painter.setFont(font->font);
                        painter.drawText(QPointF(x * c + 1, y * c + 1 + font->ascent), text);
                    }
            }
    }

    // The knight over its cell: its drawing's square is a cell of 25 at 32.
    if (shown)
        for (int x = 0; x < stored; ++x)
            for (int y = 0; y < stored; ++y)
                if (value(x, y) == moveCount_) {
                    painter.save();
                    PaintKnightDrawing(
                        painter, QRectF(x * c, y * c, c * 32 / DefaultCellSize, c * 32 / DefaultCellSize));
                    painter.restore();
                }

    // The grid lines over everything, along each cell's last pixel column
    // and row as on the board; the outer edges get none.
    if (options_.ShowLines != 0 && side > 1) {
        QPainterPath lines;
        const qreal length = side * c;
        for (int i = 1; i < side; ++i) {
            lines.moveTo(i * c - 0.5, 0);
            lines.lineTo(i * c - 0.5, length);
            lines.moveTo(0, i * c - 0.5);
            lines.lineTo(length, i * c - 0.5);
        }
        painter.setPen(QPen(QColor::fromRgb(colours_.line), 1, Qt::SolidLine, Qt::FlatCap));
        painter.drawPath(lines);
    }
    painter.restore();
}

QString TBoardPicture::Title() const
{
    return QCoreApplication::translate("TBoardPicture", "Quindor: доска %1 × %1").arg(size_);
}

QString TBoardPicture::Description(const QDateTime &when) const
{
    return QCoreApplication::translate("TBoardPicture", "Доска %1 × %1, ходов: %2. Quindor, %3.")
        .arg(size_)
        .arg(moveCount_)
        .arg(MomentText(when));
}

QByteArray TBoardPicture::Png(int cell, const QDateTime &when) const
{
    QImage image = Image(cell);
    if (image.isNull())
        return {};
    // 96 dots an inch: a viewer shows it at its size.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // On the image, not the writer: the writer takes a key with a space in
    // it for part of the description.
    image.setText(QStringLiteral("Title"), Title());
    image.setText(QStringLiteral("Description"), Description(when));
    image.setText(QStringLiteral("Creation Time"), MomentText(when));
    image.setText(QStringLiteral("Software"), QStringLiteral("Quindor"));
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return {};
    return bytes;
}

QByteArray TBoardPicture::Svg(int cell, const QDateTime &when) const
{
    if (PixelSide(cell) > MostPixelSide)
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const int side = PixelSide(cell);
    generator.setSize(QSize(side, side));
    generator.setViewBox(QRect(0, 0, side, side));
    // The CSS pixel: a viewer shows it at its size.
    generator.setResolution(96);
    generator.setTitle(Title());
    generator.setDescription(Description(when));
    QPainter painter;
    if (!painter.begin(&generator))
        return {};
    Paint(painter, cell);
    if (!painter.end())
        return {};
    // Qt gives the size in millimetres at its resolution, which each viewer
    // turns back into pixels at its own (Qt's at 90 an inch, the web's at
    // 96): given in pixels, it is the same everywhere.
    const qsizetype start = bytes.indexOf("<svg width=\"");
    const qsizetype end = start < 0 ? -1 : bytes.indexOf('\n', start);
    if (end > start && bytes.mid(start, end - start).endsWith("mm\""))
        bytes.replace(start, end - start,
                      QStringLiteral("<svg width=\"%1\" height=\"%1\"").arg(side).toUtf8());
    return bytes;
}

bool TBoardPicture::Save(const QString &path, TPictureFormat format, int cell, const QDateTime &when) const
{
    const QByteArray bytes = format == TPictureFormat::Png ? Png(cell, when) : Svg(cell, when);
    return !bytes.isEmpty() && WriteRecordFile(path, bytes);
}

bool TBoardPicture::Save(const QString &path, TPictureFormat format, int cell) const
{
    return Save(path, format, cell,
                QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC));
}
