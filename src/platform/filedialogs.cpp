// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/filedialogs.h"

#include "platform/freememory.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>
#include <optional>

namespace {

FileDialogResponder &Responder()
{
    static FileDialogResponder responder;
    return responder;
}

} // namespace

void SetFileDialogResponder(FileDialogResponder responder) { Responder() = std::move(responder); }

QString QtFilterOf(const QString &barFilter)
{
    const QStringList parts = barFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description usually shows the patterns already.
        filters << (parts.at(i).contains(patterns)
                        ? parts.at(i)
                        : parts.at(i) + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

QString FileDialogReplaceQuestion(const QString &fileName)
{
    // Qt's own context and text, held in variables so that lupdate leaves
    // them to Qt's translations instead of copying them into ours.
    static const char *const context = "QFileDialog";
    static const char *const question = "%1 already exists.\nDo you want to replace it?";
    return QCoreApplication::translate(context, question).arg(fileName);
}

bool TFileDialog::Execute(QWidget *parent)
{
    if (Responder()) {
        const std::optional<QString> chosen = Responder()(*this);
        if (chosen)
            FileName = *chosen;
        return chosen.has_value();
    }
    std::optional<QString> chosen;
    {
        QFileDialog dialog(parent, QString(), QString(), QtFilterOf(Filter));
        if (Kind == TKind::Open) {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // No default suffix: the caller decides about extensions.
            dialog.setFileMode(QFileDialog::AnyFile);
        }
        if (!FileName.isEmpty())
            dialog.selectFile(FileName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    // The dialog is gone, its file system model and thread with it.
    ReleaseDialogMemory();
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}
