// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "support/testhooks.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the next modal box the way a person would, once it is on screen.
void WhenTheBoxIsUp(std::function<void(QMessageBox &)> answer)
{
    // MessageDlg blocks until its box closes, so this must be called before it; the zero timer
    // then fires inside the box's event loop. One call answers one box.
    QTimer::singleShot(0, [answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "a modal message box is up";
        answer(*box);
    });
}

// The caption must match exactly, so a text with a mnemonic mark would not be found. Without a
// match the result is null, which is why the callers assert on it before they click.
QPushButton *ButtonCaptioned(QMessageBox &box, const QString &caption)
{
    for (QAbstractButton *button : box.buttons())
        if (button->text() == caption)
            return qobject_cast<QPushButton *>(button);
    return nullptr;
}

TEST(MessageDlg, AConfirmationHasYesAndNoAndOnlyYesIsYes)
{
    WhenTheBoxIsUp([](QMessageBox &box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Quindor"));
        EXPECT_EQ(box.text(), QStringLiteral("Прервать игру?"));
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.buttons().size(), 2);
        ASSERT_NE(ButtonCaptioned(box, QStringLiteral("Да")), nullptr);
        ButtonCaptioned(box, QStringLiteral("Да"))->click();
    });
    EXPECT_EQ(MessageDlg(QStringLiteral("Прервать игру?"), TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo),
              TModalResult::Yes);

    WhenTheBoxIsUp([](QMessageBox &box) {
        ASSERT_NE(ButtonCaptioned(box, QStringLiteral("Нет")), nullptr);
        ButtonCaptioned(box, QStringLiteral("Нет"))->click();
    });
    EXPECT_EQ(MessageDlg(QStringLiteral("?"), TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo),
              TModalResult::No);

    // Escape closes the box with no button clicked. The check is only that the result differs from
    // Yes, whichever other value comes back.
    WhenTheBoxIsUp([](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_NE(MessageDlg(QStringLiteral("?"), TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo),
              TModalResult::Yes)
        << "closing the box is not a yes";
}

// One row of the table: what MessageDlg is asked for in kind and buttons, and what the box must
// then show in icon and onlyButton.
struct BoxCase {
    TMsgDlgType kind;
    TMsgDlgButtons buttons;
    QMessageBox::Icon icon;
    QString onlyButton;
};

class MessageDlgKinds : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageDlgKinds, ShowTheirIconAndTheirSingleButton)
{
    const BoxCase c = GetParam();
    // The single button is checked and then clicked, which also ends the modal loop so that
    // MessageDlg can return. Its result is not looked at here.
    WhenTheBoxIsUp([c](QMessageBox &box) {
        EXPECT_EQ(box.icon(), c.icon);
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.buttons().front()->text(), c.onlyButton);
        box.buttons().front()->click();
    });
    MessageDlg(QStringLiteral("Победа!"), c.kind, c.buttons);
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageDlgKinds,
                         ::testing::Values(BoxCase{TMsgDlgType::Information, TMsgDlgButtons::Yes,
                                                   QMessageBox::Information, QStringLiteral("Да")},
                                           BoxCase{TMsgDlgType::Information, TMsgDlgButtons::OK,
                                                   QMessageBox::Information, QStringLiteral("OK")},
                                           BoxCase{TMsgDlgType::Error, TMsgDlgButtons::OK,
                                                   QMessageBox::Critical, QStringLiteral("OK")}));

TEST(MessageDlg, ALineBreakOfTwoCharactersShowsAsOne)
{
    WhenTheBoxIsUp([](QMessageBox &box) {
        // The text goes in with "\r\n" and must arrive with a lone "\n"; a carriage return left
        // over would make the strings unequal.
        EXPECT_EQ(box.text(), QStringLiteral("Первая.\nВторая."));
        box.buttons().front()->click();
    });
    MessageDlg(QStringLiteral("Первая.\r\nВторая."), TMsgDlgType::Error, TMsgDlgButtons::OK);
}

TEST(FileDialog, ItsFilterReadsAsQtsAndAResponderChooses)
{
    // The filter is a list of caption and pattern pairs split by "|". This caption already ends in
    // its pattern in brackets, so the pattern is not added a second time.
    EXPECT_EQ(QtFilterOf(QStringLiteral("Сохранённые игры (*.sav)|*.sav")),
              QStringLiteral("Сохранённые игры (*.sav)"));
    // Two pairs give two Qt filters joined by ";;". The semicolon between patterns becomes a
    // space, and since these captions have no brackets, the patterns are appended in them.
    EXPECT_EQ(QtFilterOf(QStringLiteral("Игры|*.sav;*.bak|Все|*")),
              QStringLiteral("Игры (*.sav *.bak);;Все (*)"));

    TFileDialog dialog;
    dialog.Kind = TFileDialog::TKind::Save;
    TestHooks hooks;
    // With a responder in place no dialog comes up, so no timer is needed. The returned name ends
    // up in FileName and makes Execute true; nullopt counts as a cancel.
    hooks.FileDialogs([](const TFileDialog &shown) -> std::optional<QString> {
        EXPECT_EQ(shown.Kind, TFileDialog::TKind::Save);
        return QStringLiteral("/tmp/game.sav");
    });
    EXPECT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/game.sav"));
    hooks.FileDialogs([](const TFileDialog &) { return std::nullopt; });
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/game.sav")) << "a cancelled dialog keeps the last choice";
}

TEST(FileDialog, TheRealDialogsAreQtsOwnAsTheGameNeedsThem)
{
    // The proposed name needs a folder that really exists, because the dialog is checked below for
    // having opened there.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const TFileDialog::TKind kind : {TFileDialog::TKind::Save, TFileDialog::TKind::Open}) {
        const bool save = kind == TFileDialog::TKind::Save;
        TFileDialog dialog;
        dialog.Kind = kind;
        dialog.Filter = QStringLiteral("Сохранённые игры (*.sav)|*.sav");
        dialog.FileName = folder.filePath(QStringLiteral("game.sav"));
        // Set from inside the timer. Without it the test would pass even if Execute returned at
        // once and the checks in the lambda had never run.
        bool seen = false;
        // Capturing by reference works because Execute blocks within this loop pass, so the locals
        // are still alive when the timer fires.
        QTimer::singleShot(0, [&] {
            auto *shown = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr) << "a modal file dialog is up";
            seen = true;
            EXPECT_EQ(shown->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            // The save command adds ".sav" by its own rule ("game.SAV" becomes
            // "game.SAV.sav"); a suffix of the dialog's would get in its way.
            EXPECT_TRUE(shown->defaultSuffix().isEmpty());
            // A save may name a file that does not exist yet, while opening needs one that does.
            EXPECT_EQ(shown->fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            // With this option off, Qt itself asks before a save replaces an existing file.
            EXPECT_FALSE(shown->testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_EQ(shown->nameFilters(), QStringList{QStringLiteral("Сохранённые игры (*.sav)")});
            // Both sides are made canonical so that a temporary folder reached through a symbolic
            // link still compares equal.
            EXPECT_EQ(QDir(shown->directory()).canonicalPath(), QDir(folder.path()).canonicalPath())
                << "the last name is proposed";
            // A window of fixed size has equal minimum and maximum sizes.
            EXPECT_NE(shown->minimumSize(), shown->maximumSize()) << "resizable";
            shown->reject();
        });
        EXPECT_FALSE(dialog.Execute(nullptr));
        EXPECT_TRUE(seen);
        EXPECT_EQ(dialog.FileName, folder.filePath(QStringLiteral("game.sav")));
    }
}

TEST(Cursors, NumbersGiveTheirShapesAndTheNewestRegistrationWins)
{
    EXPECT_EQ(CursorByNumber(crHandPoint).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(CursorByNumber(crNoDrop).shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(CursorByNumber(crHourGlass).shape(), Qt::WaitCursor);
    EXPECT_EQ(CursorByNumber(12345).shape(), Qt::ArrowCursor) << "an unknown number";
    RegisterCursor(77, QCursor(Qt::CrossCursor));
    // The same number is registered again with another shape; the look-up must give the second
    // one, not the cross.
    RegisterCursor(77, QCursor(Qt::IBeamCursor));
    EXPECT_EQ(CursorByNumber(77).shape(), Qt::IBeamCursor);
}

} // namespace
