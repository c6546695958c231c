// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/puzzlecommands.h"

#include "board/quindorpan.h"
#include "model/puzzlemaker.h"
#include "model/runtime.h"
#include "platform/dialogs.h"
#include "windows/puzzleform.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

// Work between two looks at the messages: a few milliseconds of it.
constexpr long long SliceWork = 20000;

// The window greyed, with the wait cursor, for as long as it lives.
class TBusy {
public:
    explicit TBusy(QWidget &window) : window_(window)
    {
        window_.setEnabled(false);
        window_.setCursor(Qt::WaitCursor);
    }
    ~TBusy()
    {
        window_.unsetCursor();
        window_.setEnabled(true);
    }
    TBusy(const TBusy &) = delete;
    TBusy &operator=(const TBusy &) = delete;

private:
    QWidget &window_;
};

} // namespace

TPuzzleCommands::TPuzzleCommands(QWidget &window, TQuindorPan &board, QTimer &replay,
                                 std::function<void(int side)> fit)
    : QObject(&window),
      window_(window),
      board_(board),
      replay_(replay),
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
    {
        // A hard 12 x 12 takes seconds: the window goes on being drawn, and
        // takes no command meanwhile.
        const TBusy busy(window_);
        while (!maker.Run(SliceWork))
            ProcessMessages();
    }
    const TPuzzle &puzzle = maker.Puzzle();
    if (!IsValidPuzzle(puzzle))
        return;
    fit_(puzzle.Side);
    board_.SetPuzzle(puzzle);
    board_.SetState(psPlaying);
}
