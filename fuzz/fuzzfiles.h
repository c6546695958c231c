// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// What the Qt-Core fuzz targets (the record and puzzle readers) share: a
// broken rule ends the run, and each input is written whole to its file.

#include <QByteArray>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

[[noreturn]] inline void Fail(const char *rule)
{
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

inline void Write(const QByteArray &path, const unsigned char *data, std::size_t size)
{
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) || close(fd) != 0)
        Fail("the input could not be written to a file");
}
