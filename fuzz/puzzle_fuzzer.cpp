// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// libFuzzer target: any bytes as a puzzle file, read by the puzzle reader
// alone, with no window. What the reader takes must be a whole puzzle and a
// walk it allows, must come back the same from the text written of it, and
// the rules of a move and the solver must agree with it; a broken rule
// aborts.

#include "fuzzfiles.h"
#include "model/puzzlefile.h"
#include "model/puzzlesolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

QTemporaryDir *folder = nullptr;
QString name;

void CheckGame(const TPuzzleGame &game)
{
    const TPuzzle &puzzle = game.Puzzle;
    if (!IsValidPuzzle(puzzle) || !FitsPuzzle(puzzle, game.Board, game.MoveCount, game.Knight))
        Fail("a puzzle read is whole and its moves a walk it allows");
    const QByteArray text = PuzzleGameToText(game);
    if (text.isEmpty() || PuzzleGameFromText(text) != game || text.size() > PuzzleFileMostBytes)
        Fail("a puzzle read is written again and read back the same");

    // Every allowed move keeps the walk one the puzzle allows, and only those.
    const std::vector<TPosition> allowed =
        AllowedPuzzleMoves(puzzle, game.Board, game.MoveCount, game.Knight);
    for (int x = -1; x <= puzzle.Side; ++x)
        for (int y = -1; y <= puzzle.Side; ++y) {
            const TPuzzleMove move = JudgePuzzleMove(puzzle, game.Board, game.MoveCount, game.Knight, x, y);
            const bool listed =
                std::find(allowed.begin(), allowed.end(),
                          TPosition{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)})
                != allowed.end();
            if ((move == TPuzzleMove::Allowed) != (listed && x >= 0 && y >= 0))
                Fail("the allowed moves are the moves judged allowed");
            if (move != TPuzzleMove::Allowed)
                continue;
            TBoard board = game.Board;
            board[x][y] = static_cast<std::uint16_t>(game.MoveCount + 1);
            if (!FitsPuzzle(puzzle, board, static_cast<std::uint16_t>(game.MoveCount + 1),
                            {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)}))
                Fail("an allowed move leaves a walk the puzzle allows");
        }
    const int stray = FirstStrayMove(puzzle, game.Board, game.MoveCount);
    if (stray < 0 || stray > game.MoveCount)
        Fail("the first stray move is one of the moves");

    // The solution holds the givens: the solver, given a little time, finds
    // a tour, and when it proves that it is the only one, it is the solution.
    TPuzzleSolver solver;
    if (!solver.Start(puzzle.Given, puzzle.Side, 2))
        Fail("the solver takes a puzzle's givens");
    if (solver.Run(200000) == TPuzzleSolver::TResult::Done) {
        if (solver.Count() == 0)
            Fail("the solver finds a tour where the solution is one");
        if (solver.Count() == 1 && solver.Tour(0) != puzzle.Solution)
            Fail("the one tour the solver finds is the solution");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    folder = new QTemporaryDir(base + QStringLiteral("/quindor-puzzle-XXXXXX"));
    if (!folder->isValid())
        Fail("no temporary folder");
    name = folder->filePath(QStringLiteral("puzzle.txt"));
    std::atexit([] { delete folder; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<TPuzzleGame> game = PuzzleGameFromText(bytes);
    if (game && !StartsAsPuzzleFile(bytes))
        Fail("a puzzle read begins with the heading");
    if (game && bytes.size() > PuzzleFileMostBytes)
        Fail("no text longer than the limit is read");

    Write(QFile::encodeName(name), data, size);
    if (ReadPuzzleFile(name) != game)
        Fail("the file reads as its bytes");
    if (IsPuzzleFile(name) != StartsAsPuzzleFile(bytes))
        Fail("a puzzle file is told by its heading");
    if (game)
        CheckGame(*game);
    return 0;
}
