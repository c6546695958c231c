// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/runtime.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Answers where the program's files live, seeds the shared generator, sizes the search and pumps
// the event loop, asking a test override first and the running system only when that is unset. The
// overrides are plain process-wide variables without a lock, filled by the setters at the end.
// They are read anew at each call, so a changed one shows at the next call, and a changed seed at
// the next Randomize.
std::optional<QString> executableDirOverride;
std::optional<QString> configDirOverride;
std::optional<QString> dataDirOverride;
std::optional<std::uint32_t> seedOverride;
std::optional<int> searchThreadsOverride;
std::function<void()> pumpOverride;

} // namespace

QString ExecutableDir()
{
    // Without an override a QCoreApplication must exist already: applicationDirPath depends on it.
    QString dir = executableDirOverride ? *executableDirOverride : QCoreApplication::applicationDirPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

namespace {

// No folder stays empty rather than becoming the root.
QString WithSeparator(QString dir)
{
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

} // namespace

QString ConfigDir()
{
    // Qt names the folder after the application name TApplication sets.
    return WithSeparator(configDirOverride
                             ? *configDirOverride
                             : QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString DataDir()
{
    return WithSeparator(dataDirOverride ? *dataDirOverride
                                         : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

void Randomize()
{
    // The cast keeps the low 32 bits of the tick count, the ones that change fastest. With an
    // override, each call starts the same sequence again.
    const auto seed =
        seedOverride
            ? *seedOverride
            : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    RandomGenerator.seed(seed);
}

int SearchThreads()
{
    // More threads than this only queue up for the same cores.
    constexpr int Most = 256;
    // Out-of-range overrides are clamped: 0 gives 1, 1000 gives 256.
    if (searchThreadsOverride)
        return std::clamp(*searchThreadsOverride, 1, Most);
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("QUINDOR_SEARCH_THREADS", &ok);
    // An unset variable, text that is no number, 0 and negative values fall through to the core
    // count.
    if (ok && asked >= 1)
        return std::min(asked, Most);
    // Asked once: the library reads it from a file, and every search asks.
    static const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, Most);
    // At least 1, even where hardware_concurrency cannot tell and gives 0.
    return cores;
}

void ProcessMessages()
{
    if (pumpOverride)
        pumpOverride();
    else
        QCoreApplication::processEvents();
}

void WaitForMessages()
{
    // The override is not told that this caller meant to wait.
    if (pumpOverride)
        pumpOverride();
    else
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SetExecutableDirForTests(std::optional<QString> dir) { executableDirOverride = std::move(dir); }
void SetConfigDirForTests(std::optional<QString> dir) { configDirOverride = std::move(dir); }
void SetDataDirForTests(std::optional<QString> dir) { dataDirOverride = std::move(dir); }
void SetRandomSeedForTests(std::optional<std::uint32_t> seed) { seedOverride = seed; }
void SetSearchThreadsForTests(std::optional<int> threads) { searchThreadsOverride = threads; }
// An empty function counts as unset and brings the event loop back.
void SetMessagePumpForTests(std::function<void()> pump) { pumpOverride = std::move(pump); }
