// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Root may read and write any file, so a test of the rights a player has on
// their own files runs, when started as root, as the user "nobody" while
// this guard lives: the data folder and what is in it are given to that
// user, and the test's temporary folders above it opened for them to pass.
// For anyone else it changes nothing. Qt Core and POSIX only.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

class OrdinaryUser {
public:
    static constexpr uid_t Nobody = 65534;

    // `folder` exists; it becomes the user's own, as a data folder is.
    explicit OrdinaryUser(const QString &folder) { Enter(folder); }
    ~OrdinaryUser() { Leave(); }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    // Root again (when it was root), before the guard's end.
    void Leave()
    {
        if (!changed_)
            return;
        changed_ = false;
        EXPECT_EQ(seteuid(0), 0);
        EXPECT_EQ(setegid(0), 0);
    }

private:
    void Enter(const QString &folder)
    {
        if (geteuid() != 0)
            return;
        const QString temp = QDir(QDir::tempPath()).canonicalPath();
        for (QString above = QFileInfo(QDir(folder).canonicalPath()).path();
             above.startsWith(temp + QLatin1Char('/')); above = QFileInfo(above).path())
            Open(above);
        Give(folder);
        QDirIterator files(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            Give(files.next());
        ASSERT_EQ(setegid(Nobody), 0);
        changed_ = true;
        ASSERT_EQ(seteuid(Nobody), 0);
    }
    static void Open(const QString &folder)
    {
        struct stat info {};
        const QByteArray name = QFile::encodeName(folder);
        ASSERT_EQ(stat(name.constData(), &info), 0) << folder.toStdString();
        ASSERT_EQ(chmod(name.constData(), (info.st_mode & 07777) | S_IXOTH), 0) << folder.toStdString();
    }
    static void Give(const QString &path)
    {
        ASSERT_EQ(lchown(QFile::encodeName(path).constData(), Nobody, Nobody), 0) << path.toStdString();
    }

    bool changed_ = false;
};
