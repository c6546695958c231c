// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/gametally.h"
#include "model/quindorgame.h"
#include "support/puzzlefixture.h"
#include "support/runtimehooks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using TOutcome = TGameTally::TOutcome;

// A tally whose records live in memory: the writer applies the changes as the
// file's would, and fails while told to.
class Tally : public ::testing::Test {
public:
    // The tests pass time by adding to now, and the tally's clock follows it without waiting.
    void SetUp() override
    {
        hooks.FakeClock(now);
        // The change is applied to the records handed in before the outcome is decided, but file
        // takes them over only on success. A failing write therefore leaves file as it was. The
        // count in writes is of tries, failed ones included.
        tally.SetWriter([this](TRecords &records, const std::function<void(TRecords &)> &change, int) {
            change(records);
            ++writes;
            if (failing != TRecordsUpdate::Written)
                return TRecordsUpdate{failing};
            file = records;
            return TRecordsUpdate{TRecordsUpdate::Written};
        });
    }

    // The board: in play (a move made) or not.
    TGameTally::TBoard Board(bool inPlay = true, bool replay = false) const
    {
        // The number comes from the fixture: Board() called twice describes the same game, and
        // ++number before it makes the next one a new game. The kind is left at its default, which
        // is why the history is later looked up under Open.
        TGameTally::TBoard board;
        board.number = number;
        board.side = 6;
        board.inPlay = inPlay;
        board.replay = replay;
        board.moves = 36;
        return board;
    }

    // The failures told of, by the tally's signal.
    void CountFailures()
    {
        // Only tests that call this count failures; elsewhere the member stays 0.
        QObject::connect(&tally, &TGameTally::RecordsFailed, &tally, [this] { ++failures; });
    }

    // Reads what was written, not what the tally knows. Before the first successful write there is
    // no entry for side 6, and an empty record stands for it.
    TSideRecords Side() const
    {
        const auto found = file.Sides.find(6);
        return found == file.Sides.end() ? TSideRecords{} : found->second;
    }

    RuntimeHooks hooks;
    std::int64_t now = 1'000'000;
    // Members are built in the order declared, and the tally is given the clock, so the clock has
    // to come first.
    TGameClock clock;
    TGameTally tally{clock};
    std::uint32_t number = 1;
    TRecordsUpdate::TResult failing = TRecordsUpdate::Written;
    TRecords file;
    int writes = 0;
    int failures = 0;
};

// One game from its first move to its end, by what happens on the way.
struct CountCase {
    const char *name;
    // Left empty when nothing happens on the way. It gets the fixture as well as the tally, so
    // that it can follow the same board again.
    std::function<void(Tally &, TGameTally &)> play; // from the first move to just before the end
    TOutcome outcome;
    TSideRecords expected; // Played, Won, Helped, and whether a best time is entered below
    bool best;
};

// Tally is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Counting : public Tally, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counting, FollowsTheRules)
{
    const CountCase &c = GetParam();
    tally.Follow(Board(false)); // the empty board before the first move
    // The same number goes from not in play to in play, which is how the tally sees a first move.
    tally.Follow(Board());
    if (c.play)
        c.play(*this, tally);
    now += 30'000;
    tally.End(c.outcome, 36);
    // The counts are read from file, so what waits must be written first.
    tally.Flush();
    const TSideRecords side = Side();
    EXPECT_EQ(side.Played, c.expected.Played) << c.name;
    EXPECT_EQ(side.Won, c.expected.Won) << c.name;
    EXPECT_EQ(side.Helped, c.expected.Helped) << c.name;
    // An assertion, since front() below needs an entry to be there.
    ASSERT_EQ(side.Best.size(), c.best ? 1u : 0u) << c.name;
    if (c.best) {
        EXPECT_EQ(side.Best.front().Milliseconds, 30'000) << c.name;
    }
    EXPECT_EQ(tally.TakeNewBest().has_value(), c.best) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Games, Counting,
                         ::testing::Values(CountCase{"WonClean", {}, TOutcome::Won, {1, 1, 0, {}}, true},
                                           CountCase{"Lost", {}, TOutcome::Lost, {1, 0, 0, {}}, false},
                                           CountCase{
                                               "Abandoned", {}, TOutcome::Abandoned, {1, 0, 0, {}}, false},
                                           CountCase{"WonAfterAnUndo",
                                                     [](Tally &, TGameTally &t) { t.MarkHelped(); },
                                                     TOutcome::Won,
                                                     {1, 1, 1, {}},
                                                     false},
                                           CountCase{"WonWithAnAssistOn",
                                                     [](Tally &f, TGameTally &t) {
                                                         t.SetAssists(true);
                                                         // The assist is off again before the board is next
                                                         // followed, and the win still counts as helped: help
                                                         // once given stays with the game.
                                                         t.SetAssists(false);
                                                         t.Follow(f.Board());
                                                     },
                                                     TOutcome::Won,
                                                     {1, 1, 1, {}},
                                                     false},
                                           CountCase{"WonByAHintsMove",
                                                     [](Tally &, TGameTally &t) { t.SetHinting(true); },
                                                     TOutcome::Won,
                                                     {1, 1, 1, {}},
                                                     false},
                                           CountCase{"LostTakenBackAndWon",
                                                     [](Tally &f, TGameTally &t) {
                                                         t.End(TOutcome::Lost, 20);
                                                         // The same number in play again after a loss means
                                                         // the losing move was taken back. The game stays one
                                                         // game played, and its win is a helped one.
                                                         t.Follow(f.Board());
                                                     },
                                                     TOutcome::Won,
                                                     {1, 1, 1, {}},
                                                     false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Tally, APuzzleIsCountedByItsLevelAndItsDay)
{
    TQuindorGame game;
    EXPECT_EQ(TGameTally::BoardOf(game).kind, TRecordKind::Open);
    TPuzzle puzzle = SmallPuzzle();
    for (const auto &[level, kind] : {std::pair{TPuzzleLevel::Easy, TRecordKind::EasyPuzzle},
                                      std::pair{TPuzzleLevel::Medium, TRecordKind::MediumPuzzle},
                                      std::pair{TPuzzleLevel::Hard, TRecordKind::HardPuzzle}}) {
        puzzle.Level = level;
        game.SetPuzzle(puzzle);
        EXPECT_EQ(TGameTally::BoardOf(game).kind, kind);
        EXPECT_FALSE(TGameTally::BoardOf(game).day.isValid());
    }
    // A day is reported only once the puzzle has one; the loop above expects none for any level.
    puzzle.Day = QDate(2027, 1, 4);
    game.SetPuzzle(puzzle);
    EXPECT_EQ(TGameTally::BoardOf(game).day, puzzle.Day);
    // Taking the puzzle away must clear both the kind and the day, or the next open game would be
    // counted as a puzzle.
    game.SetPuzzle(std::nullopt);
    EXPECT_EQ(TGameTally::BoardOf(game).kind, TRecordKind::Open);
    EXPECT_FALSE(TGameTally::BoardOf(game).day.isValid());
}

TEST_F(Tally, AGameBegunByTheSolversReplayOrAHintIsHelped)
{
    tally.Follow(Board(true, true));
    tally.End(TOutcome::Won, 36);
    ++number;
    // Hinting is on only while the first move is followed and off well before the win, yet the
    // game remains helped.
    tally.SetHinting(true);
    tally.Follow(Board());
    tally.SetHinting(false);
    tally.End(TOutcome::Won, 36);
    tally.Flush();
    // Two played, two won, two helped and no best time, since a helped win enters none.
    EXPECT_EQ(Side(), (TSideRecords{2, 2, 2, {}}));
}

TEST_F(Tally, ALoadedGameIsNeitherPlayedNorWon)
{
    // The flag needs to be up only while the board is first followed; the game keeps its mark as
    // loaded until it ends.
    tally.SetLoading(true);
    tally.Follow(Board());
    tally.SetLoading(false);
    now += 30'000;
    tally.End(TOutcome::Won, 36);
    tally.Flush();
    EXPECT_EQ(writes, 0) << "nothing to write";
    EXPECT_EQ(Side(), TSideRecords{});
    EXPECT_EQ(clock.Elapsed(), 30'000) << "its clock runs all the same";
}

TEST_F(Tally, ANewBoardEndsTheGameItHeldUnwon)
{
    tally.Follow(Board());
    ++number;
    // A new number ends the game in play without End being called: it stays played but not won,
    // the clock stops and nothing is left to keep.
    tally.Follow(Board(false));
    EXPECT_TRUE(clock.Stopped());
    EXPECT_FALSE(tally.Kept().has_value());
    tally.Follow(Board());
    tally.End(TOutcome::Won, 36);
    tally.Flush();
    // Best is taken from the record itself, so this compares the counts alone: two played, one
    // won, none helped.
    EXPECT_EQ(Side(), (TSideRecords{2, 1, 0, {Side().Best}})) << "the second game alone is won";
}

TEST_F(Tally, AFailedWriteIsTriedAgainWithTheNextAndNeverCountedTwice)
{
    CountFailures();
    failing = TRecordsUpdate::Failed;
    tally.Follow(Board());
    tally.Flush();
    tally.Flush(); // nothing new: the same change again, not counted twice
    EXPECT_EQ(failures, 1) << "one box for a run of the same failure";
    EXPECT_EQ(tally.Records().Sides.at(6).Played, 1) << "known meanwhile";
    EXPECT_EQ(Side(), TSideRecords{}) << "not written";

    failing = TRecordsUpdate::Written;
    tally.End(TOutcome::Won, 36);
    // This one write carries both the first move that failed before and the win, so Played is 1
    // and not 2 or 3.
    tally.Flush();
    EXPECT_EQ(Side().Played, 1);
    EXPECT_EQ(Side().Won, 1);
    const int written = writes;
    tally.Flush();
    EXPECT_EQ(writes, written) << "nothing waits once written";
}

TEST_F(Tally, ABusyFileWaitsSilentlyAndIsTriedAgainSoon)
{
    CountFailures();
    failing = TRecordsUpdate::Busy;
    tally.Follow(Board());
    tally.Flush();
    EXPECT_EQ(failures, 0);
    failing = TRecordsUpdate::Written;
    // The retry comes from the event loop, in about a second.
    QElapsedTimer waited;
    // Real time is measured here, as the retry's timer does not run on the faked clock. The loop
    // gives up after five retry intervals, and the check below then fails.
    waited.start();
    while (Side().Played == 0 && waited.elapsed() < 5 * TGameTally::RetryMilliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(Side().Played, 1);
}

TEST_F(Tally, AKeptGameGoesOnWithItsTimeHelpAndCount)
{
    tally.Follow(Board());
    now += 12'000;
    tally.MarkHelped();
    const std::optional<TGameTally::TKept> kept = tally.Kept();
    ASSERT_TRUE(kept.has_value());
    // Twelve seconds played, helped, and already counted as played.
    EXPECT_EQ(*kept, (TGameTally::TKept{12'000, true, true}));

    // The next start: the game comes back loaded, then goes on as it was.
    TGameClock nextClock;
    TGameTally next(nextClock);
    next.SetWriter([this](TRecords &records, const std::function<void(TRecords &)> &change, int) {
        // Each change is made to what file holds now, so this tally adds to what the first one
        // wrote.
        records = file;
        change(records);
        file = records;
        return TRecordsUpdate{TRecordsUpdate::Written};
    });
    // Puts the first tally's count of the game into file before the second adds the win.
    tally.Flush();
    next.SetLoading(true);
    next.Follow(Board());
    next.SetLoading(false);
    // Following it as loaded kept the game from being counted again; this gives back its time and
    // help. The clock then reads 12'000 + 3'000 = 15'000.
    next.GoOn(Board(), *kept);
    now += 3'000;
    EXPECT_EQ(nextClock.Elapsed(), 15'000);
    next.End(TOutcome::Won, 36);
    next.Flush();
    EXPECT_EQ(Side(), (TSideRecords{1, 1, 1, {}})) << "counted once, won helped";
}

} // namespace

namespace {

TEST_F(Tally, EveryEndedGameEntersTheHistoryAndALossTakenBackLeavesIt)
{
    tally.Follow(Board());
    now += 5'000;
    tally.End(TOutcome::Lost, 20);
    tally.Flush();
    ASSERT_EQ(file.HistoryOf(TRecordKind::Open, 6).size(), 1u);
    // A copy, because the entry is gone from file after the next write.
    const TFinishedGame lost = file.HistoryOf(TRecordKind::Open, 6).front();
    EXPECT_FALSE(lost.Won);
    EXPECT_EQ(lost.Moves, 20);
    EXPECT_EQ(lost.Milliseconds, 5'000);

    tally.Follow(Board()); // the losing move taken back: the game goes on
    tally.Flush();
    EXPECT_TRUE(file.HistoryOf(TRecordKind::Open, 6).empty()) << "the loss is no more";
    now += 5'000;
    tally.End(TOutcome::Won, 36);
    tally.Flush();
    ASSERT_EQ(file.HistoryOf(TRecordKind::Open, 6).size(), 1u);
    EXPECT_TRUE(file.HistoryOf(TRecordKind::Open, 6).front().Won);
    EXPECT_TRUE(file.HistoryOf(TRecordKind::Open, 6).front().Helped) << "the undo helped";
    EXPECT_EQ(Side(), (TSideRecords{1, 1, 1, {}}));
}

TEST_F(Tally, AnAbandonedOrLoadedGameStaysOutOfTheHistory)
{
    tally.Follow(Board());
    tally.End(TOutcome::Abandoned, 10);
    ++number;
    tally.SetLoading(true);
    tally.Follow(Board());
    tally.SetLoading(false);
    // Abandoned keeps the first game out of the history. This second one ends in a loss, which
    // would enter it, had the game not been loaded.
    tally.End(TOutcome::Lost, 10);
    tally.Flush();
    EXPECT_TRUE(file.HistoryOf(TRecordKind::Open, 6).empty());
}

} // namespace
