// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/mainform.h"

#include "model/options.h"
#include "model/savedgame.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/knight.h"
#include "platform/sound.h"
#include "widgets/menubarstyle.h"
#include "windows/aboutbox.h"
#include "windows/boardlayout.h"
#include "windows/colordlg.h"
#include "windows/recordsform.h"
#include "windows/rulesform.h"
#include "windows/waitform.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>

namespace {

// Translated where they are shown: these are made before the program has
// chosen its language.
const char *const SurrenderCaption = QT_TRANSLATE_NOOP("TMainForm", "Сдаться");
const char *const StartCaption = QT_TRANSLATE_NOOP("TMainForm", "Начать игру!");
const char *const StopReplayCaption = QT_TRANSLATE_NOOP("TMainForm", "Остановить");

QString Text(const char *source) { return QCoreApplication::translate("TMainForm", source); }

const QString SavedGameExtension = QStringLiteral(".sav");

// From the last dot of the file's own name; a dot in a folder's name does not
// count. Empty when the name has none.
QString SavedGameExtensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < name.lastIndexOf(QLatin1Char('/')))
        return QString();
    return name.mid(dot);
}

bool Confirmed(const QString &question)
{
    return MessageDlg(question, TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo) == TModalResult::Yes;
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent), Timer(new QTimer(this))
{
    // Once per start, before the boards read Options.dat.
    RemoveOptionsLeftovers();
    // Qt's default padding would push the last menu title behind an overflow
    // arrow at this width; the style with the tighter menu bar is the
    // application's before the menu bar is made.
    TMenuBarStyle::Install();
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The icon's drawings at every desktop size and the look into the icon
    // theme cost more than the rest of the window: it shows first with the
    // program's own pixel map and takes the whole icon once on the screen.
    setWindowIcon(QIcon(ProgramIconPixmap()));
    AfterFirstPaint(*this, [this] { setWindowIcon(ApplicationIcon()); });

    Game1->setDefaultAction(NewGame1);
    N4->setDefaultAction(N9);
    All1->setDefaultAction(Now1);
    N5->setDefaultAction(About1);
    // F10 opens the menu, as elsewhere on the desktop; Alt does too.
    auto *menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("MenuKey"));
    menuKey->setShortcut(Qt::Key_F10);
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] { MainMenu1->setActiveAction(Game1->menuAction()); });
    for (QAction *separator : {N2, N6, Rules1})
        separator->setSeparator(true);
    // Ctrl++ needs Shift on most keyboards; Ctrl+= is the same key without it.
    ZoomIn1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    // The screen may have changed since the last size change.
    connect(N4, &QMenu::aboutToShow, this, &TMainForm::UpdateZoom);

    // The caption needs a pixel more than the layout gives it in this font.
    Label1->adjustSize();
    QPalette editPalette = Edit1->palette();
    editPalette.setColor(QPalette::Base, editPalette.color(QPalette::Window));
    Edit1->setPalette(editPalette);
    // Names for the controls without a caption of their own.
    Edit1->setAccessibleName(tr("Размер доски"));
    UpDown1->setAccessibleName(tr("Размер доски"));
    UpDown1->SetAssociate(Edit1);
    Edit1->installEventFilter(this);
    UpDown1->SetRange(5, 100);
    UpDown1->OnChangingEx = [this](bool &allow, short value, TUpDownDirection direction) {
        ChangingEx(allow, value, direction);
    };

    StatusBar1->SetPanels({40, 30, 60, 30, 50},
                          {tr("Число:"), QString(), tr("Осталось:"), QString(), QString()});
    StatusBar1->SetPanelLabel(1, StatusBar1->PanelText(0));
    StatusBar1->SetPanelLabel(3, StatusBar1->PanelText(2));
    StatusBar1->SetPanelLabel(4, tr("Время:"));
    StatusBar1->SetPanelAlignment(4, Qt::AlignHCenter);
    StatusBar1->SetPanelGrows(1);
    StatusBar1->SetPanelGrows(3);

    // One tick as each second of the game's time begins, and none at all
    // while the clock stands.
    ClockTimer = new QTimer(this);
    ClockTimer->setSingleShot(true);
    ClockTimer->setTimerType(Qt::PreciseTimer);
    connect(ClockTimer, &QTimer::timeout, this, [this] { ClockOnTimer(); });
    recordsTimer_ = new QTimer(this);
    recordsTimer_->setSingleShot(true);
    recordsTimer_->setInterval(0);
    connect(recordsTimer_, &QTimer::timeout, this, [this] { RunAction([this] { FlushRecords(); }); });

    Timer->setInterval(500);

    const QString savedGamesFilter = tr("Сохранённые игры (*.sav)|*.sav");
    OpenDialog1.Kind = TFileDialog::TKind::Open;
    OpenDialog1.Filter = savedGamesFilter;
    SaveDialog1.Kind = TFileDialog::TKind::Save;
    SaveDialog1.Filter = savedGamesFilter;

    connect(Button1, &QPushButton::clicked, this, [this] {
        RunAction([this] {
            ButtonClick();
            FollowGame();
        });
    });
    // After every command the clock and the records catch up with the game.
    const auto command = [this](QAction *item, void (TMainForm::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] {
            RunAction([&] {
                if (MakeAuxiliaryWindows)
                    MakeAuxiliaryWindows();
                (this->*handler)();
                FollowGame();
            });
        });
    };
    command(NewGame1, &TMainForm::NewGameClick);
    command(N1, &TMainForm::StopGameClick);
    command(Undo1, &TMainForm::Undo1Click);
    command(Redo1, &TMainForm::Redo1Click);
    command(N3, &TMainForm::N3Click);
    command(N7, &TMainForm::N7Click);
    command(N8, &TMainForm::N8Click);
    command(ShowErrors1, &TMainForm::ShowErrors1Click);
    command(Sound1, &TMainForm::Sound1Click);
    command(ShowMoves1, &TMainForm::ShowMoves1Click);
    command(WarnDeadEnds1, &TMainForm::WarnDeadEnds1Click);
    command(ShowPath1, &TMainForm::ShowPath1Click);
    command(Resume1, &TMainForm::Resume1Click);
    command(ZoomIn1, &TMainForm::ZoomIn1Click);
    command(ZoomOut1, &TMainForm::ZoomOut1Click);
    command(ZoomReset1, &TMainForm::ZoomReset1Click);
    command(N10, &TMainForm::N10Click);
    command(N11, &TMainForm::N11Click);
    command(N9, &TMainForm::N9Click);
    command(Rules2, &TMainForm::Rules2Click);
    command(About1, &TMainForm::About1Click);
    command(Records1, &TMainForm::Records1Click);
    // The hint commands pass their own item on: its name picks the search.
    const auto hint = [this](QAction *item, void (TMainForm::*handler)(QObject *)) {
        connect(item, &QAction::triggered, this, [this, item, handler] {
            RunAction([&] {
                (this->*handler)(item);
                FollowGame();
            });
        });
    };
    hint(Now1, &TMainForm::ShowThinkWindow);
    hint(StepbyStep1, &TMainForm::StepbyStep1Click);
    hint(OneStep1, &TMainForm::ShowThinkWindow);
    // A step that fails (a missing sound) ends the replay before its box is
    // shown: one box, and the player takes over.
    ConnectTimerStep(
        Timer, [this] { StepOnTimer(); }, [this] { StopReplay(); });

    Game->Listen(&TQuindorPan::OnStart, this, [this] { StartGame(); });
    Game->Listen(&TQuindorPan::OnStop, this, [this] {
        EndGame(TOutcome::Abandoned);
        StopGame();
    });
    // The clock stops at the winning or losing move, before its notice.
    Game->Listen(&TQuindorPan::OnWin, this, [this] {
        EndGame(TOutcome::Won);
        Win();
        AfterWin();
    });
    Game->Listen(&TQuindorPan::OnLose, this, [this] {
        EndGame(TOutcome::Lost);
        Lose();
    });
    Game->Listen(&TQuindorPan::OnError, this, [this] { Error(); });
    Game->Listen(&TQuindorPan::OnMove, this, [this] {
        FollowGame();
        OnKnightMove();
    });
    Game->Listen(&TQuindorPan::OnResize, this, [this] { ResizeGame(); });
    Game->Listen(&TQuindorPan::OnWrongFileType, this, [this] { WrongFileType(); });
    Game->Listen(&TQuindorPan::OnStopThinking, this, [this] { StopThinking(); });
    connect(Game, &TQuindorPan::UndoRedoChanged, this, &TMainForm::UpdateUndoRedo);

    // The board plays from the keyboard too; Tab reaches it after the top bar.
    Game->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(Button1, Game);
    // Ctrl + wheel over the board zooms.
    Game->installEventFilter(this);
    // A session that ends closes no window first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        RunAction([this] {
            KeepGame();
            FlushRecords(RecordsEndWait);
        });
    });

    ClientArea->setFixedSize(216, 284);
    adjustSize();
    setFixedSize(size());

    Settings = LoadSettingsFile();
    Records = recordsBase_ = LoadRecordsFile();
    FormCreate();
    FollowVisibility();
    qApp->installEventFilter(this);
    ResumeKeptGame();
}

void TMainForm::ShowCentred()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(CentredIn(OuterSize(), screen->availableGeometry()));
    show();
}

QSize TMainForm::OuterSize() const { return frameGeometry().size(); }

void TMainForm::SetOuterSize(QSize size)
{
    const QSize delta = size - OuterSize();
    const QPoint topLeft = pos();
    ClientArea->setFixedSize(ClientArea->size() + delta);
    StatusBar1->setGeometry(0, ClientArea->height() - StatusBar1->height(), ClientArea->width(),
                            StatusBar1->height());
    setFixedSize(this->size() + delta);
    move(topLeft);
}

void TMainForm::KeepOnScreen()
{
    const QRect area = AvailableScreenArea(*this);
    if (area.isEmpty())
        return;
    // As little as needed: right and bottom edges in first, then the top-left
    // corner, so that a window larger than the area keeps its title bar and
    // menu within reach.
    const QRect frame = frameGeometry();
    QPoint shift(std::min(0, area.right() - frame.right()), std::min(0, area.bottom() - frame.bottom()));
    shift.rx() = std::max(shift.x(), area.left() - frame.left());
    shift.ry() = std::max(shift.y(), area.top() - frame.top());
    if (!shift.isNull())
        move(pos() + shift);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    RequestQuit();
}

void TMainForm::RequestQuit()
{
    if (WaitForm == nullptr) {
        // What the game has already counted is kept: the game first, as the
        // records may wait a moment for another copy.
        RunAction([this] {
            KeepGame();
            FlushRecords(RecordsEndWait);
        });
        TerminateApplication();
        return;
    }
    // The search notices at its next pump, or does not start; ShowThinkWindow
    // then ends the program.
    QuitAfterThinking = true;
    if (Game->State == psThinking)
        Game->SetState(psCancel);
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FollowVisibility();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FollowVisibility();
}

void TMainForm::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    FollowVisibility();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The session's end asks the application to quit, which a search in
    // progress would never let happen.
    if (watched == qApp && event->type() == QEvent::Quit && WaitForm != nullptr) {
        RequestQuit();
        return true;
    }
    // The menu's shortcuts come before the size field's own keys: Ctrl+C is
    // "По шагам" here, not the field's copy.
    if (watched == Edit1 && event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *item : findChildren<QAction *>()) {
            if (item->isEnabled() && item->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        }
    }
    if (watched == Game && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // A notch is 120; a touchpad sends the same in small parts.
            constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
            wheelTurned_ += wheel->angleDelta().y();
            RunAction([this] {
                while (wheelTurned_ >= notch) {
                    wheelTurned_ -= notch;
                    ZoomIn1Click();
                }
                while (wheelTurned_ <= -notch) {
                    wheelTurned_ += notch;
                    ZoomOut1Click();
                }
            });
            wheel->accept();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::N3Click() { RequestQuit(); }

void TMainForm::Rules2Click()
{
    if (RulesForm != nullptr)
        RulesForm->ShowModal();
}

void TMainForm::N9Click()
{
    if (ColorDlg != nullptr)
        ColorDlg->ShowModal();
}

void TMainForm::About1Click()
{
    if (AboutBox == nullptr)
        return;
    const QPoint place = pos();
    hide();
    AboutBox->exec();
    // Hiding may let the window system place the window anew.
    move(place);
    show();
}

void TMainForm::Records1Click() { ShowRecords(Game->Size); }

void TMainForm::ShowRecords(int side, std::optional<TBestTime> marked)
{
    FlushRecords();
    TRecordsForm window(this);
    window.OnReset = [this] {
        recordChanges_.push_back([](TRecords &records) { records.ClearBestTimes(); });
        FlushRecords();
        return Records;
    };
    window.SetRecords(Records, side, marked);
    window.exec();
}

// --- The clock and the records -------------------------------------------

void TMainForm::ShowClock()
{
    const QString time = Clock.Started() ? TGameClock::Format(Clock.Elapsed()) : QString();
    if (StatusBar1->PanelText(4) != time)
        StatusBar1->SetPanelText(4, time);
    if (Clock.Counting())
        ClockTimer->start(Clock.UntilNextSecond());
    else
        ClockTimer->stop();
}

void TMainForm::ClockOnTimer() { ShowClock(); }

void TMainForm::FollowVisibility()
{
    Clock.SetPaused(TGameClock::Hidden, !isVisible() || isMinimized());
    ShowClock();
}

void TMainForm::FollowGame()
{
    // A cleared or loaded board ends the game it held.
    if (followed_.begun && Game->GameNumber() != followed_.number) {
        EndGame(TOutcome::Abandoned);
        followed_.begun = false;
    }
    const bool inPlay = (Game->State == psPlaying || Game->State == psReplay) && Game->MoveCount > 0;
    if (inPlay && !followed_.begun) {
        BeginGame();
    } else if (inPlay && !followed_.on) {
        // Its end was taken back: the same game goes on, with help.
        followed_.on = true;
        followed_.helped = true;
        Clock.Resume();
    }
    AssistsChanged();
    ShowClock();
}

void TMainForm::BeginGame()
{
    followed_ = TFollowedGame{};
    followed_.begun = followed_.on = true;
    followed_.number = Game->GameNumber();
    followed_.side = Game->Size;
    followed_.loaded = loading_;
    // Begun by a hint, or by the solver's own replay.
    followed_.helped = hinting_ || Game->State == psReplay;
    Clock.Start();
    if (!followed_.loaded) {
        const int side = followed_.side;
        ChangeRecords([side](TRecords &records) { records.CountPlayed(side); });
    }
}

void TMainForm::EndGame(TOutcome outcome)
{
    if (!followed_.on)
        return;
    followed_.on = false;
    Clock.Stop();
    ShowClock();
    if (outcome != TOutcome::Won || followed_.loaded)
        return;
    const int side = followed_.side;
    // A hint's own move may be the winning one.
    const bool helped = followed_.helped || hinting_;
    const TBestTime time{Clock.Elapsed(),
                         QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC)};
    // Written once the notice has been seen (AfterWin).
    newBest_.reset();
    const int win = ++wins_;
    recordChanges_.push_back([side, helped, time, win, this](TRecords &records) {
        records.CountWon(side, helped);
        // Only the latest win, not one tried again after a failed write,
        // opens the records window.
        if (!helped && records.AddBestTime(side, time).has_value() && win == wins_)
            newBest_ = std::pair(side, time);
    });
}

void TMainForm::AfterWin()
{
    FlushRecords();
    if (!newBest_)
        return;
    // Once the board has ended the game: the idle look shows behind it.
    // Copied out by name: the clang the fuzz build uses cannot capture a
    // structured binding.
    const std::pair<int, TBestTime> best = *newBest_;
    newBest_.reset();
    QTimer::singleShot(0, this, [this, best] { RunAction([&] { ShowRecords(best.first, best.second); }); });
}

void TMainForm::MarkHelped()
{
    if (followed_.on)
        followed_.helped = true;
}

void TMainForm::AssistsChanged()
{
    if (Settings.ShowMoves || Settings.WarnDeadEnds)
        MarkHelped();
}

void TMainForm::ChangeRecords(std::function<void(TRecords &)> change)
{
    recordChanges_.push_back(std::move(change));
    recordsTimer_->start(0);
}

void TMainForm::FlushRecords(int waitMilliseconds)
{
    recordsTimer_->stop();
    if (recordChanges_.empty())
        return;
    // From what the file held when last read or written: a change that could
    // not be written is tried again with the next, never counted twice.
    TRecords updated = recordsBase_;
    const TRecordsUpdate update = UpdateRecordsFile(
        updated,
        [this](TRecords &records) {
            for (const auto &change : recordChanges_)
                change(records);
        },
        waitMilliseconds);
    Records = updated;
    if (update) {
        recordsBase_ = updated;
        recordChanges_.clear();
        recordsTold_ = TRecordsUpdate::Written;
        return;
    }
    // Another copy is writing: nothing to tell, the changes wait.
    if (update.Result == TRecordsUpdate::Busy) {
        recordsTimer_->start(RecordsRetry);
        return;
    }
    // One box for a run of failures, not one at every game.
    if (update.Result == recordsTold_)
        return;
    recordsTold_ = update.Result;
    const QString path = QDir::toNativeSeparators(RecordsFilePath());
    switch (update.Result) {
    case TRecordsUpdate::Unreadable:
        MessageDlg(tr("Не удалось прочитать рекорды (%1). Файл оставлен как есть; новые результаты будут "
                      "записаны, когда его можно будет прочитать.")
                       .arg(path),
                   TMsgDlgType::Error, TMsgDlgButtons::OK);
        break;
    case TRecordsUpdate::NoRoomAside:
        MessageDlg(tr("Файл рекордов %1 не читается, а все имена для его копии (%1.bad…) заняты. Он оставлен "
                      "как есть; новые результаты будут записаны, когда одно из имён освободится.")
                       .arg(path),
                   TMsgDlgType::Error, TMsgDlgButtons::OK);
        break;
    default: MessageDlg(tr("Не удалось сохранить рекорды."), TMsgDlgType::Error, TMsgDlgButtons::OK); break;
    }
}

// --- Game commands -------------------------------------------------------

void TMainForm::ButtonClick()
{
    switch (Game->State) {
    case psReady: Game->SetState(psPlaying); break;
    case psStopped:
        Game->SetState(psReady);
        Game->SetState(psPlaying);
        break;
    case psPlaying:
        if (Game->MoveCount != 0 && !Confirmed(tr("Прервать игру?")))
            return;
        StopGame();
        Game->SetState(psReady);
        break;
    case psReplay: StopReplay(); break;
    default: break;
    }
}

void TMainForm::StopGameClick()
{
    if (Game->MoveCount == 0) {
        Game->SetState(psStopped);
    } else if (Game->State == psReplay) {
        StopReplay();
    } else if (Confirmed(tr("Прервать игру?"))) {
        Game->SetState(psStopped);
    }
}

void TMainForm::NewGameClick()
{
    Timer->stop();
    if (Game->State == psPlaying) {
        if (Game->MoveCount != 0 && !Confirmed(tr("Начать заново?")))
            return;
        Game->SetState(psStopped);
    }
    Game->SetState(psReady);
    Game->SetState(psPlaying);
}

void TMainForm::StopReplay()
{
    // The player takes over from the replayed position.
    Button1->setText(Text(SurrenderCaption));
    N1->setText(Text(SurrenderCaption));
    Timer->stop();
    Game->SetState(psPlaying);
}

void TMainForm::Undo1Click()
{
    if (!Game->CanUndo())
        return;
    MarkHelped();
    // No sound: only a move made has one.
    Game->Undo();
    WriteCounts();
}

void TMainForm::Redo1Click() { Game->Redo(); }

void TMainForm::UpdateUndoRedo()
{
    Undo1->setEnabled(Game->CanUndo());
    Redo1->setEnabled(Game->CanRedo());
}

void TMainForm::StartGame()
{
    N1->setEnabled(true);
    Edit1->setEnabled(false);
    UpDown1->setEnabled(false);
    OneStep1->setEnabled(true);
    All1->setEnabled(true);
    WriteCounts();
    Button1->setText(Text(SurrenderCaption));
    N1->setText(Text(SurrenderCaption));
}

void TMainForm::StopGame()
{
    N1->setEnabled(false);
    Edit1->setEnabled(true);
    UpDown1->setEnabled(true);
    OneStep1->setEnabled(true);
    All1->setEnabled(true);
    WriteCounts();
    Button1->setText(Text(StartCaption));
}

void TMainForm::WriteCounts()
{
    const auto cells = static_cast<std::int16_t>(Game->Size * Game->Size);
    StatusBar1->SetPanelText(1, QString::number(Game->MoveCount));
    StatusBar1->SetPanelText(3, QString::number(int{cells} - int{Game->MoveCount}));
}

// --- Notices and sounds --------------------------------------------------

void TMainForm::Win()
{
    if (Game->Options.SoundOn)
        PlaySoundResource(QStringLiteral("win"));
    MessageDlg(tr("Победа!"), TMsgDlgType::Information, TMsgDlgButtons::Yes);
}

void TMainForm::Lose()
{
    if (Game->Options.SoundOn)
        PlaySoundResource(QStringLiteral("lose"));
    MessageDlg(tr("Вы проиграли..."), TMsgDlgType::Information, TMsgDlgButtons::OK);
}

void TMainForm::Error()
{
    if (Game->Options.SoundOn)
        PlaySoundResource(QStringLiteral("error"));
    if (Game->Options.CheckErrors)
        MessageDlg(tr("Ходить можно только буквой Г.\r\n"
                      "На клетку можно ходить только 1 раз.\r\n"
                      "Проверку ошибок можно отключить в настройках.\r\n"
                      "F1 - помощь."),
                   TMsgDlgType::Error, TMsgDlgButtons::OK);
}

void TMainForm::OnKnightMove()
{
    if (Game->Options.SoundOn)
        PlaySoundResource(QStringLiteral("move"));
    WriteCounts();
}

void TMainForm::PlaySoundResource(const QString &name) { PlaySoundClip(name); }

// --- Hints ---------------------------------------------------------------

void TMainForm::ShowThinkWindow(QObject *Sender)
{
    if (Game->State == psReplay) {
        // The player's game goes on from the replayed position.
        Timer->stop();
        Game->SetState(psPlaying);
    }
    ThinkCommand = Sender->objectName();

    // The search's time is not the player's; a hint that gives anything
    // keeps the game out of the best times.
    const std::uint16_t movesBefore = Game->MoveCount;
    const std::uint8_t stateBefore = Game->State;
    hinting_ = true;
    Clock.SetPaused(TGameClock::Thinking, true);
    ShowClock();
    const auto resume = qScopeGuard([this] {
        hinting_ = false;
        Clock.SetPaused(TGameClock::Thinking, false);
        ShowClock();
    });
    const auto helped = qScopeGuard([this, movesBefore, stateBefore] {
        if (Game->MoveCount != movesBefore || (Game->State != stateBefore && Game->State != psCancel))
            MarkHelped();
    });

    std::exception_ptr error;
    {
        const auto window = std::make_unique<TWaitForm>(this);
        WaitForm = window.get();
        const auto forget = qScopeGuard([this] { WaitForm = nullptr; });
        window->exec();
        error = window->SearchError();
        window->HandKeyboardBack();
    }
    if (QuitAfterThinking) {
        // The program ends: the rest of the command, an error of its search
        // included, is moot.
        QuitAfterThinking = false;
        RequestQuit();
        return;
    }
    // The window is gone; an error of the search abandons the rest of the
    // command, as it would have without the modal loop in between.
    if (error)
        std::rethrow_exception(error);
    Game->Paint();
}

void TMainForm::StepbyStep1Click(QObject *Sender)
{
    const std::uint8_t before = Game->State;
    ShowThinkWindow(Sender);
    if (Game->State == psCancel) {
        Game->SetState(before);
        Game->Paint();
        return;
    }
    StartGame();
    Button1->setText(Text(StopReplayCaption));
    N1->setText(Text(StopReplayCaption));
    Timer->start();
}

void TMainForm::StepOnTimer()
{
    if (Game->MoveCount == Game->Best.MoveCount) {
        Timer->stop();
        Game->SetState(psStopped);
    } else {
        Game->ReplayStep();
    }
}

void TMainForm::StopThinking()
{
    if (WaitForm != nullptr)
        WaitForm->accept();
}

// --- Board size ----------------------------------------------------------

QSize TMainForm::FrameSize() const { return OuterSize() - ClientArea->size(); }

int TMainForm::LargestSideOnScreen(int cell) const { return LargestSide(ScreenSize(), FrameSize(), cell); }

void TMainForm::LayOut()
{
    const TWindowLayout layout = WindowLayout(Game->Size, Game->SizeOfCell);
    const QSize before = OuterSize();
    const QSize outer = layout.client + FrameSize();
    if (outer != before)
        SetOuterSize(outer);
    Game->move(layout.board);
    if (outer.width() > before.width() || outer.height() > before.height())
        KeepOnScreen();
    UpdateZoom();
}

void TMainForm::FitBoard(int n)
{
    Game->SetSize(static_cast<std::uint8_t>(n));
    LayOut();
}

void TMainForm::ChangingEx(bool &AllowChange, short NewValue, TUpDownDirection Direction)
{
    StatusBar1->SetPanelText(1, QString());
    StatusBar1->SetPanelText(3, QString());

    if (ResizingFromFile) {
        // A loaded game starts from the 8-cell board.
        if (Game->Size != ReferenceCells)
            FitBoard(ReferenceCells);
        if (NewValue >= 5 && NewValue < ReferenceCells)
            FitBoard(NewValue);
        if (NewValue >= 5 && NewValue <= ReferenceCells)
            return;
    }

    if (NewValue > LargestSideOnScreen(Game->SizeOfCell)) {
        if (ResizingFromFile && !resuming_)
            MessageDlg(tr("Не получается загрузить игру из-за низкого разрешения экрана."),
                       TMsgDlgType::Error, TMsgDlgButtons::OK);
        AllowChange = false;
        Edit1->setText(QString::number(Game->Size));
        return;
    }

    if (NewValue > ReferenceCells || (NewValue == ReferenceCells && Direction == TUpDownDirection::Down)) {
        FitBoard(NewValue);
        return;
    }

    // The arrows offer 5, 7, 8 below 9: size 6 comes only from a saved game,
    // and leads on to its neighbours.
    AllowChange = false;
    switch (Game->Size) {
    case 5:
        if (Direction == TUpDownDirection::Up)
            FitBoard(7);
        break;
    case 6:
        if (Direction == TUpDownDirection::Up)
            FitBoard(7);
        else if (Direction == TUpDownDirection::Down)
            FitBoard(5);
        break;
    case 7:
        if (Direction == TUpDownDirection::Up)
            FitBoard(8);
        else
            FitBoard(5);
        break;
    case 8:
        if (Direction == TUpDownDirection::Down)
            FitBoard(7);
        else
            UpDown1->SetPosition(9);
        break;
    default: break;
    }
    Edit1->setText(QString::number(Game->Size));
}

void TMainForm::ResizeGame()
{
    // A side below the selector's range cannot be shown here; refusing it
    // keeps the game in progress instead of clearing it for nothing.
    if (Game->LoadedSize < UpDown1->Min()) {
        WrongFileType();
        return;
    }
    ResizingFromFile = true;
    if (Game->LoadedSize == ReferenceCells && Game->Size < ReferenceCells) {
        FitBoard(ReferenceCells);
        Edit1->setText(QString::number(ReferenceCells));
    } else {
        UpDown1->SetPosition(Game->LoadedSize);
    }
    ResizingFromFile = false;
}

// --- Zoom ----------------------------------------------------------------

namespace {

// The next cell size up or down from `cell`, or 0 at the end of the steps.
int NextCellSize(int cell, bool larger)
{
    if (larger) {
        const auto next = std::upper_bound(CellSizes.begin(), CellSizes.end(), cell);
        return next == CellSizes.end() ? 0 : *next;
    }
    const auto next = std::lower_bound(CellSizes.begin(), CellSizes.end(), cell);
    return next == CellSizes.begin() ? 0 : *(next - 1);
}

} // namespace

bool TMainForm::ZoomTo(int cell)
{
    if (cell == Game->SizeOfCell)
        return true;
    if (Game->Size > LargestSideOnScreen(cell))
        return false;
    Game->SetSizeOfCell(static_cast<std::uint8_t>(cell));
    Settings.CellSize = cell;
    LayOut();
    return true;
}

void TMainForm::ZoomIn1Click()
{
    if (const int cell = NextCellSize(Game->SizeOfCell, true); cell != 0)
        ZoomTo(cell);
}

void TMainForm::ZoomOut1Click()
{
    if (const int cell = NextCellSize(Game->SizeOfCell, false); cell != 0)
        ZoomTo(cell);
}

void TMainForm::ZoomReset1Click() { ZoomTo(DefaultCellSize); }

void TMainForm::UpdateZoom()
{
    const auto possible = [this](int cell) {
        return cell != 0 && cell != Game->SizeOfCell && Game->Size <= LargestSideOnScreen(cell);
    };
    ZoomIn1->setEnabled(possible(NextCellSize(Game->SizeOfCell, true)));
    ZoomOut1->setEnabled(possible(NextCellSize(Game->SizeOfCell, false)));
    ZoomReset1->setEnabled(possible(DefaultCellSize));
}

// --- Saved games ---------------------------------------------------------

void TMainForm::N7Click()
{
    if (!SaveDialog1.Execute(this))
        return;
    QString name = SaveDialog1.FileName;
    if (SavedGameExtensionOf(name) != SavedGameExtension) {
        name += SavedGameExtension;
        SaveDialog1.FileName = name;
        // The dialog asked about the name as typed, not about this one: ask
        // its own question, in its own words in every language.
        if (QFileInfo::exists(name) && !Confirmed(FileDialogReplaceQuestion(QFileInfo(name).fileName())))
            return;
    }
    if (!Game->SaveToFile(name))
        MessageDlg(tr("Не удалось сохранить игру."), TMsgDlgType::Error, TMsgDlgButtons::OK);
}

void TMainForm::N8Click()
{
    if (!OpenDialog1.Execute(this))
        return;
    // No replay step may run on the loaded game.
    Timer->stop();
    // Its time before the save is not known: the clock starts at 0:00, and
    // the game stays out of the records.
    loading_ = true;
    const auto loaded = qScopeGuard([this] { loading_ = false; });
    Game->LoadFromFile(OpenDialog1.FileName);
    FollowGame();
}

void TMainForm::WrongFileType()
{
    if (resuming_)
        return;
    MessageDlg(tr("Неверный файл.\r\nЭто не сохранённая игра \"Quindor\"."), TMsgDlgType::Error,
               TMsgDlgButtons::OK);
}

// --- A game kept across restarts -----------------------------------------

QString TMainForm::KeptGamePath()
{
    const QString dir = DataDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("Kept game.sav");
}

void TMainForm::KeepGame()
{
    const QString path = KeptGamePath();
    // A kept game that no zoom could show waits in its file for a larger
    // screen: no game of this run takes its place.
    if (path.isEmpty() || keptWaiting_)
        return;
    // A search or a replay leaves the player's own game in place: that is
    // the one kept, in play.
    const std::uint8_t s = Game->State;
    const bool inPlay =
        Game->MoveCount != 0
        && (s == psPlaying || s == psReplay || s == psThinking || s == psCancel || s == psTakeBest);
    if (Settings.ResumeGame && inPlay) {
        TSavedGame game = Game->SavedGame();
        game.State = psPlaying;
        QDir().mkpath(QFileInfo(path).path());
        // Nothing to tell at the end: a game that could not be kept is lost
        // as it always was.
        keptGame_ = WriteSavedGameFile(path, game) || keptGame_;
    } else if (keptGame_) {
        QFile::remove(path);
        keptGame_ = false;
    }
}

void TMainForm::ResumeKeptGame()
{
    const QString path = KeptGamePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const std::optional<TSavedGame> game = ReadSavedGameFile(path);
    // Only a game in play, its knight on its last number, comes back; any
    // other record is a damaged file, and the board stays empty.
    if (!game || game->State != psPlaying || game->Size < UpDown1->Min() || game->Size > LargestBoardSide
        || game->MoveCount == 0 || game->MoveCount > game->Size * game->Size || game->Position.X >= game->Size
        || game->Position.Y >= game->Size
        || game->Cells[static_cast<std::size_t>(SavedGameSide * game->Position.X + game->Position.Y)]
               != game->MoveCount) {
        QFile::remove(path);
        return;
    }
    // A board too large at this zoom comes back at the largest zoom that holds
    // it; one that no zoom holds is not given up.
    const int side = game->Size;
    const auto holds = [this, side](int cell) { return side <= LargestSideOnScreen(cell); };
    if (!holds(Game->SizeOfCell)) {
        const auto cell = std::find_if(CellSizes.rbegin(), CellSizes.rend(), holds);
        if (cell == CellSizes.rend()) {
            keptWaiting_ = true;
            AfterFirstPaint(*this, [this, side, path] {
                RunAction([&] {
                    MessageDlg(
                        tr("Не получается продолжить игру на доске %1 × %1: она не помещается на этом "
                           "экране ни в каком масштабе.\r\nИгра осталась в файле «%2» и продолжится при "
                           "запуске на большем экране. До тех пор другие игры при выходе не сохраняются.")
                            .arg(side)
                            .arg(QDir::toNativeSeparators(path)),
                        TMsgDlgType::Error, TMsgDlgButtons::OK);
                });
            });
            return;
        }
        ZoomTo(*cell);
    }
    resuming_ = true;
    loading_ = true;
    const auto done = qScopeGuard([this, path] {
        resuming_ = false;
        loading_ = false;
        QFile::remove(path);
    });
    Game->LoadFromFile(path);
    FollowGame();
    // Every cell numbered: the game was won by its last move, as a move into
    // the last cell wins it now. The notice waits for the window.
    if (Game->MoveCount == Game->Size * Game->Size && Game->IsDeadEnd(Game->Position.X, Game->Position.Y)) {
        EndGame(TOutcome::Won);
        Game->SetState(psStopped);
        AfterFirstPaint(*this, [this] { RunAction([this] { Win(); }); });
    }
}

// --- Settings ------------------------------------------------------------

void TMainForm::FormCreate()
{
    Sound1->setChecked(Game->Options.SoundOn != 0);
    ShowErrors1->setChecked(Game->Options.CheckErrors != 0);
    ShowMoves1->setChecked(Settings.ShowMoves);
    WarnDeadEnds1->setChecked(Settings.WarnDeadEnds);
    Game->SetShowMoves(Settings.ShowMoves);
    Game->SetWarnDeadEnds(Settings.WarnDeadEnds);
    AssistsChanged();
    ShowPath1->setChecked(Settings.ShowPath);
    Game->SetShowPath(Settings.ShowPath);
    Resume1->setChecked(Settings.ResumeGame);
    // A board that the screen could not hold at the remembered size keeps
    // the size it has.
    if (!ZoomTo(Settings.CellSize))
        Settings.CellSize = Game->SizeOfCell;
    UpdateZoom();
}

void TMainForm::ShowErrors1Click()
{
    // The action has already turned its mark over; the mark is the new value.
    Game->Options.CheckErrors = ShowErrors1->isChecked() ? 1 : 0;
}

void TMainForm::Sound1Click() { Game->Options.SoundOn = Sound1->isChecked() ? 1 : 0; }

void TMainForm::ShowMoves1Click()
{
    Settings.ShowMoves = ShowMoves1->isChecked();
    Game->SetShowMoves(Settings.ShowMoves);
    AssistsChanged();
}

void TMainForm::WarnDeadEnds1Click()
{
    Settings.WarnDeadEnds = WarnDeadEnds1->isChecked();
    Game->SetWarnDeadEnds(Settings.WarnDeadEnds);
    AssistsChanged();
}
void TMainForm::ShowPath1Click()
{
    Settings.ShowPath = ShowPath1->isChecked();
    Game->SetShowPath(Settings.ShowPath);
}

void TMainForm::Resume1Click() { Settings.ResumeGame = Resume1->isChecked(); }

void TMainForm::N10Click()
{
    // Both files, even when the first fails; one box for either.
    const bool options = Game->SaveOptions();
    const bool settings = SaveSettingsFile(Settings);
    if (!options || !settings)
        MessageDlg(tr("Не удалось сохранить настройки."), TMsgDlgType::Error, TMsgDlgButtons::OK);
}

void TMainForm::N11Click()
{
    Game->Options = Game->DefaultOptions;
    Settings = TSettings{};
    FormCreate();
    Game->Paint();
}
