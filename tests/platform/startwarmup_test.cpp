// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/startwarmup.h"

#include <QFontDatabase>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

// A start that fails before the application object exists (no display, say)
// still ends: the thread does not wait for an object that never comes.
TEST(StartWarmUp, EndsWhenNoApplicationObjectCame)
{
    {
        TStartWarmUp warmUp;
    }
    EXPECT_NE(FcConfigGetCurrent(), nullptr);
}

// Told of the application object, it fills the font list on its thread while
// this one asks for fonts too, and ends when it goes.
TEST(StartWarmUp, FillsTheFontListBesideTheMainThread)
{
    QStringList families;
    {
        TStartWarmUp warmUp;
        warmUp.ApplicationMade();
        warmUp.ApplicationMade();
        families = QFontDatabase::families();
    }
    EXPECT_FALSE(families.isEmpty());
    EXPECT_EQ(QFontDatabase::families(), families);
}

namespace {

// The state letter of one of this process's threads in /proc: 'S' while it
// sleeps, as in a wait.
char ThreadState(pid_t thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The thread's name, in brackets, may hold spaces and brackets itself.
    const std::size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() ? line[name + 2] : '?';
}

// The waits below only guard against a hang; none is a measure.
constexpr auto HangGuard = std::chrono::seconds(60);

} // namespace

// Given up once the thread has begun to wait for the application object (a
// start that fails late), it wakes the thread, which ends without touching
// the fonts; the program does not hang at its end.
TEST(StartWarmUp, EndsWhenGivenUpWhileTheThreadWaits)
{
    std::atomic<pid_t> waiting{0};
    std::atomic<bool> wentOn{false};
    auto warmUp = std::make_unique<TStartWarmUp>([&](TStartWarmUp::TStage stage) {
        if (stage == TStartWarmUp::TStage::Waiting) {
            waiting = gettid();
            waiting.notify_all();
        } else {
            wentOn = true;
        }
    });
    waiting.wait(0);
    // Asleep from here on: nothing but the wait comes after the watch.
    const auto guard = std::chrono::steady_clock::now() + HangGuard;
    while (ThreadState(waiting) != 'S' && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(ThreadState(waiting), 'S');

    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    std::thread giveUp([warmUp = std::move(warmUp), ended = std::move(ended)]() mutable {
        warmUp.reset();
        ended.set_value();
    });
    if (end.wait_for(HangGuard) != std::future_status::ready) {
        // It will never end: left waiting rather than hanging the tests too.
        giveUp.detach();
        FAIL() << "the thread was never woken";
    }
    giveUp.join();
    EXPECT_FALSE(wentOn);
}

// Once the application object is made, the thread runs on every CPU of the
// process again: the threads and processes it starts inherit its CPUs.
TEST(StartWarmUp, GivesBackEveryCpuOnceTheApplicationIsMade)
{
    cpu_set_t process;
    ASSERT_EQ(sched_getaffinity(0, sizeof process, &process), 0);
    std::optional<cpu_set_t> goingOn;
    {
        TStartWarmUp warmUp([&](TStartWarmUp::TStage stage) {
            cpu_set_t cpus;
            if (stage == TStartWarmUp::TStage::GoingOn && sched_getaffinity(0, sizeof cpus, &cpus) == 0)
                goingOn = cpus;
        });
        warmUp.ApplicationMade();
    }
    // Read once the thread has ended.
    ASSERT_TRUE(goingOn.has_value());
    EXPECT_TRUE(CPU_EQUAL(&*goingOn, &process)) << CPU_COUNT(&*goingOn) << " of " << CPU_COUNT(&process);
}
