// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// A puzzle in progress as a file of its own: plain text, lines ending in
// LF (CR LF is read too), every number in decimal:
//
//   Quindor puzzle
//   version 1
//   side 8
//   level hard                    (easy, medium or hard)
//   day 2026-03-14                (only for the puzzle of the day)
//   givens 11                     (then one line "x y number" a given, 1 first)
//   0 0 1
//   ...
//   solution                      (then side lines, row y = 0 first: the
//   1 34 3 ...                     tour's number of each column x)
//   moves 5                       (then one line "x y" a move, move 1 first)
//   0 0
//   ...
//
// x is the column and y the row, from 0, as in TBoard. The reader takes a
// file only when all of it holds together: the puzzle as IsValidPuzzle
// wants it, the moves as FitsPuzzle wants them (they need not follow the
// solution), and nothing after the last move.

#include "model/puzzle.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The longest file the reader takes (a 12 x 12 puzzle with every move made
// needs about 3 KiB).
constexpr qint64 PuzzleFileMostBytes = 16 * 1024;

struct TPuzzleGame {
    TPuzzle Puzzle;
    // The moves made, numbers 1 .. MoveCount, as a game's Board holds them.
    TBoard Board;
    TPosition Knight; // the cell of move MoveCount; (0, 0) before the first
    std::uint16_t MoveCount = 0;

    bool operator==(const TPuzzleGame &) const = default;
};

// The file's text; empty when the game is not one the reader would take.
QByteArray PuzzleGameToText(const TPuzzleGame &game);
// The game the text holds, or nothing when any part of it is damaged.
std::optional<TPuzzleGame> PuzzleGameFromText(const QByteArray &text);

// Whether the bytes begin with the puzzle file's first line, damaged or not
// after it: a file that does is a puzzle file to say is damaged, not a file
// of another kind.
bool StartsAsPuzzleFile(const QByteArray &bytes);

// Replaces the file with the game only once all of it is written
// (WriteRecordFile); false, with any earlier file as it was, when it could
// not be written or the game is not one the reader would take.
bool WritePuzzleFile(const QString &fileName, const TPuzzleGame &game);
// The game in the file, or nothing when it is not a plain file, is longer
// than PuzzleFileMostBytes or is damaged.
std::optional<TPuzzleGame> ReadPuzzleFile(const QString &fileName);
// Whether the file begins as a puzzle file (StartsAsPuzzleFile).
bool IsPuzzleFile(const QString &fileName);
