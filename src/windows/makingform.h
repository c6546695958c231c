// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "ui_makingform.h"

#include <QDialog>
#include <cstdint>
#include <functional>

class QAction;
class QTimer;

// The window shown while a puzzle takes more than a moment to make: the
// thinking window's look (its caption's dots, the seconds, a remark) and
// "Отмена". It closes, accepted, as soon as `finished` says so; "Отмена"
// or Esc rejects it. It has no close box.
class TMakingForm : public QDialog, public Ui::TMakingForm {
    Q_OBJECT

public:
    // `quit` is the main window's "Выход", which its menu cannot take while
    // this window is up.
    /* owner and quit outlive the window */
    TMakingForm(QWidget *owner, QAction &quit, std::function<bool()> finished);

    // One tick of Timer1: caption dots, seconds.
    void Timer();

    QTimer *Timer1;
    std::uint16_t Ticks = 0;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<bool()> finished_;
    QTimer *poll_;
};
