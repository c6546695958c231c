#pragma once

// The display options record and its file, Options.dat beside the executable.

#include <QByteArray>
#include <QString>
#include <cstdint>

// A colour as stored: red in bits 0-7, green 8-15, blue 16-23, top byte 0.
using TColor = std::uint32_t;

// The whole content of Options.dat: 28 bytes, little-endian, alignment bytes 0.
struct TPanOptions {
    std::uint8_t CheckErrors;   // a wrong move is reported with a message box
    std::uint8_t SoundOn;
    std::uint8_t ShowLines;     // grid lines between the cells
    std::uint8_t Align0;
    TColor DarkCellColor;
    TColor LightCellColor;
    TColor DarkTextColor;
    TColor LightTextColor;
    TColor LineColor;
    std::uint16_t Version;      // written into every saved game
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

// The options file's path: the executable's directory followed by "Options.dat".
QString OptionsFilePath();

// The options stored in the file, or `fallback` when there is no file or it
// does not hold exactly one record (any length from 28 to 55 bytes does).
TPanOptions LoadOptionsFile(const TPanOptions &fallback);

// Replaces the file with the record. Nothing is reported; a failed write
// leaves the previous file as it was.
void SaveOptionsFile(const TPanOptions &options);
