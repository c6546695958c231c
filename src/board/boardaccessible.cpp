// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/boardaccessible.h"

#include "board/quindorpan.h"

#include <QAccessibleActionInterface>
#include <QAccessibleTableCellInterface>
#include <QAccessibleValueInterface>
#include <QPointer>
#include <QWidget>

namespace {

// Presents the board to assistive tools as a table of cells and tells them when it changes. A
// factory registered with Qt makes one table per board, and the table makes a cell when somebody
// asks for it, remembering its id and the value text last told. Cells keep no game state: they
// read the board afresh at each query. Changes go the other way: the board queues a report, the
// table compares each made cell's text with the remembered one and sends events for the
// differences. The board and its table point at each other, so whichever goes first must clear the
// other's pointer.
std::function<void(QAccessibleEvent *)> &Watcher()
{
    static std::function<void(QAccessibleEvent *)> watcher;
    return watcher;
}

// The watcher comes first and does not depend on Qt's own forwarding, so it sees an event even
// when no tool is listening. The event stays the caller's and need only live for the length of
// this call.
void Tell(QAccessibleEvent &event)
{
    if (Watcher())
        Watcher()(&event);
    QAccessible::updateAccessibility(&event);
}

// The move number a cell shows, 0 for none: the board draws no numbers on a
// new game or while it searches.
int ShownMove(const TQuindorPan &board, int x, int y)
{
    if (board.MoveCount == 0 || board.State == psThinking)
        return 0;
    // The number array has its own length, apart from the board's Size. A cell beyond it counts as
    // free instead of being read out of range; negative coordinates are not checked here, so
    // callers must pass none.
    if (x >= board.Board.Length() || y >= board.Board.Length())
        return 0;
    return board.Board[x][y];
}

bool OnBoard(const TQuindorPan &board, int x, int y)
{
    return x >= 0 && y >= 0 && x < board.Size && y < board.Size;
}

// One square, known by its board and coordinates alone. It has no QObject behind it, so Qt can
// find it only by the id under which the table registers it. The board pointer is borrowed, not
// owned.
class TCellAccessible : public QAccessibleInterface,
                        public QAccessibleTableCellInterface,
                        public QAccessibleValueInterface,
                        public QAccessibleActionInterface {
public:
    // The table deletes its cells before the board goes.
    TCellAccessible(TQuindorPan *board, int x, int y) : board_(board), x_(x), y_(y) {}

    // Coordinates are fixed when the cell is made, while the board's size may change: cell (9, 0)
    // stops being valid when a board of 10 becomes one of 8.
    bool isValid() const override { return board_ != nullptr && OnBoard(*board_, x_, y_); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return Table() ? Table()->window() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return Table(); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name: return CellName(x_, y_);
        // Tools on AT-SPI see no value text: the description carries it too.
        case QAccessible::Value:
        case QAccessible::Description: return CellValue(*board_, x_, y_);
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const int s = board_->SizeOfCell;
        // Squares are laid out from the widget's top-left corner: with cells of 25, cell (2, 1)
        // starts at local (50, 25), which is then turned into screen coordinates.
        return QRect(board_->mapToGlobal(QPoint(x_ * s, y_ * s)), QSize(s, s));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.readOnly = true;
        state.invisible = !board_->isVisible();
        state.disabled = !board_->isEnabled();
        state.focusable = Playable();
        const TPosition focus = board_->FocusCell();
        // Both conditions are needed: the board keeps its focus cell even while another widget has
        // the keyboard.
        state.focused = board_->hasFocus() && focus.X == x_ && focus.Y == y_;
        return state;
    }

    // The result travels as void *, which loses the type, so each cast must first pick the
    // matching base. With several bases their addresses differ, and returning plain `this` would
    // give the caller the wrong one.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TableCellInterface: return static_cast<QAccessibleTableCellInterface *>(this);
        case QAccessible::ValueInterface: return static_cast<QAccessibleValueInterface *>(this);
        case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface *>(this);
        default: return nullptr;
        }
    }

    // The cell's place in the table.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return x_; }
    int rowIndex() const override { return y_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return Table(); }

    // The move number as a value, 0 for a free cell; read only.
    QVariant currentValue() const override { return isValid() ? ShownMove(*board_, x_, y_) : 0; }
    void setCurrentValue(const QVariant &) override {}
    // The highest move number is the number of squares: 64 on a board of side 8.
    QVariant maximumValue() const override { return isValid() ? int{board_->Size} * int{board_->Size} : 0; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    // "Press" is the click on the cell that Enter gives.
    QStringList actionNames() const override
    {
        return Playable() ? QStringList{pressAction()} : QStringList();
    }
    // Nothing is done for an unknown action or a board that takes no focus. Otherwise the click is
    // queued and runs from the event loop after this call has returned.
    void doAction(const QString &name) override
    {
        if (name != pressAction() || !Playable())
            return;
        // Later, not inside the tool's call: the move may open a message box.
        QPointer<TQuindorPan> board = board_;
        // The lambda takes copies rather than `this`, because the cell may be deleted before the
        // queued call runs.
        const int x = x_, y = y_;
        QMetaObject::invokeMethod(
            board_,
            [board, x, y] {
                // Checked again at the time of the click: the board may have gone or shrunk since
                // the request was queued.
                if (!board || !OnBoard(*board, x, y))
                    return;
                // The focus must move first, since ClickFocusCell clicks wherever the focus cell
                // is.
                board->SetFocusCell(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
                board->ClickFocusCell();
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return name == pressAction() && Playable() ? QStringList{QStringLiteral("Space")} : QStringList();
    }

private:
    QAccessibleInterface *Table() const
    {
        // Qt keeps the interface it made for an object, so this gives the same table each time
        // while that lives. indexOfChild relies on it when it compares a cell's parent with
        // itself.
        return board_ ? QAccessible::queryAccessibleInterface(board_) : nullptr;
    }
    // The focus policy decides whether the cell can be acted on: actions, the key binding and the
    // focusable state all follow it.
    bool Playable() const { return board_ != nullptr && board_->focusPolicy() != Qt::NoFocus; }

    TQuindorPan *board_;
    int x_;
    int y_;
};

// Qt calls this with the object's class name and then those of its base classes, so a class
// derived from TQuindorPan gets the table as well. The new interface belongs to Qt's cache.
QAccessibleInterface *BoardFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TQuindorPan"))
        if (auto *board = qobject_cast<TQuindorPan *>(object))
            return new TBoardAccessible(board);
    // Null means "not mine" and lets Qt go on looking.
    return nullptr;
}

} // namespace

void SetBoardAccessibilityWatcherForTests(std::function<void(QAccessibleEvent *)> watcher)
{
    Watcher() = std::move(watcher);
}

void InstallBoardAccessibility()
{
    // A function's static is initialised once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&BoardFactory);
        return true;
    }();
    (void)installed;
}

// Takes x first and counts from 0, but speaks the row first and counts from 1: (4, 2) gives
// "строка 3, столбец 5".
QString CellName(int x, int y) { return TQuindorPan::tr("строка %1, столбец %2").arg(y + 1).arg(x + 1); }

namespace {

// What the cell holds, without the check's mark.
QString PlainCellValue(const TQuindorPan &board, int x, int y)
{
    const int move = ShownMove(board, x, y);
    // A given number wins over the plain move text, except under the knight. A given 12 reads
    // "дано, ход 12" when 30 moves are made, but "конь, ход 12" when the twelfth is the last.
    if (const int given = board.GivenAt(x, y); given != 0 && !(move != 0 && move == board.MoveCount))
        return TQuindorPan::tr("дано, ход %1").arg(given);
    if (move != 0)
        return move == board.MoveCount ? TQuindorPan::tr("конь, ход %1").arg(move)
                                       : TQuindorPan::tr("ход %1").arg(move);
    // Only in these two states is a free cell tested for a legal move; in any other it is just
    // called free.
    const bool takesMoves = board.State == psReady || board.State == psPlaying;
    if (takesMoves && !board.IsWrongMove(x, y))
        return TQuindorPan::tr("свободна, можно ходить");
    return TQuindorPan::tr("свободна");
}

} // namespace

// This text is also what ReportChanges compares, so whatever is added to it here makes the table
// report a change when it differs.
QString CellValue(const TQuindorPan &board, int x, int y)
{
    const QString value = PlainCellValue(board, x, y);
    return board.IsChecked(x, y) ? TQuindorPan::tr("%1, отмечена проверкой").arg(value) : value;
}

// Ties the table to its board and takes the starting size and description, so that the first
// report tells only what has changed since. The board must not be null.
TBoardAccessible::TBoardAccessible(TQuindorPan *board)
    : QAccessibleWidget(board, QAccessible::Table),
      board_(board),
      side_(board->Size)
{
    board->accessible_ = this;
    description_ = text(QAccessible::Description);
}

TBoardAccessible::~TBoardAccessible()
{
    ForgetCells();
    // After Detach board_ is null and the board is left alone. The second test keeps this table
    // from clearing a pointer that already leads to another one.
    if (board_ != nullptr && board_->accessible_ == this)
        board_->accessible_ = nullptr;
}

// Called from the board's destructor. The cells go at once because they hold the same board
// pointer; the table itself stays until Qt deletes it, answering as an empty one.
void TBoardAccessible::Detach()
{
    ForgetCells();
    board_ = nullptr;
}

void *TBoardAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TBoardAccessible::text(QAccessible::Text t) const
{
    const TQuindorPan *board = Board();
    if (board == nullptr)
        return QString();
    switch (t) {
    case QAccessible::Name:
        return board->accessibleName().isEmpty() ? TQuindorPan::tr("Доска") : board->accessibleName();
    case QAccessible::Description:
        return TQuindorPan::tr("Ход %1 из %2").arg(board->MoveCount).arg(int{board->Size} * int{board->Size});
    default: return QAccessibleWidget::text(t);
    }
}

int TBoardAccessible::childCount() const
{
    const TQuindorPan *board = Board();
    // A hidden board (a paused game) tells nothing of its cells.
    return board && !board->isHidden() ? int{board->Size} * int{board->Size} : 0;
}

QAccessibleInterface *TBoardAccessible::child(int index) const
{
    const TQuindorPan *board = Board();
    if (board == nullptr || index < 0 || index >= childCount())
        return nullptr;
    // Children are numbered row by row: on a side of 8, index 10 is x = 2, y = 1.
    return Cell(index % board->Size, index / board->Size);
}

int TBoardAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const TQuindorPan *board = Board();
    // A cell of another board has another parent and is refused here, before its coordinates could
    // be taken for ours.
    if (board == nullptr || child == nullptr || child->parent() != this)
        return -1;
    const QAccessibleTableCellInterface *cell =
        const_cast<QAccessibleInterface *>(child)->tableCellInterface();
    if (cell == nullptr || !OnBoard(*board, cell->columnIndex(), cell->rowIndex()))
        return -1;
    return cell->rowIndex() * board->Size + cell->columnIndex();
}

QAccessibleInterface *TBoardAccessible::childAt(int x, int y) const
{
    const TQuindorPan *board = Board();
    // A cell size of 0 would divide by zero below.
    if (board == nullptr || board->SizeOfCell == 0)
        return nullptr;
    const QPoint local = board->mapFromGlobal(QPoint(x, y));
    // Integer division rounds towards zero, so without this test a point 3 pixels left of the
    // board would fall in column 0.
    if (local.x() < 0 || local.y() < 0)
        return nullptr;
    const int cx = local.x() / board->SizeOfCell;
    const int cy = local.y() / board->SizeOfCell;
    return OnBoard(*board, cx, cy) ? Cell(cx, cy) : nullptr;
}

QAccessibleInterface *TBoardAccessible::focusChild() const
{
    const TQuindorPan *board = Board();
    if (board == nullptr || !board->hasFocus() || board->Size == 0)
        return nullptr;
    const TPosition at = board->FocusCell();
    return Cell(at.X, at.Y);
}

// Qt asks by row and column, the rest of this code by x and y, hence the swapped arguments.
QAccessibleInterface *TBoardAccessible::cellAt(int row, int column) const
{
    const TQuindorPan *board = Board();
    return board && OnBoard(*board, column, row) ? Cell(column, row) : nullptr;
}

QString TBoardAccessible::columnDescription(int column) const
{
    return TQuindorPan::tr("столбец %1").arg(column + 1);
}

QString TBoardAccessible::rowDescription(int row) const { return TQuindorPan::tr("строка %1").arg(row + 1); }

int TBoardAccessible::columnCount() const
{
    const TQuindorPan *board = Board();
    return board ? board->Size : 0;
}

int TBoardAccessible::rowCount() const { return columnCount(); }

// Returns the cell already made for this square, or makes and registers one. The caller must have
// checked that the board is there and that (x, y) lies on it.
QAccessibleInterface *TBoardAccessible::Cell(int x, int y) const
{
    // Cells of the old size must not answer for the new one.
    if (board_->Size != side_)
        const_cast<TBoardAccessible *>(this)->ReportChanges();
    // Computed only after the size check above, which may have changed side_.
    const int index = y * side_ + x;
    // A missing key gives id 0, which means no interface. An id whose interface Qt no longer has
    // also falls through, and the new cell's id replaces it.
    if (const QAccessible::Id id = cells_.value(index)) {
        if (QAccessibleInterface *made = QAccessible::accessibleInterface(id))
            return made;
    }
    auto *cell = new TCellAccessible(board_, x, y);
    // Registering hands the cell to Qt's cache, which owns it from then on; ForgetCells deletes it
    // through its id.
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    // The text at the time of making is the baseline: ReportChanges speaks of this cell only once
    // its text differs.
    said_.insert(index, CellValue(*board_, x, y));
    return cell;
}

void TBoardAccessible::ForgetCells()
{
    // Ids that Qt has already dropped are skipped, so nothing is deleted twice.
    for (const QAccessible::Id id : std::as_const(cells_))
        if (QAccessible::accessibleInterface(id) != nullptr)
            QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
    said_.clear();
}

// Compares the board with what was last told and sends events for the differences. Only cells
// already made are visited, so the cost follows what tools have looked at and not the board's
// area.
void TBoardAccessible::ReportChanges()
{
    TQuindorPan *board = Board();
    if (board == nullptr)
        return;
    if (board->Size != side_) {
        // Another size: every cell is another one.
        ForgetCells();
        // The old keys must be gone before this changes, for they were built with the old side:
        // key 10 is (2, 1) on a side of 8 but (0, 1) on a side of 10.
        side_ = board->Size;
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        Tell(reset);
    }
    // A search fills the board with trial walks; what it leaves is told
    // when it is over (its end draws the board again).
    if (board->State == psThinking || board->State == psCancel || board->State == psTakeBest)
        return;
    for (auto made = cells_.cbegin(); made != cells_.cend(); ++made) {
        QAccessibleInterface *cell = QAccessible::accessibleInterface(made.value());
        if (cell == nullptr)
            continue;
        const int x = made.key() % side_;
        const int y = made.key() / side_;
        const QString value = CellValue(*board, x, y);
        QString &said = said_[made.key()];
        if (value == said)
            continue;
        // Remembered before the events go out, so the same text is told once.
        said = value;
        QAccessibleValueChangeEvent changed(cell, ShownMove(*board, x, y));
        Tell(changed);
        // The description carries the same text as the value, so a change of one is a change of
        // both.
        QAccessibleEvent described(cell, QAccessible::DescriptionChanged);
        Tell(described);
    }
    const QString description = text(QAccessible::Description);
    if (description != description_) {
        description_ = description;
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        Tell(described);
    }
}

// Says nothing unless the board has the keyboard focus, so moving the focus cell of an unfocused
// board stays silent.
void TBoardAccessible::ReportFocus()
{
    TQuindorPan *board = Board();
    if (board == nullptr || !board->hasFocus() || board->Size == 0)
        return;
    const TPosition at = board->FocusCell();
    QAccessibleEvent focus(board, QAccessible::Focus);
    // The event names the board and a child index, which must be numbered as in child(): (2, 1) on
    // a side of 8 is 10.
    focus.setChild(at.Y * board->Size + at.X);
    Tell(focus);
}

// The board's side of it: only a board a tool has looked at reports.

TQuindorPan::~TQuindorPan()
{
    // The table outlives the board by a moment: Qt deletes it once QWidget's
    // part is gone too.
    if (accessible_ != nullptr)
        accessible_->Detach();
}

// Many calls during one operation end in a single report: the first queues it and the rest return
// while it is pending.
void TQuindorPan::ReportAccessibleChanges()
{
    // Once the operation is over: the state is written after its entry
    // effects, and a move draws two cells.
    if (accessible_ == nullptr || accessibleReportPending_)
        return;
    accessibleReportPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before reporting, so that a change made during the report can queue another.
            // With the board as the call's context, Qt drops the call if the board is destroyed
            // first.
            accessibleReportPending_ = false;
            if (accessible_ != nullptr)
                accessible_->ReportChanges();
        },
        Qt::QueuedConnection);
}

// Focus may arrive before any tool has asked about the board. If accessibility is active, the
// query makes the table through the factory, so the first focus is told too; otherwise nothing is
// made.
void TQuindorPan::ReportAccessibleFocus() const
{
    if (accessible_ != nullptr)
        accessible_->ReportFocus();
    else if (QAccessible::isActive())
        if (auto *table = dynamic_cast<TBoardAccessible *>(
                QAccessible::queryAccessibleInterface(const_cast<TQuindorPan *>(this))))
            table->ReportFocus();
}
