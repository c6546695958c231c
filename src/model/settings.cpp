// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/settings.h"

#include "model/runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace {

// Loads and saves the user's settings as an INI file whose path is worked out afresh on each call.
// Loading starts from the struct's defaults and replaces a value only when its key holds something
// valid, so one bad entry does not spoil the others. Saving rewrites the full set of keys. The key
// strings must match in both functions, or a saved setting would come back as its default.
const QString SettingsFileName = QStringLiteral("Settings.conf");

// Compares text rather than using QVariant's own conversion, which would turn any other non-empty
// word into true. " TRUE " gives true, while "yes" gives the fallback.
bool ReadBool(const QSettings &file, const QString &key, bool fallback)
{
    const QVariant value = file.value(key);
    if (!value.isValid())
        return fallback;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

int ReadCellSize(const QSettings &file)
{
    bool ok = false;
    // A missing key yields an empty string, which fails to parse and leaves ok false.
    const int size = file.value(QStringLiteral("Board/CellSize")).toString().toInt(&ok);
    // A number must also be one of the zoom steps: 32 is kept, 26 becomes 25.
    return ok && std::find(CellSizes.begin(), CellSizes.end(), size) != CellSizes.end() ? size
                                                                                        : DefaultCellSize;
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
    const QFileInfo info(SettingsFilePath());
    // A pipe or a folder in its place is never opened.
    if (!info.isFile())
        return settings;
    const QSettings file(info.filePath(), QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return settings;
    // The fallback passed is the field's current value, still the struct's default.
    settings.ShowMoves = ReadBool(file, QStringLiteral("Assists/ShowMoves"), settings.ShowMoves);
    settings.WarnDeadEnds = ReadBool(file, QStringLiteral("Assists/WarnDeadEnds"), settings.WarnDeadEnds);
    settings.CellSize = ReadCellSize(file);
    settings.ShowPath = ReadBool(file, QStringLiteral("Board/ShowPath"), settings.ShowPath);
    settings.ResumeGame = ReadBool(file, QStringLiteral("Game/Resume"), settings.ResumeGame);
    return settings;
}

bool SaveSettingsFile(const TSettings &settings)
{
    const QString path = SettingsFilePath();
    const QFileInfo info(path);
    // A file that does not exist yet is fine; only something else under that name stops the save.
    if (info.exists() && !info.isFile())
        return false;
    if (!QDir().mkpath(info.path()))
        return false;
    // QSettings writes through a temporary file renamed over the old one.
    QSettings file(path, QSettings::IniFormat);
    // Drops keys loaded from the existing file, so only the five below remain.
    file.clear();
    file.setValue(QStringLiteral("Assists/ShowMoves"), settings.ShowMoves);
    file.setValue(QStringLiteral("Assists/WarnDeadEnds"), settings.WarnDeadEnds);
    file.setValue(QStringLiteral("Board/CellSize"), settings.CellSize);
    file.setValue(QStringLiteral("Board/ShowPath"), settings.ShowPath);
    file.setValue(QStringLiteral("Game/Resume"), settings.ResumeGame);
    // Writes now rather than in the destructor, so that the status returned covers the write.
    file.sync();
    return file.status() == QSettings::NoError;
}
