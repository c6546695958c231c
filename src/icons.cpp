// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// Writes the program's icon at the desktop's usual sizes, DIR/NxN/quindor.png,
// from the same drawing the program shows; run by the build.

#include "platform/application.h"
#include "platform/knight.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InitResources();
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int side : {16, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2").arg(root).arg(side);
        if (!QDir().mkpath(dir) || !KnightIconImage(side).save(dir + QStringLiteral("/quindor.png"))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
