// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/recordsform.h"

#include "model/gameclock.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <QHeaderView>
#include <algorithm>

namespace {

// Fills a modal-style dialog with two linked tables: one row of game counts for each board side,
// and below them the best times of the side whose row is current. SetRecords stores a copy of the
// records and rebuilds the upper table; the lower one is then derived from that copy, both at the
// end of SetRecords and whenever the current cell moves. The side number travels between the
// tables as hidden data on the first cell of a row. A reset goes out through the OnReset callback,
// and the records it returns are fed back through SetRecords.
QString SideText(int side) { return QStringLiteral("%1 × %1").arg(side); }

// The new item has no owner until setItem hands it to a table, which then deletes it with its row.
QTableWidgetItem *Cell(const QString &text, bool number)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

void PrepareTable(QTableWidget *table, const QStringList &columns)
{
    table->setColumnCount(static_cast<int>(columns.size()));
    table->setHorizontalHeaderLabels(columns);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
    // With no horizontal bar, columns wider than the table are cut off, so headings and cell texts
    // have to stay short.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace

QString RecordTimeText(const TBestTime &time) { return TGameClock::Format(time.Milliseconds); }

QString RecordDateText(const TBestTime &time)
{
    // The day is taken after conversion to local time: a moment held as 22:30 UTC shows the next
    // day's date at UTC+3. The pattern is translatable, so a language can reorder the date.
    return time.When.toLocalTime().date().toString(QCoreApplication::translate("TRecordsForm", "dd.MM.yyyy"));
}

TRecordsForm::TRecordsForm(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    PrepareTable(Sides1, {tr("Размер"), tr("Сыграно"), tr("Выиграно"), tr("С помощью"), tr("Лучшее время"),
                          tr("Дата")});
    PrepareTable(Best1, {tr("Место"), tr("Время"), tr("Дата")});
    Sides1->setAccessibleName(tr("Игры по размерам доски"));
    Best1->setAccessibleName(tr("Лучшие времена"));
    Reset1->setAccessibleDescription(tr("Стирает лучшие времена всех размеров; счёт игр остаётся."));

    connect(OK1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Reset1, &QPushButton::clicked, this, [this] { RunAction([this] { Reset1Click(); }); });
    connect(Sides1, &QTableWidget::currentCellChanged, this, [this] { ShowBestTimes(); });
    Layout1->setStretch(1, 3);
    Layout1->setStretch(3, 2);
    resize(500, 400);
}

void TRecordsForm::SetRecords(const TRecords &records, int side, std::optional<TBestTime> marked)
{
    records_ = records;
    marked_ = marked;
    markedSide_ = marked ? side : 0;
    // Rebuilding moves the current cell, which would run ShowBestTimes against half-filled rows;
    // with signals blocked, the call at the end does it once.
    const QSignalBlocker quiet(Sides1);
    Sides1->setRowCount(0);
    // Stays at the first row when the requested side has no entry.
    int chosen = 0;
    int row = 0;
    for (const auto &[boardSide, kept] : records_.Sides) {
        Sides1->insertRow(row);
        Sides1->setItem(row, 0, Cell(SideText(boardSide), false));
        Sides1->setItem(row, 1, Cell(QString::number(kept.Played), true));
        Sides1->setItem(row, 2, Cell(QString::number(kept.Won), true));
        Sides1->setItem(row, 3, Cell(QString::number(kept.Helped), true));
        const bool any = !kept.Best.empty();
        Sides1->setItem(row, 4, Cell(any ? RecordTimeText(kept.Best.front()) : QStringLiteral("—"), true));
        Sides1->setItem(row, 5, Cell(any ? RecordDateText(kept.Best.front()) : QString(), false));
        Sides1->item(row, 0)->setData(Qt::UserRole, boardSide);
        if (boardSide == side)
            chosen = row;
        ++row;
    }
    Reset1->setEnabled(std::any_of(records_.Sides.begin(), records_.Sides.end(),
                                   [](const auto &entry) { return !entry.second.Best.empty(); }));
    if (row > 0)
        Sides1->setCurrentCell(chosen, 0);
    ShowBestTimes();
}

int TRecordsForm::ChosenSide() const
{
    // In an empty table the current row is -1 and item() gives null, so the result is 0, meaning
    // no side.
    const QTableWidgetItem *item = Sides1->item(Sides1->currentRow(), 0);
    return item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
}

void TRecordsForm::ShowBestTimes()
{
    const int side = ChosenSide();
    Best1->setRowCount(0);
    if (side == 0) {
        Label2->setText(tr("Сыгранных игр пока нет."));
        return;
    }
    Label2->setText(tr("Лучшие времена, %1:").arg(SideText(side)));
    // at() throws for an unknown side; it holds here because rows and records_ are replaced
    // together in SetRecords.
    const std::vector<TBestTime> &best = records_.Sides.at(side).Best;
    for (int i = 0; i < static_cast<int>(best.size()); ++i) {
        Best1->insertRow(i);
        Best1->setItem(i, 0, Cell(QString::number(i + 1), true));
        Best1->setItem(i, 1, Cell(RecordTimeText(best[i]), true));
        Best1->setItem(i, 2, Cell(RecordDateText(best[i]), false));
        // The side is compared too, since an equal time could stand in another side's list.
        if (side == markedSide_ && marked_ && best[i] == *marked_) {
            // The new time stands out, and a screen reader says why.
            Best1->item(i, 2)->setText(tr("%1 (новый рекорд)").arg(RecordDateText(best[i])));
            for (int column = 0; column < Best1->columnCount(); ++column) {
                QFont bold = Best1->font();
                bold.setBold(true);
                Best1->item(i, column)->setFont(bold);
            }
            Best1->setCurrentCell(i, 0);
        }
    }
    if (best.empty()) {
        Best1->insertRow(0);
        Best1->setItem(0, 0, Cell(QString(), true));
        Best1->setItem(0, 1, Cell(tr("нет"), true));
        Best1->setItem(0, 2, Cell(QString(), false));
    }
}

void TRecordsForm::Reset1Click()
{
    if (!OnReset)
        return;
    if (MessageDlg(tr("Стереть лучшие времена всех размеров? Счёт игр останется."), TMsgDlgType::Confirmation,
                   TMsgDlgButtons::YesNo)
        != TModalResult::Yes)
        return;
    // Keeps the same side selected after the tables are rebuilt.
    SetRecords(OnReset(), ChosenSide());
}
