// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The rules every main window keeps between commands, whatever happened to
// it, for the players that drive it with any input: the suite's (anyrecord)
// and the fuzz targets' alike. Free of GoogleTest, which the fuzz targets do
// not link.

#include <string>
#include <vector>

class TMainForm;

// A side the selector offers, the board's storage, the control and its
// canvas, the size field and the cell size all agree with the board; the
// menu's marks show the options and settings in force; no thinking or other
// modal window outlived its command; a puzzle is whole, of the board's side,
// and the moves on the board are a walk it allows. Each broken rule goes to faults, after
// "step: ". (A loaded game's move count is the file's, whatever it is: only
// a kept game's is checked when it is read.)
void CheckMainWindow(const TMainForm &form, const char *step, std::vector<std::string> &faults);
