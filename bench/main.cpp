// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/application.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Prints the usual table, then the solver's speed over the plain walk for
// every size both were run at.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const auto rate = run.counters.find("attempts/s");
            if (rate == run.counters.end())
                continue;
            rates_[name][run.run_name.args] = rate->second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto fast = rates_.find("BM_SolverAttempts");
        const auto plain = rates_.find("BM_PlainWalkAttempts");
        if (fast == rates_.end() || plain == rates_.end())
            return;
        std::printf("\nSolver attempts per second against the plain walk:\n");
        std::printf("%-8s %16s %16s %8s\n", "size", "solver", "plain walk", "ratio");
        for (const auto &[size, rate] : fast->second) {
            const auto other = plain->second.find(size);
            if (other == plain->second.end() || other->second <= 0)
                continue;
            std::printf("%-8s %16.0f %16.0f %7.2fx\n", size.c_str(), rate, other->second,
                        rate / other->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> rates_;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
