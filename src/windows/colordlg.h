// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/options.h"
#include "platform/colorpicker.h"
#include "ui_colordlg.h"
#include "windows/demonstration.h"

// The five board colours and the grid lines, each change applied at once to
// a demonstration board and to the main board. It has no cancel: it closes
// through OK only.
class TColorDlg : public TDemonstrationDialog, public Ui::TColorDlg {
    Q_OBJECT

public:
    explicit TColorDlg(TDemonstrationHost &mainForm);

    // The colour buttons.
    void BlackColor();
    void BlackFontColor();
    void WhiteColor();
    void WhiteFontColor();
    void LineColor();
    // The lines check box.
    void LineChange();

    TColorDialog ColorDialog1;

    // Esc and the desktop's close command do nothing: every change is
    // already in force, so there is nothing to cancel.
    void reject() override;

private:
    void ChooseColor(TColor TPanOptions::*field);
    void RepaintBoards();
};
