// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/runtime.h"
#include "support/runtimehooks.h"

#include <QtGlobal>
#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Checks how many threads a search gets: QUINDOR_SEARCH_THREADS decides, while an unset, zero,
// negative or unreadable value means one per core, and 100000 is cut to 256. A number given to
// SetSearchThreadsForTests goes before the variable, so the test clears it first.
struct ThreadsCase {
    const char *value; // of QUINDOR_SEARCH_THREADS; nullptr: unset
    int threads;       // 0: one per core
};

TEST(SearchThreads, ComeFromTheVariableOrOnePerCore)
{
    RuntimeHooks hooks;
    // hardware_concurrency returns 0 where the number of cores is unknown; one is then assumed.
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    SetSearchThreadsForTests(std::nullopt);
    for (const ThreadsCase &c :
         {ThreadsCase{nullptr, 0}, ThreadsCase{"1", 1}, ThreadsCase{"3", 3}, ThreadsCase{"0", 0},
          ThreadsCase{"-2", 0}, ThreadsCase{"many", 0}, ThreadsCase{"", 0}, ThreadsCase{"100000", 256}}) {
        if (c.value == nullptr)
            qunsetenv("QUINDOR_SEARCH_THREADS");
        else
            qputenv("QUINDOR_SEARCH_THREADS", c.value);
        EXPECT_EQ(SearchThreads(), c.threads == 0 ? cores : c.threads) << (c.value ? c.value : "unset");
    }
    // The tests' own choice wins.
    SetSearchThreadsForTests(2);
    // The variable still says 100000 here.
    EXPECT_EQ(SearchThreads(), 2);
    qunsetenv("QUINDOR_SEARCH_THREADS");
}

} // namespace
