// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/puzzlefile.h"

#include "model/recordfile.h"

#include <QList>
#include <algorithm>
#include <array>

namespace {

// Turns a puzzle in progress into text and back, and carries that text to and from files. Parse
// takes the lines in one fixed order through TLines and gives up at the first that does not fit,
// then leaves the puzzle as a whole to IsValidPuzzle and the moves to FitsPuzzle. PuzzleGameToText
// applies the same two checks before it writes anything and returns empty text for a refused game,
// which WritePuzzleFile takes as failure. The literals below serve both directions, so changing
// one changes what is written and what is accepted.
const QByteArray Heading = QByteArrayLiteral("Quindor puzzle");
constexpr int Version = 1;
// The position in this array is the numeric value of TPuzzleLevel, in both directions: "medium" is
// at index 1 and becomes Medium. The order here and in the enum must stay the same.
const std::array<QByteArray, 3> LevelNames{QByteArrayLiteral("easy"), QByteArrayLiteral("medium"),
                                           QByteArrayLiteral("hard")};

// A whole number written plainly: digits only, no sign, at most five.
std::optional<int> Number(const QByteArray &word, int most)
{
    // Five digits always fit an int, so the conversion below cannot overflow. Leading zeros pass:
    // "00007" is 7, but "000007" is refused. Only the upper limit is checked here; callers that
    // need at least 1 test that themselves.
    if (word.isEmpty() || word.size() > 5)
        return std::nullopt;
    for (const char c : word)
        if (c < '0' || c > '9')
            return std::nullopt;
    const int n = word.toInt();
    return n <= most ? std::optional(n) : std::nullopt;
}

// The text's lines, one at a time, each split into its words.
class TLines {
public:
    explicit TLines(const QByteArray &text) : lines_(text.split('\n'))
    {
        // The last line ends in a line feed, which leaves an empty piece.
        if (!lines_.isEmpty() && lines_.back().isEmpty())
            lines_.pop_back();
    }
    bool AtEnd() const { return next_ >= lines_.size(); }
    // The next line's words; none past the end, which no reader accepts.
    QList<QByteArray> Next()
    {
        if (AtEnd())
            return {};
        QByteArray line = lines_[next_++];
        if (line.endsWith('\r'))
            line.chop(1);
        // Runs of blanks count as one separator, so " 3   4 " gives two words. A blank line gives
        // one empty word, which Number refuses.
        return line.simplified().split(' ');
    }
    // The next line as "key value", its value.
    std::optional<QByteArray> Value(const QByteArray &key)
    {
        const QList<QByteArray> words = Next();
        if (words.size() != 2 || words[0] != key)
            return std::nullopt;
        return words[1];
    }
    // Whether the next line is "key value"; it is read only then.
    bool NextIs(const QByteArray &key) const
    {
        if (AtEnd())
            return false;
        // The added blank keeps a longer word that merely starts with the key from matching. The
        // raw line is tested, so an indented key is not recognised.
        return lines_[next_].startsWith(key + ' ');
    }

private:
    QList<QByteArray> lines_;
    qsizetype next_ = 0;
};

// The day as the file writes it, the one form the reader takes.
std::optional<QByteArray> DayText(QDate day)
{
    const QByteArray text = day.toString(Qt::ISODate).toLatin1();
    // The text must be ten characters, as in 2026-03-14, and must read back as the same day;
    // otherwise a saved day could not be loaded again.
    if (!day.isValid() || text.size() != 10
        || QDate::fromString(QString::fromLatin1(text), Qt::ISODate) != day)
        return std::nullopt;
    return text;
}

QByteArray Line(std::initializer_list<int> numbers)
{
    QByteArray line;
    for (const int n : numbers) {
        // The line is empty only before the first number, so blanks fall between numbers alone:
        // {0, 0, 1} becomes "0 0 1" and a line feed.
        if (!line.isEmpty())
            line += ' ';
        line += QByteArray::number(n);
    }
    return line + '\n';
}

std::optional<TPuzzleGame> Parse(const QByteArray &text)
{
    // The heading exactly, as the test that tells the file's kind reads it.
    if (!StartsAsPuzzleFile(text))
        return std::nullopt;
    TLines lines(text);
    lines.Next();
    const auto version = lines.Value("version");
    // An unreadable number gives an empty optional, which also differs from Version, so one
    // comparison refuses both bad text and other versions.
    if (!version || Number(*version, 99999) != Version)
        return std::nullopt;
    const auto sideWord = lines.Value("side");
    const std::optional<int> side = sideWord ? Number(*sideWord, 99) : std::nullopt;
    // Number only limits the side to 99; this test narrows it to the four allowed sides, so cells
    // is at most 144 and fits the 16-bit board cells.
    if (!side || !IsPuzzleSide(*side))
        return std::nullopt;
    const int cells = *side * *side;

    TPuzzleGame game;
    TPuzzle &puzzle = game.Puzzle;
    puzzle.Side = *side;
    const auto level = lines.Value("level");
    if (!level)
        return std::nullopt;
    const auto named = std::find(LevelNames.begin(), LevelNames.end(), *level);
    if (named == LevelNames.end())
        return std::nullopt;
    puzzle.Level = static_cast<TPuzzleLevel>(named - LevelNames.begin());
    if (lines.NextIs("day")) {
        const auto day = lines.Value("day");
        if (!day)
            return std::nullopt;
        puzzle.Day = QDate::fromString(QString::fromLatin1(*day), Qt::ISODate);
        // An impossible date makes DayText return nothing, which is unequal to any text, so this
        // refuses it along with dates spelled in another form.
        if (DayText(puzzle.Day) != *day)
            return std::nullopt;
    }

    const auto givenWord = lines.Value("givens");
    const std::optional<int> givens = givenWord ? Number(*givenWord, cells) : std::nullopt;
    if (!givens || *givens < 1)
        return std::nullopt;
    puzzle.Given.SetLength(*side);
    std::vector<bool> numbered(static_cast<std::size_t>(cells) + 1, false);
    for (int i = 0; i < *givens; ++i) {
        const QList<QByteArray> words = lines.Next();
        if (words.size() != 3)
            return std::nullopt;
        const auto x = Number(words[0], *side - 1);
        const auto y = Number(words[1], *side - 1);
        const auto number = Number(words[2], cells);
        // The test for a number below 1 stands before the lookup in numbered. A second given on
        // the same cell, or the same number on two cells, is refused; the order of the givens is
        // not checked.
        if (!x || !y || !number || *number < 1 || puzzle.Given[*x][*y] != 0
            || numbered[static_cast<std::size_t>(*number)])
            return std::nullopt;
        puzzle.Given[*x][*y] = static_cast<std::uint16_t>(*number);
        numbered[static_cast<std::size_t>(*number)] = true;
    }

    const QList<QByteArray> solution = lines.Next();
    if (solution.size() != 1 || solution[0] != "solution")
        return std::nullopt;
    puzzle.Solution.SetLength(*side);
    // Lines are rows and words are columns, while the board is indexed [x][y]: in a first row "1
    // 34 3 ..." the 34 goes to Solution[1][0].
    for (int y = 0; y < *side; ++y) {
        const QList<QByteArray> words = lines.Next();
        if (words.size() != *side)
            return std::nullopt;
        for (int x = 0; x < *side; ++x) {
            // A 0 gets through here and is refused by IsValidPuzzle below.
            const auto number = Number(words[x], cells);
            if (!number)
                return std::nullopt;
            puzzle.Solution[x][y] = static_cast<std::uint16_t>(*number);
        }
    }
    // Has to follow both the givens and the solution, because it compares them with each other.
    if (!IsValidPuzzle(puzzle))
        return std::nullopt;

    const auto moveWord = lines.Value("moves");
    const std::optional<int> moves = moveWord ? Number(*moveWord, cells) : std::nullopt;
    if (!moves)
        return std::nullopt;
    game.Board.SetLength(*side);
    for (int i = 1; i <= *moves; ++i) {
        const QList<QByteArray> words = lines.Next();
        if (words.size() != 2)
            return std::nullopt;
        const auto x = Number(words[0], *side - 1);
        const auto y = Number(words[1], *side - 1);
        // A cell visited twice must be caught here: the later number would overwrite the earlier
        // one.
        if (!x || !y || game.Board[*x][*y] != 0)
            return std::nullopt;
        // The move's number comes from its place in the list, and Knight is overwritten on each
        // pass, so it ends on the last move's cell. With no moves it keeps its default.
        game.Board[*x][*y] = static_cast<std::uint16_t>(i);
        game.Knight = {static_cast<std::uint16_t>(*x), static_cast<std::uint16_t>(*y)};
    }
    game.MoveCount = static_cast<std::uint16_t>(*moves);
    // Lines left over after the announced moves refuse the file. FitsPuzzle then checks what the
    // loop did not: knight's steps, the start on number 1 and agreement with the givens.
    if (!lines.AtEnd() || !FitsPuzzle(puzzle, game.Board, game.MoveCount, game.Knight))
        return std::nullopt;
    return game;
}

} // namespace

QByteArray PuzzleGameToText(const TPuzzleGame &game)
{
    const TPuzzle &puzzle = game.Puzzle;
    // These tests also protect the code below: the level is used as an index into LevelNames, and
    // the day's text is dereferenced without another check.
    if (!IsValidPuzzle(puzzle) || !FitsPuzzle(puzzle, game.Board, game.MoveCount, game.Knight)
        || static_cast<std::size_t>(puzzle.Level) >= LevelNames.size()
        || (puzzle.Day.isValid() && !DayText(puzzle.Day)))
        return {};
    const int side = puzzle.Side;
    const int cells = side * side;
    QByteArray text = Heading + '\n';
    text += "version " + QByteArray::number(Version) + '\n';
    text += "side " + QByteArray::number(side) + '\n';
    text += "level " + LevelNames[static_cast<std::size_t>(puzzle.Level)] + '\n';
    if (puzzle.Day.isValid())
        text += "day " + *DayText(puzzle.Day) + '\n';
    text += "givens " + QByteArray::number(GivenCount(puzzle)) + '\n';
    // Going up by number writes the givens in ascending order, 1 first. A valid puzzle's givens
    // are distinct and within 1 to cells, so the lines written match the count from GivenCount.
    for (int number = 1; number <= cells; ++number)
        if (const auto cell = GivenCell(puzzle, number))
            text += Line({cell->X, cell->Y, number});
    text += "solution\n";
    for (int y = 0; y < side; ++y) {
        QByteArray row;
        for (int x = 0; x < side; ++x)
            row += (x == 0 ? "" : " ") + QByteArray::number(puzzle.Solution[x][y]);
        text += row + '\n';
    }
    text += "moves " + QByteArray::number(game.MoveCount) + '\n';
    // Turns the board round into a list of cells by move number, so moves can be written in order.
    // FitsPuzzle has limited the numbers to MoveCount, which keeps the index in range.
    std::vector<TPosition> at(static_cast<std::size_t>(game.MoveCount) + 1);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            if (const int number = game.Board[x][y]; number != 0)
                at[static_cast<std::size_t>(number)] = {static_cast<std::uint16_t>(x),
                                                        static_cast<std::uint16_t>(y)};
    for (int number = 1; number <= game.MoveCount; ++number)
        text += Line({at[static_cast<std::size_t>(number)].X, at[static_cast<std::size_t>(number)].Y});
    return text;
}

std::optional<TPuzzleGame> PuzzleGameFromText(const QByteArray &text)
{
    // Checked before Parse splits the text, so the work on an oversized input stays small.
    if (text.size() > PuzzleFileMostBytes)
        return std::nullopt;
    return Parse(text);
}

bool StartsAsPuzzleFile(const QByteArray &bytes)
{
    // The line ending is part of the match, so a first line that only starts with the heading's
    // words does not count.
    return bytes.startsWith(Heading + '\n') || bytes.startsWith(Heading + "\r\n");
}

bool WritePuzzleFile(const QString &fileName, const TPuzzleGame &game)
{
    const QByteArray text = PuzzleGameToText(game);
    return !text.isEmpty() && WriteRecordFile(fileName, text);
}

std::optional<TPuzzleGame> ReadPuzzleFile(const QString &fileName)
{
    // The extra byte lets a file over the limit show as too long in PuzzleGameFromText.
    const std::optional<QByteArray> text = ReadPlainFile(fileName, PuzzleFileMostBytes + 1);
    if (!text)
        return std::nullopt;
    return PuzzleGameFromText(*text);
}

bool IsPuzzleFile(const QString &fileName)
{
    // The two extra bytes leave room for CR LF, the longer of the two line endings.
    const std::optional<QByteArray> start = ReadPlainFile(fileName, Heading.size() + 2);
    return start && StartsAsPuzzleFile(*start);
}
