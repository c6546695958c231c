// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// What a widget is asked to paint: the regions of its paint events, from the
// spy's making to its end.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget &widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintSpy() override { widget_.removeEventFilter(this); }
    PaintSpy(const PaintSpy &) = delete;
    PaintSpy &operator=(const PaintSpy &) = delete;

    QRegion Painted;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QWidget &widget_;
};
