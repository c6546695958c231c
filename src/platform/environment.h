// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

class QWidget;

// The directory of the running executable, with its trailing separator.
QString ExecutableDir();

// The user's configuration folder for this program (Qt's per-application
// config location, ~/.config/Quindor/ on Linux), with its trailing separator;
// empty when the system names none. It need not exist yet.
QString ConfigDir();

// Seeds the process-wide generator from the clock.
void Randomize();
// The process-wide generator; only Randomize seeds it.
inline std::mt19937 RandomGenerator;
// An integer drawn uniformly from 0..n-1; 0 when n <= 0. Inline: the solver
// draws in its innermost loop.
inline int Random(int n)
{
    return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(RandomGenerator);
}

// Processes all pending UI messages once and returns.
void ProcessMessages();

// The primary screen's size in pixels (0 x 0 without a screen).
QSize ScreenSize();
// The part of the window's screen that windows may cover (the desktop less
// its panels), in the window's coordinates; empty without a screen.
QRect AvailableScreenArea(const QWidget &window);

// Overrides for tests; std::nullopt restores the real value.
void SetExecutableDirForTests(std::optional<QString> dir);
void SetConfigDirForTests(std::optional<QString> dir);
void SetRandomSeedForTests(std::optional<std::uint32_t> seed);
void SetScreenSizeForTests(std::optional<QSize> size);
void SetAvailableScreenAreaForTests(std::optional<QRect> area);
// While set, ProcessMessages calls this instead of the event loop.
void SetMessagePumpForTests(std::function<void()> pump);
