// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// One shared slot, returned by reference so that SetShellOpenResponder can assign to it; it starts
// empty, which ShellOpen takes as "use the desktop".
ShellOpenResponder &Responder()
{
    static ShellOpenResponder responder;
    return responder;
}

// A bare "notes.txt" parses as a relative URL with an empty scheme, so it is refused.
bool IsLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http")
               || scheme == QLatin1String("mailto"));
}

} // namespace

void SetShellOpenResponder(ShellOpenResponder responder) { Responder() = std::move(responder); }

void ShellOpen(QWidget *parent, const QString &target)
{
    // Strict parsing leaves a malformed target invalid instead of repairing it, and IsLink then
    // drops it.
    const QUrl url(target, QUrl::StrictMode);
    if (!IsLink(url))
        return;
    if (Responder())
        Responder()(parent, target);
    else
        QDesktopServices::openUrl(url);
}
