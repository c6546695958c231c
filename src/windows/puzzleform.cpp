// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/puzzleform.h"

#include <QPushButton>

// Asks for a puzzle's side and level. Choose runs the form modally with the given values chosen
// first and returns what Side and Level read, or nullopt when it is not accepted.
TPuzzleForm::TPuzzleForm(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    for (int side : PuzzleSides)
        SideBox->addItem(QStringLiteral("%1 × %1").arg(side), side);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int TPuzzleForm::Side() const { return SideBox->currentData().toInt(); }

// The index is cast straight to the level, so LevelBox's entries must stand in the order of
// TPuzzleLevel.
TPuzzleLevel TPuzzleForm::Level() const { return static_cast<TPuzzleLevel>(LevelBox->currentIndex()); }

std::optional<TPuzzleForm::TChoice> TPuzzleForm::Choose(QWidget *parent, int side, TPuzzleLevel level)
{
    TPuzzleForm form(parent);
    // findData gives -1 for an unlisted side, which max turns into 0.
    form.SideBox->setCurrentIndex(std::max(0, form.SideBox->findData(side)));
    form.LevelBox->setCurrentIndex(static_cast<int>(level));
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return TChoice{form.Side(), form.Level()};
}
