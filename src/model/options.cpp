// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/options.h"

#include "model/recordfile.h"
#include "model/runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace {

// The Qt endian helpers work on raw bytes, so the address needs no alignment and the file is the
// same on any host.
void PutU32(char *at, std::uint32_t value) { qToLittleEndian(value, at); }
std::uint32_t GetU32(const char *at) { return qFromLittleEndian<std::uint32_t>(at); }

const QString OptionsFileName = QStringLiteral("Options.dat");

// Never a short file, which the next start would throw away.
bool WriteRecord(const QString &path, const TPanOptions &options)
{
    return WriteRecordFile(path, OptionsToBytes(options));
}

} // namespace

TPanOptions FactoryOptions()
{
    // Zeroes Align0 and Align1 too, which the defaulted operator== compares along with the
    // settings.
    TPanOptions options{};
    options.CheckErrors = 1;
    options.SoundOn = 1;
    options.ShowLines = 0;
    options.DarkCellColor = 0x000000;
    options.LightCellColor = 0xFFFFFF;
    options.DarkTextColor = 0xFFFFFF;
    options.LightTextColor = 0x000000;
    options.LineColor = 0x000000;
    options.Version = ProgramVersion;
    return options;
}

QByteArray OptionsToBytes(const TPanOptions &options)
{
    // Filled with zeros because bytes 3, 26 and 27 are never written below; they are the alignment
    // bytes.
    QByteArray bytes(OptionsRecordSize, '\0');
    char *b = bytes.data();
    b[0] = static_cast<char>(options.CheckErrors);
    b[1] = static_cast<char>(options.SoundOn);
    b[2] = static_cast<char>(options.ShowLines);
    PutU32(b + 4, options.DarkCellColor);
    PutU32(b + 8, options.LightCellColor);
    PutU32(b + 12, options.DarkTextColor);
    PutU32(b + 16, options.LightTextColor);
    PutU32(b + 20, options.LineColor);
    // Offset 24 follows four single bytes and five colours of four bytes each. OptionsFromBytes
    // reads the same offsets, so both must change together.
    qToLittleEndian(options.Version, b + 24);
    return bytes;
}

TPanOptions OptionsFromBytes(const QByteArray &bytes)
{
    // Checked only in builds with assertions on; elsewhere the caller must ensure the length, as
    // the reads below go up to byte 25.
    Q_ASSERT(bytes.size() >= OptionsRecordSize);
    const char *b = bytes.constData();
    TPanOptions options{};
    options.CheckErrors = static_cast<std::uint8_t>(b[0]);
    options.SoundOn = static_cast<std::uint8_t>(b[1]);
    options.ShowLines = static_cast<std::uint8_t>(b[2]);
    options.DarkCellColor = GetU32(b + 4);
    options.LightCellColor = GetU32(b + 8);
    options.DarkTextColor = GetU32(b + 12);
    options.LightTextColor = GetU32(b + 16);
    options.LineColor = GetU32(b + 20);
    options.Version = qFromLittleEndian<std::uint16_t>(b + 24);
    return options;
}

// Joined without a separator, so ExecutableDir() has to end in one.
QString ExecutableOptionsFilePath() { return ExecutableDir() + OptionsFileName; }

QString ConfigOptionsFilePath()
{
    const QString dir = ConfigDir();
    // Without this test an empty folder would give the bare file name, a path relative to the
    // current directory.
    return dir.isEmpty() ? QString() : dir + OptionsFileName;
}

QString OptionsFilePath()
{
    const QString config = ConfigOptionsFilePath();
    // Existence alone decides: if the configuration file exists but holds no valid record,
    // LoadOptionsFile returns its fallback and does not try the copy beside the executable.
    return !config.isEmpty() && QFileInfo::exists(config) ? config : ExecutableOptionsFilePath();
}

TPanOptions LoadOptionsFile(const TPanOptions &fallback)
{
    // A write-protected options file still holds the user's settings.
    const std::optional<QByteArray> bytes = ReadRecordFile(OptionsFilePath(), OptionsRecordSize);
    return bytes ? OptionsFromBytes(*bytes) : fallback;
}

bool SaveOptionsFile(const TPanOptions &options)
{
    const QString config = ConfigOptionsFilePath();
    if (config.isEmpty())
        return WriteRecord(ExecutableOptionsFilePath(), options);
    // Writing beside the executable while the configuration folder's file
    // exists would be lost: the next start reads that one first.
    if (!QFileInfo::exists(config) && WriteRecord(ExecutableOptionsFilePath(), options))
        return true;
    // Reached when the configuration file already exists or the write beside the executable
    // failed. mkpath also succeeds for a folder that is already there; if it fails, no write is
    // tried.
    return QDir().mkpath(QFileInfo(config).path()) && WriteRecord(config, options);
}

// Sweeps both folders, since SaveOptionsFile may have been writing in either.
void RemoveOptionsLeftovers()
{
    RemoveRecordLeftovers(ExecutableDir());
    if (!ConfigDir().isEmpty())
        RemoveRecordLeftovers(ConfigDir());
}
