// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// What the game's rules need of the running program: where its files live,
// the one process-wide random generator and the event pump the search runs
// between attempts. Qt Core only.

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

// The user's data folder for this program (Qt's per-application data
// location, ~/.local/share/Quindor/ on Linux), with its trailing separator;
// empty when the system names none. It need not exist yet. What the program
// keeps for itself (records, a game kept across restarts) lives here.
QString DataDir();

// Seeds the process-wide generator from the clock.
void Randomize();
// The process-wide generator; only Randomize seeds it. Each game draws from
// it unless it is given a generator of its own.
inline std::mt19937 RandomGenerator;
// An integer drawn uniformly from 0..n-1 of `random`; 0 when n <= 0. Inline:
// the solver draws in its innermost loop.
inline int RandomBelow(std::mt19937 &random, int n)
{
    return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random);
}
// The same from the process-wide generator.
inline int Random(int n) { return RandomBelow(RandomGenerator, n); }

// How many threads the tour search runs on, the GUI thread included:
// QUINDOR_SEARCH_THREADS when it holds a whole number from 1 on, otherwise
// one per core.
int SearchThreads();

// Processes all pending UI messages once and returns.
void ProcessMessages();
// The same, first waiting for a message when none is pending: for a search
// with nothing left to do, which then uses no processor until something
// happens (a click, a timer).
void WaitForMessages();

// Overrides for tests; std::nullopt restores the real value.
void SetExecutableDirForTests(std::optional<QString> dir);
void SetConfigDirForTests(std::optional<QString> dir);
void SetDataDirForTests(std::optional<QString> dir);
void SetRandomSeedForTests(std::optional<std::uint32_t> seed);
void SetSearchThreadsForTests(std::optional<int> threads);
// While set, ProcessMessages and WaitForMessages call this instead of the
// event loop.
void SetMessagePumpForTests(std::function<void()> pump);
