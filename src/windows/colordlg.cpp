// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/colordlg.h"

#include "board/quindorpan.h"
#include "platform/application.h"

TColorDlg::TColorDlg(TDemonstrationHost &mainForm) : TDemonstrationDialog(mainForm, TPlacement::MainWindow)
{
    setupUi(this);
    // A title bar without system menu, close or minimise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(279, 184);
    // The captions need a pixel or two more than the layout gives them here.
    Label1->adjustSize();
    Label2->adjustSize();

    // The captions repeat under both headings; a screen reader says whose.
    Button1->setAccessibleName(tr("Цвет тёмной клетки"));
    Button2->setAccessibleName(tr("Цвет текста на тёмной клетке"));
    Button3->setAccessibleName(tr("Цвет светлой клетки"));
    Button4->setAccessibleName(tr("Цвет текста на светлой клетке"));
    Button5->setAccessibleName(tr("Цвет линий"));

    const auto button = [this](QPushButton *control, void (TColorDlg::*handler)()) {
        connect(control, &QPushButton::clicked, this,
                [this, handler] { RunAction([&] { (this->*handler)(); }); });
    };
    button(Button1, &TColorDlg::BlackColor);
    button(Button2, &TColorDlg::BlackFontColor);
    button(Button3, &TColorDlg::WhiteColor);
    button(Button4, &TColorDlg::WhiteFontColor);
    button(Button5, &TColorDlg::LineColor);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { RunAction([this] { LineChange(); }); });
    connect(Button6, &QPushButton::clicked, this, &QDialog::accept);
    AttachDemonstration(Game);
}

void TColorDlg::reject() {}

void TColorDlg::BlackColor() { ChooseColor(&TPanOptions::DarkCellColor); }
void TColorDlg::BlackFontColor() { ChooseColor(&TPanOptions::DarkTextColor); }
void TColorDlg::WhiteColor() { ChooseColor(&TPanOptions::LightCellColor); }
void TColorDlg::WhiteFontColor() { ChooseColor(&TPanOptions::LightTextColor); }
void TColorDlg::LineColor() { ChooseColor(&TPanOptions::LineColor); }

void TColorDlg::ChooseColor(TColor TPanOptions::*field)
{
    // The picker opens with the colour last chosen in it, not the field's.
    if (!ColorDialog1.Execute(this))
        return;
    Game->Options.*field = ColorDialog1.Color;
    MainForm.HostBoard()->Options.*field = ColorDialog1.Color;
    RepaintBoards();
}

void TColorDlg::LineChange()
{
    // The box is never set from the boards: a click writes its own state.
    const std::uint8_t lines = CheckBox1->isChecked() ? 1 : 0;
    Game->Options.ShowLines = lines;
    MainForm.HostBoard()->Options.ShowLines = lines;
    RepaintBoards();
}

void TColorDlg::RepaintBoards()
{
    Game->Paint();
    MainForm.HostBoard()->Paint();
}
