// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QString>
#include <functional>

class QWidget;

enum class TMsgDlgType { Confirmation, Information, Error };
enum class TMsgDlgButtons { YesNo, OK, Yes };
enum class TModalResult { Yes, No, OK, Closed };

// Shows a modal message box titled "Quindor" and returns the button pressed;
// closing the box any other way gives Closed.
TModalResult MessageDlg(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons);

// Tests answer message boxes instead of a person: while a responder is set,
// MessageDlg asks it and shows nothing. An empty function restores the real box.
using MessageResponder =
    std::function<TModalResult(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons)>;
void SetMessageResponder(MessageResponder responder);
