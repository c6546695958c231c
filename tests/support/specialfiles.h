// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Special files made in a test's own temporary folder, and what stands at a
// path, to show that a write left something as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>

// A named pipe; fails the test when it cannot be made.
void MakePipe(const QString &path);
// A character device with the numbers of /dev/null, so that a write that
// reaches it by mistake harms nothing. Needs root; false when not allowed.
bool MakeDevice(const QString &path);
// A symbolic link holding `target` as written (relative or absolute).
void MakeLink(const QString &path, const QString &target);
// Sets the file's modification time `seconds` into the past; not through links.
void SetAge(const QString &path, int seconds);

// What stands at the path, links not followed: "missing", "pipe", "device",
// "folder", "link to <target>", or "file <hex bytes>".
QString Describe(const QString &path);

// Every name in the folder, hidden ones included, sorted.
QStringList NamesIn(const QString &folder);
