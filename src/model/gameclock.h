// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The time a game has taken, on a monotonic clock: the wall clock may jump
// (a change of time zone, a correction over the network) and a game's time
// must not.

#include <QString>
#include <cstdint>
#include <functional>

// Milliseconds since an arbitrary start, never going back: QElapsedTimer's
// monotonic clock, or the test's while one is set.
std::int64_t MonotonicMilliseconds();
// A clock of the test's own; nullptr restores the real one.
void SetMonotonicClockForTests(std::function<std::int64_t()> clock);

class TGameClock {
public:
    // Why the clock may hold still while a game is on; several may hold at once.
    enum TPause : unsigned {
        Hidden = 1,   // the window is minimised or out of sight
        Thinking = 2, // the program is searching: its time is not the player's
        Paused = 4,   // the player paused the game
    };

    // From 0:00, or from `from` milliseconds (a kept game going on), counting
    // unless a pause holds.
    /* from >= 0 */
    void Start(std::int64_t from = 0);
    // The time stays as it is, to be shown until the next Start.
    void Stop();
    // Goes on from where Stop left it (a lost game taken back).
    void Resume();
    // Forgets the game: no time to show.
    void Clear();
    void SetPaused(TPause reason, bool paused);

    // There is a time to show: a game has started since the last Clear.
    bool Started() const { return started_; }
    // Started, not stopped and no pause holding.
    bool Counting() const { return started_ && !stopped_ && paused_ == 0; }
    bool Stopped() const { return stopped_; }
    std::int64_t Elapsed() const;
    // Milliseconds until the whole seconds shown change; meaningful while counting.
    int UntilNextSecond() const;

    // "m:ss", from an hour on "h:mm:ss"; fractions of a second are dropped.
    /* milliseconds >= 0 */
    static QString Format(std::int64_t milliseconds);

private:
    void Hold();
    void Release();

    bool started_ = false;
    bool stopped_ = false;
    unsigned paused_ = 0;
    std::int64_t banked_ = 0; // counted before the running stretch
    std::int64_t since_ = 0;  // the running stretch's start, while counting
};
