// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "ui_waitform.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <optional>

class QTimer;
class TThinkingHost;

// The hint commands the thinking window runs.
enum class TThinkCommand { SolveAll, StepByStep, OneMove, Check };
// The command of a hint menu item by its component name ("Now1",
// "StepbyStep1", "OneStep1", "Check1"), compared exactly; none for any
// other name.
std::optional<TThinkCommand> ThinkCommandNamed(const QString &name);

// The thinking window: shown modally while the main board searches for a
// tour, with the time spent, a changing remark and two ways to stop. It starts
// the search the main window asked for once it is on the screen, and closes
// only when the search is over.
class TWaitForm : public QDialog, public Ui::TWaitForm {
    Q_OBJECT

public:
    /* host outlives the window */
    explicit TWaitForm(TThinkingHost *host);

    void CreateForm();
    void PaintForm();
    // One tick of Timer1: caption dots, seconds, remark.
    void Timer();
    // "Лучшее решение" and "Отмена": stop requests the search reads.
    void Button1Click();
    void Button2Click();

    // An error the search raised, kept for the caller of exec() to raise
    // again once the modal loop is over; null when there was none.
    std::exception_ptr SearchError() const { return searchError_; }

    // Once the window has closed: the main window active again and the
    // keyboard on the widget that had it before the search (or on Qt's
    // choice when that one can no longer take it), so that keys work at
    // once. Nothing when the keyboard had gone to another program meanwhile.
    void HandKeyboardBack();

    // The remarks of status panel 1, as written in the source; entry k from
    // tick 20 * k on.
    static const QStringList ThinkMessages;
    /* 0 <= index < ThinkMessages.size(); in the program's language */
    static QString ThinkMessage(int index);
    // Shown instead (as written in the source) from the first tick on when the search can never
    // complete a tour from where it began.
    static const QString NoTourMessage;

    QTimer *Timer1;
    std::uint16_t Ticks = 0; // Timer1 ticks since creation, wrapping round
    bool SearchStarted = false;

public slots:
    // The window has no close box: the user cannot close it, only the end of
    // the search does (done()).
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CentreOverOwner();
    void RunSearch();

    TThinkingHost *host_;
    QWidget *owner_;
    std::exception_ptr searchError_;
    bool finishing_ = false;
    QPointer<QWidget> ownerFocus_;
    // This window or the main window was Qt's active window as the search
    // ended.
    bool hadKeyboard_ = false;
};
