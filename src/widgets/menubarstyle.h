// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QProxyStyle>

// The desktop's style with a tighter menu bar: items 4 pixels either side of
// their title and 1 above and below, and no space between items. A style
// sheet of the same rules (a QMenuBar's "spacing: 0px" and its items'
// "padding: 1px 4px; margin: 0px") gives the same pixels, but parsing and
// applying it costs a good part of a millisecond at every start.
class TMenuBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};
