// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/mainform.h"

#include "model/gametally.h"
#include "model/options.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/knight.h"
#include "platform/sound.h"
#include "widgets/menubarstyle.h"
#include "windows/aboutbox.h"
#include "windows/boardlayout.h"
#include "windows/checkanswer.h"
#include "windows/clockpanel.h"
#include "windows/colordlg.h"
#include "windows/gameending.h"
#include "windows/gamenotices.h"
#include "windows/goalmark.h"
#include "windows/helpform.h"
#include "windows/hintsession.h"
#include "windows/mainparts.h"
#include "windows/pausecover.h"
#include "windows/pictureform.h"
#include "windows/puzzlecommands.h"
#include "windows/recordsform.h"
#include "windows/recordsnotice.h"
#include "windows/rulesform.h"
#include "windows/settingsmenu.h"
#include "windows/waitform.h"
#include "windows/zoomcontroller.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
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

    SetUpMainParts(*this, *this);
    UpDown1->OnChangingEx = [this](bool &allow, short value, TUpDownDirection direction) {
        ChangingEx(allow, value, direction);
    };
    UpDown1->OnJump = [this](int target) { JumpToSize(target); };

    ClockPanel = new TClockPanel(*StatusBar1, 4, *this);
    Tally = new TGameTally(ClockPanel->Clock, this);
    Zoom = new TZoomController(
        *Game, {ZoomIn1, ZoomOut1, ZoomReset1}, [this](int cell) { return LargestSideOnScreen(cell); },
        [this] { LayOut(); });
    // The screen may have changed since the last size change.
    connect(N4, &QMenu::aboutToShow, Zoom, &TZoomController::Update);
    Pause = new TPauseCover(*Game, *ClockPanel, *Pause1);
    Goal = std::make_unique<TGoalMark>(*this, Settings);
    SettingsMenu =
        std::make_unique<TSettingsMenu>(TSettingsMenu::TParts{this, &Settings, ClockPanel, Tally, Timer});

    Timer->setInterval(500);

    const QString savedGamesFilter = tr("Сохранённые игры (*.sav)|*.sav");
    OpenDialog1.Kind = TFileDialog::TKind::Open;
    OpenDialog1.Filter = savedGamesFilter;
    SaveDialog1.Kind = TFileDialog::TKind::Save;
    SaveDialog1.Filter = savedGamesFilter;

    Ending = new TGameEnding({this, Game, Tally, Zoom, &Settings, [this] { return WaitForm != nullptr; },
                              UpDown1->Min(),
                              [this] {
                                  Win();
                                  AfterWin();
                              }});
    Connect();
    // The board plays from the keyboard too; Tab reaches it after the top bar.
    Game->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(Button1, Game);

    ClientArea->setFixedSize(216, 284);
    adjustSize();
    setFixedSize(size());

    Settings = LoadSettingsFile();
    Tally->Load();
    FormCreate();
    Ending->ResumeKeptGame();
}

TMainForm::~TMainForm() = default;

void TMainForm::Connect()
{
    connect(Button1, &QPushButton::clicked, this, [this] { RunAction([this] { ButtonClick(); }); });
    const auto command = [this](QAction *item, std::function<void()> handler) {
        connect(item, &QAction::triggered, this, [this, handler] {
            RunAction([&] {
                if (MakeAuxiliaryWindows)
                    MakeAuxiliaryWindows();
                handler();
            });
        });
    };
    const auto own = [this, command](QAction *item, void (TMainForm::*handler)()) {
        command(item, [this, handler] { (this->*handler)(); });
    };
    own(NewGame1, &TMainForm::NewGameClick);
    const auto puzzles = new TPuzzleCommands(*this, *Game, *Timer, *N3, [this](int side) {
        FitBoard(side);
        Edit1->setText(QString::number(side));
    });
    command(NewPuzzle1, [puzzles] { puzzles->NewPuzzle(); });
    command(DailyPuzzle1, [puzzles] { puzzles->DailyPuzzle(); });
    own(N1, &TMainForm::StopGameClick);
    own(Undo1, &TMainForm::Undo1Click);
    own(Redo1, &TMainForm::Redo1Click);
    command(Pause1, [this] { Pause->Toggle(); });
    command(ClosedTour1, [this] { Goal->Chosen(); });
    own(N3, &TMainForm::N3Click);
    own(N7, &TMainForm::N7Click);
    own(N8, &TMainForm::N8Click);
    for (QAction *item : {ShowErrors1, Sound1, ShowMoves1, WarnDeadEnds1, ShowPath1, ShowClock1, Resume1})
        command(item, [this, item] { SettingsMenu->Turned(item); });
    for (int look : Looks)
        command(Look1->actions().at(look), [this, look] { SettingsMenu->SetLook(look); });
    for (QAction *item : Speed1->actions()) {
        const int milliseconds = item->objectName().mid(5).toInt();
        command(item, [this, milliseconds] { SettingsMenu->SetReplayInterval(milliseconds); });
    }
    command(ZoomIn1, [this] { Zoom->ZoomIn(); });
    command(ZoomOut1, [this] { Zoom->ZoomOut(); });
    command(ZoomReset1, [this] { Zoom->ZoomReset(); });
    own(N10, &TMainForm::N10Click);
    own(N11, &TMainForm::N11Click);
    own(N9, &TMainForm::N9Click);
    own(Rules2, &TMainForm::Rules2Click);
    own(About1, &TMainForm::About1Click);
    own(Records1, &TMainForm::Records1Click);
    command(Help1, [this] { ShowHelp(this); });
    command(SavePicture1, [this] { SavePicture(this, *Game, Zoom->Cell()); });
    // The hint commands pass their own item on: its name picks the search.
    const auto hint = [this](QAction *item, void (TMainForm::*handler)(QObject *)) {
        connect(item, &QAction::triggered, this, [this, item, handler] {
            RunAction([&] {
                (this->*handler)(item);
                TellStrayWalk(*Game, *Tally, QuitRequested());
            });
        });
    };
    hint(Now1, &TMainForm::ShowThinkWindow);
    hint(StepbyStep1, &TMainForm::StepbyStep1Click);
    hint(OneStep1, &TMainForm::ShowThinkWindow);
    ConnectCheck({Check1, Pause, Game, Tally, [this] { ShowThinkWindow(Check1); },
                  [this] { return QuitRequested(); }});
    // A step that fails (a missing sound) ends the replay before its box is
    // shown: one box, and the player takes over.
    ConnectTimerStep(
        Timer, [this] { StepOnTimer(); }, [this] { StopReplay(); });

    Game->Listen(&TQuindorPan::OnStart, this, [this] { StartGame(); });
    Game->Listen(&TQuindorPan::OnStop, this, [this] {
        Tally->End(TGameTally::TOutcome::Abandoned, Game->MoveCount);
        StopGame();
    });
    // The clock stops at the winning or losing move, before its notice.
    Game->Listen(&TQuindorPan::OnWin, this, [this] {
        Tally->End(TGameTally::TOutcome::Won, Game->MoveCount);
        Win();
        AfterWin();
    });
    Game->Listen(&TQuindorPan::OnLose, this, [this] {
        Tally->End(TGameTally::TOutcome::Lost, Game->MoveCount);
        Lose();
    });
    Game->Listen(&TQuindorPan::OnError, this, [this] { Error(); });
    Game->Listen(&TQuindorPan::OnMove, this, [this] { OnKnightMove(); });
    Game->Listen(&TQuindorPan::OnResize, this, [this] { ResizeGame(); });
    Game->Listen(&TQuindorPan::OnWrongFileType, this, [this] { WrongFileType(); });
    Game->Listen(&TQuindorPan::OnStopThinking, this, [this] { StopThinking(); });
    // Any change of the game: a move, a state, a move taken back or a loaded
    // game. The clock and the records follow it, as do the undo items.
    connect(Game, &TQuindorPan::UndoRedoChanged, this, [this] {
        FollowGame();
        UpdateUndoRedo();
    });
    connect(Tally, &TGameTally::ClockChanged, ClockPanel, &TClockPanel::Show);
    connect(Tally, &TGameTally::RecordsFailed, this,
            [this](TRecordsUpdate::TResult result) { RunAction([&] { TellRecordsFailure(result); }); });
    connect(Zoom, &TZoomController::Zoomed, this, [this] { Zoom->Update(); });
    connect(Pause, &TPauseCover::PausedChanged, this, [this](bool paused) {
        // Neither a move nor a hint until the game goes on.
        OneStep1->setEnabled(!paused);
        All1->setEnabled(!paused);
        UpdateUndoRedo();
    });
}

void TMainForm::ShowCentred() { ShowCentredOnScreen(*this); }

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

void TMainForm::KeepOnScreen() { KeepWindowOnScreen(*this); }

void TMainForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    RequestQuit();
}

void TMainForm::RequestQuit() { Ending->RequestQuit(); }

bool TMainForm::QuitRequested() const { return Ending->QuitRequested(); }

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

void TMainForm::Records1Click() { ShowRecords(Game->Size, std::nullopt, TGameTally::BoardOf(*Game).kind); }

void TMainForm::ShowRecords(int side, std::optional<TBestTime> marked, TRecordKind kind)
{
    Tally->Flush();
    TRecordsForm window(this);
    window.OnReset = [this] {
        Tally->Change([](TRecords &records) { records.ClearBestTimes(); });
        Tally->Flush();
        return Tally->Records();
    };
    window.SetRecords(Tally->Records(), kind, side, marked);
    window.exec();
}

// --- The clock and the records -------------------------------------------

void TMainForm::FollowGame()
{
    Tally->Follow(TGameTally::BoardOf(*Game));
    SettingsMenu->AssistsChanged();
    Pause->FollowGame();
    Goal->Follow();
}

void TMainForm::AfterWin()
{
    Tally->Flush();
    // Once the board has ended the game: the idle look shows behind it.
    if (const std::optional<TGameTally::TNewBest> best = Tally->TakeNewBest()) {
        QTimer::singleShot(
            0, this, [this, best] { RunAction([&] { ShowRecords(best->side, best->time, best->kind); }); });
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
    Game->SetPuzzle(std::nullopt);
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
    Tally->MarkHelped();
    // No sound: only a move made has one.
    Game->Undo();
    WriteCounts();
}

void TMainForm::Redo1Click() { Game->Redo(); }

void TMainForm::UpdateUndoRedo()
{
    Undo1->setEnabled(Game->CanUndo() && !Pause->Paused());
    Redo1->setEnabled(Game->CanRedo() && !Pause->Paused());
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

void TMainForm::Win() { NoticeWin(*Game); }

void TMainForm::Lose() { NoticeLoss(*Game); }

void TMainForm::Error() { NoticeWrongMove(*Game); }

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

    std::exception_ptr error;
    {
        const THintSession session(*Game, *Tally, *ClockPanel);
        const auto window = std::make_unique<TWaitForm>(this);
        WaitForm = window.get();
        const auto forget = qScopeGuard([this] { WaitForm = nullptr; });
        window->exec();
        error = window->SearchError();
        window->HandKeyboardBack();
    }
    if (Ending->TakeQuitRequest()) {
        // The program ends: the rest of the command, an error of its search
        // included, is moot.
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
    Pause->Follow();
    if (outer.width() > before.width() || outer.height() > before.height())
        KeepOnScreen();
    Zoom->Update();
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

    if (NewValue > LargestSideOnScreen(Zoom->Cell())) {
        if (ResizingFromFile && !Ending->Resuming())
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

void TMainForm::JumpToSize(int target)
{
    const int largest = std::clamp(LargestSideOnScreen(Zoom->Cell()), int{UpDown1->Min()}, LargestBoardSide);
    int side = std::clamp(target, int{UpDown1->Min()}, largest);
    // Size 6 comes only from a saved game: a jump lands beside it.
    if (side == 6 && Game->Size != 6)
        side = side < Game->Size ? 5 : 7;
    if (side > ReferenceCells) {
        UpDown1->SetPosition(side);
    } else if (side != Game->Size) {
        // The arrows step 5, 7, 8 below 9; a jump lands where it was asked.
        StatusBar1->SetPanelText(1, QString());
        StatusBar1->SetPanelText(3, QString());
        FitBoard(side);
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

// --- Saved games ---------------------------------------------------------

void TMainForm::N7Click()
{
    if (!SaveDialog1.Execute(this))
        return;
    const QString name = WithExtension(SaveDialog1.FileName, QStringLiteral(".sav"));
    if (name != SaveDialog1.FileName) {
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
    Tally->SetLoading(true);
    const auto loaded = qScopeGuard([this] { Tally->SetLoading(false); });
    Game->LoadFromFile(OpenDialog1.FileName);
}

void TMainForm::WrongFileType()
{
    if (Ending->Resuming())
        return;
    MessageDlg(tr("Неверный файл.\r\nЭто не сохранённая игра \"Quindor\"."), TMsgDlgType::Error,
               TMsgDlgButtons::OK);
}

// --- Settings ------------------------------------------------------------

void TMainForm::FormCreate()
{
    SettingsMenu->Show();
    Goal->Show();
    // A board that the screen could not hold at the remembered size keeps
    // the size it has.
    if (!Zoom->ZoomTo(Settings.CellSize))
        Settings.CellSize = Zoom->Cell();
    Zoom->Update();
}

void TMainForm::N10Click()
{
    Settings.CellSize = Zoom->Cell();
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
