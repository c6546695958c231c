// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/runtime.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <chrono>

namespace {

std::optional<QString> executableDirOverride;
std::optional<QString> configDirOverride;
std::optional<std::uint32_t> seedOverride;
std::function<void()> pumpOverride;

} // namespace

QString ExecutableDir()
{
    QString dir = executableDirOverride ? *executableDirOverride : QCoreApplication::applicationDirPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString ConfigDir()
{
    // Qt names the folder after the application name TApplication sets.
    QString dir = configDirOverride ? *configDirOverride
                                    : QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // No folder stays empty rather than becoming the root.
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void Randomize()
{
    const auto seed =
        seedOverride
            ? *seedOverride
            : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    RandomGenerator.seed(seed);
}

void ProcessMessages()
{
    if (pumpOverride)
        pumpOverride();
    else
        QCoreApplication::processEvents();
}

void SetExecutableDirForTests(std::optional<QString> dir) { executableDirOverride = std::move(dir); }
void SetConfigDirForTests(std::optional<QString> dir) { configDirOverride = std::move(dir); }
void SetRandomSeedForTests(std::optional<std::uint32_t> seed) { seedOverride = seed; }
void SetMessagePumpForTests(std::function<void()> pump) { pumpOverride = std::move(pump); }
