// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "ui_aboutbox.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

// Where the about window's three links lead.
namespace AboutLinks {
inline const QString ProgramSite = QStringLiteral("https://quindor.example.org/");
inline const QString InstitutionSite = QStringLiteral("https://www.zgtu.example.net/");
inline const QString AuthorMail = QStringLiteral("tikhon@example.org");
} // namespace AboutLinks

// The about window: a frameless white card with the program's and the
// author's details. A click on it closes it, except on the links, which open
// their targets, and on the department's abbreviation. Created once and shown
// modally any number of times.
class TAboutBox : public QDialog, public Ui::TAboutBox {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    void ClickBox();
    void KnightClick();
    void OrbelinClick();
    void MailClick();
    // The link under the pointer turns silver, and black after it.
    void MouseEnter(TLabel *link);
    void MouseLeave(TLabel *link);

    // Shows a JPEG file in a picture; a damaged one leaves the picture blank.
    static void ShowPicture(TLabel *image, const QByteArray &jpeg);
    // The two pictures for the window's pixel ratio.
    void ShowPictures();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
    qreal picturesRatio_ = 0;
};
