// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// How the records' times, days and rows read, in the records window and its
// chart alike.

#include "model/records.h"

#include <QString>

// A time as the records show it: the clock's form.
QString RecordTimeText(const TBestTime &time);
// The day of a best time, in the local time zone.
QString RecordDateText(const TBestTime &time);
// A puzzle's difficulty: "лёгкая", "средняя", "трудная"; empty for a goal.
QString RecordLevelText(TRecordKind kind);
// "8 × 8", and for a puzzle "8 × 8, трудная".
QString RecordRowText(TRecordKind kind, int side);
