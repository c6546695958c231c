// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/mainwindow.h"

// Stands in for the user around a main window by answering its boxes and file dialogs from queues
// and recording what it asked. The responders are installed before the first window is made, so
// requests during its construction are answered too. The game pointer belongs to the current
// window and is set again whenever that window is replaced.
MainWindowTest::MainWindowTest(QSize screen)
{
    hooks.Messages([this](const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons) {
        notices.push_back({text, kind, buttons});
        // The notice is already recorded and its answer not yet taken, so the callback can still
        // queue that answer.
        if (whileNoticeIsUp)
            whileNoticeIsUp();
        if (answers.empty())
            return TModalResult::OK;
        const TModalResult answer = answers.front();
        answers.pop_front();
        return answer;
    });
    hooks.FileDialogs([this](const TFileDialog &dialog) -> std::optional<QString> {
        EXPECT_EQ(dialog.Filter, QStringLiteral("Сохранённые игры (*.sav)|*.sav"));
        proposed.push_back(dialog.FileName);
        kinds.push_back(dialog.Kind);
        if (chosen.empty())
            return std::nullopt;
        const QString name = chosen.front();
        chosen.pop_front();
        // An empty name uses up its turn: with "" and "a.sav" queued, the first dialog is
        // cancelled and the second gets a.sav.
        return name.isEmpty() ? std::nullopt : std::optional(name);
    });
    hooks.Sounds([this](const QString &name) { sounds << name.toUpper(); });
    hooks.Screen(screen);
    form = NewForm();
    game = form->Game;
}

MainWindowTest::~MainWindowTest() { form.reset(); }

std::unique_ptr<TMainForm> MainWindowTest::NewForm()
{
    auto made = std::make_unique<TMainForm>();
    made->move(100, 50);
    made->show();
    return made;
}

void MainWindowTest::Restart()
{
    form.reset();
    form = NewForm();
    game = form->Game;
}

void MainWindowTest::Play(const std::vector<std::pair<int, int>> &cells)
{
    for (auto [x, y] : cells)
        ClickCell(*game, x, y);
}

QStringList MainWindowTest::NoticeTexts() const
{
    QStringList texts;
    for (const Notice &n : notices)
        texts << n.text;
    return texts;
}
