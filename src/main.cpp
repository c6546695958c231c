// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/application.h"
#include "platform/endrequests.h"
#include "platform/sound.h"
#include "windows/aboutbox.h"
#include "windows/colordlg.h"
#include "windows/mainform.h"
#include "windows/rulesform.h"

#include <QGuiApplication>

int main(int, char **argv)
{
    // The game takes no arguments; Qt is not handed any either.
    static int qtArgc = 1;
    static char *qtArgv[] = {argv[0], nullptr};
    // Fractional scales stay as the screen gives them (Qt 6's default, kept
    // whatever the default becomes): the board is drawn at exactly the
    // screen's pixel ratio, and the fixed layouts hold at 1.25 and 1.5.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    TApplication app(qtArgc, qtArgv);
    TMainForm MainForm;
    // The sound stream opens in the background once the window is on the
    // screen: still long before the first click, and out of the window's way.
    AfterFirstPaint(MainForm, [] { PrepareSound(); });
    // The auxiliary windows come after the main window, in the order
    // RulesForm, AboutBox, ColorDlg, and live until the program ends. The
    // rules and colours windows are the main window's children and are
    // destroyed before it, being made after it.
    TRulesForm RulesForm(MainForm);
    TAboutBox AboutBox;
    TColorDlg ColorDlg(MainForm);
    MainForm.RulesForm = &RulesForm;
    MainForm.AboutBox = &AboutBox;
    MainForm.ColorDlg = &ColorDlg;
    // SIGTERM ends the program as Exit does, a search in progress included.
    WatchEndSignals(&MainForm, [&MainForm] { MainForm.RequestQuit(); });
    // So does the main window's close box, which Qt drops while that window
    // is up; with any other modal window up it stays dropped.
    WatchBlockedCloseBox(&MainForm, [&MainForm] {
        if (MainForm.WaitForm == nullptr)
            return false;
        MainForm.RequestQuit();
        return true;
    });
    MainForm.ShowCentred();
    return app.exec();
}
