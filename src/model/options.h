// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The display options record and its file, Options.dat.

#include <QByteArray>
#include <QString>
#include <cstdint>

// A colour as stored: red in bits 0-7, green 8-15, blue 16-23, top byte 0.
using TColor = std::uint32_t;

// The whole content of Options.dat: 28 bytes, little-endian, alignment bytes 0.
struct TPanOptions {
    std::uint8_t CheckErrors; // a wrong move is reported with a message box
    std::uint8_t SoundOn;
    std::uint8_t ShowLines; // grid lines between the cells
    std::uint8_t Align0;
    TColor DarkCellColor;
    TColor LightCellColor;
    TColor DarkTextColor;
    TColor LightTextColor;
    TColor LineColor;
    std::uint16_t Version; // written into every saved game
    std::uint16_t Align1;

    bool operator==(const TPanOptions &) const = default;
};
static_assert(sizeof(TPanOptions) == 28, "TPanOptions must be exactly the file's 28 bytes");

constexpr int OptionsRecordSize = 28;
constexpr std::uint16_t ProgramVersion = 124;

// The factory settings.
TPanOptions FactoryOptions();

// The record's bytes in file order; alignment bytes are written as 0.
QByteArray OptionsToBytes(const TPanOptions &options);
/* bytes.size() >= OptionsRecordSize; alignment bytes are ignored */
TPanOptions OptionsFromBytes(const QByteArray &bytes);

// Options.dat has two places. A program in a folder of its own keeps it
// beside the executable; an installed one cannot write its folder, so there
// each user's copy lives in the configuration folder (ConfigDir()). The copy
// in the configuration folder, once it exists, is the one in use: it is read
// in preference to the one beside the executable, and remembering replaces
// it, so what was remembered is what the next start reads.

// Options.dat beside the executable, and in the configuration folder (empty
// when there is no configuration folder).
QString ExecutableOptionsFilePath();
QString ConfigOptionsFilePath();

// The file read at start: the configuration folder's when it exists, else the
// one beside the executable.
QString OptionsFilePath();

// The options stored in OptionsFilePath(), or `fallback` when there is no such
// file or it does not hold exactly one record (any length from 28 to 55 bytes).
TPanOptions LoadOptionsFile(const TPanOptions &fallback);

// Writes the record where the next start reads it: over the configuration
// folder's file when that exists; otherwise beside the executable, or, when
// that cannot be written, into the configuration folder, creating it. True
// when the record was written; a failed write leaves the previous file as it was.
bool SaveOptionsFile(const TPanOptions &options);

// Removes the temporary files that a remember killed part-way left in the two
// places of Options.dat; for the program's start.
void RemoveOptionsLeftovers();
