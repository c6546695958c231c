// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/records.h"
#include "ui_recordsform.h"

#include <QDialog>
#include <functional>
#include <optional>

// "Рекорды": a row for each board side played, and the best times of the
// side chosen in it below. "Сбросить" clears every side's best times (after
// a question), keeping the counts.
class TRecordsForm : public QDialog, public Ui::TRecordsForm {
    Q_OBJECT

public:
    explicit TRecordsForm(QWidget *parent = nullptr);

    // Shows the records with the row of `side` chosen (the first row when
    // that side was never played) and `marked`, a new best time, set apart.
    void SetRecords(const TRecords &records, int side, std::optional<TBestTime> marked = std::nullopt);
    // The side whose best times are shown; 0 with no rows.
    int ChosenSide() const;

    // "Сбросить" once the player has agreed: clears the records and returns
    // them as they are now. Nothing happens without it.
    std::function<TRecords()> OnReset;
    void Reset1Click();

private:
    void ShowBestTimes();

    TRecords records_;
    std::optional<TBestTime> marked_;
    int markedSide_ = 0;
};

// A time as the records show it: the clock's form.
QString RecordTimeText(const TBestTime &time);
// The day of a best time, in the local time zone.
QString RecordDateText(const TBestTime &time);
