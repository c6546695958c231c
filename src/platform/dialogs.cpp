// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Asks the user through a modal box and turns the pressed button into a result. A responder, while
// set, answers before any widget is made and gets the text unchanged. Otherwise the buttons are
// added by hand and their pointers kept, to be compared with the clicked one afterwards.
MessageResponder &Responder()
{
    static MessageResponder responder;
    return responder;
}

QMessageBox::Icon IconOf(TMsgDlgType kind)
{
    switch (kind) {
    case TMsgDlgType::Confirmation: return QMessageBox::Question;
    case TMsgDlgType::Information: return QMessageBox::Information;
    case TMsgDlgType::Error: return QMessageBox::Critical;
    }
    // Reached only by a value outside the enumeration.
    return QMessageBox::NoIcon;
}

} // namespace

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

TModalResult MessageDlg(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons)
{
    if (Responder())
        return Responder()(text, kind, buttons);

    // The texts keep Windows line breaks; a label wants one character for each.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(IconOf(kind), QStringLiteral("Quindor"), shown, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Without this Qt guesses the format, and a text that looks like markup would be shown as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = nullptr;
    QPushButton *no = nullptr;
    QPushButton *ok = nullptr;
    switch (buttons) {
    case TMsgDlgButtons::YesNo:
        yes = box.addButton(QCoreApplication::translate("MessageDlg", "Да"), QMessageBox::YesRole);
        no = box.addButton(QCoreApplication::translate("MessageDlg", "Нет"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // Escape counts as pressing No, while Enter takes the default, Yes.
        box.setEscapeButton(no);
        break;
    case TMsgDlgButtons::OK:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        break;
    case TMsgDlgButtons::Yes:
        yes = box.addButton(QCoreApplication::translate("MessageDlg", "Да"), QMessageBox::YesRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(yes);
        break;
    }
    box.exec();
    const auto *clicked = box.clickedButton();
    // Tested first, because the pointers of buttons this box does not have are null too and would
    // match.
    if (clicked == nullptr)
        return TModalResult::Closed;
    if (clicked == yes)
        return TModalResult::Yes;
    if (clicked == no)
        return TModalResult::No;
    // Only the OK button is left: in an OK box both pointers tested above are null.
    return TModalResult::OK;
}
