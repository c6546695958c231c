// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QString>
#include <functional>

class QWidget;

// Hands a web address or a "mailto:" link to the desktop, which opens it in
// the user's browser or mail program. Only http, https and mailto links are
// handed over, so nothing local is ever run. The result is not looked at.
void ShellOpen(QWidget *parent, const QString &target);

// Tests watch the links instead of a browser opening: while a responder is
// set, ShellOpen hands it the links it would open and opens nothing.
using ShellOpenResponder = std::function<void(QWidget *parent, const QString &target)>;
void SetShellOpenResponder(ShellOpenResponder responder);
