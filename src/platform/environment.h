// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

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
// An integer drawn uniformly from 0..n-1 from the given generator; 0 when
// n <= 0. Inline: the solver draws in its innermost loop.
inline int Random(std::mt19937 &generator, int n)
{
    return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(generator);
}
// The same from the process-wide generator.
inline int Random(int n) { return Random(RandomGenerator, n); }

// How many threads the tour search runs on, the GUI thread included:
// QUINDOR_SEARCH_THREADS when it holds a whole number from 1 on, otherwise
// one per core.
int SearchThreads();

// Processes all pending UI messages once and returns.
void ProcessMessages();

// The primary screen's size in pixels (0 x 0 without a screen).
QSize ScreenSize();

// Overrides for tests; std::nullopt restores the real value.
void SetExecutableDirForTests(std::optional<QString> dir);
void SetConfigDirForTests(std::optional<QString> dir);
void SetRandomSeedForTests(std::optional<std::uint32_t> seed);
void SetScreenSizeForTests(std::optional<QSize> size);
void SetSearchThreadsForTests(std::optional<int> threads);
// While set, ProcessMessages calls this instead of the event loop.
void SetMessagePumpForTests(std::function<void()> pump);
