// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/sound.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "windows/aboutbox.h"
#include "windows/colordlg.h"
#include "windows/mainform.h"
#include "windows/rulesform.h"
#include "windows/waitform.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The main window on screen with the keyboard, and no box ever shown.
class MainWindowKeys : public MainWindowTest {
protected:
    MainWindowKeys()
    {
        // Every question is answered Yes without a box, which would otherwise take the keyboard
        // away.
        hooks.Messages([](const QString &, TMsgDlgType, TMsgDlgButtons) { return TModalResult::Yes; });
        form->activateWindow();
        // Keys go to the widget with the focus, and there is none until the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Looked up on each call, because the key before may have moved the focus.
        QWidget *focus = QApplication::focusWidget();
        // A fatal check ends just this helper; the test that called it goes on.
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
};

TEST_F(MainWindowKeys, TabGoesRoundTheSizeFieldTheStartButtonAndTheBoard)
{
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1) << "the size field has the focus at first, as before";
    // The start button stands at both ends, which shows that the round closes: from the size field
    // to the button, the board, the field and the button again.
    const QWidget *round[] = {form->Button1, form->Game, form->Edit1, form->Button1};
    for (const QWidget *next : round) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // The round ended on the start button, so one step back is the size field.
    Key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
}

TEST_F(MainWindowKeys, AGameIsPlayedFromTheKeyboard)
{
    // The size field has the focus at first, so one Tab reaches the start button.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space); // the start button
    ASSERT_EQ(form->Game->State, psPlaying);
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->Game);
    Key(Qt::Key_Return); // the top-left cell
    // With Ctrl the arrow picks among the knight's moves and does not step to the neighbouring
    // cell. From (0, 0) it lands on (2, 1).
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Return); // the knight's first move: two right, one down
    EXPECT_EQ(form->Game->Board[0][0], 1);
    EXPECT_EQ(form->Game->Board[2][1], 2);
    EXPECT_EQ(form->StatusBar1->PanelText(1), QStringLiteral("2"));
    // 64 cells less the 2 visited.
    EXPECT_EQ(form->StatusBar1->PanelText(3), QStringLiteral("62"));
}

TEST_F(MainWindowKeys, MenuShortcutsWorkWhileTheBoardHasTheFocus)
{
    form->Game->setFocus();
    ASSERT_TRUE(form->Game->hasFocus());
    Key(Qt::Key_F2); // "Новая игра"
    EXPECT_EQ(form->Game->State, psPlaying);
    EXPECT_TRUE(form->NewGame1->isChecked());
    // The game was started but has no move yet, so it stops as psStopped.
    Key(Qt::Key_F2, Qt::ControlModifier); // "Сдаться" with no move made
    EXPECT_EQ(form->Game->State, psStopped);
}

TEST_F(MainWindowKeys, F10OpensTheMenu)
{
    form->Game->setFocus();
    Key(Qt::Key_F10);
    EXPECT_EQ(form->MainMenu1->activeAction(), form->Game1->menuAction());
    // The menu may take a moment to appear, so this waits and does not check just once.
    QTRY_VERIFY(form->Game1->isVisible());
    // The first Escape closes the open menu, the second takes the menu bar out of its active
    // state.
    QTest::keyClick(form->Game1, Qt::Key_Escape);
    QTest::keyClick(form->MainMenu1, Qt::Key_Escape);
}

// Every control a screen reader can reach says what it is: no button, field,
// picture or board without a name.
void CollectUnnamed(QAccessibleInterface *node, const QString &where, QStringList &unnamed, int depth = 0)
{
    // A child may have no interface, and the depth limit ends the walk should the tree nest
    // without end.
    if (node == nullptr || depth > 20)
        return;
    static const QAccessible::Role named[] = {
        QAccessible::PushButton, QAccessible::Button,        QAccessible::CheckBox, QAccessible::EditableText,
        QAccessible::SpinBox,    QAccessible::Graphic,       QAccessible::Table,    QAccessible::Link,
        QAccessible::MenuItem,   QAccessible::ButtonDropDown};
    // Other roles, such as plain containers, may go without a name, but their children are still
    // visited.
    const bool needsName = std::find(std::begin(named), std::end(named), node->role()) != std::end(named);
    // A name of blanks counts as none. Invisible nodes are passed over, so a window has to be
    // shown before it is walked.
    if (needsName && !node->state().invisible && node->text(QAccessible::Name).trimmed().isEmpty()
        && !(node->role() == QAccessible::MenuItem && node->state().disabled)) // separators
        unnamed << where + QLatin1Char('/')
                       + (node->object() ? node->object()->objectName() : QStringLiteral("?"));
    // Reached after the check above, so the table itself still needs a name.
    if (node->role() == QAccessible::Table)
        return; // the cells are named by row and column
    for (int i = 0; i < node->childCount(); ++i)
        CollectUnnamed(node->child(i), where, unnamed, depth + 1);
}

TEST_F(MainWindowKeys, EveryControlHasAnAccessibleName)
{
    TRulesForm rules(*form);
    TColorDlg colours(*form);
    TAboutBox about;
    TWaitForm thinking(form.get());
    // Has to be set before the loop shows the window.
    thinking.SearchStarted = true; // shown here only to be read, never to search
    QStringList unnamed;
    // The type is spelled out because the pointers are of different classes and a plain braced
    // list could not be deduced.
    for (QWidget *window :
         std::initializer_list<QWidget *>{form.get(), &rules, &colours, &about, &thinking}) {
        window->show();
        CollectUnnamed(QAccessible::queryAccessibleInterface(window), window->objectName(), unnamed);
        window->hide();
    }
    // The whole list is collected first, so one failure names every control concerned.
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->Edit1)->text(QAccessible::Name),
              QStringLiteral("Размер доски"));
}

} // namespace
