// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/gamenotices.h"

#include "board/quindorpan.h"
#include "platform/dialogs.h"
#include "platform/sound.h"

#include <QCoreApplication>

// Tells the player of a win, a loss or a refused move, starting the sound before the box is asked
// for. The functions keep no state: the board's options, goal and last refusal decide what is
// heard and said. SoundOn silences the sounds alone, while the boxes of a win and a loss appear
// whatever the options are.
void NoticeWin(TQuindorPan &game)
{
    // A closed tour's path closes with its last move.
    if (game.Goal() == TGoal::Closed)
        game.Paint();
    if (game.Options.SoundOn)
        PlaySoundClip(QStringLiteral("win"));
    MessageDlg(QCoreApplication::translate("TMainForm", "Победа!"), TMsgDlgType::Information,
               TMsgDlgButtons::Yes);
}

void NoticeLoss(const TQuindorPan &game)
{
    if (game.Options.SoundOn)
        PlaySoundClip(QStringLiteral("lose"));
    MessageDlg(game.NotClosed() ? QCoreApplication::translate("TMainForm", "Обход не замкнут.")
                                : QCoreApplication::translate("TMainForm", "Вы проиграли..."),
               TMsgDlgType::Information, TMsgDlgButtons::OK);
}

void NoticeWrongMove(const TQuindorPan &game)
{
    if (game.Options.SoundOn)
        PlaySoundClip(QStringLiteral("error"));
    // With CheckErrors off a wrong move may still sound, but no box follows.
    if (!game.Options.CheckErrors)
        return;
    // A puzzle's refusal tells the rule of its given numbers.
    if (const std::optional<TPuzzleMove> why = game.PuzzleRefusal()) {
        // With 7 to place, a cell given 12 gets the first text, and a cell chosen while 7 is given
        // elsewhere gets the second. A value added to TPuzzleMove would get the second text too.
        MessageDlg(*why == TPuzzleMove::OtherNumberGiven
                       ? QCoreApplication::translate("TMainForm", "Здесь стоит другой номер.")
                       : QCoreApplication::translate("TMainForm", "Этот номер стоит в другой клетке."),
                   TMsgDlgType::Error, TMsgDlgButtons::OK);
        // Without this return the general reminder would follow as a second box.
        return;
    }
    MessageDlg(QCoreApplication::translate("TMainForm", "Ходить можно только буквой Г.\r\n"
                                                        "На клетку можно ходить только 1 раз.\r\n"
                                                        "Проверку ошибок можно отключить в настройках.\r\n"
                                                        "F1 - помощь."),
               TMsgDlgType::Error, TMsgDlgButtons::OK);
}
