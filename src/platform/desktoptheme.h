// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The desktop's preference between light and dark windows, as the XDG
// desktop portal states it: "color-scheme" of "org.freedesktop.appearance"
// in org.freedesktop.portal.Settings.

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVariant>

class QDBusPendingCallWatcher;
class QDBusVariant;

enum class TColorScheme { Light, Dark };

// What an answer of the portal means. Read wraps the value in two variants
// (the only method of the portal of Debian 12), ReadOne and SettingChanged
// in one; a bare value is taken as well. 1 is dark; 0 (no preference), 2
// (light) and anything else, a value of another type included, are light.
TColorScheme ColorSchemeOfAnswer(const QVariant &answer);

namespace DesktopPortal {
inline const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString Settings = QStringLiteral("org.freedesktop.portal.Settings");
inline const QString Appearance = QStringLiteral("org.freedesktop.appearance");
inline const QString ColorScheme = QStringLiteral("color-scheme");
} // namespace DesktopPortal

// Asks the portal for the preference once, never waiting for the answer,
// and follows SettingChanged for as long as it lives. Light until an answer
// says otherwise; an answer that does not come within the timeout, an error
// or no bus leave it light.
class TDesktopColorScheme : public QObject {
    Q_OBJECT

public:
    static constexpr int AnswerTimeout = 300; // milliseconds

    // Sends the question on `bus` and returns at once.
    /* timeout > 0 */
    explicit TDesktopColorScheme(const QDBusConnection &bus, int timeout = AnswerTimeout,
                                 QObject *parent = nullptr);

    TColorScheme Scheme() const { return scheme_; }
    // True once the first question has had its answer, its error or its
    // timeout; changes may still come.
    bool Settled() const { return settled_; }

signals:
    // Each time the preference read differs from the one before.
    void SchemeChanged(TColorScheme scheme);
    // Once, when Settled() turns true.
    void FirstAnswer();

private slots:
    void OnSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void Ask(const QString &method);
    void Answered(QDBusPendingCallWatcher *call, const QString &method);
    void Take(TColorScheme scheme);
    void Settle();

    QDBusConnection bus_;
    int timeout_;
    QElapsedTimer asked_;
    TColorScheme scheme_ = TColorScheme::Light;
    bool settled_ = false;
};
