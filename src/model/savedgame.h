// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The saved-game record, the whole content of a .sav file.

#include "model/types.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The cell array keeps this shape whatever the board's size, so no board of
// more sides than this can be stored.
constexpr int SavedGameSide = 100;
constexpr int SavedGameRecordSize = 20016;

// 20016 bytes, little-endian; the alignment bytes and the two constants are
// written as the program always wrote them and ignored when read.
struct TSavedGame {
    std::uint8_t Size;
    std::uint8_t Align0;
    // Cell [x][y] is slot SavedGameSide * x + y; slots beyond the board are 0.
    std::array<std::uint16_t, SavedGameSide * SavedGameSide> Cells;
    TPosition Position;
    std::uint16_t MoveCount;
    std::uint8_t Zero; // always 0
    std::uint8_t Align1;
    std::uint16_t Marker;  // always 0xFFFF
    std::uint16_t Version; // the options' version; nothing reads it back
    std::uint8_t State;
    std::uint8_t Align2;

    bool operator==(const TSavedGame &) const = default;
};
static_assert(sizeof(TSavedGame) == SavedGameRecordSize, "TSavedGame must be exactly the file's 20016 bytes");

// A record of zero bytes with the two constants set.
TSavedGame EmptySavedGame();

// The record's bytes in file order; alignment bytes are written as 0.
QByteArray SavedGameToBytes(const TSavedGame &game);
/* bytes.size() >= SavedGameRecordSize; alignment bytes are ignored */
TSavedGame SavedGameFromBytes(const QByteArray &bytes);

// The record in the file, or nothing when it cannot be opened for reading or
// fails the length rule. Only read access is needed.
std::optional<TSavedGame> ReadSavedGameFile(const QString &fileName);

// Replaces the file with the record only once the whole record is written;
// on failure any earlier file of that name stays as it was.
bool WriteSavedGameFile(const QString &fileName, const TSavedGame &game);
