// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The desktop portal's colour scheme on the session bus, for the real
// program's checks: answers Read (two variants) and ReadOne (one) with the
// value given, says "ready" once it holds the portal's name, and takes a new
// value from each line of its input, announced with SettingChanged. Ends
// with its input.
//
//   quindor_fake_portal VALUE

#include "support/fakeportal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool number = false;
    const uint value = arguments.value(1).toUInt(&number);
    if (arguments.size() != 2 || !number) {
        std::fprintf(stderr, "usage: quindor_fake_portal VALUE\n");
        return 2;
    }
    TFakePortal portal;
    const auto answer = [&portal](uint v) {
        portal.read.answer = Wrapped(v, 2);
        portal.readOne.answer = Wrapped(v, 1);
    };
    answer(value);
    if (!portal.Serve(QDBusConnection::sessionBus())) {
        std::fprintf(stderr, "quindor_fake_portal: the portal's name or path is taken, or there is no bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char bytes[256];
        const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(bytes, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const uint next = pending.left(end).trimmed().toUInt(&number);
            pending.remove(0, end + 1);
            if (!number)
                continue;
            answer(next);
            portal.Change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), next);
        }
    });
    return app.exec();
}
