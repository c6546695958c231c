// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/recordfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray TemporaryMark = QByteArrayLiteral(".quindor-tmp-");
constexpr int TemporaryLetters = 6;
constexpr int NameMax = 255; // bytes in one name, on every file system we meet
constexpr int MaxLinks = 40; // as the kernel's own limit on a chain of links
constexpr std::time_t LeftoverAge = 60;

bool IsTemporaryName(const QByteArray &name)
{
    const qsizetype mark = name.size() - TemporaryLetters - TemporaryMark.size();
    // "." and a name of at least one byte before the mark.
    if (mark < 2 || !name.startsWith('.') || name.mid(mark, TemporaryMark.size()) != TemporaryMark)
        return false;
    for (qsizetype i = name.size() - TemporaryLetters; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray &path) { return path.mid(path.lastIndexOf('/') + 1); }

// Where a write to `path` lands once links are followed: a regular file or a
// name not taken yet. Nothing for anything else, a chain of links too long
// to be real among them.
std::optional<QByteArray> WriteTarget(QByteArray path)
{
    for (int links = 0; links <= MaxLinks; ++links) {
        struct stat info {};
        if (lstat(path.constData(), &info) != 0)
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (S_ISREG(info.st_mode))
            return path;
        if (!S_ISLNK(info.st_mode))
            return std::nullopt;
        char target[PATH_MAX];
        const ssize_t length = readlink(path.constData(), target, sizeof target);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof target))
            return std::nullopt;
        QByteArray next(target, length);
        path = next.startsWith('/') ? next : FolderOf(path) + '/' + next;
    }
    return std::nullopt;
}

QByteArray TemporaryPath(const QByteArray &target)
{
    QByteArray name = NameOf(target);
    // Room for the mark in one name; a cut never splits a UTF-8 sequence.
    qsizetype keep = NameMax - 1 - TemporaryMark.size() - TemporaryLetters;
    if (name.size() > keep) {
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        name.truncate(keep);
    }
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(TemporaryLetters, '\0');
    // Not the game's generator, whose draws the solver's sequence depends on.
    for (char &c : suffix)
        c = letters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof letters - 1))];
    return FolderOf(target) + "/." + name + TemporaryMark + suffix;
}

bool WriteAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

// The new file's bytes and then its name survive a power cut; a folder that
// cannot be synced costs only the latter.
void SyncFolder(const QByteArray &folder)
{
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

std::optional<QByteArray> ReadPlainFile(const QString &path, qint64 most, qint64 *size)
{
    const QByteArray name = QFile::encodeName(path);
    // Only a plain file is opened: a pipe would wait for a writer, and a
    // device may act on being opened.
    struct stat info {};
    if (stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    // What was opened is what counts: the name may have changed hands.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        QByteArray read(static_cast<qsizetype>(std::min<qint64>(most, info.st_size + 1)), '\0');
        qsizetype got = 0;
        bool failed = false;
        while (got < read.size()) {
            const ssize_t n = ::read(fd, read.data() + got, static_cast<size_t>(read.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            failed = n < 0;
            if (n <= 0)
                break;
            got += n;
        }
        if (!failed) {
            read.truncate(got);
            bytes = std::move(read);
            if (size != nullptr)
                *size = info.st_size;
        }
    }
    close(fd);
    return bytes;
}

std::optional<QByteArray> ReadRecordFile(const QString &path, int recordSize)
{
    qint64 size = 0;
    std::optional<QByteArray> bytes = ReadPlainFile(path, recordSize, &size);
    if (!bytes || size / recordSize != 1 || bytes->size() != recordSize)
        return std::nullopt;
    return bytes;
}

bool WriteRecordFile(const QString &path, const QByteArray &bytes)
{
    const std::optional<QByteArray> target = WriteTarget(QFile::encodeName(path));
    if (!target)
        return false;
    const QByteArray folder = FolderOf(*target);
    RemoveRecordLeftovers(QFile::decodeName(folder));

    // The replacement keeps the old file's permissions; a new file gets the
    // usual ones of the user's mask.
    struct stat old {};
    const bool replacing = stat(target->constData(), &old) == 0;
    // The name may have changed hands since it was looked at.
    if (replacing && !S_ISREG(old.st_mode))
        return false;
    // A write-protected file stays protected, as it would against a plain write.
    if (replacing && access(target->constData(), W_OK) != 0)
        return false;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = TemporaryPath(*target);
        fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    // Every step is checked before the rename: a full disk may show itself
    // at the write, at the sync or only at the close.
    bool written =
        (!replacing || fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.constData(), target->constData()) != 0) {
        unlink(temporary.constData());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool IsTemporaryRecordName(const QString &fileName) { return IsTemporaryName(QFile::encodeName(fileName)); }

void RemoveRecordLeftovers(const QString &folder)
{
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr)
        return;
    const int fd = dirfd(dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent *entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!IsTemporaryName(name))
            continue;
        // Never through a link, and only what this user's save could have made.
        struct stat info {};
        if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == geteuid() && now - info.st_mtime >= LeftoverAge)
            unlinkat(fd, entry->d_name, 0);
    }
    closedir(dir);
}
