// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The model's runtime services (files, random numbers, the event pump) and
// the one the windows add: the screen.
#include "model/runtime.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// The primary screen's size in pixels (0 x 0 without a screen).
QSize ScreenSize();
// The part of the window's screen that windows may cover (the desktop less
// its panels), in the window's coordinates; empty without a screen.
QRect AvailableScreenArea(const QWidget &window);

// Where a window of `frame` size (its frame included) goes so that its
// centre is the area's centre, both reckoned as QRect::center() does.
QPoint CentredIn(QSize frame, const QRect &area);

// Overrides for tests; std::nullopt restores the real value.
void SetScreenSizeForTests(std::optional<QSize> size);
void SetAvailableScreenAreaForTests(std::optional<QRect> area);
