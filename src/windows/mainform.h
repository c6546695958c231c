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
    /* 5 <= n <= 8 */
    void FitBoard(int n);
    void ResizeGame();

    // Saved games.
    void N7Click();
    void N8Click();
    void WrongFileType();

    // Settings. FormCreate shows the options and the settings in force on the
    // menu's marks and the board.
    void FormCreate();
    void ShowErrors1Click();
    void Sound1Click();
    void N10Click();
    void N11Click();

    // Hints. Sender is the menu item chosen; its name picks the search.
    void ShowThinkWindow(QObject *Sender);
    void StepbyStep1Click(QObject *Sender);
    void StepOnTimer();
    void StopThinking();

    void N3Click();
    // Ends the program, as "Выход" does: at once, or, while the thinking
    // window is up, once its search has stopped as "Отмена" stops it.
    // Nothing is saved.
    void RequestQuit();
    bool QuitRequested() const { return QuitAfterThinking; }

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
    void CentreBoard();
    void StopReplay();

    bool ResizingFromFile = false;
    // An end of the program was asked for while the thinking window was up.
    bool QuitAfterThinking = false;
};
