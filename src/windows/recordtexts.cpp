// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/recordtexts.h"

#include "model/gameclock.h"

#include <QCoreApplication>

// The texts stay in the records window's context, where the player meets them.

QString RecordTimeText(const TBestTime &time) { return TGameClock::Format(time.Milliseconds); }

// The moment is turned to local time before its day is taken: a win at 22:30 UTC counts for the
// next day at UTC+3. The pattern goes through the translator, so a language can order day, month
// and year its own way.
QString RecordDateText(const TBestTime &time)
{
    return time.When.toLocalTime().date().toString(QCoreApplication::translate("TRecordsForm", "dd.MM.yyyy"));
}

QString RecordLevelText(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::EasyPuzzle: return QCoreApplication::translate("TRecordsForm", "лёгкая");
    case TRecordKind::MediumPuzzle: return QCoreApplication::translate("TRecordsForm", "средняя");
    case TRecordKind::HardPuzzle: return QCoreApplication::translate("TRecordsForm", "трудная");
    // The goals have no difficulty and fall through to the empty text below the switch.
    case TRecordKind::Open:
    case TRecordKind::Closed: break;
    }
    return {};
}

QString RecordRowText(TRecordKind kind, int side)
{
    // A single arg fills both markers, so side 8 gives "8 × 8".
    const QString size = QStringLiteral("%1 × %1").arg(side);
    return IsPuzzle(kind) ? QStringLiteral("%1, %2").arg(size, RecordLevelText(kind)) : size;
}
