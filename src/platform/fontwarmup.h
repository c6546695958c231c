// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <thread>

// Reads the desktop's font configuration (fontconfig's files and caches, the
// larger part of a first font lookup) on a thread of its own, so that it is
// done while the program waits for something else rather than after. Not
// while the application object is made: a second busy thread then slows
// that down by more than the reading takes. Wait() before the first window.
class TFontWarmUp {
public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp &) = delete;
    TFontWarmUp &operator=(const TFontWarmUp &) = delete;

    // Returns once the configuration is read. Qt's own lookup would read it
    // again while the thread was still at it.
    void Wait();

private:
    std::thread thread_;
};
