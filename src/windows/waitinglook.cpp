// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/waitinglook.h"

#include "widgets/statusbar.h"

#include <QWidget>

void ShowWaitingTick(QWidget &window, TStatusBar &status, std::uint16_t ticks, const QString &caption)
{
    // The title itself carries the dots, so ticks 1 to 4 each build on it and tick 5 resets it.
    if (ticks % 5 != 0)
        window.setWindowTitle(window.windowTitle() + QLatin1Char('.'));
    else
        window.setWindowTitle(caption);
    // Odd ticks leave the number standing: tick 7 still shows the 3 of tick 6.
    if (ticks % 2 == 0)
        status.SetPanelText(0, QString::number(ticks / 2));
}
