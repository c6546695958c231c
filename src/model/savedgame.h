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
// on failure any earlier file of that name stays as it was. A game played
// for a closed tour has a note of it after the record, which a reader of
// the record alone never reads (ReadSavedGameFile takes one whole record and
// ignores what follows).
bool WriteSavedGameFile(const QString &fileName, const TSavedGame &game, bool closedGoal = false);
// Whether the file's record is followed by the closed tour's note.
bool SavedGameWantsClosedTour(const QString &fileName);

// A game that can go on from where it was kept: in play, of a side from
// `smallestSide` to 100, with 1 to Size² moves and its knight on a cell of
// the board that holds its last number.
bool IsGameInPlay(const TSavedGame &game, int smallestSide);

// What the record does not hold of a game kept across restarts, in a small
// text file beside it: its time, whether it was helped and counted as
// played, and its goal. It names the record's bytes by their hash, so that it goes with
// that record only.
struct TKeptGameNotes {
    std::int64_t elapsed = 0; // milliseconds, >= 0
    bool helped = false;
    bool counted = false;
    bool closed = false; // played for a closed tour
    friend bool operator==(const TKeptGameNotes &, const TKeptGameNotes &) = default;
};
QByteArray KeptGameNotesToText(const TKeptGameNotes &notes, const QByteArray &record);
// The notes when the text is theirs and names `record`; nothing otherwise.
std::optional<TKeptGameNotes> KeptGameNotesFromText(const QByteArray &text, const QByteArray &record);
// Through the record files' safe writer; the reader takes a few hundred bytes
// at most.
bool WriteKeptGameNotes(const QString &fileName, const TKeptGameNotes &notes, const QByteArray &record);
std::optional<TKeptGameNotes> ReadKeptGameNotes(const QString &fileName, const QByteArray &record);
