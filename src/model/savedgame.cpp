// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/savedgame.h"

#include "model/recordfile.h"

#include <QCryptographicHash>
#include <QList>
#include <QtEndian>
#include <algorithm>

namespace {

// Turns a saved game into a fixed-size little-endian record and back, and keeps two extras with
// it: a note after the record for a closed goal, and a separate text of notes tied to one record
// by its SHA-256 hash. Both conversions share the offsets below, so a change to the layout must
// reach both. They pass field values through unchecked; IsGameInPlay judges them afterwards. The
// reader of the notes refuses the whole text when one line is out of form.
constexpr int CellsOffset = 2;
// Between CellsOffset and here lie (20002 - 2) / 2 = 10000 cells of two bytes each.
constexpr int PositionXOffset = 20002;
constexpr int PositionYOffset = 20004;
constexpr int MoveCountOffset = 20006;
constexpr int ZeroOffset = 20008;
constexpr int MarkerOffset = 20010;
constexpr int VersionOffset = 20012;
constexpr int StateOffset = 20014;

// A fixed byte order keeps the file the same on every machine.
void PutU16(char *at, std::uint16_t value) { qToLittleEndian(value, at); }
std::uint16_t GetU16(const char *at) { return qFromLittleEndian<std::uint16_t>(at); }

} // namespace

TSavedGame EmptySavedGame()
{
    TSavedGame game{};
    game.Marker = 0xFFFF;
    return game;
}

QByteArray SavedGameToBytes(const TSavedGame &game)
{
    // Starting from zeros settles the bytes no field covers, such as the one at offset 1, so equal
    // games give equal bytes and equal hashes.
    QByteArray bytes(SavedGameRecordSize, '\0');
    char *b = bytes.data();
    b[0] = static_cast<char>(game.Size);
    for (std::size_t i = 0; i < game.Cells.size(); ++i)
        PutU16(b + CellsOffset + 2 * i, game.Cells[i]);
    PutU16(b + PositionXOffset, game.Position.X);
    PutU16(b + PositionYOffset, game.Position.Y);
    PutU16(b + MoveCountOffset, game.MoveCount);
    b[ZeroOffset] = static_cast<char>(game.Zero);
    PutU16(b + MarkerOffset, game.Marker);
    PutU16(b + VersionOffset, game.Version);
    b[StateOffset] = static_cast<char>(game.State);
    return bytes;
}

TSavedGame SavedGameFromBytes(const QByteArray &bytes)
{
    // The caller must bring a whole record, as Q_ASSERT checks this in debug builds only. Bytes
    // beyond the record are ignored.
    Q_ASSERT(bytes.size() >= SavedGameRecordSize);
    const char *b = bytes.constData();
    TSavedGame game{};
    // Where char is signed, a stored 200 would read as -56 without the cast.
    game.Size = static_cast<std::uint8_t>(b[0]);
    for (std::size_t i = 0; i < game.Cells.size(); ++i)
        game.Cells[i] = GetU16(b + CellsOffset + 2 * i);
    game.Position = {GetU16(b + PositionXOffset), GetU16(b + PositionYOffset)};
    game.MoveCount = GetU16(b + MoveCountOffset);
    game.Zero = static_cast<std::uint8_t>(b[ZeroOffset]);
    game.Marker = GetU16(b + MarkerOffset);
    game.Version = GetU16(b + VersionOffset);
    game.State = static_cast<std::uint8_t>(b[StateOffset]);
    return game;
}

std::optional<TSavedGame> ReadSavedGameFile(const QString &fileName)
{
    // Read-only: a write-protected saved game is still a saved game.
    const std::optional<QByteArray> bytes = ReadRecordFile(fileName, SavedGameRecordSize);
    return bytes ? std::optional(SavedGameFromBytes(*bytes)) : std::nullopt;
}

namespace {

const QByteArray ClosedGoalNote = QByteArrayLiteral("Quindor goal closed\n");

} // namespace

bool WriteSavedGameFile(const QString &fileName, const TSavedGame &game, bool closedGoal)
{
    // The note follows the complete record, so no offset moves; an open goal leaves the bare
    // record.
    return WriteRecordFile(fileName, SavedGameToBytes(game) + (closedGoal ? ClosedGoalNote : QByteArray()));
}

bool SavedGameWantsClosedTour(const QString &fileName)
{
    const std::optional<QByteArray> bytes =
        ReadPlainFile(fileName, SavedGameRecordSize + ClosedGoalNote.size());
    // Length and content must both match: a bare record, or a failed read, gives false.
    return bytes && bytes->size() == SavedGameRecordSize + ClosedGoalNote.size()
           && bytes->mid(SavedGameRecordSize) == ClosedGoalNote;
}

bool IsGameInPlay(const TSavedGame &game, int smallestSide)
{
    const int side = game.Size;
    // The bounds on side and position must come before the cell lookup, since && stops at the
    // first failure and so keeps the index in range. Rows lie SavedGameSide apart whatever the
    // board's side: position 3, 4 is cell SavedGameSide * 3 + 4 on a board of side 8 too. That
    // cell must hold the last number placed.
    return game.State == psPlaying && side >= smallestSide && side <= SavedGameSide && game.MoveCount != 0
           && game.MoveCount <= side * side && game.Position.X < side && game.Position.Y < side
           && game.Cells[static_cast<std::size_t>(SavedGameSide * game.Position.X + game.Position.Y)]
                  == game.MoveCount;
}

namespace {

const QByteArray NotesHeader = QByteArrayLiteral("Quindor kept game 1");
// Ample: with an elapsed time of 11 digits the text takes 140 bytes.
constexpr qint64 NotesMostBytes = 512;

QByteArray RecordHash(const QByteArray &record)
{
    return QCryptographicHash::hash(record, QCryptographicHash::Sha256).toHex();
}

} // namespace

QByteArray KeptGameNotesToText(const TKeptGameNotes &notes, const QByteArray &record)
{
    return NotesHeader + "\nrecord=" + RecordHash(record) + "\nelapsed=" + QByteArray::number(notes.elapsed)
           + "\nhelped=" + (notes.helped ? "1" : "0") + "\ncounted=" + (notes.counted ? "1" : "0")
           + "\nclosed=" + (notes.closed ? "1" : "0") + "\n";
}

std::optional<TKeptGameNotes> KeptGameNotesFromText(const QByteArray &text, const QByteArray &record)
{
    const QList<QByteArray> lines = text.split('\n');
    // The header, five lines, and the empty rest after the last line's end.
    if (lines.size() != 7 || lines[0] != NotesHeader || !lines[6].isEmpty())
        return std::nullopt;
    // Each key is expected on its own line number, so the order is part of the format. Indexing is
    // in range because the line count was checked above.
    const auto value = [&lines](int line, const QByteArray &key) -> std::optional<QByteArray> {
        const QByteArray prefix = key + '=';
        if (!lines[line].startsWith(prefix))
            return std::nullopt;
        return lines[line].mid(prefix.size());
    };
    const auto flag = [](const std::optional<QByteArray> &v) -> std::optional<bool> {
        // An empty optional equals neither text, so a missing key ends as nullopt too.
        if (v == "0" || v == "1")
            return *v == "1";
        return std::nullopt;
    };
    const std::optional<QByteArray> hash = value(1, "record");
    const std::optional<QByteArray> elapsed = value(2, "elapsed");
    const std::optional<bool> helped = flag(value(3, "helped"));
    const std::optional<bool> counted = flag(value(4, "counted"));
    const std::optional<bool> closed = flag(value(5, "closed"));
    // Notes written for another record fail here, their hash being different.
    if (hash != RecordHash(record) || !elapsed || !helped || !counted || !closed)
        return std::nullopt;
    bool number = false;
    const qlonglong ms = elapsed->toLongLong(&number);
    // Digits only: no sign, no spaces; a time beyond a year is no time of a game.
    constexpr qlonglong year = 366LL * 24 * 3600 * 1000;
    // The limit is 31,622,400,000 ms. Digits too many for a qlonglong clear `number` instead of
    // wrapping round.
    if (!number || elapsed->isEmpty()
        || !std::all_of(elapsed->begin(), elapsed->end(), [](char c) { return c >= '0' && c <= '9'; })
        || ms > year)
        return std::nullopt;
    return TKeptGameNotes{ms, *helped, *counted, *closed};
}

bool WriteKeptGameNotes(const QString &fileName, const TKeptGameNotes &notes, const QByteArray &record)
{
    // The notes hold for exactly these record bytes: once the saved game changes they must be
    // written anew, or ReadKeptGameNotes refuses them.
    return WriteRecordFile(fileName, KeptGameNotesToText(notes, record));
}

std::optional<TKeptGameNotes> ReadKeptGameNotes(const QString &fileName, const QByteArray &record)
{
    // The extra byte lets the check below tell a text beyond the limit from one of exactly 512
    // bytes.
    const std::optional<QByteArray> text = ReadPlainFile(fileName, NotesMostBytes + 1);
    if (!text || text->size() > NotesMostBytes)
        return std::nullopt;
    return KeptGameNotesFromText(*text, record);
}
