// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/gameclock.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {

// A game's time is a banked sum plus the one stretch now running. Hold adds that stretch to
// banked_ and Release begins a new one, each called as Counting() changes, so pauses and stops add
// nothing. The stretch's start in since_ has meaning only while counting.
std::function<std::int64_t()> clockOverride;

} // namespace

std::int64_t MonotonicMilliseconds()
{
    if (clockOverride)
        return clockOverride();
    static const QElapsedTimer origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return origin.elapsed();
}

void SetMonotonicClockForTests(std::function<std::int64_t()> clock) { clockOverride = std::move(clock); }

void TGameClock::Start(std::int64_t from)
{
    started_ = true;
    stopped_ = false;
    banked_ = from;
    since_ = MonotonicMilliseconds();
}

void TGameClock::Stop()
{
    // Counting() must be asked before stopped_ is set, or the running stretch would be lost; a
    // second Stop adds nothing.
    if (Counting())
        Hold();
    stopped_ = true;
}

void TGameClock::Resume()
{
    if (!started_ || !stopped_)
        return;
    stopped_ = false;
    if (Counting())
        Release();
}

void TGameClock::Clear()
{
    started_ = false;
    stopped_ = false;
    banked_ = 0;
}

void TGameClock::SetPaused(TPause reason, bool paused)
{
    const bool counting = Counting();
    // With Hidden and Thinking both set (3), clearing Thinking leaves 1: still paused, so neither
    // Hold nor Release runs.
    paused_ = paused ? paused_ | reason : paused_ & ~unsigned{reason};
    if (counting && !Counting())
        Hold();
    else if (!counting && Counting())
        Release();
}

void TGameClock::Hold() { banked_ += std::max<std::int64_t>(0, MonotonicMilliseconds() - since_); }

void TGameClock::Release() { since_ = MonotonicMilliseconds(); }

std::int64_t TGameClock::Elapsed() const
{
    if (!started_)
        return 0;
    return Counting() ? banked_ + std::max<std::int64_t>(0, MonotonicMilliseconds() - since_) : banked_;
}

// Between 1 and 1000, not 0: 2300 ms elapsed gives 700, and 3000 gives 1000.
int TGameClock::UntilNextSecond() const { return static_cast<int>(1000 - Elapsed() % 1000); }

QString TGameClock::Format(std::int64_t milliseconds)
{
    // 3725000 ms is 3725 s, shown as 1:02:05.
    const std::int64_t seconds = std::max<std::int64_t>(0, milliseconds) / 1000;
    const auto two = [](std::int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (seconds < 3600)
        return QString::number(seconds / 60) + QLatin1Char(':') + two(seconds % 60);
    return QString::number(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':')
           + two(seconds % 60);
}
