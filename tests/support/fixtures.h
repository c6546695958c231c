// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "board/quindorpan.h"
#include "platform/environment.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Every test gets its own executable directory and configuration folder, so
// no Options.dat of the build tree, of the user or of another test is read,
// and a fixed random seed. The configuration folder does not exist until
// something creates it, as for a user who never remembered anything.
class TempExecutableDir {
public:
    TempExecutableDir()
    {
        SetExecutableDirForTests(dir_.path());
        SetConfigDirForTests(ConfigDirPath());
        SetRandomSeedForTests(12345u);
    }
    ~TempExecutableDir()
    {
        SetExecutableDirForTests(std::nullopt);
        SetConfigDirForTests(std::nullopt);
        SetRandomSeedForTests(std::nullopt);
    }
    QString FilePath(const QString &name) const { return dir_.filePath(name); }
    QString ConfigDirPath() const { return config_.filePath(QStringLiteral("config/Quindor")); }
    QString ConfigFilePath(const QString &name) const { return ConfigDirPath() + QLatin1Char('/') + name; }

private:
    QTemporaryDir dir_;
    QTemporaryDir config_;
};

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
// Writes a file, replacing it; fails the test when that is not possible.
void WriteFileBytes(const QString &path, const QByteArray &bytes);

// Records the board's events by name, with the state the board had when each
// was raised.
class EventLog {
public:
    explicit EventLog(TQuindorPan &board);
    std::vector<std::string> Names;
    std::vector<std::uint8_t> StatesSeen;
};

// Fills the board from rows of numbers ('.' = 0), top row first, and puts the
// knight on the highest number, as a game in progress would have it.
void SetCells(TQuindorPan &board, const std::vector<std::string> &rows);

// Plays the cells as clicks in the middle of each cell.
void ClickCell(TQuindorPan &board, int x, int y, Qt::MouseButton button = Qt::LeftButton);

// The 5 x 5 tour from the top-left corner, and an 8 x 8 walk that gets stuck.
extern const std::vector<std::pair<int, int>> Tour5x5;
extern const std::vector<std::pair<int, int>> DeadEndWalk8x8;

// The search runs on `threads` threads while this lives; the tests' default
// is one, so that a seed fixes every draw.
class UseSearchThreads {
public:
    explicit UseSearchThreads(int threads) { SetSearchThreadsForTests(threads); }
    ~UseSearchThreads() { SetSearchThreadsForTests(1); }
    UseSearchThreads(const UseSearchThreads &) = delete;
    UseSearchThreads &operator=(const UseSearchThreads &) = delete;
};
