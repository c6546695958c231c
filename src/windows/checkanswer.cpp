// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/checkanswer.h"

#include "board/boardaccessible.h"
#include "board/quindorpan.h"
#include "model/gametally.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "windows/pausecover.h"

#include <QAction>
#include <QCoreApplication>
#include <QStringList>

namespace {

// Puts the result of a tour check into a sentence for the player and shows it in a message box,
// with the cells it speaks of marked on the board. The menu item's handler discards any earlier
// answer, runs the check and hands the new one to TellCheck. TellStrayWalk builds its own message
// for a puzzle whose moves have left its single tour. Both count the game as helped before they
// open the box, and both stay silent when there is nothing to tell.
class TCheckAnswer {
    Q_DECLARE_TR_FUNCTIONS(TCheckAnswer)

public:
    static QString Sentence(const TTourCheck &check)
    {
        using TAnswer = TTourCheck::TAnswer;
        if (check.answer == TAnswer::Possible)
            return tr("Обход ещё возможен.");
        // Without a definite answer there is no sentence; TellCheck returns on Unknown before it
        // asks for one.
        if (check.answer != TAnswer::NoTour)
            return QString();
        // The board's own names hold a comma: the cells are parted by
        // semicolons.
        QStringList names;
        for (const TPosition cell : check.cells)
            names << CellName(cell.X, cell.Y);
        const QString cells = names.join(QStringLiteral("; "));
        // Reasons that can be shown on the board name their cells; the others leave the list
        // unused.
        switch (check.reason) {
        case TNoTour::Unreachable: return tr("Обхода нет: конь уже не достигнет этих клеток: %1.").arg(cells);
        case TNoTour::DeadEnds:
            return tr("Обхода нет: в каждую из этих клеток ведёт лишь один путь, а последней может быть "
                      "только одна: %1.")
                .arg(cells);
        case TNoTour::Colours:
            return tr("Обхода нет: свободные белые и чёрные клетки не могут чередоваться под ходами коня.");
        case TNoTour::Crowded:
            return tr("Обхода нет: через эти клетки должно пройти больше путей, чем даёт обход: %1.")
                .arg(cells);
        case TNoTour::Split:
            return tr("Обхода нет: клетка %1 делит свободные клетки на части, которые не обойти одну за "
                      "другой.")
                .arg(cells);
        case TNoTour::Pockets:
            return tr("Обхода нет: в две области ведёт лишь по одной клетке (%1), и обход должен был бы "
                      "закончиться в каждой.")
                .arg(cells);
        case TNoTour::BoardSide: return tr("Замкнутого обхода нет: на доске такого размера его не бывает.");
        case TNoTour::NoEnd:
            return tr(
                "Замкнутого обхода нет: не осталось свободной клетки, где обход мог бы закончиться ходом "
                "от первой.");
        case TNoTour::Givens:
            // Each arg() fills the lowest marker left, so the move number must come first and the
            // cell second.
            return tr("Обхода нет: ход %1 (%2) уводит с единственного обхода, который допускают данные "
                      "номера.")
                .arg(check.move)
                .arg(cells);
        // No particular reason was found, so the sentence below the switch speaks of the exhausted
        // search.
        case TNoTour::None: break;
        }
        return tr("Обхода нет: поиск перебрал все пути.");
    }
};

} // namespace

QString CheckSentence(const TTourCheck &check) { return TCheckAnswer::Sentence(check); }

void TellCheck(TQuindorPan &game, TGameTally &tally)
{
    const std::optional<TTourCheck> check = game.TakeCheck();
    if (!check || check->answer == TTourCheck::TAnswer::Unknown)
        return;
    // Good news counts as help too: a Possible answer also gets here. The marks are set before the
    // box opens, so the board already has them when the player reads the sentence.
    tally.MarkHelped();
    game.SetCheckedCells(check->cells);
    MessageDlg(CheckSentence(*check), TMsgDlgType::Information, TMsgDlgButtons::OK);
}

void TellStrayWalk(TQuindorPan &game, TGameTally &tally, bool quitting)
{
    const std::optional<TPuzzle> &puzzle = game.Puzzle();
    // Speaks only during play of a puzzle whose tour is already lost; while one is still possible,
    // or the program is closing, nothing is said.
    if (quitting || !puzzle || game.TourPossible() || game.State != psPlaying)
        return;
    // 0 means that no move made so far leaves the puzzle's tour.
    const int stray = FirstStrayMove(*puzzle, game.Board, game.MoveCount);
    if (stray == 0)
        return;
    // The number may be on no cell. The marks are then set to an empty list and the brackets in
    // the message stay empty.
    const std::optional<TPosition> cell = CellOfNumber(game.Board, puzzle->Side, stray);
    tally.MarkHelped();
    game.SetCheckedCells(cell ? std::vector<TPosition>{*cell} : std::vector<TPosition>{});
    MessageDlg(TCheckAnswer::tr("Подсказки нет: ход %1 (%2) уводит с единственного обхода, который допускают "
                                "данные номера.")
                   .arg(stray)
                   .arg(cell ? CellName(cell->X, cell->Y) : QString()),
               TMsgDlgType::Information, TMsgDlgButtons::OK);
}

void ConnectCheck(const TCheckParts &parts)
{
    // The handler keeps its own copy of parts, but the game and tally are held by pointer and must
    // live as long as the item can be triggered.
    QObject::connect(parts.item, &QAction::triggered, parts.item, [parts] {
        RunAction([&parts] {
            // Only this check's answer is told.
            parts.game->TakeCheck();
            // Quitting is asked about only after think() returns, so that a program which began to
            // close in the meantime opens no box.
            parts.think();
            if (!parts.quitting())
                TellCheck(*parts.game, *parts.tally);
        });
    });
    QAction *const item = parts.item;
    // A disabled action does not fire from its menu or shortcut, so no check can be started from
    // it during a pause.
    QObject::connect(parts.pause, &TPauseCover::PausedChanged, item,
                     [item](bool paused) { item->setEnabled(!paused); });
}
