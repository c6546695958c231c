// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "platform/language.h"
#include "ui_helpform.h"

#include <QDialog>
#include <QRect>
#include <QString>
#include <QUrl>
#include <optional>

// "Справка": the program's own help, one page per language in the resources,
// shown in a text browser that a screen reader reads and the keys walk. The
// window is modeless: a player reads the keys and tries them on the board at
// the same time. Esc or "Закрыть" closes it.
class THelpForm : public QDialog, public Ui::THelpForm {
    Q_OBJECT

public:
    explicit THelpForm(QWidget *parent = nullptr);

    // The page of a language, as the browser's source.
    static QUrl PageOf(TLanguage language);

    // Brings the section of that id into view; an unknown id leaves the
    // page where it is.
    void ShowSection(const QString &id);
    // A link of the page: one to an anchor of its own scrolls there (and
    // Alt+Left comes back); a web or mail address goes to the desktop
    // through ShellOpen; nothing else is followed, so the page never changes.
    void OpenLink(const QUrl &link);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void LoadPage(const QUrl &page);

    bool placed_ = false;
};

// Where the help goes beside its owner on the screen's `available` area:
// to the right of the owner's frame when a page at least `least` wide fits
// there, else to the left, else nowhere in particular (std::nullopt: the
// window system's choice). `owner`, `wanted` and the rect are frames, the
// rect `wanted` or smaller, within the area.
std::optional<QRect> HelpPlacement(const QRect &available, const QRect &owner, QSize wanted, int least);

// Opens the help of `parent` (the main window), or brings it to the front
// when it is open already; with a section id, at that section. The window
// belongs to `parent` and is deleted once closed. Returns the window.
THelpForm *ShowHelp(QWidget *parent, const QString &section = QString());
