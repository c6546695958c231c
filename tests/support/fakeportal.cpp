// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/fakeportal.h"

#include "platform/desktoptheme.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QStandardPaths>

namespace {

// A session bus that listens in the test's folder and starts no service of
// the machine's: a real portal must not answer in place of the fake one.
const char BusConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

// Starts a dbus-daemon of its own and reads the address it prints. A failure does not throw: it
// leaves its reason in missing_, which a test can give as its reason to skip.
TPrivateBus::TPrivateBus()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        missing_ = QStringLiteral("no dbus-daemon (Debian's dbus-daemon, in scripts/install-deps --test)");
        return;
    }
    const QString config = folder_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QString::fromLatin1(BusConfig).arg(folder_.path()).toUtf8()) < 0) {
        missing_ = QStringLiteral("cannot write the bus's configuration");
        return;
    }
    // Closed before the start, so that the daemon reads the whole configuration and not what is
    // still in a buffer.
    file.close();
    // Without forking, the daemon stays the child that daemon_ holds, and the destructor can end
    // it. It picks its socket's name in the folder itself, so the address is known only from what
    // it prints to its standard output.
    daemon_.start(program, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(5000)) {
        missing_ = QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString();
        return;
    }
    // Output can come in pieces, so this waits for a whole line. It gives up when 5 seconds pass
    // without output or the daemon ends, and the address then stays empty.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty())
        missing_ = QStringLiteral("dbus-daemon printed no address");
}

// The connections are closed while the daemon still runs. The daemon is asked to end and is killed
// after 5 seconds; the last wait lets it be gone before its process object is destroyed.
TPrivateBus::~TPrivateBus()
{
    for (const QString &name : connections_)
        QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000))
            daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

QDBusConnection TPrivateBus::Connect()
{
    // Shared by all buses, because Qt keeps connections by name for the whole process: a name used
    // twice would give back the earlier connection, perhaps to another bus.
    static int made = 0;
    const QString name = QStringLiteral("private-bus-%1").arg(++made);
    connections_.append(name);
    return QDBusConnection::connectToBus(address_, name);
}

QVariant Wrapped(const QVariant &value, int times)
{
    QVariant wrapped = value;
    // Each round puts one more D-Bus variant around the value: 2 gives a variant within a variant,
    // and 0 the value as it came.
    for (int i = 0; i < times; ++i)
        wrapped = QVariant::fromValue(QDBusVariant(wrapped));
    return wrapped;
}

bool TFakePortal::Serve(QDBusConnection bus)
{
    // Kept for Change, which sends on it, so Serve has to come first.
    bus_ = std::make_unique<QDBusConnection>(bus);
    // The object is registered before the service name, so whoever sees the name finds the object
    // behind it.
    return bus.registerVirtualObject(DesktopPortal::Path, this)
           && bus.registerService(DesktopPortal::Service);
}

void TFakePortal::Change(const QString &group, const QString &key, const QVariant &value)
{
    QDBusMessage signal = QDBusMessage::createSignal(DesktopPortal::Path, DesktopPortal::Settings,
                                                     QStringLiteral("SettingChanged"));
    signal << group << key << Wrapped(value, 1);
    bus_->send(signal);
}

QString TFakePortal::introspect(const QString &) const { return {}; }

// False hands the message back to Qt as not handled. True means it was dealt with here, also when
// no reply was sent; otherwise Qt would answer with an error of its own.
bool TFakePortal::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.interface() != DesktopPortal::Settings)
        return false;
    // Noted before the answer is chosen, so refused and unanswered questions count as well.
    asked.append(message.member());
    const TBehaviour *behaviour = message.member() == QStringLiteral("Read")      ? &read
                                  : message.member() == QStringLiteral("ReadOne") ? &readOne
                                                                                  : nullptr;
    const QList<QVariant> arguments = message.arguments();
    const bool colourScheme = arguments.size() == 2 && arguments[0].toString() == DesktopPortal::Appearance
                              && arguments[1].toString() == DesktopPortal::ColorScheme;
    // A missing method is reported before the arguments are looked at, so it gives the same error
    // for any setting. Only then comes the error for an unknown setting or a set failure.
    if (behaviour == nullptr || behaviour->kind == TBehaviour::Missing) {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                                 QStringLiteral("no such method")));
    } else if (!colourScheme || behaviour->kind == TBehaviour::Fail) {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                 QStringLiteral("no such setting")));
    } else if (behaviour->kind == TBehaviour::Answer) {
        connection.send(message.createReply(behaviour->answer));
    }
    // Silent: the question stays unanswered.
    return true;
}
