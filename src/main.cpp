// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/application.h"
#include "platform/endrequests.h"
#include "platform/sound.h"
#include "platform/startwarmup.h"
#include "platform/theme.h"
#include "windows/aboutbox.h"
#include "windows/colordlg.h"
#include "windows/mainform.h"
#include "windows/rulesform.h"

#include <QGuiApplication>
#include <memory>
#include <optional>

int main(int, char **argv)
{
    // The game takes no arguments; Qt is not handed any either.
    static int qtArgc = 1;
    static char *qtArgv[] = {argv[0], nullptr};
    // Fractional scales stay as the screen gives them (Qt 6's default, kept
    // whatever the default becomes): the board is drawn at exactly the
    // screen's pixel ratio, and the fixed layouts hold at 1.25 and 1.5.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The warm-up's thread reads the font configuration while the
    // application object is made, then goes on while the window is built; it
    // ends before the application object does.
    std::optional<TApplication> app;
    TStartWarmUp warmUp;
    app.emplace(qtArgc, qtArgv);
    warmUp.ApplicationMade();
    TMainForm MainForm;
    // The sound stream opens in the background once the window is on the
    // screen: still long before the first click, and out of the window's way.
    AfterFirstPaint(MainForm, [] { PrepareSound(); });
    // The auxiliary windows come after the main window, in the order
    // RulesForm, AboutBox, ColorDlg, and live until the program ends. They
    // are hidden until asked for, so they are made once the main window has
    // painted (or by a menu command that comes sooner). The rules and colours
    // windows are the main window's children and are destroyed before it,
    // being made after it.
    std::unique_ptr<TRulesForm> RulesForm;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TColorDlg> ColorDlg;
    MainForm.MakeAuxiliaryWindows = [&] {
        if (RulesForm != nullptr)
            return;
        RulesForm = std::make_unique<TRulesForm>(MainForm);
        AboutBox = std::make_unique<TAboutBox>();
        ColorDlg = std::make_unique<TColorDlg>(MainForm);
        MainForm.RulesForm = RulesForm.get();
        MainForm.AboutBox = AboutBox.get();
        MainForm.ColorDlg = ColorDlg.get();
    };
    AfterFirstPaint(MainForm, [&MainForm] { MainForm.MakeAuxiliaryWindows(); });
    // SIGTERM ends the program as Exit does, a search in progress included.
    WatchEndSignals(&MainForm, [&MainForm] { MainForm.RequestQuit(); });
    // So does the main window's close box, which Qt drops while that window
    // is up; with any other modal window up it stays dropped. No thinking
    // window comes before the first paint, nor does the watch's wait on the
    // display server.
    AfterFirstPaint(MainForm, [&MainForm] {
        WatchBlockedCloseBox(&MainForm, [&MainForm] {
            if (MainForm.WaitForm == nullptr)
                return false;
            MainForm.RequestQuit();
            return true;
        });
    });
    // Once the window and its style exist, before it shows: a look the
    // environment forces is in place for the first paint, and the desktop's
    // answer comes while the window appears.
    StartFollowingDesktopTheme();
    MainForm.ShowCentred();
    return app->exec();
}
