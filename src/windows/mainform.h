// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/settings.h"
#include "platform/filedialogs.h"
#include "platform/updown.h"
#include "ui_mainform.h"

#include <QMainWindow>
#include <QString>

class QTimer;
class TWaitForm;
class TAboutBox;
class TColorDlg;
class TRulesForm;

// The main window: one board, the start button, the size selector, the status
// bar and the menu. Its controls keep the names of its layout.
class TMainForm : public QMainWindow, public Ui::TMainForm {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);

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
    void OnKnightMove();

    // Board size.
    void ChangingEx(bool &AllowChange, short NewValue, TUpDownDirection Direction);
    // Sets the board to n cells a side and lays the window out for it (see
    // WindowLayout): up to 8 cells of 25 pixels the window stays as it is and
    // the board is centred in it.
    /* 1 <= n <= 100 */
    void FitBoard(int n);
    void ResizeGame();
    // The largest side the size field offers at a cell size, on this screen.
    int LargestSideOnScreen(int cell) const;

    // Zoom: the cell size steps through CellSizes. A zoom that would make the
    // board's window larger than the screen is refused, and its item is
    // disabled.
    void ZoomIn1Click();
    void ZoomOut1Click();
    void ZoomReset1Click();
    // False, changing nothing, when the board would not fit at that size.
    /* cell is one of CellSizes */
    bool ZoomTo(int cell);
    void UpdateZoom();

    // Saved games.
    void N7Click();
    void N8Click();
    void WrongFileType();

    // Settings. FormCreate shows the options and the settings in force on the
    // menu's marks and the board.
    void FormCreate();
    void ShowErrors1Click();
    void Sound1Click();
    void ShowPath1Click();
    void Resume1Click();
    void N10Click();
    void N11Click();

    // Hints. Sender is the menu item chosen; its name picks the search.
    void ShowThinkWindow(QObject *Sender);
    void StepbyStep1Click(QObject *Sender);
    void StepOnTimer();
    void StopThinking();

    void N3Click();

    // "Продолжать игру": the game in play when the program ends is kept in
    // the data folder and comes back at the next start, as "Загрузить" would
    // bring it, without a box. A kept file is taken once: it goes as soon as
    // it has been read, loaded or not.
    static QString KeptGamePath();
    // At the end: keeps the game when the setting is on and a game is in play.
    void KeepGame();
    // At the start: loads the kept game, if there is one.
    void ResumeKeptGame();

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
    TFileDialog OpenDialog1;
    TFileDialog SaveDialog1;
    // The auxiliary windows live beside the main window, created after it
    // in this order; the program's entry makes them and hands them over.
    TRulesForm *RulesForm = nullptr;
    TAboutBox *AboutBox = nullptr;
    TColorDlg *ColorDlg = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaySoundResource(const QString &name);
    void WriteCounts();
    void StopReplay();
    // The frame around the client area: borders, title bar and menu bar.
    QSize FrameSize() const;
    // The window and the board's place for the board's size and cell size.
    void LayOut();

    bool ResizingFromFile = false;
    // While a kept game is being loaded: its failures are silent.
    bool resuming_ = false;
    // Ctrl + wheel over the board: the part of a step turned so far.
    int wheelTurned_ = 0;
    // The kept game this program wrote, so that an end with no game in play
    // takes back what an earlier end of the same run kept.
    bool keptGame_ = false;
};
