// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

class TQuindorPan;

// The board's notices with their sounds, as the options have them: the
// win, the loss (a tour that does not close under that goal told apart) and
// a wrong move's reminder.
void NoticeWin(TQuindorPan &game);
void NoticeLoss(const TQuindorPan &game);
void NoticeWrongMove(const TQuindorPan &game);
