// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The yardstick of scripts/measure-startup: the least a Qt Widgets program
// does to show a main window, built with the game's own flags.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(216, 305);
    window.show();
    return app.exec();
}
