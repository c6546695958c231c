// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/puzzlefile.h"

#include "model/puzzlemaker.h"
#include "model/savedgame.h"
#include "support/files.h"
#include "support/puzzlefixture.h"
#include "support/specialfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

// Builds the game after alongSolution moves of the solution and then the cells of `then`, numbered
// onwards. No rule is checked, so a game built here may be one the writer refuses.
TPuzzleGame GameOf(const TPuzzle &puzzle, int alongSolution, const std::vector<TPosition> &then = {})
{
    // Filled by position: puzzle, board, knight, count. The knight stays at its default when no
    // move is made.
    TPuzzleGame game{
        puzzle, SolutionPrefix(puzzle, alongSolution), {}, static_cast<std::uint16_t>(alongSolution)};
    if (alongSolution > 0)
        game.Knight = SolutionCell(puzzle, alongSolution);
    for (const TPosition cell : then) {
        // Raises the count first and stores it in the cell, so the highest number on the board and
        // MoveCount stay the same.
        game.Board[cell.X][cell.Y] = ++game.MoveCount;
        game.Knight = cell;
    }
    return game;
}

// The small puzzle after two moves, as the file has it.
const QByteArray TwoMoves = "Quindor puzzle\n"
                            "version 1\n"
                            "side 6\n"
                            "level medium\n"
                            "givens 7\n"
                            "0 3 1\n"
                            "5 1 6\n"
                            "4 0 10\n"
                            "3 5 16\n"
                            "4 1 31\n"
                            "2 0 32\n"
                            "3 3 34\n"
                            "solution\n"
                            "36 21 32 7 10 19\n"
                            "25 8 35 20 31 6\n"
                            "22 33 24 9 18 11\n"
                            "1 26 15 34 5 30\n"
                            "14 23 28 3 12 17\n"
                            "27 2 13 16 29 4\n"
                            "moves 2\n"
                            "0 3\n"
                            "1 5\n";

// The writer has exactly one form, compared byte for byte, while the reader also takes other line
// ends and spacing. Every variant has to yield the same game as the plain text.
TEST(PuzzleFile, TheTextIsWrittenInItsOneLayout)
{
    EXPECT_EQ(PuzzleGameToText(GameOf(SmallPuzzle(), 2)), TwoMoves);
    EXPECT_EQ(PuzzleGameFromText(TwoMoves), GameOf(SmallPuzzle(), 2));
    QByteArray crlf = TwoMoves;
    // A file that passed through an editor with CR LF line ends has to stay readable.
    crlf.replace("\n", "\r\n");
    EXPECT_EQ(PuzzleGameFromText(crlf), GameOf(SmallPuzzle(), 2));
    // No line feed after the last line, and spaces around the words.
    EXPECT_EQ(PuzzleGameFromText(TwoMoves.chopped(1)), GameOf(SmallPuzzle(), 2));
    QByteArray spaced = TwoMoves;
    spaced.replace("0 3 1\n", "  0   3\t1 \n");
    EXPECT_EQ(PuzzleGameFromText(spaced), GameOf(SmallPuzzle(), 2));
}

// Write and read have to be inverse for a game not begun, one under way, one off the solution and
// one finished, and for a larger board.
TEST(PuzzleFile, GamesComeBackAsTheyWereWritten)
{
    QTemporaryDir folder;
    // One path for all the games, so from the second on each write also has to replace a file that
    // is already there.
    const QString path = folder.filePath(QStringLiteral("puzzle.txt"));
    TPuzzle daily = DailyPuzzle(QDate(2026, 3, 16));
    const std::vector<TPuzzleGame> games{
        GameOf(SmallPuzzle(), 0),
        GameOf(SmallPuzzle(), 6),
        GameOf(SmallPuzzle(), 6, {{3, 2}, {1, 1}}), // off the solution, within the rules
        GameOf(SmallPuzzle(), 36),
        GameOf(daily, 17),
        GameOf(MakePuzzle(12, TPuzzleLevel::Medium, 5), 144),
    };
    for (std::size_t i = 0; i < games.size(); ++i) {
        ASSERT_TRUE(WritePuzzleFile(path, games[i])) << i;
        EXPECT_TRUE(IsPuzzleFile(path)) << i;
        EXPECT_EQ(ReadPuzzleFile(path), games[i]) << i;
        // Keeps the size limit far from real files: even 12 x 12 with all 144 moves listed may
        // take at most a quarter of it.
        EXPECT_LE(FileBytes(path).size(), PuzzleFileMostBytes / 4) << i;
    }
    // The file still holds the last game of the loop, the 12 x 12 one of medium level.
    EXPECT_TRUE(FileBytes(path).contains("\nlevel medium\n"));
    // The daily puzzle is written again because later games replaced it. Its date goes on a line
    // of its own between level and givens, which puzzles without a date do not have.
    ASSERT_TRUE(WritePuzzleFile(path, games[4]));
    EXPECT_TRUE(FileBytes(path).contains("\nday 2026-03-16\ngivens "));
}

// The writer has to refuse before it touches the file, since a game it wrote but could not read
// back would cost the player the older one too.
TEST(PuzzleFile, AGameTheReaderWouldRefuseIsNotWrittenAndTheOldFileStays)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("puzzle.txt"));
    ASSERT_TRUE(WritePuzzleFile(path, GameOf(SmallPuzzle(), 2)));
    TPuzzleGame skipping = GameOf(SmallPuzzle(), 5);
    skipping.Board[2][2] = 6; // a knight's move from 5, but 6 is given on (5, 1)
    skipping.Knight = {2, 2};
    skipping.MoveCount = 6;
    TPuzzleGame badLevel = GameOf(SmallPuzzle(), 2);
    // The file names a level by a word, so a value put in by number is to be refused rather than
    // written.
    badLevel.Puzzle.Level = static_cast<TPuzzleLevel>(3);
    TPuzzleGame badTour = GameOf(SmallPuzzle(), 2);
    // Swaps 36 and 21. The two moves made are not affected, so the solution itself has to be
    // checked on writing.
    std::swap(badTour.Puzzle.Solution[0][0], badTour.Puzzle.Solution[1][0]);
    TPuzzleGame badDay = GameOf(SmallPuzzle(), 2);
    // A date QDate accepts, but its five-digit year does not fit the file's yyyy-mm-dd form.
    badDay.Puzzle.Day = QDate(12345, 1, 1);
    for (const TPuzzleGame *game : {&skipping, &badLevel, &badTour, &badDay}) {
        // An empty text is how the writer says no.
        EXPECT_TRUE(PuzzleGameToText(*game).isEmpty());
        EXPECT_FALSE(WritePuzzleFile(path, *game));
        EXPECT_EQ(FileBytes(path), TwoMoves);
    }
    // No half-written file may stay behind either. Hidden entries have to be asked for by name, as
    // AllEntries leaves them out and a temporary file may begin with a dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("puzzle.txt")});
}

// One change to the text of TwoMoves that the reader has to refuse.
struct DamageCase {
    const char *name;
    QByteArray from; // replaced in TwoMoves, or the whole text when empty
    QByteArray to;
};
void PrintTo(const DamageCase &c, std::ostream *out) { *out << c.name; }

class Damaged : public ::testing::TestWithParam<DamageCase> {};

// The same damage is tried on the text in memory and on a file, so that reading from disk is no
// more lenient than the parser.
TEST_P(Damaged, IsRefused)
{
    const DamageCase &c = GetParam();
    QByteArray text = TwoMoves;
    // Replacing an empty string would insert `to` between all the bytes, so an empty `from` stands
    // for a whole new text instead.
    if (c.from.isEmpty())
        text = c.to;
    else
        text.replace(c.from, c.to);
    // If `from` is not found, the text stays sound and is rightly read. This shows the mistake to
    // be in the case, not in the reader.
    ASSERT_NE(text, TwoMoves);
    EXPECT_FALSE(PuzzleGameFromText(text));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("damaged.txt"));
    WriteFileBytes(path, text);
    EXPECT_FALSE(ReadPuzzleFile(path));
}

// Many cases break one rule and keep the rest. OneNotGiven puts 2 on (1, 5), which agrees with the
// solution, so only the 1 is missed. In AMoveThatSkipsAGivenNumber the sixth move, (4, 3) to (2,
// 2), is a knight's move to a free cell, but 6 is given on (5, 1). ANulByte passes its length, 8,
// because the text would otherwise end at the NUL. TooLong adds only spaces at a line's end, which
// are allowed, so the length alone is at fault.
INSTANTIATE_TEST_SUITE_P(
    Forms, Damaged,
    ::testing::Values(DamageCase{"Empty", "", ""},
                      DamageCase{"AnotherHeading", "Quindor puzzle\n", "Quindor puzzles\n"},
                      DamageCase{"NoHeading", "Quindor puzzle\n", ""},
                      DamageCase{"AHeadingAfterSpaces", "Quindor puzzle\n", "  Quindor puzzle\n"},
                      DamageCase{"ALaterVersion", "version 1\n", "version 2\n"},
                      DamageCase{"NoVersion", "version 1\n", "version\n"},
                      DamageCase{"AnOddSide", "side 6\n", "side 7\n"},
                      DamageCase{"ALargerSide", "side 6\n", "side 8\n"},
                      DamageCase{"ASideTooLarge", "side 6\n", "side 100000\n"},
                      DamageCase{"ASideInWords", "side 6\n", "side six\n"},
                      DamageCase{"AnUnknownLevel", "level medium\n", "level fiendish\n"},
                      DamageCase{"NoLevel", "level medium\n", ""},
                      DamageCase{"ADayThatIsNot", "givens 7\n", "day 2026-02-30\ngivens 7\n"},
                      DamageCase{"ADayInAnotherForm", "givens 7\n", "day 2026-3-1\ngivens 7\n"},
                      DamageCase{"MoreGivensCountedThanListed", "givens 7\n", "givens 8\n"},
                      DamageCase{"FewerGivensCountedThanListed", "givens 7\n", "givens 6\n"},
                      DamageCase{"NoGivens", "givens 7\n", "givens 0\n"},
                      DamageCase{"MoreGivensThanCells", "givens 7\n", "givens 37\n"},
                      DamageCase{"AGivenOffTheBoard", "5 1 6\n", "6 1 6\n"},
                      DamageCase{"AGivenWithANegativeNumber", "5 1 6\n", "5 1 -6\n"},
                      DamageCase{"AGivenOfTwoWords", "5 1 6\n", "5 1\n"},
                      DamageCase{"TwoGivensOnOneCell", "5 1 6\n", "0 3 6\n"},
                      DamageCase{"ANumberGivenTwice", "4 0 10\n", "4 0 6\n"},
                      DamageCase{"AGivenTheSolutionDoesNotHold", "5 1 6\n", "5 1 8\n"},
                      DamageCase{"OneNotGiven", "0 3 1\n", "1 5 2\n"},
                      DamageCase{"ANumberBeyondTheCells", "5 1 6\n", "5 1 37\n"},
                      DamageCase{"NoSolutionLine", "solution\n", ""},
                      DamageCase{"ASolutionRowTooShort", "36 21 32 7 10 19\n", "36 21 32 7 10\n"},
                      DamageCase{"ASolutionRowTooLong", "36 21 32 7 10 19\n", "36 21 32 7 10 19 1\n"},
                      DamageCase{"ASolutionRowMissing", "27 2 13 16 29 4\n", ""},
                      DamageCase{"ASolutionThatIsNoTour", "36 21 32 7 10 19\n", "21 36 32 7 10 19\n"},
                      DamageCase{"ASolutionWithANumberTwice", "36 21 32 7 10 19\n", "35 21 32 7 10 19\n"},
                      DamageCase{"MoreMovesCountedThanListed", "moves 2\n", "moves 3\n"},
                      DamageCase{"FewerMovesCountedThanListed", "moves 2\n", "moves 1\n"},
                      DamageCase{"MoreMovesThanCells", "moves 2\n", "moves 37\n"},
                      DamageCase{"NoMovesLine", "moves 2\n0 3\n1 5\n", ""},
                      DamageCase{"AMoveOffTheBoard", "1 5\n", "1 6\n"},
                      DamageCase{"AMoveThatIsNoKnightsMove", "1 5\n", "1 4\n"},
                      DamageCase{"AFirstMoveNotOnOne", "moves 2\n0 3\n1 5\n", "moves 2\n1 5\n0 3\n"},
                      DamageCase{"AMoveOntoAnotherGivenNumber", "moves 2\n0 3\n1 5\n",
                                 "moves 6\n0 3\n1 5\n3 4\n5 5\n4 3\n3 5\n"},
                      DamageCase{"AMoveThatSkipsAGivenNumber", "moves 2\n0 3\n1 5\n",
                                 "moves 6\n0 3\n1 5\n3 4\n5 5\n4 3\n2 2\n"},
                      DamageCase{"AMoveTwiceOnOneCell", "moves 2\n0 3\n1 5\n", "moves 3\n0 3\n1 5\n0 3\n"},
                      DamageCase{"ALineAfterTheMoves", "1 5\n", "1 5\nmore\n"},
                      DamageCase{"ABlankLineAfterTheMoves", "1 5\n", "1 5\n\n"},
                      DamageCase{"ABlankLineWithin", "level medium\n", "level medium\n\n"},
                      DamageCase{"ANulByte", "side 6\n", QByteArray("side 6\0\n", 8)},
                      DamageCase{"TooLong", "1 5\n", "1 5" + QByteArray(PuzzleFileMostBytes, ' ') + "\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// The counterpart of TooLong: a text of exactly PuzzleFileMostBytes is still accepted.
TEST(PuzzleFile, AFileJustWithinTheLimitIsRead)
{
    QByteArray text = TwoMoves;
    // The spaces go in before the last line feed, where the reader skips them. After it they would
    // form a further line, and nothing may follow the moves.
    text.insert(text.size() - 1, QByteArray(PuzzleFileMostBytes - text.size(), ' '));
    ASSERT_EQ(text.size(), PuzzleFileMostBytes);
    EXPECT_EQ(PuzzleGameFromText(text), GameOf(SmallPuzzle(), 2));
}

// Other things a path can lead to have to be refused without waiting and without being changed.
TEST(PuzzleFile, OnlyAPlainFileIsRead)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    // Opening a pipe to read normally waits for a writer, and none comes here, so a reader that
    // just opened the path would hang the test instead of failing it.
    MakePipe(pipe);
    EXPECT_FALSE(ReadPuzzleFile(pipe));
    EXPECT_FALSE(IsPuzzleFile(pipe));
    EXPECT_FALSE(ReadPuzzleFile(folder.path()));
    EXPECT_FALSE(ReadPuzzleFile(folder.filePath(QStringLiteral("missing"))));
    // A path that is a folder cannot be replaced by the new file, and the writer has to report
    // that.
    EXPECT_FALSE(WritePuzzleFile(folder.path(), GameOf(SmallPuzzle(), 2)));
    // Looking at the pipe has neither removed nor replaced it.
    EXPECT_EQ(Describe(pipe), QStringLiteral("pipe"));
}

// IsPuzzleFile goes by the first line, ReadPuzzleFile by the whole content, so a file can be a
// puzzle file and still not be readable.
TEST(PuzzleFile, ItsHeadingTellsItFromASavedGame)
{
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("game.sav"));
    ASSERT_TRUE(WriteSavedGameFile(saved, EmptySavedGame()));
    EXPECT_FALSE(IsPuzzleFile(saved));
    EXPECT_FALSE(ReadPuzzleFile(saved));
    // A damaged puzzle file is still one.
    const QString damaged = folder.filePath(QStringLiteral("damaged.txt"));
    // The heading is right but the version is not one the reader takes, and the rest is missing.
    WriteFileBytes(damaged, "Quindor puzzle\nversion 9\n");
    EXPECT_TRUE(IsPuzzleFile(damaged));
    EXPECT_FALSE(ReadPuzzleFile(damaged));
    // The heading counts with either line end, as in the reader.
    EXPECT_TRUE(StartsAsPuzzleFile("Quindor puzzle\r\n"));
    // The line end is part of the heading. Without it a longer first line, such as one beginning
    // "Quindor puzzles", would pass as well.
    EXPECT_FALSE(StartsAsPuzzleFile("Quindor puzzle"));
    EXPECT_FALSE(StartsAsPuzzleFile("Quindor records 1\n"));
}

} // namespace
