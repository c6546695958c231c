// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "board/boardpicture.h"
#include "ui_pictureform.h"

#include <QDialog>

class TQuindorPan;

// "Сохранить картинку": the picture's format and its cell size, with the
// size in pixels that makes, before the file is chosen.
class TPictureForm : public QDialog, public Ui::TPictureForm {
    Q_OBJECT

public:
    explicit TPictureForm(QWidget *parent = nullptr);

    // Offers the zoom's cell sizes for a board of `side` cells, the one
    // nearest to `cell` chosen (the larger of two as near).
    void SetChoices(int side, int cell);
    TPictureFormat Format() const;
    int CellSize() const;

private:
    void ShowPixelSize();

    int side_ = 0;
};

// "Игра → Сохранить картинку…": the board as it stands now, in the format and
// at the cell size the player chooses in TPictureForm (`cellSize` chosen
// first, the board's zoom), to a file chosen in a save dialog, the format's
// extension added when the name lacks it. A failed write is told in a box and
// leaves any earlier file as it was. Raises nothing.
void SavePicture(QWidget *parent, const TQuindorPan &board, int cellSize);
