// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Gives back what a closed file or colour dialog leaves behind: its file
// system model and style pictures free some megabytes that the C library
// would otherwise keep in its pools (threads' pools included) for the rest
// of the run. At scale 2 that is several percent of the program.
void ReleaseDialogMemory();
