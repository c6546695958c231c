// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/startwarmup.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#include <utility>

namespace {

void SetCpus(pthread_t thread, const cpu_set_t &cpus) { pthread_setaffinity_np(thread, sizeof cpus, &cpus); }

} // namespace

TStartWarmUp::TStartWarmUp(std::function<void(TStage)> watch)
    : watch_(std::move(watch)),
      thread_([this] {
          // fontconfig keeps what it reads as its current configuration,
          // the one Qt's font database asks for.
          FcInit();
          if (watch_)
              watch_(TStage::Waiting);
          state_.wait(Reading);
          const int state = state_.load();
          if (state == Abandoned)
              return;
          // Threads and processes it starts from here on (the bus's) would
          // inherit its CPUs.
          if (cpus_)
              SetCpus(pthread_self(), *cpus_);
          if (watch_)
              watch_(TStage::GoingOn);
          // Thread-safe, as Qt's font database is throughout.
          (void)QFontDatabase::families();
          // The bus's connection lives in Qt's own thread for it; this one
          // only waits for it, as the main thread would.
          if (state == MadeOnBus)
              (void)QDBusConnection::sessionBus();
      })
{
    // A new thread is often queued on the CPU of the thread that made it
    // until the scheduler moves it, and the two then take turns: the reading
    // would last as long as the application object's making and slow it
    // down. The thread asks for any other CPU until that object is made.
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0)
        return;
    cpus_ = cpus;
    const int here = sched_getcpu();
    if (here >= 0 && here < CPU_SETSIZE)
        CPU_CLR(here, &cpus);
    if (CPU_COUNT(&cpus) > 0)
        SetCpus(thread_.native_handle(), cpus);
}

TStartWarmUp::~TStartWarmUp()
{
    int reading = Reading;
    if (state_.compare_exchange_strong(reading, Abandoned))
        state_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void TStartWarmUp::ApplicationMade()
{
    // Qt's bridge for screen readers, and so its use of the session bus,
    // comes with the X11 and Wayland platforms alone.
    const QString platform = QGuiApplication::platformName();
    const bool bus = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    int reading = Reading;
    if (state_.compare_exchange_strong(reading, bus ? MadeOnBus : Made))
        state_.notify_all();
}
