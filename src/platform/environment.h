// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The model's runtime services (files, random numbers, the event pump) and
// the one the windows add: the screen.
#include "model/runtime.h"

#include <QSize>
#include <optional>

// The primary screen's size in pixels (0 x 0 without a screen).
QSize ScreenSize();

// Overrides for tests; std::nullopt restores the real value.
void SetScreenSizeForTests(std::optional<QSize> size);
