// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/gameclock.h"
#include "model/records.h"
#include "model/settings.h"
#include "platform/filedialogs.h"
#include "ui_mainform.h"
#include "widgets/updown.h"

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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
    // The two assists, off by default; a game played with either on does
    // not enter the best times.
    void ShowMoves1Click();
    void WarnDeadEnds1Click();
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
    // Ends the program, as "Выход" does: at once, or, while the thinking
    // window is up, once its search has stopped as "Отмена" stops it.
    // Nothing is saved.
    void RequestQuit();
    bool QuitRequested() const { return QuitAfterThinking; }

    // "Рекорды": the records window on the board's side, modal.
    void Records1Click();
    // The records window on `side`, with `marked` (a new best time) set apart.
    void ShowRecords(int side, std::optional<TBestTime> marked = std::nullopt);
    // Writes the records' changes still waiting (they are written from the
    // event loop, not in the middle of a move). While another copy of the
    // program holds the file's lock they wait in memory, tried again in a
    // moment and with every later write; the lock is waited for
    // `waitMilliseconds` at most, by default not at all.
    void FlushRecords(int waitMilliseconds = 0);
    // How long the end of the program waits for a lock that another copy
    // holds: enough for any write of theirs, short enough to end promptly.
    static constexpr int RecordsEndWait = 500;
    // While the lock is held, the next try.
    static constexpr int RecordsRetry = 1000;

    // The clock's panel and its timer, which runs only while the clock counts.
    void ShowClock();
    void ClockOnTimer();

    // "Продолжать игру": the game in play when the program ends is kept in
    // the data folder and comes back at the next start, as "Загрузить" would
    // bring it, without a box. A kept file is taken once: it goes as soon as
    // it has been read, loaded or not, but for a board no zoom can show on
    // this screen, which stays for a larger one (with a box saying so).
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
    // The game's time, shown in the last status panel.
    TGameClock Clock;
    QTimer *ClockTimer;
    // Best times and statistics, as last read or written.
    TRecords Records;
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

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaySoundResource(const QString &name);
    void WriteCounts();
    void StopReplay();
    // The frame around the client area: borders, title bar and menu bar.
    QSize FrameSize() const;
    // The window and the board's place for the board's size and cell size.
    void LayOut();

    // The game being followed for the clock and the records: from its first
    // move to its end, and on again when its end is taken back.
    enum class TOutcome { Won, Lost, Abandoned };
    void FollowGame();
    void BeginGame();
    void EndGame(TOutcome outcome);
    // After the win's notice: its records written, and the records window
    // when the time is among the best.
    void AfterWin();
    void MarkHelped();
    void AssistsChanged();
    void ChangeRecords(std::function<void(TRecords &)> change);
    void FollowVisibility();

    bool ResizingFromFile = false;
    // An end of the program was asked for while the thinking window was up.
    bool QuitAfterThinking = false;
    struct TFollowedGame {
        bool begun = false; // a game was begun on the board's present game number
        bool on = false;    // begun and not ended
        std::uint32_t number = 0;
        int side = 0;
        bool loaded = false; // it came from a saved game: its time is unknown
        bool helped = false; // a hint, an undo or an assist
    };
    TFollowedGame followed_;
    bool loading_ = false;
    bool hinting_ = false;
    std::vector<std::function<void(TRecords &)>> recordChanges_;
    TRecords recordsBase_; // as the file held them when last read or written
    QTimer *recordsTimer_;
    // The failure last told of, Written when none: one box for a run of it.
    TRecordsUpdate::TResult recordsTold_ = TRecordsUpdate::Written;
    std::optional<std::pair<int, TBestTime>> newBest_;
    int wins_ = 0;
    // While a kept game is being loaded: its failures are silent.
    bool resuming_ = false;
    // Ctrl + wheel over the board: the part of a step turned so far.
    int wheelTurned_ = 0;
    // The kept game this program wrote, so that an end with no game in play
    // takes back what an earlier end of the same run kept.
    bool keptGame_ = false;
    // The kept game found at the start fits no zoom on this screen.
    bool keptWaiting_ = false;
};
