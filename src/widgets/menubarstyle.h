// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QProxyStyle>

// The desktop's style with the menu bar as this program draws it.
//
// Its items are tighter: 4 pixels either side of their title and 1 above and
// below, and no space between items. A style sheet of the same rules (a
// QMenuBar's "spacing: 0px" and its items' "padding: 1px 4px; margin: 0px")
// gives the same pixels, but parsing and applying it costs a good part of a
// millisecond at every start.
//
// It is the application's style (TMenuBarStyle::Install), not the menu bar's
// own: the menu bar's overflow button takes its arrow from the application's
// style while the menu bar is being made. Qt's own styles read that arrow's
// PNGs without naming their format, which makes Qt load every image plugin
// to ask whether it reads them; this style reads the same pictures as PNG.
class TMenuBarStyle : public QProxyStyle {
public:
    // Makes it the application's style unless it is already, before the
    // main window's menu bar is made. Widgets made before it keep theirs.
    static void Install();

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
};
