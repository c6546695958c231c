// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/recordsform.h"

#include "model/recordfile.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Shows the kept records as a table of board sides, with the best times and a chart for the row
// chosen in it. SetRecords stores the records and calls ShowKind, which rebuilds the rows of
// Sides1; ShowBestTimes then fills Best1, Chart1 and the note from the current row. A row's first
// cell carries its side under Qt::UserRole and its kind under KindRole, and ChosenSide and
// ChosenKind read them back, so the table's current row is the state the rest follows. A reset
// sends the records that OnReset returns through SetRecords again.
constexpr int KindRole = Qt::UserRole + 1;

// The entries of "Вид", in their order.
int ViewOf(TRecordKind kind) { return kind == TRecordKind::Open ? 0 : kind == TRecordKind::Closed ? 1 : 2; }

// Undoes ViewOf only for views 0 and 1: view 2 holds every other kind, and EasyPuzzle stands for
// them all.
TRecordKind FirstKindOf(int view)
{
    return view == 0 ? TRecordKind::Open : view == 1 ? TRecordKind::Closed : TRecordKind::EasyPuzzle;
}

// The item comes back without an owner; the table takes it over when the caller passes it to
// setItem.
QTableWidgetItem *Cell(const QString &text, bool number)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

// ShowKind runs this again at each rebuild, because the columns change with the view: six for a
// tour, seven for puzzles.
void PrepareTable(QTableWidget *table, const QStringList &columns)
{
    // The count comes first, since labels are set only for columns that exist.
    table->setColumnCount(static_cast<int>(columns.size()));
    table->setHorizontalHeaderLabels(columns);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace

// today_ starts as the current day in UTC, and ShowDaily reckons the streak by it until SetToday
// gives another.
TRecordsForm::TRecordsForm(QWidget *parent) : QDialog(parent), today_(QDateTime::currentDateTimeUtc().date())
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    PrepareTable(Best1, {tr("Место"), tr("Время"), tr("Дата")});
    Sides1->setAccessibleName(tr("Игры по размерам доски"));
    Best1->setAccessibleName(tr("Лучшие времена"));
    Reset1->setAccessibleDescription(tr("Стирает лучшие времена всех размеров; счёт игр остаётся."));
    Kind1->setAccessibleDescription(
        tr("Чьи рекорды показаны: открытого обхода, замкнутого или головоломок."));
    Export1->setAccessibleDescription(tr("Записывает законченные игры всех видов в таблицу CSV."));
    Chart1->setAccessibleName(tr("График времени побед"));
    Tabs1->setAccessibleName(tr("Что показать"));
    // Below the best times, so that the window opens as it always has, a row
    // of tabs added.
    Tabs1->addTab(tr("Лучшие времена"));
    Tabs1->addTab(tr("График"));
    Tabs1->setShape(QTabBar::RoundedSouth);
    Tabs1->setExpanding(false);
    Tabs1->setDrawBase(false);
    Daily1->hide();

    ExportDialog1.Kind = TFileDialog::TKind::Save;
    ExportDialog1.Filter = tr("Таблицы CSV (*.csv)|*.csv");
    ExportDialog1.FileName = tr("История игр Quindor.csv");

    connect(OK1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Reset1, &QPushButton::clicked, this, [this] { RunAction([this] { Reset1Click(); }); });
    connect(Export1, &QPushButton::clicked, this, [this] { RunAction([this] { Export1Click(); }); });
    // This fires for a move along a row too, which just fills the same tables again.
    connect(Sides1, &QTableWidget::currentCellChanged, this, [this] { ShowBestTimes(); });
    // The side of the current row is passed on, so a change of view stays on the same board size
    // where the new view has it.
    connect(Kind1, &QComboBox::currentIndexChanged, this,
            [this](int view) { RunAction([&] { ShowKind(FirstKindOf(view), ChosenSide()); }); });
    // Tabs and pages are paired by index, so the tabs added above must keep the order of the pages
    // in Pages1.
    connect(Tabs1, &QTabBar::currentChanged, this, [this](int page) {
        Pages1->setCurrentIndex(page);
        ShowPageTitle();
    });
    Layout1->setStretch(1, 3);
    Layout1->setStretch(4, 2);
    // The tables as large as they always were: the window grows by the
    // parts added above and below them.
    const int label = Label1->sizeHint().height();
    const int row = std::max({label, Label3->sizeHint().height(), Kind1->sizeHint().height()});
    // Only what the row adds to the label's own height counts: a label 16 high in a row 24 high
    // adds 8 to the 400.
    resize(500, 400 + row - label + Tabs1->sizeHint().height() + Layout1->spacing());
    // The rows come first, as before the kinds were there.
    Sides1->setFocus();
    ShowKind(TRecordKind::Open, 0);
}

void TRecordsForm::SetRecords(const TRecords &records, int side, std::optional<TBestTime> marked)
{
    SetRecords(records, TRecordKind::Open, side, marked);
}

void TRecordsForm::SetRecords(const TRecords &records, TRecordKind kind, int side,
                              std::optional<TBestTime> marked)
{
    records_ = records;
    marked_ = marked;
    // Side and kind are kept with the mark, since an equal time may stand in another table as
    // well.
    markedKind_ = kind;
    markedSide_ = marked ? side : 0;
    bool any = false;
    // Looks through every kind in RecordKinds, not just the view shown, so the reset is offered
    // even when this view has no best times.
    for (const TRecordKind each : RecordKinds)
        for (const auto &[boardSide, kept] : records_.Of(each))
            any = any || !kept.Best.empty();
    Reset1->setEnabled(any);
    Export1->setEnabled(!records_.History.empty());
    ShowKind(kind, side);
}

// Rebuilds Sides1 for the view that `kind` belongs to, then picks the row with that very side and
// kind, else the first row of that side, else the first row of all.
void TRecordsForm::ShowKind(TRecordKind kind, int side)
{
    const bool puzzles = IsPuzzle(kind);
    {
        // Unblocked, the new index would call this method again with FirstKindOf, and a puzzle of
        // another level would be swapped for EasyPuzzle.
        const QSignalBlocker quiet(Kind1);
        Kind1->setCurrentIndex(ViewOf(kind));
    }
    QStringList columns{tr("Размер")};
    if (puzzles)
        columns << tr("Сложность");
    columns << tr("Сыграно") << tr("Выиграно") << tr("С помощью") << tr("Лучшее время") << tr("Дата");

    // The rows of the view: every side with counts or games, by side and
    // then difficulty.
    std::vector<std::pair<int, TRecordKind>> rows;
    for (const TRecordKind each : RecordKinds) {
        if (ViewOf(each) != ViewOf(kind))
            continue;
        for (const auto &[boardSide, kept] : records_.Of(each))
            rows.emplace_back(boardSide, each);
        // A side may have games in the history but no counts; it gets a row too, and the count
        // test keeps a side that has both from being listed twice.
        for (const auto &[key, history] : records_.History)
            if (key.first == each && records_.Of(each).count(key.second) == 0)
                rows.emplace_back(key.second, each);
    }
    // Pairs compare by side first and then by the value of the kind, so the order of levels within
    // a side is that of the TRecordKind enumerators.
    std::sort(rows.begin(), rows.end());

    // Held to the end of the method: clearing and filling can move the current cell, and each move
    // would run ShowBestTimes on a half-built table.
    const QSignalBlocker quiet(Sides1);
    Sides1->setRowCount(0);
    PrepareTable(Sides1, columns);
    int chosen = -1;
    int sameSide = -1;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto [boardSide, each] = rows[static_cast<std::size_t>(row)];
        const auto found = records_.Of(each).find(boardSide);
        // A side known from the history alone has no entry here and is shown from a default
        // TSideRecords.
        const TSideRecords kept = found != records_.Of(each).end() ? found->second : TSideRecords{};
        // Worded as for Open whatever the kind, because a puzzle's level has a column of its own.
        QList<QTableWidgetItem *> cells{Cell(RecordRowText(TRecordKind::Open, boardSide), false)};
        if (puzzles)
            cells << Cell(RecordLevelText(each), false);
        // The front of Best is shown as the record, which relies on the list being kept best
        // first; ShowBestTimes numbers its places in the same order.
        const bool best = !kept.Best.empty();
        cells << Cell(QString::number(kept.Played), true) << Cell(QString::number(kept.Won), true)
              << Cell(QString::number(kept.Helped), true)
              << Cell(best ? RecordTimeText(kept.Best.front()) : QStringLiteral("—"), true)
              << Cell(best ? RecordDateText(kept.Best.front()) : QString(), false);
        Sides1->insertRow(row);
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            Sides1->setItem(row, column, cells[column]);
        // Both values are needed, as several puzzle rows can share one side. They sit in column 0,
        // where ChosenSide and ChosenKind look whichever column is current.
        Sides1->item(row, 0)->setData(Qt::UserRole, boardSide);
        Sides1->item(row, 0)->setData(KindRole, static_cast<int>(each));
        if (boardSide == side && each == kind)
            chosen = row;
        if (boardSide == side && sameSide < 0)
            sameSide = row;
    }
    Daily1->setVisible(puzzles);
    ShowDaily();
    // Asked for side 8 in a kind that has no such row, this takes the first row of side 8; with no
    // row of side 8 either, sameSide is still -1 and max gives row 0.
    if (!rows.empty())
        Sides1->setCurrentCell(chosen >= 0 ? chosen : std::max(sameSide, 0), 0);
    // Needed because the signals of Sides1 are still blocked; with no rows at all it empties the
    // lower half.
    ShowBestTimes();
}

// An answer of 0 means no row is chosen: in an empty table currentRow is -1 and item gives a null
// pointer.
int TRecordsForm::ChosenSide() const
{
    const QTableWidgetItem *item = Sides1->item(Sides1->currentRow(), 0);
    return item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
}

// With no row to ask, the view in Kind1 decides, so an empty view keeps its place when the records
// are set again.
TRecordKind TRecordsForm::ChosenKind() const
{
    const QTableWidgetItem *item = Sides1->item(Sides1->currentRow(), 0);
    return item != nullptr ? static_cast<TRecordKind>(item->data(KindRole).toInt())
                           : FirstKindOf(Kind1->currentIndex());
}

void TRecordsForm::SetToday(const QDate &day)
{
    today_ = day;
    // The tables do not depend on the day, so just this line is written anew.
    ShowDaily();
}

void TRecordsForm::ShowDaily()
{
    const TStreak streak = records_.Streak(today_);
    Daily1->setText((records_.SolvedOnItsDay(today_)
                         ? tr("Головоломка дня решена сегодня. Дней подряд: %1, самое большее: %2.")
                         : tr("Головоломка дня сегодня ещё не решена. Дней подряд: %1, самое большее: %2."))
                        .arg(streak.Current)
                        .arg(streak.Longest));
}

// The title depends on both the page and the row, so it is called from the tab change as well as
// from ShowBestTimes.
void TRecordsForm::ShowPageTitle()
{
    const int side = ChosenSide();
    if (side == 0)
        Label2->setText(tr("Сыгранных игр пока нет."));
    else if (Tabs1->currentIndex() == ChartPage)
        Label2->setText(tr("Время побед, %1:").arg(RecordRowText(ChosenKind(), side)));
    else
        Label2->setText(tr("Лучшие времена, %1:").arg(RecordRowText(ChosenKind(), side)));
}

void TRecordsForm::ShowBestTimes()
{
    const int side = ChosenSide();
    const TRecordKind kind = ChosenKind();
    ShowPageTitle();
    Best1->setRowCount(0);
    // The chart, its note and its description are emptied too, or they would go on telling of the
    // row shown before.
    if (side == 0) {
        Chart1->SetGames({}, std::nullopt);
        ChartNote1->clear();
        Chart1->setAccessibleDescription(QString());
        return;
    }
    const auto found = records_.Of(kind).find(side);
    const std::vector<TBestTime> best =
        found != records_.Of(kind).end() ? found->second.Best : std::vector<TBestTime>{};
    // The mark counts just for the side and kind it was given with; choosing another row shows
    // plain times, and coming back shows it again.
    const bool markedRow = side == markedSide_ && kind == markedKind_ && marked_;
    for (int i = 0; i < static_cast<int>(best.size()); ++i) {
        Best1->insertRow(i);
        Best1->setItem(i, 0, Cell(QString::number(i + 1), true));
        Best1->setItem(i, 1, Cell(RecordTimeText(best[i]), true));
        Best1->setItem(i, 2, Cell(RecordDateText(best[i]), false));
        // The new time is found by its value, so the caller need not know the place it took.
        if (markedRow && best[i] == *marked_) {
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
    // An empty list still gets one row, which says there are none.
    if (best.empty()) {
        Best1->insertRow(0);
        Best1->setItem(0, 0, Cell(QString(), true));
        Best1->setItem(0, 1, Cell(tr("нет"), true));
        Best1->setItem(0, 2, Cell(QString(), false));
    }

    const std::vector<TFinishedGame> &history = records_.HistoryOf(kind, side);
    Chart1->SetGames(history, best.empty() ? std::nullopt : std::optional(best.front()));
    const auto wins =
        std::count_if(history.begin(), history.end(), [](const TFinishedGame &g) { return g.Won; });
    // Counts helped wins, not all helped games: of 5 games with 3 won, one of them with help, and
    // one lost with help, the note says 5, 3 and 1.
    const auto helped = std::count_if(history.begin(), history.end(),
                                      [](const TFinishedGame &g) { return g.Won && g.Helped; });
    ChartNote1->setText(history.empty() ? tr("Законченных игр в истории нет.")
                                        : tr("Игр в истории: %1, побед: %2, из них с помощью: %3.")
                                              .arg(history.size())
                                              .arg(wins)
                                              .arg(helped));
    Chart1->setAccessibleDescription(best.empty()
                                         ? ChartNote1->text()
                                         : ChartNote1->text() + QLatin1Char(' ')
                                               + tr("Лучшее время: %1.").arg(RecordTimeText(best.front())));
}

void TRecordsForm::Reset1Click()
{
    // Without a handler there is nothing to erase with, so the question is not asked.
    if (!OnReset)
        return;
    if (MessageDlg(tr("Стереть лучшие времена всех размеров? Счёт игр останется."), TMsgDlgType::Confirmation,
                   TMsgDlgButtons::YesNo)
        != TModalResult::Yes)
        return;
    // Kind and side are read from the current row before SetRecords rebuilds the table, so the
    // same row is chosen again if it is still there.
    SetRecords(OnReset(), ChosenKind(), ChosenSide());
}

void TRecordsForm::Export1Click()
{
    if (!ExportDialog1.Execute(this))
        return;
    QString name = ExportDialog1.FileName;
    // The suffix is what follows the last dot, in either case of letters: "games.CSV" stays as it
    // is, "games.txt" becomes "games.txt.csv".
    if (QFileInfo(name).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0) {
        name += QStringLiteral(".csv");
        ExportDialog1.FileName = name;
        // The dialog asked about the name as typed, not about this one.
        if (QFileInfo::exists(name)
            && MessageDlg(FileDialogReplaceQuestion(QFileInfo(name).fileName()), TMsgDlgType::Confirmation,
                          TMsgDlgButtons::YesNo)
                   != TModalResult::Yes)
            return;
    }
    // All of records_ is handed over, whatever view and row are chosen.
    if (!WriteRecordFile(name, HistoryCsv(records_)))
        MessageDlg(tr("Не удалось записать историю игр в %1.").arg(QDir::toNativeSeparators(name)),
                   TMsgDlgType::Error, TMsgDlgButtons::OK);
}
