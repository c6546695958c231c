// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QKeySequence>
#include <QString>

class QWidget;
class TQuindorPan;

// What the thinking window needs of the window that opened it: the board to
// search on, the hint command, and the end of the program, which may be asked
// for while the search runs.
class TThinkingHost {
public:
    virtual ~TThinkingHost() = default;
    // The window it is shown over and hands the keyboard back to.
    virtual QWidget *HostWindow() = 0;
    virtual TQuindorPan *HostBoard() = 0;
    // "Now1", "StepbyStep1" or "OneStep1".
    virtual QString HostCommand() const = 0;
    // The program's "Выход", which the host's menu cannot take meanwhile.
    virtual QKeySequence QuitShortcut() const = 0;
    virtual void RequestQuit() = 0;
    virtual bool QuitRequested() const = 0;
};
