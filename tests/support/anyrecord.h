// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Loads whatever bytes a .sav file may hold into the main window and plays on:
// clicks, moves taken back and made again, the three hint commands through
// the thinking window (each stopped by a request where it cannot finish),
// replay steps, a save and reload, a new game and its first move. The suite's
// seeded records go this way; the fuzz targets of fuzz/ have players of their
// own, held to the same rules of the window (windowrules.h). Free of
// GoogleTest.

#include "support/testhooks.h"

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class QAction;
class TMainForm;

class TAnyRecordPlayer {
public:
    // Installs silent responders for boxes, dialogs and sounds and a screen
    // that holds the largest board, and makes the main window; all of them
    // go when the player does.
    TAnyRecordPlayer();
    ~TAnyRecordPlayer();

    // Plays the file content through; returns the broken rules found, empty
    // when the program answered everything as it should.
    std::vector<std::string> Play(const QByteArray &fileBytes);

    TMainForm &Form() { return *form_; }

private:
    void Check(const char *step);
    // Runs a hint command through the thinking window, stopped by request_.
    void Hint(QAction &command);
    void Click(int x, int y);
    void ClickPixel(int px, int py);

    TestHooks hooks_; // first, so every hook outlives the window
    QString path_;
    QString copyPath_;
    std::unique_ptr<TMainForm> form_;
    QTimer stopRequest_;
    std::uint8_t request_ = 0;
    std::vector<std::string> faults_;
};

// Records for the player: games of many sizes, damaged in the ways a file can
// be (fields at their limits, bytes overwritten, wrong lengths, noise).
class TRecordMaker {
public:
    explicit TRecordMaker(std::uint32_t seed) : rng_(seed) {}
    QByteArray Next();

    // A saved game as this program writes it: a random knight's walk on a
    // board of `side` cells, `moves` long at most.
    QByteArray Walk(int side, int moves, std::uint8_t state);

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    int Side();
    void Mutate(QByteArray &record);

    std::mt19937 rng_;
    int count_ = 0;
};
