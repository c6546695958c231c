// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/environment.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

std::optional<QSize> screenSizeOverride;

} // namespace

QSize ScreenSize()
{
    if (screenSizeOverride)
        return *screenSizeOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize(0, 0);
}

void SetScreenSizeForTests(std::optional<QSize> size) { screenSizeOverride = size; }
