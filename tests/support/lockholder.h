// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Another process holding a lock file as QLockFile takes it, the way another
// copy of the program holds Records.txt.lock while it writes: the file made
// exclusively with the holder's live pid in it, and an flock on it, so that
// it cannot be taken for a stale one. Qt Core and POSIX only, for both test
// programs. The child does nothing between fork and _exit that could wait
// for a lock the parent's other threads held at the fork.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

class LockHolder {
public:
    // Returns once the other process holds the lock at `path` (its folder
    // made first), or has failed to take it (Holding() says which); a minute
    // at most, as a hang guard.
    explicit LockHolder(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        const QByteArray name = QFile::encodeName(path);
        // After the pid, written by the child itself: the program and host
        // lines that QLockFile writes.
        const QByteArray rest = '\n' + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8()
                                + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
        int ready[2];
        int release[2];
        // Closed on exec: no other child the test starts keeps the holder on.
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            close(release[1]);
            char answer = '0';
            const int fd = open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
                char digits[24];
                int n = 0;
                for (pid_t pid = getpid(); pid > 0; pid /= 10)
                    digits[n++] = static_cast<char>('0' + pid % 10);
                char line[24];
                for (int i = 0; i < n; ++i)
                    line[i] = digits[n - 1 - i];
                if (write(fd, line, static_cast<size_t>(n)) == n
                    && write(fd, rest.constData(), static_cast<size_t>(rest.size())) == rest.size())
                    answer = '1';
            }
            if (write(ready[1], &answer, 1) != 1)
                _exit(1);
            // Until the parent lets go or is gone.
            char byte;
            while (read(release[0], &byte, 1) < 0 && errno == EINTR) {
            }
            if (fd >= 0 && answer == '1')
                unlink(name.constData());
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        if (child_ < 0) {
            ADD_FAILURE() << "no fork";
            close(ready[0]);
            return;
        }
        pollfd wait{ready[0], POLLIN, 0};
        char answer = '0';
        if (poll(&wait, 1, 60'000) != 1 || read(ready[0], &answer, 1) != 1)
            ADD_FAILURE() << "the lock's holder did not answer";
        close(ready[0]);
        holding_ = answer == '1';
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    bool Holding() const { return holding_; }

    // The holder removes its lock file and ends, as a copy that has written.
    void Release()
    {
        if (release_ >= 0) {
            close(release_);
            release_ = -1;
        }
        Reap();
    }
    // The holder is killed, its lock file left behind with a pid that is gone.
    void Kill()
    {
        if (child_ > 0)
            kill(child_, SIGKILL);
        Release();
    }

private:
    void Reap()
    {
        if (child_ > 0)
            waitpid(child_, nullptr, 0);
        child_ = -1;
        holding_ = false;
    }

    pid_t child_ = -1;
    int release_ = -1;
    bool holding_ = false;
};
