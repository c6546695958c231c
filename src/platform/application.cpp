#include "platform/application.h"

#include "platform/dialogs.h"

#include <QFont>

QuindorError::QuindorError(const QString &message)
    : std::runtime_error(message.toStdString()) {}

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
}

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
