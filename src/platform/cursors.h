// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QCursor>

class QWidget;

// Cursors go by number, as the game knows them: the standard shapes have fixed
// negative numbers, and the game registers its own images under positive ones.
constexpr int crDefault = 0;
constexpr int crHourGlass = -11;
constexpr int crNoDrop = -13;
constexpr int crHandPoint = -21;

// Registers (or replaces) the cursor under a number.
void RegisterCursor(int number, const QCursor &cursor);

// The cursor registered under the number; an unknown number gives the arrow.
QCursor CursorByNumber(int number);
