// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/runtime.h"
#include "platform/application.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The reporter --benchmark_format asks for, with two tables after it: the
// solver's speed over the plain walk, and the search's speed-up on every core,
// for every size both rows of a pair ran at. The tables go to standard output
// after the console table and to standard error otherwise, so that JSON and
// CSV output stays readable by programs.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    explicit RatioReporter(benchmark::BenchmarkReporter *shown) : shown_(shown) {}

    bool ReportContext(const Context &context) override
    {
        shown_->SetOutputStream(&GetOutputStream());
        shown_->SetErrorStream(&GetErrorStream());
        return shown_->ReportContext(context);
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        shown_->ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Keep(run, "attempts/s");
            Keep(run, "median_us");
            Keep(run, "mean_us");
            Keep(run, "cores_used");
            Keep(run, "us_per_attempt");
        }
    }

    void Finalize() override
    {
        shown_->Finalize();
        // Every core is this many threads, the GUI thread's included.
        std::fprintf(dynamic_cast<benchmark::ConsoleReporter *>(shown_) != nullptr ? stdout : stderr,
                     "\nThreads on every core: %d\n", SearchThreads());
        std::FILE *out = dynamic_cast<benchmark::ConsoleReporter *>(shown_) != nullptr ? stdout : stderr;
        std::fflush(stdout);
        Table(out, "Solver attempts per second against the plain walk:", "BM_SolverAttempts attempts/s",
              "BM_PlainWalkAttempts attempts/s", "solver", "plain walk", "ratio");
        // The cores the all-core rows got: fewer than the threads on a busy machine.
        Table(out, "Median time to a complete tour from an empty board (us), one thread against every core:",
              "BM_TourFromEmpty/1 median_us", "BM_TourFromEmpty/0 median_us", "1 thread", "all cores",
              "speed-up", "BM_TourFromEmpty/0 cores_used");
        Table(out, "The same, mean times (us):", "BM_TourFromEmpty/1 mean_us", "BM_TourFromEmpty/0 mean_us",
              "1 thread", "all cores", "speed-up");
        Table(out,
              "Median time to a complete tour from an empty board (us), every core against the "
              "textbook solver (Warnsdorff's rule with backtracking):",
              "BM_TourFromEmpty/0 median_us", "BM_WarnsdorffBacktracking median_us", "all cores", "textbook",
              "ratio");
        Table(out, "The same on one thread:", "BM_TourFromEmpty/1 median_us",
              "BM_WarnsdorffBacktracking median_us", "1 thread", "textbook", "ratio");
        // The medians and means move with how many attempts each tour took;
        // the time of one attempt of all threads together does not.
        Table(out, "Time of one attempt, all the search's threads together (us):",
              "BM_TourFromEmpty/1 us_per_attempt", "BM_TourFromEmpty/0 us_per_attempt", "1 thread",
              "all cores", "speed-up");
        std::fflush(out);
    }

private:
    // Values by row name and counter, then by size: the median of
    // "BM_TourFromEmpty/64/0" is kept under "BM_TourFromEmpty/0 median_us"
    // and 64, the rate of "BM_SolverAttempts/50" under its name with
    // "attempts/s" and 50.
    void Keep(const Run &run, const char *counter)
    {
        const auto value = run.counters.find(counter);
        if (value == run.counters.end())
            return;
        const std::string args = run.run_name.args;
        const std::size_t slash = args.find('/');
        std::string row = run.run_name.function_name;
        if (slash != std::string::npos)
            row += args.substr(slash);
        values_[row + ' ' + counter][std::stoi(args)] = value->second.value;
    }

    // One line per size, in numeric order, with first / second, and the
    // values of `extra` where given.
    void Table(std::FILE *out, const char *title, const std::string &first, const std::string &second,
               const char *firstName, const char *secondName, const char *ratioName,
               const std::string &extra = {}) const
    {
        const auto a = values_.find(first);
        const auto b = values_.find(second);
        if (a == values_.end() || b == values_.end())
            return;
        const auto c = values_.find(extra);
        std::fprintf(out, "\n%s\n", title);
        std::fprintf(out, "%-8s %16s %16s %8s", "size", firstName, secondName, ratioName);
        if (c != values_.end())
            std::fprintf(out, " %11s", "cores used");
        std::fprintf(out, "\n");
        for (const auto &[size, value] : a->second) {
            const auto other = b->second.find(size);
            if (other == b->second.end() || other->second <= 0 || value <= 0)
                continue;
            // Small values, such as the time of one attempt, keep two decimals.
            const int digits = value < 100 ? 2 : 0;
            std::fprintf(out, "%-8d %16.*f %16.*f %7.2fx", size, digits, value, digits, other->second,
                         value / other->second);
            if (c != values_.end() && c->second.contains(size))
                std::fprintf(out, " %11.1f", c->second.at(size));
            std::fprintf(out, "\n");
        }
    }

    benchmark::BenchmarkReporter *shown_;
    std::map<std::string, std::map<int, double>> values_;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The library's own choice of display reporter, from --benchmark_format;
    // --benchmark_out gets the library's file reporter.
    RatioReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
