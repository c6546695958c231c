// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/mainparts.h"

#include "platform/environment.h"
#include "platform/theme.h"
#include "ui_mainform.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>

void SetUpMainParts(QMainWindow &window, Ui::TMainForm &ui)
{
    ui.Game1->setDefaultAction(ui.NewGame1);
    ui.N4->setDefaultAction(ui.N9);
    ui.All1->setDefaultAction(ui.Now1);
    ui.N5->setDefaultAction(ui.About1);
    // F10 opens the menu, as elsewhere on the desktop; Alt does too.
    auto *menuKey = new QAction(&window);
    menuKey->setObjectName(QStringLiteral("MenuKey"));
    menuKey->setShortcut(Qt::Key_F10);
    window.addAction(menuKey);
    QMenuBar *bar = ui.MainMenu1;
    QMenu *game = ui.Game1;
    QObject::connect(menuKey, &QAction::triggered, bar,
                     [bar, game] { bar->setActiveAction(game->menuAction()); });
    for (QAction *separator : {ui.N2, ui.N6, ui.Rules1})
        separator->setSeparator(true);
    // Ctrl++ needs Shift on most keyboards; Ctrl+= is the same key without it.
    ui.ZoomIn1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    // One speed of the replay at a time, one look.
    for (QMenu *choice : {ui.Speed1, ui.Look1}) {
        auto *group = new QActionGroup(&window);
        for (QAction *item : choice->actions())
            group->addAction(item);
    }

    // The caption needs a pixel more than the layout gives it in this font.
    ui.Label1->adjustSize();
    // The size field on the window's own colour, in either look.
    KeepPaletteAdjusted(ui.Edit1, [](QPalette &p) { p.setColor(QPalette::Base, p.color(QPalette::Window)); });
    // Names for the controls without a caption of their own.
    const QString sizeName = QCoreApplication::translate("TMainForm", "Размер доски");
    ui.Edit1->setAccessibleName(sizeName);
    ui.UpDown1->setAccessibleName(sizeName);
    ui.UpDown1->SetAssociate(ui.Edit1);
    new TMenuShortcutsFirst(*ui.Edit1, window);
    ui.UpDown1->SetRange(5, 100);

    TStatusBar &status = *ui.StatusBar1;
    // The last panel, the closed goal's mark, shows only while that goal holds.
    status.SetPanels({40, 30, 60, 30, 50, 20}, {QCoreApplication::translate("TMainForm", "Число:"), QString(),
                                                QCoreApplication::translate("TMainForm", "Осталось:"),
                                                QString(), QString(), QStringLiteral("○")});
    status.SetPanelShown(5, false);
    status.SetPanelLabel(5, QCoreApplication::translate("TMainForm", "Цель: замкнутый обход"));
    status.SetPanelAlignment(5, Qt::AlignHCenter);
    status.SetPanelLabel(1, status.PanelText(0));
    status.SetPanelLabel(3, status.PanelText(2));
    status.SetPanelLabel(4, QCoreApplication::translate("TMainForm", "Время:"));
    status.SetPanelAlignment(4, Qt::AlignHCenter);
    status.SetPanelGrows(1);
    status.SetPanelGrows(3);
}

QString WithExtension(const QString &name, const QString &extension)
{
    // From the last dot of the file's own name; a dot in a folder's name does
    // not count.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const bool has = dot >= 0 && dot > name.lastIndexOf(QLatin1Char('/')) && name.mid(dot) == extension;
    return has ? name : name + extension;
}

TMenuShortcutsFirst::TMenuShortcutsFirst(QWidget &field, QWidget &window) : QObject(&field), window_(window)
{
    field.installEventFilter(this);
}

bool TMenuShortcutsFirst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *item : window_.findChildren<QAction *>()) {
            if (item->isEnabled() && item->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void ShowCentredOnScreen(QWidget &window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(CentredIn(window.frameGeometry().size(), screen->availableGeometry()));
    window.show();
}

void KeepWindowOnScreen(QWidget &window)
{
    const QRect area = AvailableScreenArea(window);
    if (area.isEmpty())
        return;
    // As little as needed: right and bottom edges in first, then the top-left
    // corner, so that a window larger than the area keeps its title bar and
    // menu within reach.
    const QRect frame = window.frameGeometry();
    QPoint shift(std::min(0, area.right() - frame.right()), std::min(0, area.bottom() - frame.bottom()));
    shift.rx() = std::max(shift.x(), area.left() - frame.left());
    shift.ry() = std::max(shift.y(), area.top() - frame.top());
    if (!shift.isNull())
        window.move(window.pos() + shift);
}
