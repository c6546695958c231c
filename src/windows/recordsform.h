// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/records.h"
#include "platform/filedialogs.h"
#include "ui_recordsform.h"
#include "windows/recordtexts.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <optional>

// "Рекорды": the records of one kind of game, chosen above ("Вид": the open
// tour, the closed tour or the puzzles), a row for each board side played
// (for the puzzles, each side and difficulty), and below the row chosen in it
// either its best times or a chart of its times ("График"). For the puzzles
// a line above says how the day's puzzle stands. "Сбросить" clears every best
// time of every kind (after a question), keeping the counts and the history;
// "Экспорт…" writes the history of every kind as a table of comma-separated
// values.
class TRecordsForm : public QDialog, public Ui::TRecordsForm {
    Q_OBJECT

public:
    explicit TRecordsForm(QWidget *parent = nullptr);

    // Shows the records with the row of `kind` and `side` chosen (where
    // there is none, the first of the side in the kind's view, or else the
    // view's first row) and `marked`, a new best time of that row, set
    // apart. Without a kind: the open tour.
    void SetRecords(const TRecords &records, int side, std::optional<TBestTime> marked = std::nullopt);
    void SetRecords(const TRecords &records, TRecordKind kind, int side,
                    std::optional<TBestTime> marked = std::nullopt);
    // The side whose best times are shown; 0 with no rows.
    int ChosenSide() const;
    // The kind of the row chosen; with no rows, the first kind of the view.
    TRecordKind ChosenKind() const;
    // The day (UTC) that the day's puzzle is told of; today's by default.
    void SetToday(const QDate &day);

    // "Сбросить" once the player has agreed: clears the records and returns
    // them as they are now. Nothing happens without it.
    std::function<TRecords()> OnReset;
    void Reset1Click();
    // "Экспорт…": asks for a file and writes the history there.
    void Export1Click();

    // The pages below the rows, in the order of their tabs.
    enum TPage { BestPage, ChartPage };

    TFileDialog ExportDialog1;

private:
    // The rows of the view that `kind` belongs to, the row of `kind` and
    // `side` chosen.
    void ShowKind(TRecordKind kind, int side);
    void ShowBestTimes();
    void ShowPageTitle();
    void ShowDaily();

    TRecords records_;
    std::optional<TBestTime> marked_;
    TRecordKind markedKind_ = TRecordKind::Open;
    int markedSide_ = 0;
    QDate today_;
};
