// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/waitform.h"

#include "board/quindorpan.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "windows/thinkinghost.h"
#include "windows/waitinglook.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

// The source texts; each is translated when it is shown.
const char *const FirstCaption = QT_TRANSLATE_NOOP("TWaitForm", "Подождите.");
const char *const RemarkSources[] = {
    QT_TRANSLATE_NOOP("TWaitForm", "Думаю..."),
    QT_TRANSLATE_NOOP("TWaitForm", "Крепкий орешек попался."),
    QT_TRANSLATE_NOOP("TWaitForm", "Не получается..."),
    QT_TRANSLATE_NOOP("TWaitForm", "Устал."),
    QT_TRANSLATE_NOOP("TWaitForm", "Зачем так мучать компьютер?"),
    QT_TRANSLATE_NOOP("TWaitForm", "Попробуйка сам реши!"),
    QT_TRANSLATE_NOOP("TWaitForm", "Это бесполезно!"),
    QT_TRANSLATE_NOOP("TWaitForm", "Зря ждёшь!"),
    QT_TRANSLATE_NOOP("TWaitForm", "Надежда умирает последней :("),
};

const char *const NoTourSource = QT_TRANSLATE_NOOP("TWaitForm", "Полного обхода отсюда нет.");
const char *const NoClosedTourSource = QT_TRANSLATE_NOOP("TWaitForm", "Замкнутого обхода отсюда нет.");

QStringList SourceRemarks()
{
    QStringList remarks;
    for (const char *remark : RemarkSources)
        remarks << QString::fromUtf8(remark);
    return remarks;
}

} // namespace

const QStringList TWaitForm::ThinkMessages = SourceRemarks();

std::optional<TThinkCommand> ThinkCommandNamed(const QString &name)
{
    static const std::pair<QLatin1String, TThinkCommand> commands[] = {
        {QLatin1String("Now1"), TThinkCommand::SolveAll},
        {QLatin1String("StepbyStep1"), TThinkCommand::StepByStep},
        {QLatin1String("OneStep1"), TThinkCommand::OneMove},
        {QLatin1String("Check1"), TThinkCommand::Check},
    };
    for (const auto &[itemName, command] : commands)
        if (name == itemName)
            return command;
    return std::nullopt;
}

QString TWaitForm::ThinkMessage(int index)
{
    return QCoreApplication::translate("TWaitForm", RemarkSources[index]);
}

const QString TWaitForm::NoTourMessage = QString::fromUtf8(NoTourSource);

TWaitForm::TWaitForm(TThinkingHost *host)
    : QDialog(host->HostWindow()),
      Timer1(new QTimer(this)),
      host_(host),
      owner_(host->HostWindow()),
      ownerFocus_(owner_->focusWidget())
{
    setupUi(this);
    // A title bar without buttons: no close box, no system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(201, 72);
    CentreOverOwner();
    setWindowTitle(tr(FirstCaption));

    StatusBar1->SetPanels({25, 50}, {QStringLiteral("0"), ThinkMessage(0)});
    StatusBar1->SetPanelAlignment(0, Qt::AlignRight);

    connect(Button1, &QPushButton::clicked, this, [this] { RunAction([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { RunAction([this] { Button2Click(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { RunAction([this] { Timer(); }); });
    Timer1->setInterval(500);
    Timer1->start();
    // The main window's Exit, whose shortcut its menu cannot take while
    // this window is up.
    auto *quit = new QAction(this);
    quit->setShortcut(host_->QuitShortcut());
    addAction(quit);
    connect(quit, &QAction::triggered, this, [this] { RunAction([this] { host_->RequestQuit(); }); });

    CreateForm();
}

void TWaitForm::CreateForm()
{
    SearchStarted = false;
    Ticks = 0;
}

void TWaitForm::CentreOverOwner()
{
    // Over the middle of the main window, wherever a window manager would
    // have put a dialog; the frame counts once the platform knows it.
    move(CentredIn(frameGeometry().size(), owner_->frameGeometry()));
}

void TWaitForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    CentreOverOwner();
}

void TWaitForm::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    PaintForm();
}

void TWaitForm::PaintForm()
{
    if (SearchStarted)
        return;
    SearchStarted = true;
    // The search paints the board and this window while it runs, and Qt does
    // not nest paints: it starts as soon as this paint is over.
    QTimer::singleShot(0, this, [this] { RunSearch(); });
}

void TWaitForm::RunSearch()
{
    if (host_->QuitRequested()) {
        done(QDialog::Rejected);
        return;
    }
    try {
        TQuindorPan *game = host_->HostBoard();
        if (const std::optional<TThinkCommand> command = ThinkCommandNamed(host_->HostCommand())) {
            switch (*command) {
            case TThinkCommand::SolveAll: game->SolveAll(); break;
            case TThinkCommand::StepByStep: game->StartReplay(); break;
            case TThinkCommand::OneMove: game->HintOneMove(); break;
            case TThinkCommand::Check: game->CheckTour(); break;
            }
        }
    } catch (...) {
        // Qt's event loop is below us: the error leaves with the modal loop.
        searchError_ = std::current_exception();
    }
    // The end of the search has closed the window through OnStopThinking;
    // after an error, or with no search to run, the modal loop must end too.
    if (!finishing_)
        done(QDialog::Rejected);
}

void TWaitForm::Timer()
{
    ++Ticks;
    ShowWaitingTick(*this, *StatusBar1, Ticks, tr(FirstCaption));
    // No remark pretends there is hope where the colours rule a tour out.
    if (!host_->HostBoard()->TourPossible())
        StatusBar1->SetPanelText(
            1, tr(host_->HostBoard()->Goal() == TGoal::Closed ? NoClosedTourSource : NoTourSource));
    else if (Ticks / 20 <= 8)
        StatusBar1->SetPanelText(1, ThinkMessage(Ticks / 20));
}

void TWaitForm::Button1Click() { host_->HostBoard()->SetState(psTakeBest); }

void TWaitForm::Button2Click() { host_->HostBoard()->SetState(psCancel); }

void TWaitForm::reject() {}

void TWaitForm::done(int result)
{
    if (!finishing_) {
        const QWidget *active = QApplication::activeWindow();
        hadKeyboard_ = active == this || active == owner_;
    }
    finishing_ = true;
    QDialog::done(result);
}

void TWaitForm::HandKeyboardBack()
{
    if (!hadKeyboard_ || !owner_->isVisible() || owner_->isMinimized())
        return;
    // Hiding this window leaves Qt with no active window until the window
    // system focuses the main window again; one that did so while this
    // window still blocked it never does it again, and keys went nowhere
    // until a click. Ask for the focus, and take the main window at once for
    // keys already on their way.
    owner_->activateWindow();
    QApplication::setActiveWindow(owner_);
    if (ownerFocus_ != nullptr && ownerFocus_->isEnabled() && ownerFocus_->isVisible())
        ownerFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

void TWaitForm::closeEvent(QCloseEvent *event)
{
    if (finishing_)
        event->accept();
    else
        event->ignore();
}

void TWaitForm::keyPressEvent(QKeyEvent *event)
{
    // Esc would reject the dialog; it means nothing here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
