// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/endrequests.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>

namespace {

// The signal handler may only write: one byte down this pipe per signal.
int signalPipe[2] = {-1, -1};

// Turns requests to end the program into callbacks, by two separate routes. For signals, the
// handler writes a byte into a socket pair, and a notifier on the other end reads it in the event
// loop and calls the request. For the close box of a blocked window, a native event filter sees
// the window manager's message before Qt handles it, knows it by two atoms fetched at
// installation, and lets the request decide whether Qt still gets it.
void OnSignal(int)
{
    const char byte = 1;
    // The write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}

} // namespace

void WatchEndSignals(QObject *context, std::function<void()> request)
{
    // A descriptor of -1 means the pair is not made yet. If it cannot be made, the signals keep
    // the action they had.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    // Index 0 is the writing end and index 1 the reading end. The notifier is a child of the
    // context and goes with it.
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [request = std::move(request)] {
        char byte = 0;
        // One byte is taken per activation; any left keep the socket readable, so the notifier
        // fires again and three signals give three calls.
        if (::read(signalPipe[1], &byte, 1) == 1)
            request();
    });
    // The handlers go in last, when the pair they write to exists.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Most system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

namespace {

// The window manager's close request for one window: a WM_PROTOCOLS client
// message that names WM_DELETE_WINDOW.
class TBlockedCloseFilter : public QObject, public QAbstractNativeEventFilter {
public:
    TBlockedCloseFilter(QWidget *window, std::function<bool()> request, xcb_atom_t protocols,
                        xcb_atom_t deleteWindow)
        : QObject(window),
          window_(window),
          request_(std::move(request)),
          protocols_(protocols),
          deleteWindow_(deleteWindow)
    {
        // The application does not own the filter. As a child of the window it is deleted with it,
        // and the destructor then unregisters it.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TBlockedCloseFilter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        // The type is checked before the cast because it tells what the message points to. With no
        // modal window up, Qt handles the close request itself.
        if (type != "xcb_generic_event_t" || window_ == nullptr || QGuiApplication::modalWindow() == nullptr)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit only marks an event sent by another client, so it is masked off: 0xA1
        // becomes 0x21, which is 33, a client message.
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        // Format 32 is what makes data32 the right view of the payload, so it is tested before the
        // payload is read.
        if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_
            || client->window != static_cast<xcb_window_t>(window_->winId()))
            return false;
        // True ends the handling of the event here; false passes it on to Qt.
        return request_();
    }

private:
    QPointer<QWidget> window_;
    std::function<bool()> request_;
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};

// Both requests go out before either answer is awaited: one round trip.
std::pair<xcb_atom_t, xcb_atom_t> Atoms(xcb_connection_t *connection, const char *first, const char *second)
{
    const auto ask = [connection](const char *name) {
        return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    };
    const auto answer = [connection](xcb_intern_atom_cookie_t cookie) {
        // The reply is ours to free. A failed request gives null, which becomes XCB_ATOM_NONE, and
        // free accepts null.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    };
    const xcb_intern_atom_cookie_t firstCookie = ask(first);
    const xcb_intern_atom_cookie_t secondCookie = ask(second);
    const xcb_atom_t firstAtom = answer(firstCookie);
    return {firstAtom, answer(secondCookie)};
}

} // namespace

void WatchBlockedCloseBox(QWidget *window, std::function<bool()> request)
{
    // Null on a platform other than X11, such as Wayland; no filter is installed then.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    const auto [protocols, deleteWindow] = Atoms(x11->connection(), "WM_PROTOCOLS", "WM_DELETE_WINDOW");
    if (protocols != XCB_ATOM_NONE && deleteWindow != XCB_ATOM_NONE)
        new TBlockedCloseFilter(window, std::move(request), protocols, deleteWindow);
}
