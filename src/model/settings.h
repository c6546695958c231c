// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The settings that came after Options.dat's record, in a file of their own
// (Settings.conf, an INI file), so that Options.dat keeps its 28 bytes and
// its meaning. Kept by "Запомнить!" and switched back by "Сбросить!" together
// with the options.

#include <QString>
#include <array>
#include <span>
#include <string_view>

// The cell sizes the zoom steps through, in logical pixels; 25 is the board's own.
inline constexpr std::array<int, 7> CellSizes{12, 16, 20, 25, 32, 40, 50};
inline constexpr int DefaultCellSize = 25;
// The look: as the desktop says, light or dark.
inline constexpr std::array<int, 3> Looks{0, 1, 2};
// What "По шагам" waits between its moves, in milliseconds; 500 is its own.
inline constexpr std::array<int, 5> ReplayIntervals{500, 200, 100, 50, 20};

struct TSettings {
    bool ShowMoves = false;    // marks on the knight's free targets, and its last cell
    bool WarnDeadEnds = false; // marks on free cells the knight can no longer reach
    int CellSize = DefaultCellSize;
    bool ShowPath = false;   // lines joining the cells in move order
    bool ResumeGame = false; // a game in play at exit comes back at the next start
    bool ShowClock = true;   // the game's time in the status bar (it counts all the same)
    int ReplayInterval = ReplayIntervals[0];
    int Look = Looks[0];
    bool ClosedTour = false; // the goal: a tour whose last cell is a knight's move from its first

    bool operator==(const TSettings &) const = default;
};

// One key of Settings.conf: its name as "Section/Key", the field of
// TSettings it holds, and the values it takes. Its default is the field's
// own; a value the key does not take (out of range, or not of its type)
// reads as that default. Reading and writing both go through SettingKeys.
struct TSettingKey {
    const char *Name = nullptr;
    // A switch, written "true" or "false" ("1", "0" and any case read too),
    bool TSettings::*Switch = nullptr;
    // or a whole number, written in decimal: one of Values, or with none
    // given, from Low to High.
    int TSettings::*Number = nullptr;
    std::span<const int> Values{};
    int Low = 0;
    int High = 0;
};

// Whether the key takes `value` (for a switch, 0 or 1).
constexpr bool SettingTakes(const TSettingKey &key, int value)
{
    if (key.Switch != nullptr)
        return value == 0 || value == 1;
    if (!key.Values.empty()) {
        for (int allowed : key.Values)
            if (allowed == value)
                return true;
        return false;
    }
    return key.Low <= value && value <= key.High;
}

// Every key of the file, in no order the file depends on: QSettings writes
// the sections and their keys sorted.
inline constexpr std::array SettingKeys{
    TSettingKey{.Name = "Assists/ShowMoves", .Switch = &TSettings::ShowMoves},
    TSettingKey{.Name = "Assists/WarnDeadEnds", .Switch = &TSettings::WarnDeadEnds},
    TSettingKey{.Name = "Board/CellSize", .Number = &TSettings::CellSize, .Values = CellSizes},
    TSettingKey{.Name = "Board/ShowPath", .Switch = &TSettings::ShowPath},
    TSettingKey{.Name = "Game/Resume", .Switch = &TSettings::ResumeGame},
    TSettingKey{.Name = "Clock/Show", .Switch = &TSettings::ShowClock},
    TSettingKey{.Name = "Replay/Interval", .Number = &TSettings::ReplayInterval, .Values = ReplayIntervals},
    TSettingKey{.Name = "Look/Theme", .Number = &TSettings::Look, .Values = Looks},
    TSettingKey{.Name = "Game/ClosedTour", .Switch = &TSettings::ClosedTour},
};

// A row that cannot work is refused by the compiler: one field each, no
// field or name twice, a section and a key, a default the key takes.
constexpr bool SettingKeysAreSound()
{
    const TSettings defaults;
    for (std::size_t i = 0; i < SettingKeys.size(); ++i) {
        const TSettingKey &key = SettingKeys[i];
        const std::string_view name = key.Name == nullptr ? std::string_view() : key.Name;
        const std::size_t slash = name.find('/');
        if (slash == 0 || slash == std::string_view::npos || slash + 1 == name.size()
            || name.find('/', slash + 1) != std::string_view::npos)
            return false;
        if ((key.Switch == nullptr) == (key.Number == nullptr))
            return false;
        if (key.Switch != nullptr && (!key.Values.empty() || key.Low != 0 || key.High != 0))
            return false;
        if (key.Number != nullptr && key.Values.empty() && key.Low > key.High)
            return false;
        const int fallback = key.Switch != nullptr ? defaults.*key.Switch : defaults.*key.Number;
        if (!SettingTakes(key, fallback))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            const TSettingKey &other = SettingKeys[j];
            if (name == std::string_view(other.Name) || (key.Switch != nullptr && key.Switch == other.Switch)
                || (key.Number != nullptr && key.Number == other.Number))
                return false;
        }
    }
    return true;
}
static_assert(SettingKeysAreSound(),
              "each key of SettingKeys needs its own name, one field and a valid default");

// Settings.conf in the configuration folder, or beside the executable when
// the system names no configuration folder.
QString SettingsFilePath();

// Far beyond the file the program writes (about 120 bytes): a larger one is
// not ours, and is not read whole.
inline constexpr qint64 SettingsFileMostBytes = 64 * 1024;

// The settings stored in SettingsFilePath(); a missing, unreadable or damaged
// file, or a key that does not hold a valid value, gives that key's default.
// A file larger than SettingsFileMostBytes gives the defaults and is kept as
// it is under another name, the same with ".bad" appended (".bad1" and on
// when that is taken), as a records file that cannot be read; with every
// such name taken it stays where it is.
TSettings LoadSettingsFile();

// Writes the settings; false when they could not be written (the earlier
// file then stays as it was). An earlier file larger than
// SettingsFileMostBytes is set aside first, as LoadSettingsFile does, and
// never written over.
bool SaveSettingsFile(const TSettings &settings);
