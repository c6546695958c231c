// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/desktoptheme.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QMetaType>
#include <algorithm>

TColorScheme ColorSchemeOfAnswer(const QVariant &answer)
{
    QVariant value = answer;
    for (int wrapped = 0; wrapped < 2 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++wrapped)
        value = qvariant_cast<QDBusVariant>(value).variant();
    // The portal sends an unsigned 32-bit number; a signed one means the same.
    bool dark = false;
    switch (value.metaType().id()) {
    case QMetaType::UInt: dark = value.toUInt() == 1; break;
    case QMetaType::Int: dark = value.toInt() == 1; break;
    default: break;
    }
    return dark ? TColorScheme::Dark : TColorScheme::Light;
}

namespace {

const QString ReadMethod = QStringLiteral("Read");
const QString ReadOneMethod = QStringLiteral("ReadOne");

} // namespace

TDesktopColorScheme::TDesktopColorScheme(const QDBusConnection &bus, int timeout, QObject *parent)
    : QObject(parent),
      bus_(bus),
      timeout_(timeout)
{
    // Its signals come from the event loop, as they would with a bus.
    if (!bus_.isConnected()) {
        QMetaObject::invokeMethod(this, &TDesktopColorScheme::Settle, Qt::QueuedConnection);
        return;
    }
    // QtDBus finds the slot's parameter types by name, and a type is known
    // by name only once registered: before the first answer, nothing else
    // has registered this one.
    qRegisterMetaType<QDBusVariant>();
    // From whichever name sends it: a match on the portal's well-known name
    // would have Qt ask the bus for its owner and wait for the answer.
    bus_.connect(QString(), DesktopPortal::Path, DesktopPortal::Settings, QStringLiteral("SettingChanged"),
                 this, SLOT(OnSettingChanged(QString, QString, QDBusVariant)));
    Ask(ReadMethod);
}

void TDesktopColorScheme::Ask(const QString &method)
{
    // A second question only has what is left of the first one's time.
    if (method == ReadMethod)
        asked_.start();
    const int left = std::max(1, timeout_ - static_cast<int>(asked_.elapsed()));
    QDBusMessage question = QDBusMessage::createMethodCall(DesktopPortal::Service, DesktopPortal::Path,
                                                           DesktopPortal::Settings, method);
    question << DesktopPortal::Appearance << DesktopPortal::ColorScheme;
    auto *call = new QDBusPendingCallWatcher(bus_.asyncCall(question, left), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher *finished) { Answered(finished, method); });
}

void TDesktopColorScheme::Answered(QDBusPendingCallWatcher *call, const QString &method)
{
    call->deleteLater();
    const QDBusMessage reply = call->reply();
    if (reply.type() == QDBusMessage::ReplyMessage) {
        Take(ColorSchemeOfAnswer(reply.arguments().value(0)));
    } else if (method == ReadMethod
               && reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod")) {
        // A portal that has dropped the older method.
        Ask(ReadOneMethod);
        return;
    }
    Settle();
}

void TDesktopColorScheme::OnSettingChanged(const QString &group, const QString &key,
                                           const QDBusVariant &value)
{
    if (group == DesktopPortal::Appearance && key == DesktopPortal::ColorScheme)
        Take(ColorSchemeOfAnswer(QVariant::fromValue(value)));
}

void TDesktopColorScheme::Take(TColorScheme scheme)
{
    if (scheme == scheme_)
        return;
    scheme_ = scheme;
    emit SchemeChanged(scheme);
}

void TDesktopColorScheme::Settle()
{
    if (settled_)
        return;
    settled_ = true;
    emit FirstAnswer();
}
