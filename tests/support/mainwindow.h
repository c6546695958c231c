// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The main window with answering responders, the stage of every window test.

#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "support/fixtures.h"
#include "support/testhooks.h"
#include "windows/colordlg.h"
#include "windows/mainform.h"
#include "windows/rulesform.h"

#include <QSize>
#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

struct Notice {
    QString text;
    TMsgDlgType kind;
    TMsgDlgButtons buttons;
    bool operator==(const Notice &) const = default;
};

inline void PrintTo(const Notice &n, std::ostream *os) { *os << n.text.toStdString(); }

// A shown main window at (100, 50) on a 1920 x 1080 screen. Message boxes are
// recorded and answered from `answers` (OK once it is empty), file dialogs
// (the saved games' ones, the only kind there is) from `chosen` (an empty
// name, or none left, cancels), and sounds are recorded by name in upper case
// instead of played.
class MainWindowTest : public ::testing::Test {
protected:
    explicit MainWindowTest(QSize screen = QSize(1920, 1080));
    ~MainWindowTest() override;

    // Clicks the cells in turn.
    void Play(const std::vector<std::pair<int, int>> &cells);
    QStringList NoticeTexts() const;
    // A new main window as the program would show it, sharing the responders.
    static std::unique_ptr<TMainForm> NewForm();
    // Replaces the window by a new one.
    void Restart();

    TestHooks hooks; // first, so every hook outlives the windows
    std::vector<Notice> notices;
    std::deque<TModalResult> answers;
    // Runs while a box is up, before it is answered.
    std::function<void()> whileNoticeIsUp;
    QStringList sounds;
    std::deque<QString> chosen;
    std::vector<QString> proposed;
    std::vector<TFileDialog::TKind> kinds;
    std::unique_ptr<TMainForm> form;
    TQuindorPan *game = nullptr;
};

// The main window with the rules window and the colours dialog beside it,
// made in the program's order.
struct Program {
    Program() : Rules(Main), Colours(Main)
    {
        Main.RulesForm = &Rules;
        Main.ColorDlg = &Colours;
    }
    TMainForm Main;
    TRulesForm Rules;
    TColorDlg Colours;
};
