// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/demonstration.h"

#include "board/quindorpan.h"
#include "platform/application.h"
#include "platform/environment.h"

#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace {

constexpr std::uint8_t DemonstrationSize = 5;
constexpr int StepInterval = 1000;

} // namespace

TDemonstrationDialog::TDemonstrationDialog(TDemonstrationHost &mainForm, TPlacement placement)
    : QDialog(mainForm.HostWindow()),
      Timer(new QTimer(this)),
      MainForm(mainForm),
      placement_(placement)
{
    Timer->setInterval(StepInterval);
    // A step that fails (a missing sound) stops the demonstration before its
    // one box is shown.
    ConnectTimerStep(
        Timer, [this] { StepOnTimer(); }, [this] { Timer->stop(); });
    // Every way of closing ends in finished: the buttons, the close box, Esc.
    connect(this, &QDialog::finished, this, [this] { OnCloseForm(); });
}

void TDemonstrationDialog::AttachDemonstration(TQuindorPan *board)
{
    demo_ = board;
    demo_->SetSize(DemonstrationSize);
    demo_->Listen(&TQuindorPan::OnMove, this, [this] { OnKnightMove(); });
}

int TDemonstrationDialog::ShowModal()
{
    if (searching_)
        return QDialog::Rejected;
    Place();
    setResult(0);
    setWindowModality(Qt::ApplicationModal);
    // FormShow runs inside show() and processes messages while it searches:
    // a click on OK there closes the window before any modal loop exists.
    show();
    if (!isVisible()) {
        // Closed inside its show event: Qt brings the native window up after
        // that event all the same, where it stays, modal and unseen, blocking
        // the main window. Hide it as the widget's own hide would have.
        setAttribute(Qt::WA_WState_Hidden, false);
        hide();
        return result();
    }
    return exec();
}

void TDemonstrationDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The desktop showing the window again after a minimise is no new showing.
    if (!event->spontaneous())
        RunAction([this] { FormShow(); });
}

void TDemonstrationDialog::Place()
{
    QRect area;
    if (placement_ == TPlacement::MainWindow) {
        area = MainForm.HostWindow()->frameGeometry();
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // The frame is not known before the window is shown; the desktop gives
    // the main window's frame to every window.
    const QSize decorations =
        MainForm.HostWindow()->frameGeometry().size() - MainForm.HostWindow()->geometry().size();
    const QSize frame = size() + decorations;
    if (area.isValid())
        move(CentredIn(frame, area));
}

void TDemonstrationDialog::FormShow()
{
    shown_ = true;
    demo_->Options = MainForm.HostBoard()->Options;
    demo_->SetState(psReady);
    StartTour();
}

void TDemonstrationDialog::StepOnTimer()
{
    if (int{demo_->MoveCount} != int{demo_->Size} * int{demo_->Size}) {
        demo_->ReplayStep();
        return;
    }
    demo_->SetState(psStopped);
    demo_->SetState(psReady);
    StartTour();
}

void TDemonstrationDialog::StartTour()
{
    // No tick may run inside the search's message processing.
    Timer->stop();
    {
        const QScopedValueRollback searching(searching_, true);
        demo_->StartReplay();
    }
    // The window may have been closed while the search processed messages.
    if (shown_)
        Timer->start();
}

void TDemonstrationDialog::OnKnightMove() { MainForm.OnKnightMove(); }

void TDemonstrationDialog::OnCloseForm()
{
    shown_ = false;
    Timer->stop();
}
