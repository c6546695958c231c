// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/hintsession.h"

#include "board/quindorpan.h"
#include "model/gametally.h"
#include "windows/clockpanel.h"

// Snapshots the board's move count and state, flags tally and clock while a hint runs, and on
// destruction compares the board with the snapshot.
THintSession::THintSession(TQuindorPan &game, TGameTally &tally, TClockPanel &clock)
    : game_(game),
      tally_(tally),
      clock_(clock),
      movesBefore_(game.MoveCount),
      stateBefore_(game.State)
{
    tally_.SetHinting(true);
    clock_.SetThinking(true);
}

THintSession::~THintSession()
{
    tally_.SetHinting(false);
    clock_.SetThinking(false);
    // A changed move count marks the game even under psCancel; psCancel with the count unchanged
    // does not.
    if (game_.MoveCount != movesBefore_ || (game_.State != stateBefore_ && game_.State != psCancel))
        tally_.MarkHelped();
}
