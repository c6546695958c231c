// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/application.h"

#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/sound.h"

#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Carries the application through its life: construction sets up resources, name, font and
// language, and destruction shuts the sound down. A QuindorError holds its text as UTF-8 and ends
// in an error box, reached through RunAction for timer steps and through notify for event
// delivery. Ending the program goes through a replaceable handler, and work put off until the
// first paint through an event filter that deletes itself.
QuindorError::QuindorError(const QString &message) : std::runtime_error(message.toStdString()) {}

namespace {

std::function<void()> &TerminateHandler()
{
    // Empty unless a test has set it, and empty selects the real exit.
    static std::function<void()> handler;
    return handler;
}

// Watches a window for its first paint, then hands the action to the event
// loop: it runs once the painted window has gone to the screen.
class TFirstPaintWatcher : public QObject {
public:
    // The window becomes the parent, so one that never paints takes the watcher and its unrun
    // action with it.
    TFirstPaintWatcher(QWidget &window, std::function<void()> action)
        : QObject(&window),
          window_(&window),
          action_(std::move(action))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint) {
            // The filter goes first, since a second paint would otherwise queue an action that has
            // already been moved away. Deletion is deferred because this object is still running
            // its own method.
            window_->removeEventFilter(this);
            // With the window as context, the action is dropped if the window is destroyed before
            // the loop gets to it.
            QTimer::singleShot(0, window_, std::move(action_));
            deleteLater();
        }
        // The paint still has to reach the window, so the event is not consumed.
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> action_;
};

} // namespace

void AfterFirstPaint(QWidget &window, std::function<void()> action)
{
    new TFirstPaintWatcher(window, std::move(action));
}

void ConnectTimerStep(QTimer *timer, std::function<void()> step, std::function<void()> stop)
{
    QObject::connect(timer, &QTimer::timeout, timer, [step = std::move(step), stop = std::move(stop)] {
        RunAction([&] {
            try {
                step();
            } catch (const QuindorError &) {
                stop();
                throw;
            }
        });
    });
}

void TerminateApplication()
{
    if (TerminateHandler())
        TerminateHandler()();
    else
        QCoreApplication::exit(0);
}

void SetTerminateHandlerForTests(std::function<void()> handler) { TerminateHandler() = std::move(handler); }

// The macro declares a function of its own, so it has to be used outside any namespace.
void InitResources() { Q_INIT_RESOURCE(quindor); }

QFont ProgramFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    InitResources();
    setApplicationName(QStringLiteral("Quindor"));
    setFont(ProgramFont());
    // Before any window exists: their texts are translated as they are made.
    UseLanguage(DesktopLanguage());
}

TApplication::~TApplication() { ShutDownSound(); }

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const QuindorError &error) {
        ShowError(error.Message());
        // Counts the event as handled, although its handler was cut short.
        return true;
    }
}

void TApplication::ShowError(const QString &message)
{
    MessageDlg(message, TMsgDlgType::Error, TMsgDlgButtons::OK);
}
