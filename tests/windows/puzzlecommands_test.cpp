// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/gametally.h"
#include "model/puzzlemaker.h"
#include "model/records.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "windows/mainform.h"
#include "windows/makingform.h"
#include "windows/puzzlecommands.h"
#include "windows/puzzleform.h"
#include "windows/recordsform.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the puzzle commands through the main window and checks the game, the notices and the
// records they lead to. Choose arms a handler for the choice window and triggers the command; when
// it returns, the puzzle is in game->Puzzle() or has been turned down. PlaySolution then plays the
// puzzle's own solution, so the tests need no fixed puzzle and work with whatever was made. The
// tests of the making window set MomentMilliseconds to 0 and arm a second handler before Choose,
// since that window opens while Choose is still running.
class PuzzleCommands : public MainWindowTest {
protected:
    // Plays the puzzle's solution from move `from` to `to`.
    void PlaySolution(const TPuzzle &puzzle, int from, int to)
    {
        // Both ends are included and moves count from 1, so `from` must be the move the game
        // expects next. After one move on a 6 × 6 board, 2 to 36 finishes it.
        for (int n = from; n <= to; ++n) {
            const TPosition cell = SolutionCell(puzzle, n);
            game->PlayMove(cell.X, cell.Y);
        }
    }

    // Chooses the side and the level in the puzzle's choice, then accepts
    // it or turns it down.
    void Choose(int side, TPuzzleLevel level, bool accept = true)
    {
        WhileModalUp<TPuzzleForm>(form.get(), [side, level, accept](TPuzzleForm &choice) {
            choice.SideBox->setCurrentIndex(choice.SideBox->findData(side));
            // The level's enum value serves as the index, which holds while the box lists the
            // levels in the enum's order; TheChoiceOffersEverySideAndLevel checks that.
            choice.LevelBox->setCurrentIndex(static_cast<int>(level));
            if (accept)
                choice.accept();
            else
                choice.reject();
        });
        // The trigger returns after the choice is closed and the making is over, so callers can
        // look at the game straight away.
        form->NewPuzzle1->trigger();
    }
};

TEST_F(PuzzleCommands, TheChoiceOffersEverySideAndLevel)
{
    TPuzzleForm choice;
    // Asserted rather than expected, because the loop uses the positions in PuzzleSides as indexes
    // into the box.
    ASSERT_EQ(choice.SideBox->count(), static_cast<int>(PuzzleSides.size()));
    for (std::size_t i = 0; i < PuzzleSides.size(); ++i) {
        choice.SideBox->setCurrentIndex(static_cast<int>(i));
        EXPECT_EQ(choice.Side(), PuzzleSides[i]);
    }
    const QStringList levels{QStringLiteral("Лёгкая"), QStringLiteral("Средняя"), QStringLiteral("Трудная")};
    ASSERT_EQ(choice.LevelBox->count(), levels.size());
    for (int i = 0; i < levels.size(); ++i) {
        choice.LevelBox->setCurrentIndex(i);
        EXPECT_EQ(choice.LevelBox->currentText(), levels[i]);
        EXPECT_EQ(choice.Level(), static_cast<TPuzzleLevel>(i));
    }
}

TEST_F(PuzzleCommands, ANewPuzzleIsMadeAsChosenAndPlayedOnABoardOfItsSide)
{
    Choose(6, TPuzzleLevel::Medium);
    ASSERT_TRUE(game->Puzzle().has_value());
    const TPuzzle &puzzle = *game->Puzzle();
    EXPECT_TRUE(IsValidPuzzle(puzzle));
    EXPECT_EQ(puzzle.Side, 6);
    EXPECT_EQ(puzzle.Level, TPuzzleLevel::Medium);
    // An invalid day marks a puzzle that is not a puzzle of the day.
    EXPECT_FALSE(puzzle.Day.isValid());
    EXPECT_EQ(game->Size, 6);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("6"));
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 0);
    EXPECT_TRUE(form->isEnabled());
    // Its first move is on the cell of 1, as the board says.
    const TPosition first = SolutionCell(puzzle, 1);
    EXPECT_EQ(game->GivenAt(first.X, first.Y), 1);
    game->PlayMove(first.X, first.Y);
    EXPECT_EQ(game->MoveCount, 1);
}

TEST_F(PuzzleCommands, TurningTheChoiceDownKeepsTheGame)
{
    Play({{0, 0}, {2, 1}});
    Choose(6, TPuzzleLevel::Easy, false);
    EXPECT_FALSE(game->Puzzle().has_value());
    EXPECT_EQ(game->Size, 8);
    EXPECT_EQ(game->MoveCount, 2);
    // Two moves are on the board, yet turning the choice down must not raise the question about
    // starting again.
    EXPECT_TRUE(notices.empty());
}

TEST_F(PuzzleCommands, AGameWithMovesIsEndedOnlyWhenThePlayerAgrees)
{
    Play({{0, 0}, {2, 1}});
    answers = {TModalResult::No};
    Choose(6, TPuzzleLevel::Easy);
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Начать заново?")});
    EXPECT_FALSE(game->Puzzle().has_value());
    EXPECT_EQ(game->MoveCount, 2);

    // Cleared so that the second attempt is seen to ask once more, not to lean on the first
    // answer.
    notices.clear();
    answers = {TModalResult::Yes};
    Choose(6, TPuzzleLevel::Easy);
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Начать заново?")});
    ASSERT_TRUE(game->Puzzle().has_value());
    EXPECT_EQ(game->MoveCount, 0);
}

TEST_F(PuzzleCommands, AMoveAgainstTheGivensIsRefusedWithTheirRule)
{
    Choose(6, TPuzzleLevel::Easy);
    ASSERT_TRUE(game->Puzzle().has_value());
    const TPuzzle puzzle = *game->Puzzle();
    // Any cell but the cell of 1 breaks a rule of the givens at the start.
    const TPosition first = SolutionCell(puzzle, 1);
    const TPosition other = SolutionCell(puzzle, 2);
    game->PlayMove(other.X, other.Y);
    // The move tries to put 1 on the cell of 2, and the puzzle differs from run to run. If 2 is
    // given there, another number stands in the cell; if not, the rule broken is that 1 is given
    // elsewhere.
    const QString expected = GivenCell(puzzle, 2) ? QStringLiteral("Здесь стоит другой номер.")
                                                  : QStringLiteral("Этот номер стоит в другой клетке.");
    EXPECT_EQ(NoticeTexts(), QStringList{expected});
    EXPECT_EQ(game->MoveCount, 0);

    // Without error checking the move is still refused, without a box.
    notices.clear();
    // The givens are part of the puzzle, not an aid: switching error checking off takes away the
    // box but not the refusal.
    game->Options.CheckErrors = false;
    game->PlayMove(other.X, other.Y);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(game->MoveCount, 0);
    // The right first move still goes through, so the refusals have not left the game stuck.
    game->PlayMove(first.X, first.Y);
    EXPECT_EQ(game->MoveCount, 1);
}

TEST_F(PuzzleCommands, ANewGameAfterAPuzzleIsAFreeOne)
{
    Choose(6, TPuzzleLevel::Easy);
    ASSERT_TRUE(game->Puzzle().has_value());
    form->NewGame1->trigger();
    EXPECT_FALSE(game->Puzzle().has_value());
    EXPECT_EQ(game->State, psPlaying);
    // In a puzzle the first move is bound to the cell of 1; in a free game a corner is as good as
    // any start.
    EXPECT_FALSE(game->IsWrongMove(0, 0));
}

TEST_F(PuzzleCommands, ThePuzzleOfTheDayIsThatDays)
{
    auto *commands = form->findChild<TPuzzleCommands *>();
    ASSERT_NE(commands, nullptr);
    // Compared before Today is replaced below, since this is the default the program runs with.
    EXPECT_EQ(commands->Today(), TodayUtc());
    // A Monday's, small and easy: quick to make twice.
    const QDate monday(2027, 1, 4);
    // Today is a replaceable function, so the test can fix the date without touching the system's
    // clock.
    commands->Today = [monday] { return monday; };
    form->DailyPuzzle1->trigger();
    ASSERT_TRUE(game->Puzzle().has_value());
    // The puzzle is made a second time and must come out equal: it has to depend on the date
    // alone, not on chance.
    EXPECT_EQ(*game->Puzzle(), DailyPuzzle(monday));
    EXPECT_EQ(game->Puzzle()->Day, monday);
    EXPECT_EQ(game->Size, game->Puzzle()->Side);
    EXPECT_EQ(form->Edit1->text(), QString::number(game->Puzzle()->Side));
    EXPECT_EQ(game->State, psPlaying);
}

TEST_F(PuzzleCommands, TheHintsFollowThePuzzlesSolution)
{
    Choose(6, TPuzzleLevel::Hard);
    ASSERT_TRUE(game->Puzzle().has_value());
    const TPuzzle puzzle = *game->Puzzle();
    form->OneStep1->trigger();
    // The tally already has the game marked as helped after the first hint, before anything is
    // finished.
    ASSERT_TRUE(form->Tally->Kept().has_value());
    EXPECT_TRUE(form->Tally->Kept()->helped) << "one move is help";
    form->OneStep1->trigger();
    EXPECT_EQ(game->MoveCount, 2);
    // The hint must follow the puzzle's stored solution; another tour of the board could break its
    // givens.
    EXPECT_EQ(game->Position, SolutionCell(puzzle, 2));
    EXPECT_EQ(game->State, psPlaying);
    form->Now1->trigger();
    EXPECT_EQ(game->Board, puzzle.Solution);
    EXPECT_EQ(game->State, psStopped);
    EXPECT_TRUE(notices.empty());
    // The solver's tour is no win, as in a game.
    form->Tally->Flush();
    const TSideRecords kept = LoadRecordsFile().HardPuzzles.at(6);
    EXPECT_EQ(kept.Played, 1);
    EXPECT_EQ(kept.Won, 0);
}

TEST_F(PuzzleCommands, APuzzleWonAfterAHintIsWonWithHelp)
{
    std::int64_t now = 50'000'000;
    // The hook follows the variable, so adding to `now` later makes time pass for the game; 60'000
    // is one minute.
    hooks.FakeClock(now);
    Choose(6, TPuzzleLevel::Easy);
    ASSERT_TRUE(game->Puzzle().has_value());
    const TPuzzle puzzle = *game->Puzzle();
    form->OneStep1->trigger();
    now += 60'000;
    // The hint made move 1, so the player's part starts at 2.
    PlaySolution(puzzle, 2, 36);
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Победа!")});
    form->Tally->Flush();
    const TSideRecords kept = LoadRecordsFile().EasyPuzzles.at(6);
    EXPECT_EQ(kept.Won, 1);
    EXPECT_EQ(kept.Helped, 1);
    EXPECT_TRUE(kept.Best.empty()) << "no best time with help";
}

// The records open on the puzzle's own rows: from the menu while it is
// played, and on its new best time once it is won.
TEST_F(PuzzleCommands, TheRecordsOpenOnThePuzzlesKind)
{
    std::int64_t now = 50'000'000;
    hooks.FakeClock(now);
    Choose(6, TPuzzleLevel::Hard);
    ASSERT_TRUE(game->Puzzle().has_value());
    const TPuzzle puzzle = *game->Puzzle();
    const TPosition first = SolutionCell(puzzle, 1);
    game->PlayMove(first.X, first.Y);
    // Empty until a records window has opened, which tells "never opened" apart from "opened on
    // the wrong row".
    std::optional<std::pair<TRecordKind, int>> shown;
    WhenModalUp<TRecordsForm>(form.get(), [&](TRecordsForm &window) {
        shown = {window.ChosenKind(), window.ChosenSide()};
        window.reject();
    });
    form->Records1->trigger();
    EXPECT_EQ(shown, std::make_pair(TRecordKind::HardPuzzle, 6));

    // Emptied and armed again, so the second check cannot pass on what the first window showed.
    shown.reset();
    WhenModalUp<TRecordsForm>(form.get(), [&](TRecordsForm &window) {
        shown = {window.ChosenKind(), window.ChosenSide()};
        window.reject();
    });
    now += 90'000;
    PlaySolution(puzzle, 2, 36);
    ASSERT_EQ(game->MoveCount, 36);
    (void)QTest::qWaitFor([&shown] { return shown.has_value(); }, 5000);
    EXPECT_EQ(shown, std::make_pair(TRecordKind::HardPuzzle, 6)) << "the new best's window";
}

// Past a moment the making window shows with the thinking window's look;
// "Отмена" gives the puzzle up, and the board stays without one.
TEST_F(PuzzleCommands, TheMakingWindowShowsPastAMomentAndCancelGivesThePuzzleUp)
{
    auto *commands = form->findChild<TPuzzleCommands *>();
    ASSERT_NE(commands, nullptr);
    // With no moment to wait, the making window is due as soon as the making starts.
    commands->MomentMilliseconds = 0;
    bool seen = false;
    WhenModalUp<TMakingForm>(form.get(), [&](TMakingForm &making) {
        seen = true;
        EXPECT_EQ(making.windowTitle(), QStringLiteral("Подождите."));
        EXPECT_EQ(making.StatusBar1->PanelText(1), QStringLiteral("Составляю головоломку..."));
        EXPECT_EQ(making.Button2->text(), QStringLiteral("Отмена"));
        QTest::mouseClick(making.Button2, Qt::LeftButton);
    });
    // Seconds even in the quickest build.
    Choose(12, TPuzzleLevel::Hard);
    ASSERT_TRUE(seen);
    EXPECT_FALSE(game->Puzzle().has_value());
    EXPECT_NE(game->State, psPlaying);
    // The main window must be usable again after the cancel, not left disabled.
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(PuzzleCommands, AReplayGoesOnWhenTheMakingIsGivenUp)
{
    auto *commands = form->findChild<TPuzzleCommands *>();
    ASSERT_NE(commands, nullptr);
    commands->MomentMilliseconds = 0;
    Play({{0, 0}, {2, 1}});
    form->StepbyStep1->trigger();
    ASSERT_EQ(game->State, psReplay);
    ASSERT_TRUE(form->Timer->isActive());
    WhenModalUp<TMakingForm>(form.get(), [](TMakingForm &making) { making.reject(); });
    Choose(12, TPuzzleLevel::Hard);
    // Three things have to survive the cancel: no puzzle is set, the state is still the replay,
    // and its timer still runs. The state alone would not show that the replay still steps.
    EXPECT_FALSE(game->Puzzle().has_value());
    EXPECT_EQ(game->State, psReplay);
    EXPECT_TRUE(form->Timer->isActive()) << "the replay goes on";
}

TEST_F(PuzzleCommands, TheMakingWindowClosesByItselfOnceThePuzzleIsMade)
{
    auto *commands = form->findChild<TPuzzleCommands *>();
    ASSERT_NE(commands, nullptr);
    commands->MomentMilliseconds = 0;
    bool seen = false;
    // The handler notes the window and leaves it open, so it must be the finished making that
    // closes it.
    WhenModalUp<TMakingForm>(form.get(), [&seen](TMakingForm &) { seen = true; });
    Choose(8, TPuzzleLevel::Medium);
    // An 8 × 8 puzzle can be ready before the window has had a chance to open; there is then no
    // closing to check, so the test is skipped rather than failed.
    if (!seen)
        GTEST_SKIP() << "made before the window could show";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(game->Puzzle().has_value());
    EXPECT_EQ(game->Puzzle()->Level, TPuzzleLevel::Medium);
    EXPECT_EQ(game->State, psPlaying);
}

} // namespace
