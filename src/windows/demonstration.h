// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QDialog>

class QShowEvent;
class QTimer;
class QWidget;
class TQuindorPan;

// What a demonstration needs of the main window: its place, its board's
// options, and its move sound and counts for each of the demonstration's moves.
class TDemonstrationHost {
public:
    virtual ~TDemonstrationHost() = default;
    virtual QWidget *HostWindow() = 0;
    virtual TQuindorPan *HostBoard() = 0;
    virtual void OnKnightMove() = 0;
};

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
    TDemonstrationDialog(TDemonstrationHost &mainForm, TPlacement placement);
    // Takes the layout's board: size 5, its moves forwarded to the main window.
    void AttachDemonstration(TQuindorPan *board);
    void showEvent(QShowEvent *event) override;

    TDemonstrationHost &MainForm;

private:
    void StartTour();
    void Place();

    TQuindorPan *demo_ = nullptr;
    TPlacement placement_;
    bool shown_ = false;     // from FormShow to OnCloseForm
    bool searching_ = false; // inside StartReplay
};
