// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QObject>
#include <QString>

class QMainWindow;
class QWidget;
namespace Ui {
class TMainForm;
}

// What the main window's layout cannot say: the submenus' default items, F10,
// the separators and the zoom's second shortcut; the size field's look,
// names and range; the status bar's panels.
void SetUpMainParts(QMainWindow &window, Ui::TMainForm &ui);

// The name with the extension added when its own name (not a folder's) does
// not end with it.
QString WithExtension(const QString &name, const QString &extension);

// The window's menu shortcuts come before a field's own keys: Ctrl+C is
// "По шагам" in the size field, not the field's copy.
class TMenuShortcutsFirst : public QObject {
public:
    /* window outlives the filter */
    TMenuShortcutsFirst(QWidget &field, QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
};

// The window at the middle of the primary screen, then shown.
void ShowCentredOnScreen(QWidget &window);
// Moves the window as little as needed to bring it inside the available area
// of its screen; a window inside it stays where it is.
void KeepWindowOnScreen(QWidget &window);
