// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/puzzlecommands.h"

#include "board/quindorpan.h"
#include "model/puzzlemaker.h"
#include "platform/dialogs.h"
#include "windows/makingform.h"
#include "windows/puzzleform.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace {

// Work between two looks at "Отмена": a few milliseconds of it.
constexpr long long SliceWork = 20000;

} // namespace

TPuzzleCommands::TPuzzleCommands(QWidget &window, TQuindorPan &board, QTimer &replay, QAction &quit,
                                 std::function<void(int side)> fit)
    : QObject(&window),
      window_(window),
      board_(board),
      replay_(replay),
      quit_(quit),
      fit_(std::move(fit))
{}

bool TPuzzleCommands::EndGame()
{
    replay_.stop();
    if (board_.State == psPlaying) {
        if (board_.MoveCount != 0
            && MessageDlg(QCoreApplication::translate("TMainForm", "Начать заново?"),
                          TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo)
                   != TModalResult::Yes)
            return false;
        board_.SetState(psStopped);
    }
    return true;
}

void TPuzzleCommands::NewPuzzle()
{
    const std::optional<TPuzzleForm::TChoice> choice = TPuzzleForm::Choose(&window_, side_, level_);
    if (!choice || !IsPuzzleSide(choice->Side))
        return;
    side_ = choice->Side;
    level_ = choice->Level;
    if (!EndGame())
        return;
    TPuzzleMaker maker;
    maker.Start(side_, level_, NewPuzzleSeed());
    Play(maker);
}

void TPuzzleCommands::DailyPuzzle()
{
    if (!EndGame())
        return;
    TPuzzleMaker maker;
    StartDailyPuzzle(maker, Today());
    Play(maker);
}

void TPuzzleCommands::Play(TPuzzleMaker &maker)
{
    // The maker is the worker's alone until it has joined.
    std::atomic<bool> stop{false};
    std::promise<void> made;
    std::future<void> finished = made.get_future();
    std::thread worker([&maker, &stop, &made] {
        try {
            while (!stop.load(std::memory_order_relaxed) && !maker.Run(SliceWork)) {
            }
            made.set_value();
        } catch (...) {
            made.set_exception(std::current_exception());
        }
    });
    const auto ready = [&finished] {
        return finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    // A hard 12 x 12 takes seconds: past a moment the window says so, and
    // lets the player give it up.
    if (finished.wait_for(std::chrono::milliseconds(MomentMilliseconds)) != std::future_status::ready) {
        TMakingForm making(&window_, quit_, ready);
        if (making.exec() != QDialog::Accepted)
            stop = true;
    }
    worker.join();
    // An error of the maker's is raised here, on the window's own thread.
    finished.get();
    if (stop) {
        // Given up: a replay the command held goes on.
        if (board_.State == psReplay)
            replay_.start();
        return;
    }
    const TPuzzle &puzzle = maker.Puzzle();
    if (!IsValidPuzzle(puzzle))
        return;
    fit_(puzzle.Side);
    board_.SetPuzzle(puzzle);
    board_.SetState(psPlaying);
}
