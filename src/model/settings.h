// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The settings that came after Options.dat's record, in a file of their own
// (Settings.conf, an INI file), so that Options.dat keeps its 28 bytes and
// its meaning. Kept by "Запомнить!" and switched back by "Сбросить!" together
// with the options.

#include <QString>
#include <array>

// The cell sizes the zoom steps through, in logical pixels; 25 is the board's own.
inline constexpr std::array<int, 7> CellSizes{12, 16, 20, 25, 32, 40, 50};
inline constexpr int DefaultCellSize = 25;

struct TSettings {
    bool ShowMoves = false;    // marks on the knight's free targets, and its last cell
    bool WarnDeadEnds = false; // marks on free cells the knight can no longer reach
    int CellSize = DefaultCellSize;
    bool ShowPath = false;   // lines joining the cells in move order
    bool ResumeGame = false; // a game in play at exit comes back at the next start

    bool operator==(const TSettings &) const = default;
};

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
