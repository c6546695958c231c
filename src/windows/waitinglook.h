// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QString>
#include <cstdint>

class QWidget;
class TStatusBar;

// The look of a window that waits for the computer, at one tick of its
// half-second timer (`ticks` counted from 1): the caption grows a dot and
// comes back to `caption` every fifth tick, and status panel 0 shows the
// whole seconds.
void ShowWaitingTick(QWidget &window, TStatusBar &status, std::uint16_t ticks, const QString &caption);
