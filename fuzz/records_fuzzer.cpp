// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// libFuzzer target: any bytes as a .sav file and as Options.dat, read by the
// record readers alone, with no window, so that it runs at file speed. Each
// reader must accept exactly the lengths of one whole record and give back
// the fields of its first bytes; a broken rule aborts.

#include "fuzzfiles.h"
#include "model/options.h"
#include "model/recordfile.h"
#include "model/runtime.h"
#include "model/savedgame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

QTemporaryDir *folder = nullptr;
// One file serves both readers: Options.dat, where the options reader looks.
QByteArray path;
QString name;

// The bytes as the writer puts them: the first record with its alignment
// bytes as 0.
QByteArray Expected(const QByteArray &bytes, int recordSize, std::initializer_list<int> alignment)
{
    QByteArray expected = bytes.left(recordSize);
    for (int at : alignment)
        expected[at] = '\0';
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A memory-backed folder where there is one: the run is all file work.
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    folder = new QTemporaryDir(base + QStringLiteral("/quindor-records-XXXXXX"));
    if (!folder->isValid())
        Fail("no temporary folder");
    SetExecutableDirForTests(folder->path());
    SetConfigDirForTests(folder->filePath(QStringLiteral("config")));
    name = ExecutableOptionsFilePath();
    path = QFile::encodeName(name);
    std::atexit([] { delete folder; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    Write(path, data, size);

    const std::optional<TSavedGame> game = ReadSavedGameFile(name);
    if (game.has_value() != (bytes.size() / SavedGameRecordSize == 1))
        Fail("a saved game is a file of one whole record, nothing else");
    if (game && SavedGameToBytes(*game) != Expected(bytes, SavedGameRecordSize, {1, 20009, 20015}))
        Fail("a saved game gives back the fields of its first 20016 bytes");

    const TPanOptions fallback = FactoryOptions();
    const TPanOptions options = LoadOptionsFile(fallback);
    const bool accepted = bytes.size() / OptionsRecordSize == 1;
    if (accepted && OptionsToBytes(options) != Expected(bytes, OptionsRecordSize, {3, 26, 27}))
        Fail("an options file gives back the fields of its first 28 bytes");
    if (!accepted && !(options == fallback))
        Fail("a file that is not one options record gives the defaults");
    // The generic reader agrees, for a record size the input picks.
    if (size > 0) {
        const int recordSize = 1 + data[0] % 64;
        const std::optional<QByteArray> record = ReadRecordFile(name, recordSize);
        if (record.has_value() != (bytes.size() / recordSize == 1)
            || (record && *record != bytes.left(recordSize)))
            Fail("a record file is read as its first whole record");
    }
    return 0;
}
