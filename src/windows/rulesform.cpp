// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/rulesform.h"

#include "platform/theme.h"

namespace {

// One text for the translator, so that its lines can be broken anew.
const char RulesSource[] = QT_TRANSLATE_NOOP("TRulesForm", "Цель игры: пройти по всему полю.\n"
                                                           "Правила: \n"
                                                           "1. Ходить можно только буквой Г.\n"
                                                           "2. На каждой клетке можно побывать       \n"
                                                           "    только один раз.\n"
                                                           "История: головоломка впервые была \n"
                                                           "предложена математиком Эйлером.");

} // namespace

TRulesForm::TRulesForm(TDemonstrationHost &mainForm) : TDemonstrationDialog(mainForm, TPlacement::Desktop)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(359, 150);

    RichEdit1->setPlainText(tr(RulesSource));
    RichEdit1->setAccessibleName(tr("Правила игры"));
    // Disabled so that it cannot be focused, selected or scrolled; it still
    // reads as text rather than as a greyed-out control, in either look.
    KeepPaletteAdjusted(RichEdit1, [](QPalette &palette) {
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
            palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    });

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    AttachDemonstration(Game);
}
