// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;
class TGameTally;
class TQuindorPan;
class TZoomController;
struct TSettings;

// The end of the program and the game kept across it. The program ends at
// once, or, while the thinking window is up, once its search has stopped as
// "Отмена" stops it; the session's end does the same. What the game has
// counted is written first, and with "Продолжать игру" the game in play is
// kept in the data folder, to come back at the next start as "Загрузить"
// would bring it, without a box, its clock and its help going on as they
// were. A kept file is taken once: it goes as soon as it has been read,
// loaded or not, but for a board no zoom can show on this screen, which
// stays for a larger one (with a box saying so).
class TGameEnding : public QObject {
    Q_OBJECT

public:
    struct TParts {
        QWidget *window;
        TQuindorPan *game;
        TGameTally *tally;
        TZoomController *zoom;
        const TSettings *settings;
        // The thinking window is up.
        std::function<bool()> thinking;
        // The smallest side the size selector offers.
        int smallestSide;
        // The win's notice, for a kept game whose every cell is numbered.
        std::function<void()> win;
    };
    /* the parts outlive the object */
    explicit TGameEnding(TParts parts);

    void RequestQuit();
    bool QuitRequested() const { return quitAfterThinking_; }
    // Once the thinking window has closed: whether an end was asked for
    // meanwhile, forgetting it.
    bool TakeQuitRequest();
    // Whether a kept game is being read in: its failures are silent.
    bool Resuming() const { return resuming_; }

    static QString KeptGamePath();
    // The kept game's time and help, beside it.
    static QString KeptNotesPath();
    // At the end: keeps the game when the setting is on and a game is in
    // play; takes back what an earlier end of the same run kept when not.
    void KeepGame();
    // At the start: loads the kept game, if there is one.
    void ResumeKeptGame();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void KeepForTheEnd();

    TParts parts_;
    bool quitAfterThinking_ = false;
    bool resuming_ = false;
    // The kept game this program wrote.
    bool keptGame_ = false;
    // The kept game found at the start fits no zoom on this screen.
    bool keptWaiting_ = false;
};
