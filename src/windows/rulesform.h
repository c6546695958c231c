// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "ui_rulesform.h"
#include "windows/demonstration.h"

// The rules of the game beside an endless demonstration tour.
class TRulesForm : public TDemonstrationDialog, public Ui::TRulesForm {
    Q_OBJECT

public:
    explicit TRulesForm(TDemonstrationHost &mainForm);
};
