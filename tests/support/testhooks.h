// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Every process-wide test hook in one guard: the runtime's (see
// runtimehooks.h) and the platform layer's message boxes, file dialogs,
// colour picker, shell, sounds, screen, program ending, the boards'
// accessibility events and the windows' look. A test installs
// what it needs through the guard or directly; at scope end all of them are
// the real ones again.

#include "platform/colorpicker.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "platform/shell.h"
#include "platform/theme.h"
#include "support/runtimehooks.h"

#include <QRect>
#include <QSize>
#include <functional>

class QAccessibleEvent;

class TestHooks : public RuntimeHooks {
public:
    TestHooks() = default;
    ~TestHooks();

    void Messages(MessageResponder responder) { SetMessageResponder(std::move(responder)); }
    void FileDialogs(FileDialogResponder responder) { SetFileDialogResponder(std::move(responder)); }
    void ColorDialogs(ColorDialogResponder responder) { SetColorDialogResponder(std::move(responder)); }
    void Shell(ShellOpenResponder responder) { SetShellOpenResponder(std::move(responder)); }
    // Sounds are recorded by name instead of played.
    void Sounds(std::function<void(const QString &name)> recorder);
    void Screen(QSize size);
    // The area a window is kept inside, instead of the real screen's.
    void AvailableScreenArea(QRect area);
    void Terminate(std::function<void()> handler);
    // Every accessibility event of the boards passes the watcher first.
    void AccessibilityEvents(std::function<void(QAccessibleEvent *)> watcher);
    // The look chosen, applied at once; light again at scope end.
    void Theme(TThemeChoice choice) { SetThemeChoice(choice); }
};
