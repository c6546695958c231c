// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/records.h"
#include "model/settings.h"
#include "platform/filedialogs.h"
#include "ui_mainform.h"
#include "widgets/updown.h"
#include "windows/demonstration.h"
#include "windows/thinkinghost.h"

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class TClockPanel;
class TGameEnding;
class TGameTally;
class TGoalMark;
class TPauseCover;
class TSettingsMenu;
class TWaitForm;
class TZoomController;
class TAboutBox;
class TColorDlg;
class TRulesForm;

// The main window: one board, the start button, the size selector, the status
// bar and the menu. Its controls keep the names of its layout.
class TMainForm : public QMainWindow, public Ui::TMainForm, public TThinkingHost, public TDemonstrationHost {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Shows the window in the middle of the screen.
    void ShowCentred();

    // The frame's size, title bar and menu bar included.
    QSize OuterSize() const;
    // Changes the outer size keeping the top-left corner; the client area
    // follows and the status bar stays at the bottom.
    void SetOuterSize(QSize size);
    // Moves the window as little as needed to bring it inside the available
    // area of its screen; a window inside it stays where it is.
    void KeepOnScreen();

    // Game commands and looks.
    void ButtonClick();
    void NewGameClick();
    void StopGameClick();
    void StartGame();
    void StopGame();
    // "Отменить ход" and "Вернуть ход", and their enabling.
    void Undo1Click();
    void Redo1Click();
    void UpdateUndoRedo();

    // Board notices.
    void Win();
    void Lose();
    void Error();
    // The status counts of the main game and the move sound; the demonstration
    // boards call it too.
    void OnKnightMove() override;

    // Board size.
    void ChangingEx(bool &AllowChange, short NewValue, TUpDownDirection Direction);
    // Sets the board to n cells a side and lays the window out for it (see
    // WindowLayout): up to 8 cells of 25 pixels the window stays as it is and
    // the board is centred in it.
    /* 1 <= n <= 100 */
    void FitBoard(int n);
    void ResizeGame();
    // Page Up, Page Down, Home, End and a typed number in the size field: the
    // side nearest `target` that the arrows could reach and the screen holds.
    void JumpToSize(int target);
    // The largest side the size field offers at a cell size, on this screen.
    int LargestSideOnScreen(int cell) const;

    // Saved games.
    void N7Click();
    void N8Click();
    void WrongFileType();

    // Settings. FormCreate shows the options and the settings in force on the
    // menu's marks and the board (the marks' own handlers: TSettingsMenu).
    void FormCreate();
    void N10Click();
    void N11Click();

    // Hints. Sender is the menu item chosen; its name picks the search.
    void ShowThinkWindow(QObject *Sender);
    void StepbyStep1Click(QObject *Sender);
    void StepOnTimer();
    void StopThinking();

    void N3Click();
    // Ends the program, as "Выход" does (see TGameEnding).
    void RequestQuit() override;
    bool QuitRequested() const override;

    // "Рекорды": the records window on the board's side, modal.
    void Records1Click();
    // The records window on `side`, with `marked` (a new best time) set apart.
    void ShowRecords(int side, std::optional<TBestTime> marked = std::nullopt,
                     TRecordKind kind = TRecordKind::Open);

    // The rules window and the colours dialog, both modal.
    void Rules2Click();
    void N9Click();
    // "О...": the about card, with the main window out of sight meanwhile.
    void About1Click();

    // The hint command the thinking window runs: "Now1", "StepbyStep1" or
    // "OneStep1".
    QString ThinkCommand;
    // The thinking window while it is up, else null.
    TWaitForm *WaitForm = nullptr;
    QTimer *Timer;
    // The settings beyond Options.dat's record (Settings.conf), in force.
    TSettings Settings;
    // The game's time in the last status panel; the game the clock and the
    // records follow; the cell size; the end of the program and the kept game.
    TClockPanel *ClockPanel;
    TGameTally *Tally;
    TZoomController *Zoom;
    TGameEnding *Ending;
    TPauseCover *Pause;
    std::unique_ptr<TSettingsMenu> SettingsMenu;
    std::unique_ptr<TGoalMark> Goal;
    TFileDialog OpenDialog1;
    TFileDialog SaveDialog1;
    // The auxiliary windows live beside the main window, created after it
    // in this order; the program's entry makes them and hands them over.
    TRulesForm *RulesForm = nullptr;
    TAboutBox *AboutBox = nullptr;
    TColorDlg *ColorDlg = nullptr;
    // Makes them when they are still to be made. The program's entry makes
    // them once this window has painted, and every menu command calls this
    // first, so that one coming sooner finds them (and their boards have
    // read the Options.dat of the start, not one the command wrote).
    std::function<void()> MakeAuxiliaryWindows;

    // What the thinking window and the demonstrations ask of their host.
    QWidget *HostWindow() override { return this; }
    TQuindorPan *HostBoard() override { return Game; }
    QString HostCommand() const override { return ThinkCommand; }
    QKeySequence QuitShortcut() const override { return N3->shortcut(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void PlaySoundResource(const QString &name);
    void WriteCounts();
    void StopReplay();
    // The frame around the client area: borders, title bar and menu bar.
    QSize FrameSize() const;
    // The window and the board's place for the board's size and cell size.
    void LayOut();

    // Connects the board, the collaborators and the menu once.
    void Connect();
    void FollowGame();
    // After the win's notice: its records written, and the records window
    // when the time is among the best.
    void AfterWin();

    bool ResizingFromFile = false;
};
