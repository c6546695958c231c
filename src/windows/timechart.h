// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/records.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

// The times of the wins of one kind and side against the day they ended: a
// point a win, filled when won without help and hollow with it, the side's
// best time as a dashed line across with its win ringed. Drawn in the
// palette's colours (Base, Text, Highlight), so that a dark palette gives a
// dark chart, and in the widget's font, so that it reads at every scale.
class TTimeChart : public QWidget {
    Q_OBJECT

public:
    explicit TTimeChart(QWidget *parent = nullptr);

    // The games of the history, oldest first (their wins are drawn), and the
    // best time of the side, if it has one.
    void SetGames(const std::vector<TFinishedGame> &games, std::optional<TBestTime> best);
    // The centre of each win's point, in the games' order.
    std::vector<QPointF> Points() const;
    // Where the best time's line is drawn; nothing without a best time or wins.
    std::optional<qreal> BestLine() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct TFrame {
        QRectF plot;
        qint64 from = 0, to = 0; // seconds since the epoch at the plot's left and right
        std::int64_t step = 0;   // milliseconds between the lines across
        int lines = 1;
        qreal radius = 3;
    };
    TFrame Frame() const;
    QPointF Place(const TFrame &frame, const QDateTime &when, std::int64_t milliseconds) const;

    std::vector<TFinishedGame> wins_;
    std::optional<TBestTime> best_;
};
