// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/makingform.h"

#include "platform/application.h"
#include "platform/environment.h"
#include "windows/waitinglook.h"

#include <QAction>
#include <QTimer>
#include <utility>

namespace {

const char *const FirstCaption = QT_TRANSLATE_NOOP("TMakingForm", "Подождите.");

// How often the end of the work is looked for: soon enough to feel at once.
constexpr int PollMilliseconds = 30;

} // namespace

TMakingForm::TMakingForm(QWidget *owner, QAction &quit, std::function<bool()> finished)
    : QDialog(owner),
      Timer1(new QTimer(this)),
      finished_(std::move(finished)),
      poll_(new QTimer(this))
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(201, 72);
    setWindowTitle(tr(FirstCaption));
    StatusBar1->SetPanels({25, 50}, {QStringLiteral("0"), tr("Составляю головоломку...")});
    StatusBar1->SetPanelAlignment(0, Qt::AlignRight);

    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, [this] { RunAction([this] { Timer(); }); });
    Timer1->setInterval(500);
    Timer1->start();
    connect(poll_, &QTimer::timeout, this, [this] {
        if (finished_())
            accept();
    });
    poll_->start(PollMilliseconds);
    addAction(&quit);
}

void TMakingForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Over the middle of the main window, as the thinking window stands.
    if (parentWidget() != nullptr)
        move(CentredIn(frameGeometry().size(), parentWidget()->window()->frameGeometry()));
}

void TMakingForm::Timer()
{
    ++Ticks;
    ShowWaitingTick(*this, *StatusBar1, Ticks, tr(FirstCaption));
}
