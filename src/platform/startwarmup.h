// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <sched.h>
#include <thread>

// Does on a thread of its own what the first window would otherwise wait for
// on the main thread. Made before the application object, it reads the
// desktop's font configuration (fontconfig's files and caches) while that
// object is made. Told that the object exists, it fills Qt's list of fonts
// and connects to the session bus, which Qt's bridge for screen readers asks
// for at the window's first text and would wait for there. Meanwhile the
// main thread builds the window; where it comes to the font list or the bus
// first, Qt's own locks make it wait for (or do) the rest.
class TStartWarmUp {
public:
    // Where the thread has come to, for tests: about to wait for the
    // application object, or gone on from it with its CPUs back.
    enum class TStage { Waiting, GoingOn };
    // `watch`, for tests, runs on the thread at each stage.
    explicit TStartWarmUp(std::function<void(TStage)> watch = {});
    // Ends the thread. It uses the application object: it must go first.
    ~TStartWarmUp();
    TStartWarmUp(const TStartWarmUp &) = delete;
    TStartWarmUp &operator=(const TStartWarmUp &) = delete;

    // Once the application object is made, on the main thread.
    void ApplicationMade();

private:
    enum TState : int { Reading, Made, MadeOnBus, Abandoned };
    std::atomic<int> state_{Reading};
    std::optional<cpu_set_t> cpus_;     // the CPUs the thread goes back to
    std::function<void(TStage)> watch_; // the tests' watch, or none
    std::thread thread_;                // after the members it reads
};
