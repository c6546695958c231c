// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <stdexcept>

class QTimer;

// An error that abandons the user action in progress; the application object
// catches it at the top and shows its message in an error box.
class QuindorError : public std::runtime_error {
public:
    explicit QuindorError(const QString &message);
    QString Message() const { return QString::fromUtf8(what()); }
};

// The application object: title "Quindor", the program's font and resources,
// and the top-level handler for QuindorError escaping an event handler.
class TApplication : public QApplication {
public:
    TApplication(int &argc, char **argv);
    // Closes the sound output while the application is still whole.
    ~TApplication() override;

    // The last resort for an error that escaped an event handler.
    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the error box titled "Quindor" the top-level handler shows.
    static void ShowError(const QString &message);
};

// Runs an action that Qt started (a click, a menu command, a timer tick).
// A QuindorError it raises is shown here, since Qt's own code must not be
// unwound by an exception.
template <class Action>
void RunAction(Action &&action)
{
    try {
        action();
    } catch (const QuindorError &error) {
        TApplication::ShowError(error.Message());
    }
}

// Runs `step` on every tick of the timer, through RunAction. A step that
// fails with a QuindorError would fail again on every tick and the boxes
// would pile up while one is shown, so `stop` (which stops the timer) runs
// first and the error then goes on to its one box.
void ConnectTimerStep(QTimer *timer, std::function<void()> step, std::function<void()> stop);

// Ends the program: every event loop returns and nothing more is asked.
void TerminateApplication();
// Tests watch the ending instead of having their event loops stopped for good.
void SetTerminateHandlerForTests(std::function<void()> handler);

// Runs `action` once `window` has painted itself the first time, from the
// event loop, so that work the first sight of it does not need waits until
// the window is on the screen.
void AfterFirstPaint(QWidget &window, std::function<void()> action);

// Makes the compiled-in resources (cursor, icon, clips) reachable by name.
void InitResources();

// The program's font: Liberation Sans, 11 pixels high.
QFont ProgramFont();
