// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// A session bus of the test's own, and a stand-in for the desktop portal's
// settings on it, for the reading of the desktop's colour scheme: nothing of
// the user's desktop is asked or changed.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// A dbus-daemon of its own, with a configuration that starts no service.
class TPrivateBus {
public:
    TPrivateBus();
    ~TPrivateBus();
    TPrivateBus(const TPrivateBus &) = delete;
    TPrivateBus &operator=(const TPrivateBus &) = delete;

    // Why there is no bus (dbus-daemon missing or not starting); empty when
    // there is one.
    QString Missing() const { return missing_; }
    QString Address() const { return address_; }
    // A connection of its own to the bus, closed with the bus.
    QDBusConnection Connect();

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_, missing_;
    QStringList connections_;
};

// The value wrapped in variants `times` times, as the portal wraps it.
QVariant Wrapped(const QVariant &value, int times);

// Serves org.freedesktop.portal.Settings on a bus under the portal's name.
class TFakePortal : public QDBusVirtualObject {
public:
    // What one method does when called for the colour scheme.
    struct TBehaviour {
        enum TKind { Answer, Silent, Fail, Missing } kind = Answer;
        QVariant answer; // sent as it is: Wrapped() as the portal would
    };
    TBehaviour read{TBehaviour::Answer, Wrapped(0u, 2)};
    TBehaviour readOne{TBehaviour::Answer, Wrapped(0u, 1)};
    // The methods called, in order.
    QStringList asked;

    // Takes the portal's name and path on the bus; false when refused.
    bool Serve(QDBusConnection bus);
    // Sends SettingChanged with the value wrapped once, as the portal does.
    void Change(const QString &group, const QString &key, const QVariant &value);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    std::unique_ptr<QDBusConnection> bus_;
};
