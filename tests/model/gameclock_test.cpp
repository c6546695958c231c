// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/gameclock.h"
#include "support/runtimehooks.h"

#include <gtest/gtest.h>

namespace {

// The cases sit on both sides of each carry. Parts of a second are cut off, not rounded, so 999
// gives 0:00. 3'725'000 is 3'600'000 + 2 x 60'000 + 5 x 1000, hence 1:02:05, and a negative time
// shows as zero.
TEST(GameClock, ShowsMinutesAndSecondsAndHoursFromAnHourOn)
{
    const std::vector<std::pair<std::int64_t, const char *>> cases{
        {0, "0:00"},
        {999, "0:00"},
        {1000, "0:01"},
        {59'999, "0:59"},
        {60'000, "1:00"},
        {605'000, "10:05"},
        {3'599'999, "59:59"},
        {3'600'000, "1:00:00"},
        {3'725'000, "1:02:05"},
        {36'000'000, "10:00:00"},
        {-5, "0:00"},
    };
    for (const auto &[milliseconds, shown] : cases)
        EXPECT_EQ(TGameClock::Format(milliseconds), QString::fromLatin1(shown)) << milliseconds;
}

TEST(GameClock, CountsOnlyWhileRunningAndUnpausedAndGoesOnWithoutAJump)
{
    RuntimeHooks hooks;
    std::int64_t now = 1'000'000;
    // From here on, adding to now is what moves the time the clock reads.
    hooks.FakeClock(now);
    TGameClock clock;
    EXPECT_FALSE(clock.Started());
    clock.Start();
    now += 5'000;
    EXPECT_EQ(clock.Elapsed(), 5'000);
    // On a full second the wait is a whole second, not zero.
    EXPECT_EQ(clock.UntilNextSecond(), 1000);

    // The two pauses overlap, so lifting the first must not start the count: all 90 seconds are
    // left out.
    clock.SetPaused(TGameClock::Hidden, true);
    now += 60'000;
    clock.SetPaused(TGameClock::Thinking, true);
    clock.SetPaused(TGameClock::Hidden, false);
    now += 30'000;
    EXPECT_EQ(clock.Elapsed(), 5'000) << "either pause holds it";
    EXPECT_FALSE(clock.Counting());
    clock.SetPaused(TGameClock::Thinking, false);
    now += 1'250;
    EXPECT_EQ(clock.Elapsed(), 6'250);
    // 6'250 is 750 short of 7'000.
    EXPECT_EQ(clock.UntilNextSecond(), 750);

    clock.Stop();
    now += 9'000;
    EXPECT_EQ(clock.Elapsed(), 6'250) << "the final time stays";
    clock.Resume();
    now += 1'000;
    EXPECT_EQ(clock.Elapsed(), 7'250) << "goes on from where it stopped";

    // A new start drops the 7'250 counted so far.
    clock.Start();
    EXPECT_EQ(clock.Elapsed(), 0);
    clock.Clear();
    EXPECT_FALSE(clock.Started());
}

TEST(GameClock, AClockStartedWhilePausedWaitsForThePauseToEnd)
{
    RuntimeHooks hooks;
    std::int64_t now = 0;
    hooks.FakeClock(now);
    TGameClock clock;
    // The pause is set before Start(), which must keep it: the first 10 seconds are lost and only
    // the 2 after it count.
    clock.SetPaused(TGameClock::Hidden, true);
    clock.Start();
    now += 10'000;
    EXPECT_EQ(clock.Elapsed(), 0);
    clock.SetPaused(TGameClock::Hidden, false);
    now += 2'000;
    EXPECT_EQ(clock.Elapsed(), 2'000);
}

} // namespace
