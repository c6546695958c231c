// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QString>
#include <functional>

class TQuindorPan;

// Makes every board read as a table by assistive tools. Safe to call again.
void InstallBoardAccessibility();

// Every accessibility event of the boards passes the watcher first (none
// when null); Qt itself forwards events only while a tool listens.
void SetBoardAccessibilityWatcherForTests(std::function<void(QAccessibleEvent *)> watcher);

// What a cell of the board says: "строка 3, столбец 5" and what it holds.
QString CellName(int x, int y);
/* (x, y) on the board */
QString CellValue(const TQuindorPan &board, int x, int y);

// The board as a table: one cell per square, each made only when a tool asks
// for it (a 100 x 100 board has ten thousand). A board that takes no focus
// is a read-only table: its cells offer no action.
class TBoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TBoardAccessible(TQuindorPan *board);
    ~TBoardAccessible() override;

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    /* 0 <= row, column < the board's side */
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    // Called by the board: events for the cells a tool has seen change, and
    // for the focus cell.
    void ReportChanges();
    void ReportFocus();
    // The board is going: nothing may read it any more.
    void Detach();

private:
    TQuindorPan *Board() const { return board_; }
    QAccessibleInterface *Cell(int x, int y) const;
    void ForgetCells();

    TQuindorPan *board_;
    mutable QHash<int, QAccessible::Id> cells_; // by y * side + x
    mutable QHash<int, QString> said_;          // each made cell's value as last told
    int side_;
    QString description_;
};
