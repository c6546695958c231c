// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/endrequests.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct EndSignalCase {
    const char *name;
    int signal;
};
void PrintTo(const EndSignalCase &c, std::ostream *out) { *out << c.name; }

class EndSignals : public ::testing::TestWithParam<EndSignalCase> {};

// Every signal that asks the program to end reaches the GUI thread as one
// request each time it comes, so the program ends as from its Exit command.
TEST_P(EndSignals, EachOneIsARequestOnTheGuiThread)
{
    const int signal = GetParam().signal;
    // Unwatched, the signal's own action would end this test program before
    // it could say which signal was missed; ignored, it only goes unanswered.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct Restore {
        int signal;
        struct sigaction before {};
        ~Restore() { sigaction(signal, &before, nullptr); }
    } restore{signal};
    ASSERT_EQ(sigaction(signal, &ignore, &restore.before), 0);

    QObject context;
    int requests = 0;
    bool onGuiThread = true;
    WatchEndSignals(&context, [&] {
        ++requests;
        onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    for (int sent = 1; sent <= 2; ++sent) {
        std::raise(signal);
        // The wait is a guard against a missed request, never a measure.
        ASSERT_TRUE(QTest::qWaitFor([&] { return requests >= sent; }, 30'000)) << "signal " << sent;
        QCoreApplication::processEvents();
        EXPECT_EQ(requests, sent) << "one request a signal";
    }
    EXPECT_TRUE(onGuiThread);
}

// SIGTERM from the session or `kill`, SIGHUP from the terminal that closes.
INSTANTIATE_TEST_SUITE_P(Signals, EndSignals,
                         ::testing::Values(EndSignalCase{"SIGTERM", SIGTERM},
                                           EndSignalCase{"SIGHUP", SIGHUP}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
