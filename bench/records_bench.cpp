// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/records.h"

#include <QDateTime>
#include <benchmark/benchmark.h>

namespace {

// Records of every side of the size field played, with `games` finished
// games spread over them a thousand a side, the first sides first: 0 is a
// file as it was before the history, 96,000 every side's history full.
TRecords RecordsWith(int games)
{
    TRecords records;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'790'000'000, Qt::UTC);
    for (int side = 5; side <= 100; ++side) {
        records.Sides[side] = {2000, 1500, 200, {}};
        for (int i = 0; i < TRecords::BestTimes; ++i)
            records.AddBestTime(side, {60'000 + i * 1000, start.addSecs(i)});
    }
    for (int i = 0; i < games; ++i) {
        const int side = 5 + i / TRecords::HistoryGames;
        records.AddFinishedGame({TRecordKind::Open,
                                 side,
                                 i % 4 != 0,
                                 i % 7 == 0,
                                 300'000 + i % 1000 * 500,
                                 i % 4 != 0 ? side * side : side,
                                 start.addSecs(600LL * i),
                                 {}});
    }
    return records;
}

} // namespace

// Reading the records file's text, as every update of the file does before
// it writes: by the number of games in the history, against 0 (the file of
// the counts and best times alone) in the same run.
static void BM_RecordsFromText(benchmark::State &state)
{
    const QByteArray text = RecordsWith(static_cast<int>(state.range(0))).ToText();
    for (auto _ : state)
        benchmark::DoNotOptimize(TRecords::FromText(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_RecordsFromText)->Arg(0)->Arg(1000)->Arg(10'000)->Arg(96'000)->Unit(benchmark::kMillisecond);

// Writing it out again, and the guard that keeps it within its limit.
static void BM_RecordsToText(benchmark::State &state)
{
    TRecords records = RecordsWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        records.KeepWithin(TRecords::MostFileBytes);
        benchmark::DoNotOptimize(records.ToText());
    }
}
BENCHMARK(BM_RecordsToText)->Arg(0)->Arg(1000)->Arg(10'000)->Arg(96'000)->Unit(benchmark::kMillisecond);

// One game entered into a side whose history is full.
static void BM_RecordsAddFinishedGame(benchmark::State &state)
{
    TRecords records = RecordsWith(TRecords::HistoryGames);
    const QDateTime later = QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC);
    int i = 0;
    for (auto _ : state)
        records.AddFinishedGame({TRecordKind::Open, 5, false, false, 1000 + i++, 10, later.addSecs(i), {}});
}
BENCHMARK(BM_RecordsAddFinishedGame);
