// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// Plays the move clip the way the game does and prints, on a line "T <seconds>"
// taken from CLOCK_MONOTONIC, the moment of each call. scripts/measure-sound-latency
// pairs these with what reaches the sound server.

#include "platform/application.h"
#include "platform/sound.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int Setting(const char *name, int fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    PrepareSound(); // as the game does at start-up
    const int clicks = Setting("CLICKS", 21);
    // The first click of a player comes well after the window shows.
    const int firstAfterMs = Setting("FIRST_AFTER_MS", 1500);
    // Longer than the move clip, so every clip starts on a quiet stream.
    const int intervalMs = Setting("INTERVAL_MS", 250);

    int played = 0;
    QTimer clicker;
    clicker.setInterval(intervalMs);
    const auto click = [&] {
        if (played == clicks) {
            // Let the last clip reach the server before the program ends.
            clicker.stop();
            QTimer::singleShot(intervalMs, &app, &QCoreApplication::quit);
            return;
        }
        const double before = Now();
        PlaySoundClip(QStringLiteral("move"));
        std::printf("T %.6f\n", before);
        std::fflush(stdout);
        ++played;
    };
    QObject::connect(&clicker, &QTimer::timeout, click);
    QTimer::singleShot(firstAfterMs, &clicker, [&] {
        click();
        clicker.start();
    });
    return app.exec();
}
