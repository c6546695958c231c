// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/settings.h"

#include "model/recordfile.h"
#include "model/runtime.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QVariant>
#include <optional>

namespace {

const QString SettingsFileName = QStringLiteral("Settings.conf");
constexpr int BadNames = 100;

// "Section/Key" to the value of its last line, as QSettings would take them.
using TValues = QHash<QByteArray, QByteArray>;

// Keeps the file for whoever wants to look at it, under the first free name
// of "Settings.conf.bad", ".bad1" and on; with every one taken it stays.
void SetAside(const QString &path)
{
    for (int i = 0; i < BadNames; ++i) {
        const QString aside = path + QStringLiteral(".bad") + (i == 0 ? QString() : QString::number(i));
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        QFile::rename(path, aside);
        return;
    }
}

// The INI layout QSettings writes: "[Section]" lines, then "Key=value" lines,
// with its comments after ';' and its quoted values. Read here from the bytes
// already held rather than by QSettings, which would open the file again and
// read all it holds by then. A section line with no ']' is damage, as it is
// to QSettings: the file gives the defaults.
TValues ParseIni(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text.replace('\r', '\n');
    TValues values;
    QByteArray section;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            if (close < 0)
                return {};
            section = line.mid(1, close - 1).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || section.isEmpty())
            continue;
        QByteArray value = line.mid(equals + 1).trimmed();
        if (value.startsWith('"')) {
            const qsizetype close = value.indexOf('"', 1);
            value = close < 0 ? value.mid(1) : value.mid(1, close - 1);
        } else if (const qsizetype comment = value.indexOf(';'); comment >= 0) {
            value = value.left(comment).trimmed();
        }
        values.insert(section + '/' + line.left(equals).trimmed(), value);
    }
    return values;
}

// The key's value in the file, when it holds one the key takes.
void ReadKey(const TValues &values, const TSettingKey &key, TSettings &settings)
{
    const auto found = values.constFind(key.Name);
    if (found == values.cend())
        return;
    if (key.Switch != nullptr) {
        const QByteArray text = found->toLower();
        if (text == "true" || text == "1")
            settings.*key.Switch = true;
        else if (text == "false" || text == "0")
            settings.*key.Switch = false;
        return;
    }
    bool ok = false;
    const int number = found->toInt(&ok);
    if (ok && SettingTakes(key, number))
        settings.*key.Number = number;
}

} // namespace

QString SettingsFilePath()
{
    const QString dir = ConfigDir();
    // Both folders end in a separator, so the name is simply appended.
    return (dir.isEmpty() ? ExecutableDir() : dir) + SettingsFileName;
}

TSettings LoadSettingsFile()
{
    TSettings settings;
    const QString path = SettingsFilePath();
    const std::optional<QByteArray> text = ReadPlainFile(path, SettingsFileMostBytes + 1);
    if (!text)
        return settings;
    if (text->size() > SettingsFileMostBytes) {
        SetAside(path);
        return settings;
    }
    const TValues values = ParseIni(*text);
    for (const TSettingKey &key : SettingKeys)
        ReadKey(values, key, settings);
    return settings;
}

bool SaveSettingsFile(const TSettings &settings)
{
    const QString path = SettingsFilePath();
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return false;
    // QSettings reads the old file whole before it replaces it: one too
    // large to read goes aside first, or is left alone.
    if (info.size() > SettingsFileMostBytes) {
        SetAside(path);
        if (QFileInfo::exists(path))
            return false;
    }
    if (!QDir().mkpath(info.path()))
        return false;
    // QSettings writes through a temporary file renamed over the old one.
    QSettings file(path, QSettings::IniFormat);
    file.clear();
    for (const TSettingKey &key : SettingKeys)
        file.setValue(QLatin1String(key.Name), key.Switch != nullptr ? QVariant(settings.*key.Switch)
                                                                     : QVariant(settings.*key.Number));
    file.sync();
    return file.status() == QSettings::NoError;
}
