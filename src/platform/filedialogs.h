// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// An open-file or save-file dialog as the windows configure it once and run
// it when needed.
struct TFileDialog {
    enum class TKind { Open, Save };

    TKind Kind = TKind::Open;
    // Pairs of description and pattern, separated by bars:
    // "Сохранённые игры (*.sav)|*.sav".
    QString Filter;
    // The file chosen by the last Execute.
    QString FileName;

    // Runs the dialog modally; true when the user chose a file. An open dialog
    // accepts only an existing file; a save dialog asks before overwriting.
    bool Execute(QWidget *parent);
};

// Tests choose files instead of a person: while a responder is set, Execute
// asks it (nullopt = cancelled) and shows nothing.
using FileDialogResponder = std::function<std::optional<QString>(const TFileDialog &dialog)>;
void SetFileDialogResponder(FileDialogResponder responder);

// The filter in Qt's notation: "Сохранённые игры (*.sav)".
QString QtFilterOf(const QString &barFilter);

// The question Qt's save dialog asks before replacing a file, in the words of
// Qt's own translation: "%1 уже существует.\nЗаменить его?" in Russian.
QString FileDialogReplaceQuestion(const QString &fileName);
