// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// Times programs from their start to their first window on the X server:
// starts each program in turn, RUNS times, interleaved, and waits until the
// server has mapped a top-level window of it and the program has drawn into
// that window, watching the root window's children (there is no window
// manager, so the program's own map request is the map) and, through the
// DAMAGE extension, every window made there. Then it reads the program's
// resident memory once it has settled, ends it, and prints each start, the
// medians and the ratio of each program's medians to the last program's.
//
//   quindor_startup_timer RUNS SETTLE_MS PROGRAM... (each one path, no arguments)

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double mappedMs = -1;
    double ms = -1; // drawn
    long rssKb = -1;
};

int damageEvent = -1; // the first event code of the DAMAGE extension

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// One start: -1 ms when no window was drawn within ten seconds.
Start TimeOne(xcb_connection_t *x, const char *program, int settleMs)
{
    // Nothing left over from the program before.
    while (xcb_generic_event_t *old = xcb_poll_for_event(x))
        std::free(old);

    const Clock::time_point begun = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    Start start;
    xcb_window_t mapped = XCB_NONE;
    std::vector<xcb_damage_damage_t> damages;
    const int fd = xcb_get_file_descriptor(x);
    while (start.ms < 0 && Clock::now() - begun < std::chrono::seconds(10)) {
        xcb_generic_event_t *event = xcb_poll_for_event(x);
        if (event == nullptr) {
            if (xcb_connection_has_error(x))
                break;
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(fd, &ready);
            timeval wait{0, 100'000};
            select(fd + 1, &ready, nullptr, nullptr, &wait);
            continue;
        }
        const double now = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its making: nothing it draws later goes unseen.
            const auto *made = reinterpret_cast<xcb_create_notify_event_t *>(event);
            const xcb_damage_damage_t damage = xcb_generate_id(x);
            xcb_damage_create(x, damage, made->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(x);
            damages.push_back(damage);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (!map->override_redirect && mapped == XCB_NONE) {
                mapped = map->window;
                start.mappedMs = now;
            }
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto *drawn = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            if (mapped != XCB_NONE && drawn->drawable == mapped)
                start.ms = now;
        }
        std::free(event);
    }
    for (const xcb_damage_damage_t damage : damages)
        xcb_damage_destroy(x, damage);
    xcb_flush(x);
    if (start.ms >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        start.rssKb = ResidentKb(child);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    return start;
}

template <class T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS SETTLE_MS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int settleMs = std::atoi(argv[2]);
    const std::vector<const char *> programs(argv + 3, argv + argc);

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X server (DISPLAY)\n");
        return 2;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    damageEvent = damage->first_event;
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<std::vector<Start>> starts(programs.size());
    // Each turn starts one program later than the last: a start finds the
    // caches as the program before it left them, and a fixed order would
    // give the game before and after a change different predecessors.
    for (int run = 0; run < runs; ++run)
        for (size_t turn = 0; turn < programs.size(); ++turn) {
            const size_t p = (turn + static_cast<size_t>(run)) % programs.size();
            const Start start = TimeOne(x, programs[p], settleMs);
            if (start.ms < 0) {
                std::fprintf(stderr, "%s showed no window\n", programs[p]);
                return 1;
            }
            std::printf("run %2d  %-40s mapped %6.1f ms  drawn %6.1f ms  %7ld kB\n", run + 1, programs[p],
                        start.mappedMs, start.ms, start.rssKb);
            starts[p].push_back(start);
        }

    std::vector<double> mappedMedians, medians;
    for (size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> mapped, drawn;
        std::vector<long> kb;
        for (const Start &s : starts[p]) {
            mapped.push_back(s.mappedMs);
            drawn.push_back(s.ms);
            kb.push_back(s.rssKb);
        }
        mappedMedians.push_back(Median(mapped));
        medians.push_back(Median(drawn));
        std::printf("median  %-40s mapped %6.1f ms  drawn %6.1f ms  %7ld kB resident after %d ms\n",
                    programs[p], mappedMedians.back(), medians.back(), Median(kb), settleMs);
    }
    for (size_t p = 0; p + 1 < programs.size(); ++p)
        std::printf("ratio   %s / %s: mapped %.2f, drawn %.2f\n", programs[p], programs.back(),
                    mappedMedians[p] / mappedMedians.back(), medians[p] / medians.back());
    xcb_disconnect(x);
    return 0;
}
