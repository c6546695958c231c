// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/environment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Measures the screen and works out centred window positions. An override, while it holds a value,
// is returned before any screen is asked.
std::optional<QSize> screenSizeOverride;
std::optional<QRect> availableAreaOverride;

} // namespace

QSize ScreenSize()
{
    if (screenSizeOverride)
        return *screenSizeOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize(0, 0);
}

QRect AvailableScreenArea(const QWidget &window)
{
    if (availableAreaOverride)
        return *availableAreaOverride;
    // The window's own screen comes first, as it need not be the primary one.
    const QScreen *screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void SetScreenSizeForTests(std::optional<QSize> size) { screenSizeOverride = size; }
void SetAvailableScreenAreaForTests(std::optional<QRect> area) { availableAreaOverride = area; }

QPoint CentredIn(QSize frame, const QRect &area)
{
    QRect place(QPoint(), frame);
    // Centres are rounded to whole pixels: an 800 x 600 area at the origin has its centre at (399,
    // 299), which puts a 200 x 100 frame at (300, 250).
    place.moveCenter(area.center());
    return place.topLeft();
}
