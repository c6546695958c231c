// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/recordsnotice.h"

#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>

// Picks one of three error texts by the result of a records update and shows it with a single OK
// button. A file that could not be read and a copy for which no name was free each have their own
// text with the file's path. The other values, Written and Busy too, end in the general text about
// saving, so the caller must sort those two out first.
void TellRecordsFailure(TRecordsUpdate::TResult result)
{
    // In the main window's words, where they were first written.
    const QString path = QDir::toNativeSeparators(RecordsFilePath());
    switch (result) {
    case TRecordsUpdate::Unreadable:
        MessageDlg(QCoreApplication::translate(
                       "TMainForm",
                       "Не удалось прочитать рекорды (%1). Файл оставлен как есть; новые результаты будут "
                       "записаны, когда его можно будет прочитать.")
                       .arg(path),
                   TMsgDlgType::Error, TMsgDlgButtons::OK);
        break;
    case TRecordsUpdate::NoRoomAside:
        // One arg(path) fills both places, as arg replaces each occurrence of the lowest marker:
        // for a path P the text names P and P.bad….
        MessageDlg(
            QCoreApplication::translate(
                "TMainForm",
                "Файл рекордов %1 не читается, а все имена для его копии (%1.bad…) заняты. Он оставлен "
                "как есть; новые результаты будут записаны, когда одно из имён освободится.")
                .arg(path),
            TMsgDlgType::Error, TMsgDlgButtons::OK);
        break;
    default:
        MessageDlg(QCoreApplication::translate("TMainForm", "Не удалось сохранить рекорды."),
                   TMsgDlgType::Error, TMsgDlgButtons::OK);
        break;
    }
}
