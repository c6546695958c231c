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
// read like any other.
std::optional<QByteArray> ReadRecordFile(const QString &path, int recordSize);

// Writes the bytes to a new file beside the old one and renames it over only
// when the write is complete: a failure leaves the old file as it was.
bool WriteRecordFile(const QString &path, const QByteArray &bytes);
