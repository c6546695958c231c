// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/application.h"

#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/sound.h"

#include <QFont>

QuindorError::QuindorError(const QString &message) : std::runtime_error(message.toStdString()) {}

namespace {

std::function<void()> &TerminateHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void TerminateApplication()
{
    if (TerminateHandler())
        TerminateHandler()();
    else
        QCoreApplication::exit(0);
}

void SetTerminateHandlerForTests(std::function<void()> handler) { TerminateHandler() = std::move(handler); }

void InitResources() { Q_INIT_RESOURCE(quindor); }

QFont ProgramFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    InitResources();
    setApplicationName(QStringLiteral("Quindor"));
    setFont(ProgramFont());
    // Before any window exists: their texts are translated as they are made.
    UseLanguage(DesktopLanguage());
}

TApplication::~TApplication() { ShutDownSound(); }

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const QuindorError &error) {
        ShowError(error.Message());
        return true;
    }
}

void TApplication::ShowError(const QString &message)
{
    MessageDlg(message, TMsgDlgType::Error, TMsgDlgButtons::OK);
}
