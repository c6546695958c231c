// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Files for tests of both test programs: Qt Core only.

#include <QByteArray>
#include <QString>

// While it lives, files of this process cannot grow beyond `bytes`: a write
// past it fails part-way, as on a full disk, even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long previousSoft_;
    void (*previousHandler_)(int);
};

// The bytes of a file, empty when it cannot be read.
QByteArray FileBytes(const QString &path);
// Writes a file, replacing it and making its folders as needed; fails the
// test when that is not possible.
void WriteFileBytes(const QString &path, const QByteArray &bytes);
