// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The requests to end the program that come from outside it: SIGTERM (and
// SIGHUP, which a terminal sends as it closes), turned into a call on the GUI
// thread, so the program can end as cleanly as from its own Exit command.

#include <functional>

class QObject;
class QWidget;

// From now on, SIGTERM and SIGHUP call `request` on the GUI thread, once for
// each signal, while `context` lives. Call once, from the GUI thread.
void WatchEndSignals(QObject *context, std::function<void()> request);

// A window blocked by a modal one gets no close request from Qt: its close
// box does nothing. From now on, on X11, a click on the close box of
// `window` while a modal window is up calls `request`, which says whether it
// took the request (true) or lets Qt drop it as before (false).
void WatchBlockedCloseBox(QWidget *window, std::function<bool()> request);
