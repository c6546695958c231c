// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/specialfiles.h"

#include <QDir>
#include <QFile>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Makes links, pipes and devices, and turns what stands at a path into text that a test can
// compare. Paths pass through one helper that encodes them for the system calls. A failed fatal
// assertion leaves only the function it is in, so the calling test runs on.
QByteArray Name(const QString &path) { return QFile::encodeName(path); }

} // namespace

void MakePipe(const QString &path)
{
    ASSERT_EQ(mkfifo(Name(path).constData(), 0600), 0) << path.toStdString();
}

bool MakeDevice(const QString &path)
{
    // Root may still be refused, as in some containers, so the caller must heed the result.
    return geteuid() == 0 && mknod(Name(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

void MakeLink(const QString &path, const QString &target)
{
    // The target need not exist, and a relative one is resolved from the link's own folder.
    ASSERT_EQ(symlink(Name(target).constData(), Name(path).constData()), 0) << path.toStdString();
}

void SetAge(const QString &path, int seconds)
{
    const std::time_t then = std::time(nullptr) - seconds;
    const timespec times[2] = {{then, 0}, {then, 0}};
    // Changes the link itself, not its target.
    ASSERT_EQ(utimensat(AT_FDCWD, Name(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0)
        << path.toStdString();
}

QString Describe(const QString &path)
{
    struct stat info {};
    // A link whose target is gone still counts as a link here, not as missing.
    if (lstat(Name(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    // Pipes are ruled out before the open below, which would wait for a writer.
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("pipe");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("device");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    if (S_ISLNK(info.st_mode)) {
        char target[PATH_MAX];
        const ssize_t length = readlink(Name(path).constData(), target, sizeof target);
        // readlink adds no terminating zero, so its length bounds the name.
        return QStringLiteral("link to ") + QFile::decodeName(QByteArray(target, static_cast<int>(length)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable file");
    // The bytes 'A' and 'B' give "file 4142".
    return QStringLiteral("file ") + QString::fromLatin1(file.readAll().toHex());
}

QStringList NamesIn(const QString &folder)
{
    // Without System, pipes and devices would be left out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
