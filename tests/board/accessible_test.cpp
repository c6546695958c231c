// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/boardaccessible.h"
#include "board/quindorpan.h"
#include "support/fixtures.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableCellInterface>
#include <QAccessibleTableInterface>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// What an assistive tool would have been told, in order. Qt passes events on
// only while a tool listens, so the test watches them where the boards send them.
struct Told {
    QAccessible::Event type;
    QString name;  // of the object the event is about
    QString value; // its value text then
};

std::vector<Told> &Heard()
{
    static std::vector<Told> heard;
    return heard;
}

void Listen(QAccessibleEvent *event)
{
    QAccessibleInterface *about = event->accessibleInterface();
    Heard().push_back({event->type(), about ? about->text(QAccessible::Name) : QString(),
                       about ? about->text(QAccessible::Value) : QString()});
}

class AccessibleBoard : public ::testing::Test {
protected:
    AccessibleBoard()
    {
        Heard().clear();
        hooks.AccessibilityEvents(&Listen);
        board.setFocusPolicy(Qt::StrongFocus);
        board.show();
        board.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&board));
        board.setFocus();
        table = QAccessible::queryAccessibleInterface(&board);
    }

    QAccessibleInterface *Cell(int x, int y) const { return table->tableInterface()->cellAt(y, x); }
    QString Value(int x, int y) const { return Cell(x, y)->text(QAccessible::Value); }

    std::vector<Told> HeardOf(QAccessible::Event type) const
    {
        std::vector<Told> of;
        for (const Told &told : Heard())
            if (told.type == type)
                of.push_back(told);
        return of;
    }

    TestHooks hooks;
    TQuindorPan board;
    QAccessibleInterface *table = nullptr;
};

TEST_F(AccessibleBoard, IsATableOfTheBoardsCells)
{
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Доска"));
    EXPECT_EQ(table->text(QAccessible::Description), QStringLiteral("Ход 0 из 64"));
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 8);
    EXPECT_EQ(table->tableInterface()->columnCount(), 8);
    EXPECT_EQ(table->childCount(), 64);

    // Row 3, column 5 is the cell (4, 2): x is the column.
    QAccessibleInterface *cell = Cell(4, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("строка 3, столбец 5"));
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 4);
    EXPECT_EQ(cell->parent(), table);
    EXPECT_EQ(table->indexOfChild(cell), 2 * 8 + 4);
    EXPECT_EQ(table->child(2 * 8 + 4), cell) << "one interface per cell";
    EXPECT_EQ(cell->rect(), QRect(board.mapToGlobal(QPoint(100, 50)), QSize(25, 25)));
    EXPECT_EQ(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    EXPECT_EQ(table->tableInterface()->cellAt(8, 0), nullptr);
}

TEST_F(AccessibleBoard, ABigBoardMakesOnlyTheCellsAskedFor)
{
    board.SetSize(100);
    EXPECT_EQ(table->tableInterface()->rowCount(), 100);
    EXPECT_EQ(table->childCount(), 10000);
    EXPECT_EQ(Cell(99, 99)->text(QAccessible::Name), QStringLiteral("строка 100, столбец 100"));
    EXPECT_EQ(table->text(QAccessible::Description), QStringLiteral("Ход 0 из 10000"));
    // The first move changes what nearly every cell offers, but only the cells
    // a tool has seen exist to say so: the one asked for and the focus cell.
    QCoreApplication::sendPostedEvents();
    Heard().clear();
    ClickCell(board, 50, 50);
    QCoreApplication::sendPostedEvents();
    QStringList changed;
    for (const Told &told : HeardOf(QAccessible::ValueChanged))
        changed << told.name;
    changed.sort();
    EXPECT_EQ(changed,
              (QStringList{QStringLiteral("строка 1, столбец 1"), QStringLiteral("строка 100, столбец 100")}))
        << changed.join(QStringLiteral("; ")).toStdString();
    // A smaller board drops the old cells: no cell of the old size answers.
    board.SetSize(5);
    EXPECT_EQ(table->childCount(), 25);
    EXPECT_EQ(table->tableInterface()->cellAt(99, 99), nullptr);
    EXPECT_EQ(Cell(4, 4)->text(QAccessible::Name), QStringLiteral("строка 5, столбец 5"));
}

TEST_F(AccessibleBoard, CellsSayWhatTheyHoldBeforeAndAfterAMove)
{
    EXPECT_EQ(Value(2, 1), QStringLiteral("свободна, можно ходить")) << "the first move goes anywhere";
    ClickCell(board, 0, 0);
    EXPECT_EQ(Value(0, 0), QStringLiteral("конь, ход 1"));
    EXPECT_EQ(Value(2, 1), QStringLiteral("свободна, можно ходить"));
    EXPECT_EQ(Value(3, 3), QStringLiteral("свободна"));
    ClickCell(board, 2, 1);
    EXPECT_EQ(Value(0, 0), QStringLiteral("ход 1"));
    EXPECT_EQ(Value(2, 1), QStringLiteral("конь, ход 2"));
    EXPECT_EQ(Value(3, 3), QStringLiteral("свободна, можно ходить"));
    EXPECT_EQ(table->text(QAccessible::Description), QStringLiteral("Ход 2 из 64"));
    // A finished game takes no moves: free cells are only free.
    board.SetState(psStopped);
    EXPECT_EQ(Value(3, 3), QStringLiteral("свободна"));
    EXPECT_EQ(Cell(2, 1)->valueInterface()->currentValue().toInt(), 2);
}

TEST_F(AccessibleBoard, CellsThatChangeAreAnnounced)
{
    // A tool has looked at these three cells.
    const QString knightCell = Cell(0, 0)->text(QAccessible::Name);
    const QString target = Cell(2, 1)->text(QAccessible::Name);
    Cell(7, 7);
    ClickCell(board, 0, 0);
    QCoreApplication::sendPostedEvents();
    Heard().clear();
    board.SetFocusCell(2, 1);
    QTest::keyClick(&board, Qt::Key_Space);
    QCoreApplication::sendPostedEvents();

    std::vector<std::pair<QString, QString>> changed;
    for (const Told &told : HeardOf(QAccessible::ValueChanged))
        changed.emplace_back(told.name, told.value);
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, (std::vector<std::pair<QString, QString>>{{knightCell, QStringLiteral("ход 1")},
                                                                 {target, QStringLiteral("конь, ход 2")}}))
        << "the unchanged (7, 7) says nothing";
    bool boardDescribed = false;
    for (const Told &told : HeardOf(QAccessible::DescriptionChanged))
        boardDescribed = boardDescribed || told.name == QStringLiteral("Доска");
    EXPECT_TRUE(boardDescribed) << "the move count changed";

    // Giving up leaves the free targets only free, told once the state is in.
    Heard().clear();
    const QString beyond = Cell(4, 2)->text(QAccessible::Name);
    board.SetState(psStopped);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(HeardOf(QAccessible::ValueChanged).size(), 1u);
    EXPECT_EQ(HeardOf(QAccessible::ValueChanged)[0].name, beyond);
    EXPECT_EQ(HeardOf(QAccessible::ValueChanged)[0].value, QStringLiteral("свободна"));

    // A new game clears every cell a tool knows, and each of the four takes
    // the first move now.
    Heard().clear();
    board.SetState(psReady);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(HeardOf(QAccessible::ValueChanged).size(), 4u);
    EXPECT_EQ(Value(7, 7), QStringLiteral("свободна, можно ходить"));
}

TEST_F(AccessibleBoard, ASolvedBoardTellsEveryCellAToolKnows)
{
    board.SetSize(5);
    for (int x = 0; x < 5; ++x)
        Cell(x, 0);
    QCoreApplication::sendPostedEvents();
    Heard().clear();
    board.SolveAll();
    board.Paint(); // as the main window does after a hint
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(HeardOf(QAccessible::ValueChanged).size(), 5u);
    for (int x = 0; x < 5; ++x)
        EXPECT_TRUE(Value(x, 0).startsWith(QStringLiteral("ход "))
                    || Value(x, 0).startsWith(QStringLiteral("конь")))
            << Value(x, 0).toStdString();
    EXPECT_EQ(table->text(QAccessible::Description), QStringLiteral("Ход 25 из 25"));
}

TEST_F(AccessibleBoard, TheFocusCellIsTheFocusedChild)
{
    board.SetFocusCell(3, 3);
    Heard().clear();
    QTest::keyClick(&board, Qt::Key_Right);
    QAccessibleInterface *focused = table->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("строка 4, столбец 5"));
    EXPECT_TRUE(focused->state().focused);
    EXPECT_FALSE(Cell(3, 3)->state().focused);
    const std::vector<Told> focus = HeardOf(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].name, QStringLiteral("строка 4, столбец 5"));
    // A key that does not move the cell tells nothing new.
    QTest::keyClick(&board, Qt::Key_PageUp);
    QTest::keyClick(&board, Qt::Key_PageUp);
    EXPECT_EQ(HeardOf(QAccessible::Focus).size(), 2u);
    board.clearFocus();
    EXPECT_EQ(table->focusChild(), nullptr);
}

TEST_F(AccessibleBoard, PressingACellIsAClickOnIt)
{
    QAccessibleActionInterface *actions = Cell(2, 1)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(board.Board[2][1], 1);
    EXPECT_EQ(board.FocusCell(), (TPosition{2, 1}));
}

TEST(AccessibleDemonstrationBoard, IsAReadOnlyTable)
{
    TestHooks hooks;
    TQuindorPan board; // takes no focus, as the rules and colours boards
    board.SetSize(5);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&board);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 5);
    QAccessibleInterface *cell = table->tableInterface()->cellAt(0, 0);
    EXPECT_TRUE(cell->actionInterface()->actionNames().isEmpty());
    EXPECT_FALSE(cell->state().focusable);
    EXPECT_TRUE(cell->state().readOnly);
}

} // namespace
