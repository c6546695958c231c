// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The test hooks of the game's runtime (Qt Core only, for the model's tests
// too): while it lives, the program's executable directory and configuration
// folder are temporary ones of its own, so no Options.dat of the build tree,
// of the user or of another test is read (nor anything of the data folder), and the random seed is fixed. The
// configuration folder does not exist until something creates it, as for a
// user who never remembered anything. The search runs on one thread (the
// seeded tests rely on the one sequence of draws a single thread makes) unless
// a test asks for more. At scope end every runtime hook, the message pump
// included, is the real one again, whatever the test set; the search threads
// are the suite's one again.

#include "model/gameclock.h"
#include "model/runtime.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>

class RuntimeHooks {
public:
    static constexpr std::uint32_t Seed = 12345u;
    static constexpr int SearchThreadsInTests = 1;

    RuntimeHooks()
    {
        SetExecutableDirForTests(dir_.path());
        SetConfigDirForTests(ConfigDirPath());
        SetDataDirForTests(DataDirPath());
        SetRandomSeedForTests(Seed);
        SetSearchThreadsForTests(SearchThreadsInTests);
    }
    ~RuntimeHooks()
    {
        SetExecutableDirForTests(std::nullopt);
        SetConfigDirForTests(std::nullopt);
        SetDataDirForTests(std::nullopt);
        SetRandomSeedForTests(std::nullopt);
        SetMessagePumpForTests(nullptr);
        SetMonotonicClockForTests(nullptr);
        SetSearchThreadsForTests(SearchThreadsInTests);
    }
    RuntimeHooks(const RuntimeHooks &) = delete;
    RuntimeHooks &operator=(const RuntimeHooks &) = delete;

    // A file in the executable directory.
    QString FilePath(const QString &name) const { return dir_.filePath(name); }
    QString ConfigDirPath() const { return config_.filePath(QStringLiteral("config/Quindor")); }
    QString ConfigFilePath(const QString &name) const { return ConfigDirPath() + QLatin1Char('/') + name; }
    // The data folder, which does not exist until something creates it.
    QString DataDirPath() const { return config_.filePath(QStringLiteral("data/Quindor")); }
    QString DataFilePath(const QString &name) const { return DataDirPath() + QLatin1Char('/') + name; }

    // The monotonic clock stands still at `now` (milliseconds) until the test
    // moves it on, or until the guard goes.
    void FakeClock(std::int64_t &now)
    {
        SetMonotonicClockForTests([&now] { return now; });
    }

    // ProcessMessages calls this instead of the event loop until the guard goes.
    static void Pump(std::function<void()> pump) { SetMessagePumpForTests(std::move(pump)); }
    // The search runs on this many threads until the guard goes.
    static void SearchThreads(int threads) { SetSearchThreadsForTests(threads); }

    // Reseeds the process-wide generator as the next board's construction would.
    static void Reseed(std::uint32_t seed)
    {
        SetRandomSeedForTests(seed);
        Randomize();
    }

private:
    QTemporaryDir dir_;
    QTemporaryDir config_;
};
