// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/windowrules.h"

#include "windows/mainform.h"
#include "windows/zoomcontroller.h"

#include <QApplication>
#include <QTimer>

// Holds the window's widgets, its settings and its game against one another and appends a line to
// faults for each check that fails. No check ends the function, so one call can report several
// faults, and faults is never cleared here: lines from earlier calls stay. Game, Zoom, Edit1,
// Timer and the menu entries are used without a null test, so the form must be fully built.
void CheckMainWindow(const TMainForm &form, const char *step, std::vector<std::string> &faults)
{
    const TQuindorPan &game = *form.Game;
    const auto fault = [&](const std::string &what) { faults.push_back(std::string(step) + ": " + what); };
    if (game.Size < 5 || game.Size > 100)
        fault("the window shows a side of " + std::to_string(game.Size));
    if (game.Board.Length() != game.Size)
        fault("Board has side " + std::to_string(game.Board.Length()) + " for Size "
              + std::to_string(game.Size));
    // A side of 8 with cells of 40 must give exactly 320 x 320, for the control and its canvas
    // alike; a margin on either would be a fault.
    const int pixels = game.Size * game.SizeOfCell;
    if (game.width() != pixels || game.height() != pixels || game.Canvas().size() != QSize(pixels, pixels))
        fault("the control or its canvas does not match Size");
    // Compared as text, so "08" on a board of 8 is a fault too.
    if (form.Edit1->text() != QString::number(game.Size))
        fault("the size field shows " + form.Edit1->text().toStdString());
    if (game.SizeOfCell != form.Zoom->Cell())
        fault("cells of " + std::to_string(game.SizeOfCell) + " for the zoom's "
              + std::to_string(form.Zoom->Cell()));

    // A puzzle is played on a board of its side, by moves its givens allow,
    // in every state: a replay follows its one solution, and its search
    // leaves the board alone.
    if (const std::optional<TPuzzle> &puzzle = game.Puzzle()) {
        // The order matters: the moves are tried against the puzzle only once it is valid and its
        // side is the board's. Only the first of the three faults is reported.
        if (!IsValidPuzzle(*puzzle))
            fault("the puzzle is not whole");
        else if (puzzle->Side != game.Size)
            fault("a puzzle of side " + std::to_string(puzzle->Side) + " on a board of "
                  + std::to_string(game.Size));
        else if (!FitsPuzzle(*puzzle, game.Board, game.MoveCount, game.Position))
            fault("the " + std::to_string(game.MoveCount) + " moves do not fit the puzzle (state "
                  + std::to_string(game.State) + ")");
    }

    // The first two marks follow the game's own options, where any nonzero value means on; the
    // others follow the form's settings. The replay timer's interval is tested here as well, so
    // this fault can appear with every mark right.
    const TSettings &settings = form.Settings;
    if (form.ShowErrors1->isChecked() != (game.Options.CheckErrors != 0)
        || form.Sound1->isChecked() != (game.Options.SoundOn != 0)
        || form.ShowMoves1->isChecked() != settings.ShowMoves
        || form.WarnDeadEnds1->isChecked() != settings.WarnDeadEnds
        || form.ShowPath1->isChecked() != settings.ShowPath
        || form.Resume1->isChecked() != settings.ResumeGame
        || form.ShowClock1->isChecked() != settings.ShowClock
        || form.Timer->interval() != settings.ReplayInterval)
        fault("a check mark differs from its setting");

    // The pointer itself must be null again; a window merely hidden still counts.
    if (form.WaitForm != nullptr)
        fault("the thinking window outlived its command");
    if (QWidget *modal = QApplication::activeModalWidget())
        fault("a modal window stayed open: " + modal->objectName().toStdString()
              + (modal->isVisible() ? " (shown)" : " (hidden)"));
}
