// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Files that hold one fixed-size record: the options and the saved games.

#include <QByteArray>
#include <QString>
#include <optional>

// The record's bytes when the file is a plain file holding exactly one whole
// record (its length divided by the record's size, rounded down, is 1);
// further bytes are ignored. Opened read-only, so a write-protected file is
// read like any other; a pipe or a device is never opened for reading.
std::optional<QByteArray> ReadRecordFile(const QString &path, int recordSize);

// The first `most` bytes of a plain file (fewer when it is shorter), and its
// size in `size`; nothing when it is not a plain file or cannot be read.
// Opened read-only and without waiting: a pipe or a device is never opened.
std::optional<QByteArray> ReadPlainFile(const QString &path, qint64 most, qint64 *size = nullptr);

// Replaces the file with the bytes only once all of them are on the disk: they
// go to a hidden temporary file beside it (IsTemporaryRecordName), which is
// renamed over the old file after a complete, flushed write. False, with the
// old file as it was and no temporary file left, when anything fails. Writes
// only where, after following links, nothing exists yet or a regular file
// stands: a link stays and its target is replaced, while a pipe, a device or
// a folder is refused and left alone, as is a file the user may not write.
// Old leftovers beside the file are removed first (RemoveRecordLeftovers).
bool WriteRecordFile(const QString &path, const QByteArray &bytes);

// The temporary files' names: ".name.quindor-tmp-" and six letters or digits,
// hidden and saying whose they are.
bool IsTemporaryRecordName(const QString &fileName);

// Removes, in `folder`, the temporary files that a killed save left behind:
// regular files of the user with such a name, untouched for a minute
// (a younger one may belong to a save running now in another copy of the
// program). Anything else is left alone.
void RemoveRecordLeftovers(const QString &folder);
