// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/timechart.h"

#include "model/gameclock.h"
#include "windows/recordtexts.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Times a player reads at a glance, for the lines across.
constexpr std::int64_t Steps[] = {1000,      2000,      5000,       10'000,     15'000,    30'000,
                                  60'000,    120'000,   300'000,    600'000,    900'000,   1'800'000,
                                  3'600'000, 7'200'000, 18'000'000, 36'000'000, 86'400'000};
// Counts the steps above zero; the zero line comes on top of them, so up to five lines are drawn.
constexpr int MostLines = 4;
// In milliseconds, like the times of games, whereas Day is in seconds, like the epoch times on the
// date axis.
constexpr std::int64_t Hour = 3'600'000;
constexpr qint64 Day = 24 * 3600;

// `share` of the way from `a` to `b`: greys that follow the palette.
QColor Mix(const QColor &a, const QColor &b, qreal share)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share,
                            a.greenF() + (b.greenF() - a.greenF()) * share,
                            a.blueF() + (b.blueF() - a.blueF()) * share);
}

} // namespace

// The background is filled with the Base colour before each paintEvent, which itself draws only
// the frame, the lines and the marks and mixes its greys from that same colour.
TTimeChart::TTimeChart(QWidget *parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

// Lost games are dropped and the order of the rest is kept. The games should come oldest first,
// because paintEvent labels the dates of the first and the last win.
void TTimeChart::SetGames(const std::vector<TFinishedGame> &games, std::optional<TBestTime> best)
{
    wins_.clear();
    std::copy_if(games.begin(), games.end(), std::back_inserter(wins_),
                 [](const TFinishedGame &game) { return game.Won; });
    best_ = best;
    update();
}

// Works out the scales and margins afresh on each call from the font, the widget's size and the
// data. Points, BestLine and paintEvent each call it and agree because nothing changes in between.
TTimeChart::TFrame TTimeChart::Frame() const
{
    const QFontMetricsF metrics(font());
    const qreal line = metrics.height();
    TFrame frame;
    // The best time counts along with the wins, so its dashed line stays within the plot even if
    // no win in the list reaches that high.
    std::int64_t most = best_ ? best_->Milliseconds : 0;
    for (const TFinishedGame &win : wins_)
        most = std::max(most, win.Milliseconds);
    // At least one millisecond, so that there is at least one step and Place never divides by
    // zero.
    most = std::max<std::int64_t>(most, 1);
    // The smallest step that needs no more than MostLines; whole hours beyond the steps.
    frame.step = (most + MostLines * Hour - 1) / (MostLines * Hour) * Hour;
    // The division rounds up. For 7:30, or 450'000 ms, a step of one minute needs 8 lines, while
    // two minutes need 4 and are taken, which puts the top at 8:00. Beyond 96 hours no step fits
    // and the value set above stays: 100 hours give a step of 25 hours.
    for (const std::int64_t step : Steps) {
        if ((most + step - 1) / step <= MostLines) {
            frame.step = step;
            break;
        }
    }
    frame.lines = static_cast<int>((most + frame.step - 1) / frame.step);
    // The left margin is as wide as the widest time label, so the plot's width depends on the step
    // chosen above.
    qreal labels = 0;
    for (int i = 0; i <= frame.lines; ++i)
        labels = std::max(labels, metrics.horizontalAdvance(TGameClock::Format(i * frame.step)));
    frame.radius = std::max(2.5, line / 4);
    // Room for the time labels at the left, the legend above, the dates below.
    frame.plot = QRectF(rect()).adjusted(labels + line / 2, line * 1.5, -line / 2, -line * 1.5);
    if (!wins_.empty()) {
        frame.from = wins_.front().When.toSecsSinceEpoch();
        frame.to = frame.from;
        for (const TFinishedGame &win : wins_) {
            frame.from = std::min(frame.from, win.When.toSecsSinceEpoch());
            frame.to = std::max(frame.to, win.When.toSecsSinceEpoch());
        }
    }
    // Wins of one day stand in the middle of that day.
    if (frame.to - frame.from < Day) {
        // A single win has from equal to to; half a day on each side puts it in the middle and
        // keeps the span that Place divides by above zero.
        const qint64 middle = frame.from + (frame.to - frame.from) / 2;
        frame.from = middle - Day / 2;
        frame.to = middle + Day / 2;
    }
    return frame;
}

// Time zero lies on the bottom edge and step times lines on the top one: with four steps of two
// minutes, a win of 4:00 stands halfway up.
QPointF TTimeChart::Place(const TFrame &frame, const QDateTime &when, std::int64_t milliseconds) const
{
    // The points stay inside the plot, a radius from its sides.
    const qreal inner = frame.plot.width() - 2 * frame.radius;
    const qreal x = frame.plot.left() + frame.radius
                    + inner * static_cast<qreal>(when.toSecsSinceEpoch() - frame.from)
                          / static_cast<qreal>(frame.to - frame.from);
    const qreal y = frame.plot.bottom()
                    - frame.plot.height() * static_cast<qreal>(milliseconds)
                          / static_cast<qreal>(frame.step * frame.lines);
    return {x, y};
}

// One point for each win in the order of wins_; paintEvent relies on the shared index.
std::vector<QPointF> TTimeChart::Points() const
{
    const TFrame frame = Frame();
    std::vector<QPointF> points;
    for (const TFinishedGame &win : wins_)
        points.push_back(Place(frame, win.When, win.Milliseconds));
    return points;
}

// Nothing without wins, as the chart then shows only a text. Any date would do for Place here,
// since only the height is used.
std::optional<qreal> TTimeChart::BestLine() const
{
    if (!best_ || wins_.empty())
        return std::nullopt;
    const TFrame frame = Frame();
    return Place(frame, wins_.front().When, best_->Milliseconds).y();
}

QSize TTimeChart::sizeHint() const
{
    const int line = fontMetrics().height();
    return {line * 30, line * 10};
}

QSize TTimeChart::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {line * 12, line * 6};
}

void TTimeChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette colours = palette();
    const QColor base = colours.color(QPalette::Base);
    const QColor text = colours.color(QPalette::Text);
    const QColor mark = colours.color(QPalette::Highlight);
    const QColor faint = Mix(base, text, 0.15);
    const QColor quiet = Mix(base, text, 0.6);
    const QFontMetricsF metrics(font());
    const qreal line = metrics.height();
    painter.setPen(Mix(base, text, 0.4));
    painter.setBrush(Qt::NoBrush);
    // One pixel less at the right and bottom, or the pen would draw those two sides outside the
    // widget.
    painter.drawRect(QRectF(rect()).adjusted(0, 0, -1, -1));
    // The return also guards the code below, which takes the first and last win without asking
    // whether there is one.
    if (wins_.empty()) {
        painter.setPen(quiet);
        painter.drawText(rect(), Qt::AlignCenter, tr("Побед пока нет."));
        return;
    }
    const TFrame frame = Frame();
    const QRectF plot = frame.plot;

    // The lines across, each with its time.
    for (int i = 0; i <= frame.lines; ++i) {
        // Rounding and adding a half puts the thin line on the centre of a pixel row.
        const qreal y = std::round(plot.bottom() - plot.height() * i / frame.lines) + 0.5;
        painter.setPen(i == 0 ? quiet : faint);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        painter.drawText(QRectF(0, y - line / 2, plot.left() - line / 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, TGameClock::Format(i * frame.step));
    }
    painter.setPen(quiet);
    painter.drawLine(QPointF(std::round(plot.left()) + 0.5, plot.top()),
                     QPointF(std::round(plot.left()) + 0.5, plot.bottom()));

    // The days: the first and the last win's, and one between where there is room.
    const qreal below = plot.bottom() + line / 4;
    // Draws a tick and its date and returns the label's width, from which the room for a middle
    // date is judged. The zero in the best time is a filler: only its day is read.
    const auto day = [&](const QDateTime &when, Qt::Alignment alignment) {
        const qreal x = Place(frame, when, 0).x();
        painter.setPen(quiet);
        painter.drawLine(QPointF(std::round(x) + 0.5, plot.bottom()), QPointF(std::round(x) + 0.5, below));
        painter.setPen(text);
        const QString label = RecordDateText({0, when});
        const qreal width = metrics.horizontalAdvance(label) + 2;
        const qreal left = alignment == Qt::AlignLeft    ? x - 1
                           : alignment == Qt::AlignRight ? x - width + 1
                                                         : x - width / 2;
        // The label is pushed back inside the widget. If it is wider than the widget, the upper
        // bound becomes 0, since std::clamp needs a lower bound that is not above the upper one.
        painter.drawText(QRectF(std::clamp(left, 0.0, width > this->width() ? 0.0 : this->width() - width),
                                below, width, line),
                         Qt::AlignCenter, label);
        return width;
    };
    const QDateTime first = wins_.front().When;
    const QDateTime last = wins_.back().When;
    // The texts are compared, not the moments, so two wins on one local day share a single label.
    if (RecordDateText({0, first}) == RecordDateText({0, last})) {
        day(first, Qt::AlignHCenter);
    } else {
        const qreal width = day(first, Qt::AlignLeft);
        day(last, Qt::AlignRight);
        const QDateTime middle =
            QDateTime::fromSecsSinceEpoch(frame.from + (frame.to - frame.from) / 2, Qt::UTC);
        // With labels 70 pixels wide the plot must exceed 280 for a third date. Wins on two
        // neighbouring days get none, as the middle falls on one of those days.
        if (plot.width() > 4 * width && RecordDateText({0, middle}) != RecordDateText({0, first})
            && RecordDateText({0, middle}) != RecordDateText({0, last}))
            day(middle, Qt::AlignHCenter);
    }

    // Switched on only now, so that the straight lines above stay sharp and the circles below come
    // out smooth.
    painter.setRenderHint(QPainter::Antialiasing);
    // The best time across.
    const std::optional<qreal> bestY = BestLine();
    if (bestY) {
        painter.setPen(QPen(mark, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(plot.left(), *bestY), QPointF(plot.right(), *bestY));
    }

    // The wins: with help hollow and beneath, without help filled.
    const std::vector<QPointF> points = Points();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(quiet, 1.5));
    for (std::size_t i = 0; i < wins_.size(); ++i)
        if (wins_[i].Helped)
            painter.drawEllipse(points[i], frame.radius, frame.radius);
    // The rim in the background colour keeps overlapping filled points apart.
    painter.setPen(QPen(base, 1));
    painter.setBrush(mark);
    for (std::size_t i = 0; i < wins_.size(); ++i)
        if (!wins_[i].Helped)
            painter.drawEllipse(points[i], frame.radius, frame.radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(text, 1.5));
    // Both the time and the moment must match, so another win with an equal time gets no ring. If
    // the best time belongs to no win in the list, no ring is drawn.
    for (std::size_t i = 0; i < wins_.size(); ++i)
        if (best_ && !wins_[i].Helped && wins_[i].Milliseconds == best_->Milliseconds
            && wins_[i].When == best_->When)
            painter.drawEllipse(points[i], frame.radius + 2.5, frame.radius + 2.5);

    // The legend above the plot, at its right: as much of it as there is room for.
    enum TSign { Clean, Helped, Best };
    // The order is also the order of dropping: the loop below removes entries from the front, so
    // the best time is the last to go.
    std::vector<std::pair<TSign, QString>> entries{{Clean, tr("без помощи")}, {Helped, tr("с помощью")}};
    if (bestY)
        entries.emplace_back(Best, tr("лучшее: %1").arg(RecordTimeText(*best_)));
    const qreal sign = 2 * frame.radius + line / 3;
    const qreal dash = 2 * line;
    // Must add up the same advances as the drawing loop at the end, or the legend would not finish
    // at the plot's right edge. The gap after the last entry is taken off again.
    const auto width = [&] {
        qreal total = 0;
        for (const auto &[kind, label] : entries)
            total += (kind == Best ? dash + line / 3 : sign) + metrics.horizontalAdvance(label) + line;
        return total - line;
    };
    // The test for empty comes first, so the loop ends even in a plot too narrow for one entry;
    // then nothing is drawn and the x worked out below goes unused.
    while (!entries.empty() && width() > plot.width())
        entries.erase(entries.begin());
    const qreal y = line * 0.75;
    qreal x = plot.right() - width();
    for (const auto &[kind, label] : entries) {
        if (kind == Best) {
            painter.setPen(QPen(mark, 1.5, Qt::DashLine));
            painter.drawLine(QPointF(x, y), QPointF(x + dash, y));
            x += dash + line / 3;
        } else {
            // The same pens and fills as for the wins above; a change to one needs the same change
            // to the other.
            painter.setPen(kind == Clean ? QPen(base, 1) : QPen(quiet, 1.5));
            painter.setBrush(kind == Clean ? QBrush(mark) : QBrush(Qt::NoBrush));
            painter.drawEllipse(QPointF(x + frame.radius, y), frame.radius, frame.radius);
            x += sign;
        }
        painter.setPen(text);
        painter.drawText(QRectF(x, y - line / 2, metrics.horizontalAdvance(label) + 2, line),
                         Qt::AlignLeft | Qt::AlignVCenter, label);
        x += metrics.horizontalAdvance(label) + line;
    }
}
