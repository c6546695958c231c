// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/savedgame.h"

#include "model/recordfile.h"

#include <QtEndian>

namespace {

// Converts a saved game between its in-memory struct and a fixed little-endian byte image, and
// moves that image to and from disk through the record-file helpers. Writing and reading share the
// byte offsets below, so both directions must change together. Size sits at byte 0, and the 10000
// two-byte cells fill bytes 2 to 20001.
constexpr int CellsOffset = 2;
constexpr int PositionXOffset = 20002;
constexpr int PositionYOffset = 20004;
constexpr int MoveCountOffset = 20006;
constexpr int ZeroOffset = 20008;
constexpr int MarkerOffset = 20010;
constexpr int VersionOffset = 20012;
constexpr int StateOffset = 20014;

// Goes through a char pointer, so the address needs no 16-bit alignment and the file is the same
// whatever the host's byte order.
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
    // Zero-filled first, so the alignment bytes skipped below are written as 0.
    QByteArray bytes(SavedGameRecordSize, '\0');
    char *b = bytes.data();
    b[0] = static_cast<char>(game.Size);
    // Cell [3][4] is slot 304 and lands at byte 2 + 2 * 304 = 610.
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
    // A precondition for the caller: release builds drop the assertion, and the reads below go up
    // to byte 20014.
    Q_ASSERT(bytes.size() >= SavedGameRecordSize);
    const char *b = bytes.constData();
    TSavedGame game{};
    game.Size = static_cast<std::uint8_t>(b[0]);
    for (std::size_t i = 0; i < game.Cells.size(); ++i)
        game.Cells[i] = GetU16(b + CellsOffset + 2 * i);
    game.Position = {GetU16(b + PositionXOffset), GetU16(b + PositionYOffset)};
    game.MoveCount = GetU16(b + MoveCountOffset);
    game.Zero = static_cast<std::uint8_t>(b[ZeroOffset]);
    // Taken as stored, like Zero; neither is compared with its constant here.
    game.Marker = GetU16(b + MarkerOffset);
    game.Version = GetU16(b + VersionOffset);
    game.State = static_cast<std::uint8_t>(b[StateOffset]);
    return game;
}

std::optional<TSavedGame> ReadSavedGameFile(const QString &fileName)
{
    // Read-only: a write-protected saved game is still a saved game.
    const std::optional<QByteArray> bytes = ReadRecordFile(fileName, SavedGameRecordSize);
    // Only the length is settled by this point; the field values are passed on unchecked.
    return bytes ? std::optional(SavedGameFromBytes(*bytes)) : std::nullopt;
}

bool WriteSavedGameFile(const QString &fileName, const TSavedGame &game)
{
    return WriteRecordFile(fileName, SavedGameToBytes(game));
}
