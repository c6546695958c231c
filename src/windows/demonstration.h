// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QDialog>

class QShowEvent;
class QTimer;
class TMainForm;
class TQuindorPan;

// A modal window with a 5 x 5 board on which the solver plays tour after
// tour, one move a second, in the main board's options. The rules window and
// the colours dialog are built on it.
class TDemonstrationDialog : public QDialog {
    Q_OBJECT

public:
    enum class TPlacement { Desktop, MainWindow };

    // Shows the window modally and returns its result. FormShow searches the
    // first tour while the window appears; a window closed meanwhile makes the
    // call return at once. Refused (Rejected) while an earlier showing is
    // still inside its search.
    int ShowModal();

    // The window's handlers.
    void FormShow();
    void StepOnTimer();
    void OnKnightMove();
    void OnCloseForm();

    // True while a tour is being searched: messages are processed then.
    bool Searching() const { return searching_; }

    QTimer *Timer;

protected:
    TDemonstrationDialog(TMainForm &mainForm, TPlacement placement);
    // Takes the layout's board: size 5, its moves forwarded to the main window.
    void AttachDemonstration(TQuindorPan *board);
    void showEvent(QShowEvent *event) override;

    TMainForm &MainForm;

private:
    void StartTour();
    void Place();

    TQuindorPan *demo_ = nullptr;
    TPlacement placement_;
    bool shown_ = false;     // from FormShow to OnCloseForm
    bool searching_ = false; // inside StartReplay
};
