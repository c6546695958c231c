// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/puzzle.h"
#include "ui_puzzleform.h"

#include <QDialog>
#include <optional>

// The choice of a new puzzle: its side among PuzzleSides and its level.
class TPuzzleForm : public QDialog, public Ui::TPuzzleForm {
    Q_OBJECT

public:
    explicit TPuzzleForm(QWidget *parent = nullptr);

    int Side() const;
    TPuzzleLevel Level() const;
    // Shows the choice modally with `side` and `level` chosen first (a side
    // that no puzzle has picks the first); the choice made, none when the
    // player turned it down.
    struct TChoice {
        int Side = 0;
        TPuzzleLevel Level = TPuzzleLevel::Easy;
    };
    static std::optional<TChoice> Choose(QWidget *parent, int side, TPuzzleLevel level);
};
