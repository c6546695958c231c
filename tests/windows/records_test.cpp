// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The game's clock in the status bar, the records it keeps and the records
// window.

#include "model/gametally.h"
#include "model/records.h"
#include "support/files.h"
#include "support/lockholder.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/ordinaryuser.h"
#include "windows/clockpanel.h"
#include "windows/recordsform.h"
#include "windows/timechart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

// Checks the game's clock, the tally of games with its file, and the window that shows them. The
// first part runs the whole main window on a fake clock: a test plays moves, moves `now` on with
// Wait, then reads the status panel or the tally, calling Flush before it reads the file back.
// Several tests make the write fail or wait, by a size limit, a held lock, lost permissions or
// damaged contents, and follow the counts until they reach the file. The last part puts
// TRecordsForm on its own over records built by EveryKind and checks its rows, chart and export.
// Handlers for modal windows are armed before the step that opens them.
class Clock : public MainWindowTest {
protected:
    // `now` is declared further down but already has its value, since members are initialised
    // before the constructor's body runs. The hook follows the member, so later additions to it
    // count.
    Clock() { hooks.FakeClock(now); }

    QString Shown() const { return form->StatusBar1->PanelText(4); }
    // What a screen reader reads for status panel i.
    QString ReadAloud(int i) const
    {
        // The labels are taken in the order they were added as children, which has to be the order
        // of the panels for `i` to match.
        return form->StatusBar1->findChildren<QLabel *>().at(i)->accessibleName();
    }
    // Time goes by and the clock's timer fires.
    void Wait(std::int64_t milliseconds)
    {
        now += milliseconds;
        // Show is called by hand because the real timer knows nothing of the fake time.
        form->ClockPanel->Show();
    }
    void UseBoard(int side)
    {
        form->FitBoard(side);
        if (side > 8)
            form->UpDown1->SetPosition(side);
    }
    // The hint commands take the best tour after a few attempts, each of
    // which costs ten seconds.
    void SlowSearches()
    {
        hooks.Pump([this, attempts = 0]() mutable {
            now += 10'000;
            // Twenty attempts of 10'000 ms put 200 seconds on the clock before the search is told
            // to take its best. `attempts` lives in the lambda and goes on counting from call to
            // call.
            if (++attempts == 20 && game->State == psThinking)
                game->SetState(psTakeBest);
            QApplication::processEvents();
        });
    }

    // In milliseconds. What the tests look at are differences: 12'300 added after the first move
    // shows as 0:12.
    std::int64_t now = 50'000'000;
};

// One way for a game to end. `end` does what the moves do not, and is empty where the last move
// itself ends the game; `what` names the case in a failure.
struct Ending {
    const char *what;
    int side;
    std::vector<std::pair<int, int>> moves; // the first of them starts the game
    std::function<void()> end;
};

TEST_F(Clock, RunsFromTheFirstMoveToTheEndOfTheGameAndThenShowsTheFinalTime)
{
    const std::vector<Ending> endings{
        {"a win", 5, Tour5x5, [] {}},
        {"a loss", 8, DeadEndWalk8x8, [] {}},
        {"\"Сдаться\"",
         8,
         {DeadEndWalk8x8[0], DeadEndWalk8x8[1]},
         [this] {
             // Queued before the command, because the question is asked and answered while the
             // trigger is still running.
             answers.push_back(TModalResult::Yes);
             form->N1->trigger();
         }},
        {"the button's \"Сдаться\"",
         8,
         {DeadEndWalk8x8[0], DeadEndWalk8x8[1]},
         [this] {
             answers.push_back(TModalResult::Yes);
             QTest::mouseClick(form->Button1, Qt::LeftButton);
         }},
        {"\"Новая игра\"",
         8,
         {DeadEndWalk8x8[0], DeadEndWalk8x8[1]},
         [this] {
             answers.push_back(TModalResult::Yes);
             form->NewGame1->trigger();
         }},
    };
    for (const Ending &e : endings) {
        // Each case gets a fresh window, without which the final time of the one before would
        // still stand in the panel.
        Restart();
        UseBoard(e.side);
        EXPECT_EQ(Shown(), QString()) << e.what;
        EXPECT_EQ(ReadAloud(4), QStringLiteral("Время:")) << e.what;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // Five seconds pass in a started game with no move; they must not turn up in the 0:12
        // further down.
        Wait(5'000);
        EXPECT_EQ(Shown(), QString()) << e.what << ": not before the first move";
        EXPECT_FALSE(form->ClockPanel->Timer->isActive()) << e.what << ": no game, no ticks";

        Play({e.moves.front()});
        EXPECT_EQ(Shown(), QStringLiteral("0:00")) << e.what;
        EXPECT_TRUE(form->ClockPanel->Timer->isActive()) << e.what;
        EXPECT_EQ(form->ClockPanel->Timer->interval(), 1000) << e.what << ": at the next whole second";
        Wait(12'300);
        EXPECT_EQ(Shown(), QStringLiteral("0:12")) << e.what;
        EXPECT_EQ(ReadAloud(4), QStringLiteral("Время: 0:12")) << e.what;
        // At 12.3 seconds the next whole second is 700 ms away. Ticking at a fixed 1000 ms would
        // show each second late.
        EXPECT_EQ(form->ClockPanel->Timer->interval(), 700) << e.what;

        // The first move was played above, so the rest starts at the second.
        Play({e.moves.begin() + 1, e.moves.end()});
        e.end();
        EXPECT_EQ(Shown(), QStringLiteral("0:12")) << e.what;
        EXPECT_FALSE(form->ClockPanel->Timer->isActive()) << e.what;
        Wait(60'000);
        EXPECT_EQ(Shown(), QStringLiteral("0:12")) << e.what << ": the final time stays";
    }
}

TEST_F(Clock, ShowsHoursFromAnHourOn)
{
    UseBoard(5);
    Play({Tour5x5[0]});
    // 3'725 seconds are one hour, two minutes and five seconds; the minutes get a leading zero
    // once there are hours.
    Wait(3'725'000);
    EXPECT_EQ(Shown(), QStringLiteral("1:02:05"));
    EXPECT_EQ(ReadAloud(4), QStringLiteral("Время: 1:02:05"));
}

TEST_F(Clock, HoldsStillWhileTheWindowIsMinimisedAndWhileTheProgramThinks)
{
    UseBoard(8);
    Play({DeadEndWalk8x8[0], DeadEndWalk8x8[1]});
    Wait(3'000);
    form->showMinimized();
    EXPECT_FALSE(form->ClockPanel->Timer->isActive()) << "nothing ticks for a minimised window";
    // Ten minutes minimised add nothing: the 3 seconds before and the 2 after make 0:05.
    Wait(600'000);
    form->showNormal();
    Wait(2'000);
    EXPECT_EQ(Shown(), QStringLiteral("0:05"));

    SlowSearches();
    form->OneStep1->trigger();
    ASSERT_EQ(game->MoveCount, 3) << "the hint's move";
    EXPECT_EQ(Shown(), QStringLiteral("0:05")) << "two hundred seconds of searching are not counted";
    // The clock has to run again after the search, going on from 0:05 and not from a fresh start.
    Wait(1'000);
    EXPECT_EQ(Shown(), QStringLiteral("0:06"));
}

TEST_F(Clock, GoesOnFromWhereItStoppedWhenALossIsTakenBack)
{
    UseBoard(8);
    Play({DeadEndWalk8x8[0]});
    Wait(20'000);
    Play({DeadEndWalk8x8.begin() + 1, DeadEndWalk8x8.end()});
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Вы проиграли...")});
    // The time between the loss and the undo is left out: 20 seconds before and 4 after give 0:24.
    Wait(100'000);
    form->Undo1->trigger();
    EXPECT_TRUE(form->ClockPanel->Timer->isActive());
    Wait(4'000);
    EXPECT_EQ(Shown(), QStringLiteral("0:24"));
}

TEST_F(Clock, ALoadedGameStartsAt0)
{
    UseBoard(8);
    Play({DeadEndWalk8x8[0], DeadEndWalk8x8[1], DeadEndWalk8x8[2]});
    // The saved game's 80 seconds do not come back with it.
    Wait(80'000);
    const QString path = hooks.FilePath(QStringLiteral("game.sav"));
    ASSERT_TRUE(game->SaveToFile(path));
    Restart();
    chosen.push_back(path);
    form->N8->trigger();
    ASSERT_EQ(game->MoveCount, 3);
    EXPECT_EQ(Shown(), QStringLiteral("0:00"));
    // A loaded game that has moves runs its clock at once, without waiting for another move.
    Wait(7'000);
    EXPECT_EQ(Shown(), QStringLiteral("0:07"));
}

// Every count panel is read with its label.
TEST_F(Clock, TheStatusPanelsAreReadWithTheirLabels)
{
    UseBoard(5);
    Play({Tour5x5[0], Tour5x5[1]});
    EXPECT_EQ(ReadAloud(1), QStringLiteral("Число: 2"));
    // 25 cells less the 2 moves played.
    EXPECT_EQ(ReadAloud(3), QStringLiteral("Осталось: 23"));
    EXPECT_EQ(ReadAloud(4), QStringLiteral("Время: 0:00"));
    form->UpDown1->setEnabled(true);
    answers.push_back(TModalResult::Yes);
    form->N1->trigger();
    // After the surrender a change of size empties the count panel, which must then be read
    // without a stale number.
    form->UpDown1->SetPosition(7);
    EXPECT_EQ(ReadAloud(1), QStringLiteral("Число:")) << "an empty panel is its label alone";
}

// --- Records ---------------------------------------------------------------

struct Game {
    const char *what;
    int side;
    std::function<void()> play;
    // What the side's record must hold after the one game. `best` is how many best times are kept,
    // 0 or 1, not a time.
    int won, helped, best;
};

TEST_F(Clock, OnlyACleanWinEntersTheBestTimesAndEveryGameCounts)
{
    // A slice of the tour with `to` left out: moves(0, 24) plays 24 moves and leaves the last cell
    // free.
    const auto moves = [](int from, int to) {
        return std::vector<std::pair<int, int>>(Tour5x5.begin() + from, Tour5x5.begin() + to);
    };
    const std::vector<Game> games{
        {"a clean win", 5,
         [&] {
             Play(moves(0, 1));
             Wait(20'000);
             Play(moves(1, 25));
         },
         1, 0, 1},
        {"a win after a hint", 5,
         [&] {
             Play(moves(0, 24));
             // The hint makes the 25th move and so wins the game itself, which still counts as a
             // win, but a helped one.
             form->OneStep1->trigger();
         },
         1, 1, 0},
        {"a win after an undo", 5,
         [&] {
             Play(moves(0, 3));
             form->Undo1->trigger();
             // Three moves less the one taken back leave two, so play goes on from index 2.
             Play(moves(2, 25));
         },
         1, 1, 0},
        {"a win with an assist switched on and off", 5,
         [&] {
             Play(moves(0, 3));
             // On and off again between two moves: having had the assist at all makes the win a
             // helped one.
             form->ShowMoves1->trigger();
             form->ShowMoves1->trigger();
             Play(moves(3, 25));
         },
         1, 1, 0},
        {"a win with an assist on from the start", 5,
         [&] {
             // Switched on before the first move, so being on at the start counts just as
             // switching it on later does.
             form->WarnDeadEnds1->trigger();
             Play(Tour5x5);
         },
         1, 1, 0},
        {"a loss", 8, [&] { Play(DeadEndWalk8x8); }, 0, 0, 0},
        {"a surrender", 5,
         [&] {
             Play(moves(0, 2));
             answers.push_back(TModalResult::Yes);
             form->N1->trigger();
         },
         0, 0, 0},
    };
    for (const Game &g : games) {
        // Without the old file each case starts from zero, and the counts below can be exact.
        QFile::remove(RecordsFilePath());
        Restart();
        UseBoard(g.side);
        g.play();
        form->Tally->Flush();
        ASSERT_EQ(form->Tally->Records().Sides.size(), 1u) << g.what;
        const TSideRecords &kept = form->Tally->Records().Sides.at(g.side);
        EXPECT_EQ(kept.Played, 1) << g.what;
        EXPECT_EQ(kept.Won, g.won) << g.what;
        EXPECT_EQ(kept.Helped, g.helped) << g.what;
        EXPECT_EQ(static_cast<int>(kept.Best.size()), g.best) << g.what;
        // The texts are compared first because a failure then prints both files; the comparison
        // below covers the values themselves.
        EXPECT_EQ(LoadRecordsFile().ToText().toStdString(), form->Tally->Records().ToText().toStdString())
            << g.what;
        EXPECT_EQ(LoadRecordsFile(), form->Tally->Records()) << g.what << ": written";
        // An assist left on by one case would make the next one's win a helped one.
        form->Settings = TSettings{};
        form->FormCreate();
    }
}

TEST_F(Clock, ACleanWinShowsItsNoticeThenTheRecordsWindowOnItsSideWithTheNewTime)
{
    UseBoard(5);
    Play({Tour5x5[0]});
    Wait(42'000);
    bool shown = false;
    WhenModalUp<TRecordsForm>(form.get(), [&](TRecordsForm &window) {
        shown = true;
        // Checked inside the handler, while the window is up, since that is the moment at which
        // the order shows.
        EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Победа!")}) << "the notice came first";
        EXPECT_EQ(game->State, psStopped) << "the game is over";
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Рекорды"));
        EXPECT_EQ(window.ChosenSide(), 5);
        QStringList columns;
        for (int c = 0; c < window.Sides1->columnCount(); ++c)
            columns << window.Sides1->horizontalHeaderItem(c)->text();
        EXPECT_EQ(columns, (QStringList{QStringLiteral("Размер"), QStringLiteral("Сыграно"),
                                        QStringLiteral("Выиграно"), QStringLiteral("С помощью"),
                                        QStringLiteral("Лучшее время"), QStringLiteral("Дата")}));
        QStringList row;
        // The date in the sixth column depends on when the test runs, so the row is compared
        // without it.
        for (int c = 0; c < 5; ++c)
            row << window.Sides1->item(0, c)->text();
        EXPECT_EQ(row, (QStringList{QStringLiteral("5 × 5"), QStringLiteral("1"), QStringLiteral("1"),
                                    QStringLiteral("0"), QStringLiteral("0:42")}));
        ASSERT_EQ(window.Best1->rowCount(), 1);
        EXPECT_EQ(window.Best1->item(0, 1)->text(), QStringLiteral("0:42"));
        EXPECT_TRUE(window.Best1->item(0, 1)->font().bold()) << "the new time is marked";
        EXPECT_TRUE(window.Best1->item(0, 2)->text().endsWith(QStringLiteral("(новый рекорд)")));
        // By keys: round the tables and the buttons, then Esc.
        window.activateWindow();
        // Keyboard focus is given to widgets of an active window, so the walk with Tab has to wait
        // for that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.Sides1->setFocus();
        QTest::keyClick(&window, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window.Best1);
        QTest::keyClick(&window, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window.Tabs1) << "the best times' and the chart's tabs";
        QTest::keyClick(&window, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window.Reset1);
        QTest::keyClick(&window, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window.Export1) << "the won game is in the history";
        QTest::keyClick(&window, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window.OK1);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    Play({Tour5x5.begin() + 1, Tour5x5.end()});
    // The window is opened from the event loop later on, so it must not have appeared by the time
    // the last move returns.
    EXPECT_FALSE(shown) << "not in the middle of the winning move";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 10'000));

    // Slower wins enter below it until five are kept; the sixth does not
    // enter, and no window opens for it.
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        Play({Tour5x5[0]});
        // Each a second slower: the same time in the same second is one win.
        Wait(60'000 + i * 1000);
        bool opened = false;
        WhenModalUp<TRecordsForm>(form.get(), [&](TRecordsForm &window) {
            opened = true;
            window.accept();
        });
        Play({Tour5x5.begin() + 1, Tour5x5.end()});
        if (i < 4) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 10'000)) << i;
        } else {
            // Events are run so that a window wrongly queued for the slow win would get its chance
            // to open.
            QCoreApplication::processEvents();
            EXPECT_FALSE(opened) << "a time not among the five best";
        }
    }
    EXPECT_EQ(form->Tally->Records().Sides.at(5).Best.size(), 5u);
    EXPECT_EQ(form->Tally->Records().Sides.at(5).Best.front().Milliseconds, 42'000);
    // All six wins are counted, though the last one's time was not kept.
    EXPECT_EQ(form->Tally->Records().Sides.at(5).Won, 6);
}

TEST_F(Clock, ResetClearsEveryBestTimeAfterAQuestionAndKeepsTheCounts)
{
    // A damaged line among them: the rest is read.
    QDir().mkpath(hooks.DataDirPath());
    QFile file(RecordsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The side lines carry the counts, the best lines a side, the milliseconds and a date. The
    // damaged line stands before the best times, so the reader has to go on past it; 83412 ms
    // shows as 1:23.
    file.write("Quindor records 1\nside 8 played 12 won 5 helped 2\nside 5 played 1 won 1 helped 0\n"
               "nonsense \x01\x02\nbest 8 83412 2026-12-25T08:30:00Z\nbest 5 20000 2026-12-24T08:30:00Z\n");
    file.close();
    Restart();
    bool done = false;
    WhenModalUp<TRecordsForm>(form.get(), [&](TRecordsForm &window) {
        EXPECT_EQ(window.Sides1->rowCount(), 2);
        EXPECT_EQ(window.ChosenSide(), 8) << "the board's side";
        EXPECT_EQ(window.Best1->item(0, 1)->text(), QStringLiteral("1:23"));
        // The two clicks take these in turn: the first reset is refused, the second goes through.
        answers = {TModalResult::No, TModalResult::Yes};
        QTest::mouseClick(window.Reset1, Qt::LeftButton);
        // The file is read while the window is still open.
        EXPECT_EQ(LoadRecordsFile().Sides.at(8).Best.size(), 1u) << "No keeps them";
        QTest::mouseClick(window.Reset1, Qt::LeftButton);
        // With no time left the table keeps one row that says so, instead of being empty.
        EXPECT_EQ(window.Best1->item(0, 1)->text(), QStringLiteral("нет"));
        EXPECT_EQ(window.Sides1->item(0, 1)->text(), QStringLiteral("1")) << "the counts stay";
        // Nothing is left to clear, so the button is off.
        EXPECT_FALSE(window.Reset1->isEnabled());
        QTest::mouseClick(window.OK1, Qt::LeftButton);
        done = true;
    });
    form->Records1->trigger();
    // The checks above run inside the handler; had the window never opened, they would have been
    // passed over in silence.
    ASSERT_TRUE(done);
    EXPECT_EQ(NoticeTexts(),
              (QStringList{QStringLiteral("Стереть лучшие времена всех размеров? Счёт игр останется."),
                           QStringLiteral("Стереть лучшие времена всех размеров? Счёт игр останется.")}));
    const TRecords kept = LoadRecordsFile();
    EXPECT_TRUE(kept.Sides.at(8).Best.empty());
    EXPECT_TRUE(kept.Sides.at(5).Best.empty());
    EXPECT_EQ(kept.Sides.at(8).Played, 12);
    EXPECT_EQ(kept.Sides.at(8).Helped, 2);
}

TEST_F(Clock, AFailedWriteKeepsTheOldFileAndShowsOneBoxForARunOfFailures)
{
    UseBoard(8);
    Play({DeadEndWalk8x8[0]});
    form->Tally->Flush();
    const QByteArray old = FileBytes(RecordsFilePath());
    ASSERT_FALSE(old.isEmpty());
    // The game under way has a move, so a new one asks first; the answer is queued for that. One
    // move then makes the new game count as played.
    const auto newGame = [this] {
        answers.push_back(TModalResult::Yes);
        form->NewGame1->trigger();
        Play({DeadEndWalk8x8[0]});
    };
    {
        // A full disk: the records are more than may be written.
        FileSizeLimit limit(10);
        newGame();
        form->Tally->Flush();
        newGame();
        form->Tally->Flush();
    }
    EXPECT_EQ(FileBytes(RecordsFilePath()), old);
    const Notice failed{QStringLiteral("Не удалось сохранить рекорды."), TMsgDlgType::Error,
                        TMsgDlgButtons::OK};
    EXPECT_EQ(std::count(notices.begin(), notices.end(), failed), 1);
    EXPECT_EQ(form->Tally->Records().Sides.at(8).Played, 3) << "the games still count";
    // With the limit gone, the next write brings the file up to date in one go: the two games that
    // failed and this one make 4.
    newGame();
    form->Tally->Flush();
    EXPECT_EQ(LoadRecordsFile().Sides.at(8).Played, 4);
}

// The error boxes shown, of every other kind none.
std::vector<Notice> Errors(const std::vector<Notice> &notices)
{
    std::vector<Notice> errors;
    // The questions about starting again are recorded as well, so the errors are picked out. Order
    // and repeats are kept, which lets a test see whether a box came twice.
    std::copy_if(notices.begin(), notices.end(), std::back_inserter(errors),
                 [](const Notice &n) { return n.kind == TMsgDlgType::Error; });
    return errors;
}

// No best time is listed, so the first clean win on side 5 enters the list whatever its time. The
// counts of 3, 1 and 1 are what later sums start from.
const QByteArray EarlierGames = "Quindor records 1\nside 5 played 3 won 1 helped 1\n";

// Another copy of the program holds the records' lock and does not let go:
// the first move, the win, its notice and the records window come at once,
// the clock counts none of it, and no box is shown; once the lock is let go,
// the session's games and best time are all written.
TEST_F(Clock, ALockHeldByAnotherCopyNeverFreezesTheWindowAndNothingIsLostOnceItIsLetGo)
{
    WriteFileBytes(RecordsFilePath(), EarlierGames);
    Restart();
    UseBoard(5);
    // Held through a pointer so that the test can let go of the lock in the middle. The lock is a
    // file beside the records, with ".lock" added to the name.
    auto holder = std::make_unique<LockHolder>(RecordsFilePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(holder->Holding());

    // Generous hang guards: each step used to wait five seconds for the lock.
    QElapsedTimer timer;
    timer.start();
    Play({Tour5x5[0]});
    // Lets a write that was put off to the event loop make its attempt within the time measured.
    QCoreApplication::processEvents();
    EXPECT_LT(timer.elapsed(), 2000) << "the first move's write";
    Wait(30'000);
    bool shown = false;
    WhenModalUp<TRecordsForm>(form.get(), [&](TRecordsForm &window) {
        shown = true;
        ASSERT_EQ(window.Best1->rowCount(), 1);
        EXPECT_EQ(window.Best1->item(0, 1)->text(), QStringLiteral("0:30"));
        EXPECT_TRUE(window.Best1->item(0, 1)->font().bold());
        // Three games in the file and the one being played make 4, though the file itself could
        // not be updated.
        EXPECT_EQ(window.Sides1->item(0, 1)->text(), QStringLiteral("4")) << "over the file's games";
        window.accept();
    });
    timer.restart();
    Play({Tour5x5.begin() + 1, Tour5x5.end()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 10'000));
    EXPECT_LT(timer.elapsed(), 4000) << "the win, its notice and the records window";
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Победа!")}) << "no box about the records";
    // Byte for byte the same: without the lock the file may be read but not changed.
    EXPECT_EQ(FileBytes(RecordsFilePath()), EarlierGames) << "nothing written without the lock";
    // One win from the file and the one just made.
    EXPECT_EQ(form->Tally->Records().Sides.at(5).Won, 2) << "known meanwhile";

    // Let go: the next game's first move writes everything.
    holder.reset();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    Play({Tour5x5[0]});
    QCoreApplication::processEvents();
    const TRecords kept = LoadRecordsFile();
    ASSERT_EQ(kept.Sides.count(5), 1u);
    // Three from the file, the game won under the lock and the one just begun.
    EXPECT_EQ(kept.Sides.at(5).Played, 5);
    EXPECT_EQ(kept.Sides.at(5).Won, 2);
    EXPECT_EQ(kept.Sides.at(5).Helped, 1);
    ASSERT_EQ(kept.Sides.at(5).Best.size(), 1u);
    EXPECT_EQ(kept.Sides.at(5).Best.front().Milliseconds, 30'000);
    // File and memory agree again, so no change is left waiting or counted twice.
    EXPECT_EQ(kept, form->Tally->Records());
}

// The clock is the real one here: a write that waited for the lock would
// show in the time.
TEST_F(Clock, TheClockCountsNoWaitForTheLock)
{
    // Takes away the fake clock the fixture has set, so real waiting would now be measured.
    SetMonotonicClockForTests(nullptr);
    UseBoard(8);
    LockHolder holder(RecordsFilePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(holder.Holding());
    Play({DeadEndWalk8x8[0]});
    QCoreApplication::processEvents();
    // The panel is brought up to date by hand, so a delay would show here rather than at some
    // later tick.
    form->ClockPanel->Show();
    EXPECT_EQ(Shown(), QStringLiteral("0:00"));
}

// The changes that wait for a lock are tried again in a moment, without a
// next game, and at the end of the program.
TEST_F(Clock, ChangesWaitingForTheLockAreWrittenSoonAfterAndAtTheEnd)
{
    UseBoard(8);
    auto holder = std::make_unique<LockHolder>(RecordsFilePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(holder->Holding());
    Play({DeadEndWalk8x8[0]});
    QCoreApplication::processEvents();
    // The lock is still held, so the first move's count has reached memory and not the disk.
    EXPECT_FALSE(QFileInfo::exists(RecordsFilePath()));
    holder.reset();
    // No new game is started in the meantime, so it must be the retry that writes. The file is
    // read anew on each check.
    EXPECT_TRUE(QTest::qWaitFor([] { return LoadRecordsFile().Sides.count(8) == 1; }, 20'000))
        << "written once the lock is free";

    int endings = 0;
    // Stands in for the real end of the program, which would take the test with it; the calls are
    // counted instead.
    hooks.Terminate([&] { ++endings; });
    holder = std::make_unique<LockHolder>(RecordsFilePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(holder->Holding());
    answers.push_back(TModalResult::Yes);
    form->NewGame1->trigger();
    Play({DeadEndWalk8x8[0]});
    // Gives the attempt its chance to fail while the lock is held, so that a change is waiting at
    // the exit.
    QCoreApplication::processEvents();
    holder.reset();
    // The lock was let go just before, with no events run since, so it falls to the exit to write
    // the change.
    form->N3->trigger();
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(LoadRecordsFile().Sides.at(8).Played, 2) << "Выход writes what waited";
}

// A lock that is never let go still lets the program end at once, the
// changes that waited for it lost.
TEST_F(Clock, ExitEndsTheProgramPromptlyWhileAnotherCopyHoldsTheLock)
{
    int endings = 0;
    hooks.Terminate([&] { ++endings; });
    UseBoard(8);
    LockHolder holder(RecordsFilePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(holder.Holding());
    Play({DeadEndWalk8x8[0]});
    QElapsedTimer timer;
    timer.start();
    form->N3->trigger();
    EXPECT_LT(timer.elapsed(), 4000) << "a generous hang guard over a wait of half a second";
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(notices.empty());
    // The waiting change was dropped, and no file was made without the lock.
    EXPECT_FALSE(QFileInfo::exists(RecordsFilePath()));
}

// A player's records that they may write but not read (mode 200): never
// written over. The game says so once, keeps the session's games, and
// writes them into the file once it reads again.
TEST_F(Clock, RecordsThatCannotBeReadAreNeverWrittenOverAndTheGameSaysSoOnce)
{
    WriteFileBytes(RecordsFilePath(), EarlierGames);
    // The owner may write but not read: a program that took an unreadable file for an empty one
    // would be able to overwrite it.
    ASSERT_TRUE(QFile::setPermissions(RecordsFilePath(), QFile::WriteOwner));
    const auto newGame = [this] {
        answers.push_back(TModalResult::Yes);
        form->NewGame1->trigger();
        Play({Tour5x5[0]});
        form->Tally->Flush();
    };
    {
        // A privileged user can read past the permission bits, so this part runs as an ordinary
        // one. It ends with the block, before the permissions are put back.
        OrdinaryUser user(hooks.DataDirPath());
        // Restarted within the block, so that the records are first read while they are
        // unreadable.
        Restart();
        UseBoard(5);
        newGame();
        newGame();
    }
    const Notice unread{
        QStringLiteral("Не удалось прочитать рекорды (%1). Файл оставлен как есть; новые результаты будут "
                       "записаны, когда его можно будет прочитать.")
            .arg(QDir::toNativeSeparators(RecordsFilePath())),
        TMsgDlgType::Error, TMsgDlgButtons::OK};
    EXPECT_EQ(Errors(notices), std::vector<Notice>{unread}) << "once for both games";
    // The session's own two games; the three in the file are not known yet.
    EXPECT_EQ(form->Tally->Records().Sides.at(5).Played, 2) << "the games still count";
    // The file has to be readable again before its bytes can be compared.
    ASSERT_TRUE(QFile::setPermissions(RecordsFilePath(), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(FileBytes(RecordsFilePath()), EarlierGames) << "not written over";

    newGame();
    // 3 and 3 played, with the file's one win and one helped win unchanged, since these games were
    // never finished.
    EXPECT_EQ(LoadRecordsFile().Sides.at(5), (TSideRecords{6, 1, 1, {}}))
        << "the file's three and these three";
    EXPECT_EQ(Errors(notices).size(), 1u);
}

// A side whose count of games has reached its limit keeps its record through
// a whole game.
TEST_F(Clock, ASideWhoseCountIsAtItsLimitKeepsItsRecord)
{
    // This is TRecords::MostGames written out, so the next game would take the count beyond its
    // limit.
    WriteFileBytes(RecordsFilePath(), "Quindor records 1\nside 5 played 1000000000 won 7 helped 2\n");
    Restart();
    UseBoard(5);
    Play({Tour5x5[0]});
    form->Tally->Flush();
    // The count stays at the limit instead of growing, and the line stays readable with its 7
    // wins.
    EXPECT_EQ(LoadRecordsFile().Sides.at(5), (TSideRecords{TRecords::MostGames, 7, 2, {}}));
    Wait(40'000);
    WhenModalUp<TRecordsForm>(form.get(), [](TRecordsForm &window) { window.accept(); });
    Play({Tour5x5.begin() + 1, Tour5x5.end()});
    form->Tally->Flush();
    const TSideRecords kept = LoadRecordsFile().Sides.at(5);
    EXPECT_EQ(kept.Played, TRecords::MostGames);
    // The wins are below the limit and go on counting even though the games played no longer do.
    EXPECT_EQ(kept.Won, 8);
    ASSERT_EQ(kept.Best.size(), 1u);
    EXPECT_EQ(kept.Best.front().Milliseconds, 40'000);
}

// A damaged file that cannot be set aside, every ".bad" name being taken,
// stays as it is; the game says so once, and writes once a name is free.
TEST_F(Clock, ADamagedFileWithNoNameToSetItAsideUnderIsLeftAndTheGameSaysSo)
{
    const QString path = RecordsFilePath();
    // Index 0 is the plain ".bad"; 1 to 99 get the number after it, which makes 100 names in all.
    const auto badName = [&](int i) {
        return path + QStringLiteral(".bad") + (i == 0 ? QString() : QString::number(i));
    };
    for (int i = 0; i < 100; ++i)
        WriteFileBytes(badName(i), "older");
    // These bytes do not start with the records' header line, so the file is not taken for
    // records.
    const QByteArray damaged = "\x89PNG\r\n\x1a\n";
    WriteFileBytes(path, damaged);
    Restart();
    UseBoard(8);
    const auto newGame = [this] {
        answers.push_back(TModalResult::Yes);
        form->NewGame1->trigger();
        Play({DeadEndWalk8x8[0]});
        form->Tally->Flush();
    };
    newGame();
    newGame();
    // After two games the file is as it was: with no name to move it to, writing would destroy its
    // contents.
    EXPECT_EQ(FileBytes(path), damaged);
    ASSERT_EQ(Errors(notices).size(), 1u) << "once for both games";
    EXPECT_EQ(Errors(notices).front().text,
              QStringLiteral("Файл рекордов %1 не читается, а все имена для его "
                             "копии (%1.bad…) заняты. Он оставлен как есть; новые "
                             "результаты будут записаны, когда одно из имён "
                             "освободится.")
                  .arg(QDir::toNativeSeparators(path)));
    // A name from the middle of the range is freed, so the search has to go through the taken ones
    // and not stop at the first.
    QFile::remove(badName(7));
    newGame();
    EXPECT_EQ(FileBytes(badName(7)), damaged);
    // The two games that could not be written are in the new file together with the third.
    EXPECT_EQ(LoadRecordsFile().Sides.at(8).Played, 3);
    EXPECT_EQ(Errors(notices).size(), 1u);
}

// --- The records window's kinds, chart and export -------------------------------

QDateTime At(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

TFinishedGame Finished(TRecordKind kind, int side, bool won, bool helped, std::int64_t milliseconds,
                       const char *iso, QDate day = {})
{
    // A win gets all the board's cells as its count of moves, 64 for side 8; a loss gets a number
    // equal to the side, well short of a full board. A `day` left out stays invalid, meaning no
    // puzzle of the day.
    return {kind, side, won, helped, milliseconds, won ? side * side : side, At(iso), day};
}

// Games of every kind, as the main window enters them.
TRecords EveryKind()
{
    using K = TRecordKind;
    TRecords records;
    // Later checks rest on these. The open tour on 8 has five finished games, four of them won and
    // one of those with help, with 301'000 as the best time. The medium puzzles of 24 and 25
    // December make a run of two days.
    const std::vector<TFinishedGame> games{
        Finished(K::Open, 5, true, false, 17'000, "2026-12-25T10:00:00Z"),
        Finished(K::Open, 8, true, false, 400'000, "2026-12-01T20:00:00Z"),
        Finished(K::Open, 8, false, false, 100'000, "2026-12-03T20:00:00Z"),
        Finished(K::Open, 8, true, true, 500'000, "2026-12-10T20:00:00Z"),
        Finished(K::Open, 8, true, false, 301'000, "2026-12-21T20:41:00Z"),
        Finished(K::Open, 8, true, false, 355'000, "2026-12-24T20:00:00Z"),
        Finished(K::Closed, 8, true, false, 830'000, "2026-12-22T21:00:00Z"),
        Finished(K::EasyPuzzle, 6, true, false, 95'000, "2026-12-23T09:00:00Z"),
        Finished(K::MediumPuzzle, 8, true, false, 420'000, "2026-12-24T09:00:00Z", QDate(2026, 12, 24)),
        Finished(K::MediumPuzzle, 8, true, true, 600'000, "2026-12-25T09:00:00Z", QDate(2026, 12, 25)),
        Finished(K::HardPuzzle, 8, false, false, 900'000, "2026-12-25T12:00:00Z"),
    };
    for (const TFinishedGame &game : games) {
        // Beginning and finishing a game are entered separately, as they happen apart in play;
        // AddFinishedGame alone would not raise the count of games played.
        records.CountPlayed(game.Kind, game.Side);
        records.AddFinishedGame(game);
    }
    // A side begun and never finished.
    records.CountPlayed(12);
    return records;
}

// The window alone, its boxes and file dialogs answered.
class RecordsWindow : public ::testing::Test {
protected:
    RecordsWindow()
    {
        hooks.Messages([this](const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons) {
            notices.push_back({text, kind, buttons});
            const TModalResult answer = answers.empty() ? TModalResult::OK : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        });
        // Cancels when nothing is queued. A queued nullopt cancels as well, so a cancel can also
        // be placed between two names.
        hooks.FileDialogs([this](const TFileDialog &dialog) -> std::optional<QString> {
            asked.push_back(dialog);
            if (chosen.empty())
                return std::nullopt;
            const std::optional<QString> name = chosen.front();
            chosen.pop_front();
            return name;
        });
        window = std::make_unique<TRecordsForm>();
        // Fixed, so that what the window says of the day's puzzle does not change with the real
        // date.
        window->SetToday(QDate(2026, 12, 25));
    }

    QStringList Row(int row) const
    {
        QStringList texts;
        for (int c = 0; c < window->Sides1->columnCount(); ++c)
            texts << window->Sides1->item(row, c)->text();
        return texts;
    }
    QStringList Rows() const
    {
        QStringList rows;
        // The second column tells rows of one side apart: it is the games played for the tours and
        // the difficulty for the puzzles, as in "8 × 8|5" and "8 × 8|средняя".
        for (int r = 0; r < window->Sides1->rowCount(); ++r)
            rows << window->Sides1->item(r, 0)->text() + QLatin1Char('|')
                        + window->Sides1->item(r, 1)->text();
        return rows;
    }
    QStringList Columns() const
    {
        QStringList columns;
        for (int c = 0; c < window->Sides1->columnCount(); ++c)
            columns << window->Sides1->horizontalHeaderItem(c)->text();
        return columns;
    }
    // With `second` left empty the first row of the side is taken. The puzzles can have several
    // rows for one side and then need the difficulty too. A missing row is reported, but the test
    // goes on.
    void ChooseRow(const QString &side, const QString &second = {})
    {
        for (int r = 0; r < window->Sides1->rowCount(); ++r)
            if (window->Sides1->item(r, 0)->text() == side
                && (second.isEmpty() || window->Sides1->item(r, 1)->text() == second)) {
                window->Sides1->setCurrentCell(r, 0);
                return;
            }
        ADD_FAILURE() << "no row " << side.toStdString();
    }

    TestHooks hooks; // first, so that every hook outlives the window
    std::vector<Notice> notices;
    std::deque<TModalResult> answers;
    std::deque<std::optional<QString>> chosen;
    std::vector<TFileDialog> asked;
    std::unique_ptr<TRecordsForm> window;
};

struct ViewCase {
    int view;
    QString name;
    QStringList columns;
    QStringList rows;  // the first two columns of each
    QStringList first; // the first row whole
    // Also marks the view of the puzzles, whose extra difficulty column moves the best time from
    // column 4 to column 5.
    bool daily;
};

TEST_F(RecordsWindow, ShowsEachKindInRowsAndColumnsOfItsOwn)
{
    const QStringList counts{QStringLiteral("Сыграно"), QStringLiteral("Выиграно"),
                             QStringLiteral("С помощью"), QStringLiteral("Лучшее время"),
                             QStringLiteral("Дата")};
    // The expected dates go through RecordDateText, so the test does not fix how a date is
    // written; the time of 0 beside them is just there to fill the record.
    const std::vector<ViewCase> views{
        {0,
         QStringLiteral("Открытый обход"),
         QStringList{QStringLiteral("Размер")} + counts,
         {QStringLiteral("5 × 5|1"), QStringLiteral("8 × 8|5"), QStringLiteral("12 × 12|1")},
         {QStringLiteral("5 × 5"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
          QStringLiteral("0:17"), RecordDateText({0, At("2026-12-25T10:00:00Z")})},
         false},
        {1,
         QStringLiteral("Замкнутый обход"),
         QStringList{QStringLiteral("Размер")} + counts,
         {QStringLiteral("8 × 8|1")},
         {QStringLiteral("8 × 8"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
          QStringLiteral("13:50"), RecordDateText({0, At("2026-12-22T21:00:00Z")})},
         false},
        {2,
         QStringLiteral("Головоломки"),
         QStringList{QStringLiteral("Размер"), QStringLiteral("Сложность")} + counts,
         {QStringLiteral("6 × 6|лёгкая"), QStringLiteral("8 × 8|средняя"), QStringLiteral("8 × 8|трудная")},
         {QStringLiteral("6 × 6"), QStringLiteral("лёгкая"), QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral("0"), QStringLiteral("1:35"), RecordDateText({0, At("2026-12-23T09:00:00Z")})},
         true},
    };
    window->SetRecords(EveryKind(), 5);
    window->show();
    for (const ViewCase &v : views) {
        window->Kind1->setCurrentIndex(v.view);
        EXPECT_EQ(window->Kind1->currentText(), v.name);
        EXPECT_EQ(Columns(), v.columns) << v.view;
        EXPECT_EQ(Rows(), v.rows) << v.view;
        ChooseRow(v.first[0], v.daily ? v.first[1] : QString());
        EXPECT_EQ(Row(window->Sides1->currentRow()), v.first) << v.view;
        EXPECT_EQ(window->Daily1->isVisible(), v.daily) << v.view;
        EXPECT_EQ(window->Label2->text(),
                  v.daily ? QStringLiteral("Лучшие времена, %1, %2:").arg(v.first[0], v.first[1])
                          : QStringLiteral("Лучшие времена, %1:").arg(v.first[0]))
            << v.view;
        EXPECT_EQ(window->Best1->item(0, 1)->text(), v.first[v.daily ? 5 : 4]) << v.view;
    }
}

TEST_F(RecordsWindow, AnotherKindKeepsTheSideChosenWhereItHasOne)
{
    window->SetRecords(EveryKind(), 8);
    EXPECT_EQ(window->ChosenKind(), TRecordKind::Open);
    window->Kind1->setCurrentIndex(1);
    EXPECT_EQ(window->ChosenSide(), 8);
    EXPECT_EQ(window->ChosenKind(), TRecordKind::Closed);
    window->Kind1->setCurrentIndex(2);
    EXPECT_EQ(window->ChosenSide(), 8);
    EXPECT_EQ(window->ChosenKind(), TRecordKind::MediumPuzzle) << "the first difficulty of the side";
    window->Kind1->setCurrentIndex(0);
    ChooseRow(QStringLiteral("12 × 12"));
    // The closed tour has a row for 8 alone, so the choice of 12 cannot be kept.
    window->Kind1->setCurrentIndex(1);
    EXPECT_EQ(window->ChosenSide(), 8) << "a side the kind has none of: its first row";

    // Opened on a new best time of a puzzle: its view, its row, the time marked.
    const TBestTime best{420'000, At("2026-12-24T09:00:00Z")};
    window->SetRecords(EveryKind(), TRecordKind::MediumPuzzle, 8, best);
    EXPECT_EQ(window->Kind1->currentIndex(), 2);
    EXPECT_EQ(window->ChosenKind(), TRecordKind::MediumPuzzle);
    EXPECT_TRUE(window->Best1->item(0, 1)->font().bold());
    EXPECT_TRUE(window->Best1->item(0, 2)->text().endsWith(QStringLiteral("(новый рекорд)")));
    // A row that is not there: the side's first of the view, the same time
    // on it not marked.
    window->SetRecords(EveryKind(), TRecordKind::EasyPuzzle, 8, best);
    EXPECT_EQ(window->ChosenKind(), TRecordKind::MediumPuzzle);
    EXPECT_EQ(window->ChosenSide(), 8);
    EXPECT_FALSE(window->Best1->item(0, 1)->font().bold());
}

TEST_F(RecordsWindow, TellsHowTheDaysPuzzleStands)
{
    TRecords records = EveryKind();
    window->SetRecords(records, TRecordKind::EasyPuzzle, 6);
    window->show();
    // The puzzles of the 24th and the 25th were won. The second was won with help and still counts
    // towards the run.
    EXPECT_EQ(window->Daily1->text(),
              QStringLiteral("Головоломка дня решена сегодня. Дней подряд: 2, самое большее: 2."));
    // A day later the run still stands at 2, since the new day's puzzle can yet be solved.
    window->SetToday(QDate(2026, 12, 26));
    EXPECT_EQ(window->Daily1->text(),
              QStringLiteral("Головоломка дня сегодня ещё не решена. Дней подряд: 2, самое большее: 2."));
    // Now the 26th has gone by unsolved, so the run falls to 0 while the longest stays 2.
    window->SetToday(QDate(2026, 12, 27));
    EXPECT_EQ(window->Daily1->text(),
              QStringLiteral("Головоломка дня сегодня ещё не решена. Дней подряд: 0, самое большее: 2."));
    window->Kind1->setCurrentIndex(0);
    EXPECT_FALSE(window->Daily1->isVisible()) << "the puzzles' alone";
}

TEST_F(RecordsWindow, TheChartShowsTheWinsOfTheChosenRowAgainstTheirDays)
{
    window->SetRecords(EveryKind(), 8);
    window->show();
    window->Tabs1->setCurrentIndex(TRecordsForm::ChartPage);
    EXPECT_EQ(window->Pages1->currentWidget(), window->ChartPage1);
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Время побед, 8 × 8:"));
    EXPECT_EQ(window->ChartNote1->text(), QStringLiteral("Игр в истории: 5, побед: 4, из них с помощью: 1."));
    EXPECT_EQ(window->Chart1->accessibleDescription(),
              QStringLiteral("Игр в истории: 5, побед: 4, из них с помощью: 1. Лучшее время: 5:01."));

    // The wins of 1, 10, 21 and 24 December: 6:40, 8:20 (helped), 5:01, 5:55.
    const std::vector<QPointF> points = window->Chart1->Points();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); }));
    // The first and the last win are 23 days apart, which gives the pixels in a day. The wins were
    // at nearly the same hour, so whole days are near enough for the tolerance of 1.
    const qreal perDay = (points[3].x() - points[0].x()) / 23;
    EXPECT_NEAR(points[1].x() - points[0].x(), 9 * perDay, 1) << "time goes left to right";
    EXPECT_NEAR(points[2].x() - points[1].x(), 11 * perDay, 1);
    // y grows downwards, so lower on the chart means a larger y: 5:01 has a larger y than 6:40.
    EXPECT_GT(points[2].y(), points[0].y()) << "a shorter time stands lower";
    EXPECT_LT(points[1].y(), points[0].y());
    // The third and fourth wins differ by 355 - 301 = 54 seconds, which gives the pixels in a
    // second. The next line uses it for the 99 seconds between 5:01 and 6:40, so the scale has to
    // be even.
    const qreal perSecond = (points[2].y() - points[3].y()) / (355 - 301);
    EXPECT_NEAR(points[2].y() - points[0].y(), (400 - 301) * perSecond, 1);
    ASSERT_TRUE(window->Chart1->BestLine());
    // The line belongs to the 301-second win, which is the third point.
    EXPECT_NEAR(*window->Chart1->BestLine(), points[2].y(), 0.01) << "the best time's line through its win";
    const QRect plot = window->Chart1->rect();
    for (const QPointF &point : points)
        EXPECT_TRUE(plot.contains(point.toPoint())) << point.x() << ", " << point.y();

    // Another row, another history; a row with none.
    ChooseRow(QStringLiteral("5 × 5"));
    EXPECT_EQ(window->Chart1->Points().size(), 1u);
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Время побед, 5 × 5:"));
    // This side was begun and never finished: it has a row in the table but no history to draw.
    ChooseRow(QStringLiteral("12 × 12"));
    EXPECT_TRUE(window->Chart1->Points().empty());
    EXPECT_FALSE(window->Chart1->BestLine());
    EXPECT_EQ(window->ChartNote1->text(), QStringLiteral("Законченных игр в истории нет."));
    window->Tabs1->setCurrentIndex(TRecordsForm::BestPage);
    EXPECT_EQ(window->Pages1->currentWidget(), window->BestPage1);
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Лучшие времена, 12 × 12:"));
}

int Distance(QColor a, QColor b)
{
    // The sum over the three channels, from 0 for equal colours to 765 between black and white.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Near enough to tell one palette colour from another on an antialiased edge.
bool Near(QColor a, QColor b) { return Distance(a, b) < 40; }

struct PaletteCase {
    const char *what;
    QColor base, text, highlight;
};

// The chart takes every colour from the palette: a dark one gives a dark
// chart. At a ratio of 2 it is drawn at twice the pixels, text and points
// alike, not scaled up.
TEST_F(RecordsWindow, TheChartIsDrawnInThePalettesColoursAtEveryScale)
{
    // In each palette the three colours lie far more than 40 apart by Distance, so Near can match
    // just one of them. The closest pair is the dark base and highlight: 0 + 88 + 176 = 264.
    const std::vector<PaletteCase> palettes{
        {"light", QColor(255, 255, 255), QColor(0, 0, 0), QColor(48, 140, 198)},
        {"dark", QColor(42, 42, 42), QColor(230, 230, 230), QColor(42, 130, 218)},
    };
    const TRecords records = EveryKind();
    for (const PaletteCase &p : palettes) {
        for (const qreal ratio : {1.0, 2.0}) {
            TTimeChart chart;
            QPalette palette = chart.palette();
            palette.setColor(QPalette::Base, p.base);
            palette.setColor(QPalette::Text, p.text);
            palette.setColor(QPalette::Highlight, p.highlight);
            chart.setPalette(palette);
            chart.resize(460, 160);
            chart.SetGames(records.HistoryOf(TRecordKind::Open, 8), records.Sides.at(8).Best.front());
            // The image is 460 × 160 pixels at a ratio of 1 and 920 × 320 at 2. With the ratio set
            // on it, the chart still paints in its own coordinates.
            QImage shown(chart.size() * ratio, QImage::Format_RGB32);
            shown.setDevicePixelRatio(ratio);
            chart.render(&shown);
            // Takes a place in the chart's coordinates and turns it into one in the image, so the
            // checks read the same at both ratios.
            const auto pixel = [&](QPointF at) { return shown.pixelColor((at * ratio).toPoint()); };
            const std::string what = std::string(p.what) + " at " + std::to_string(ratio);
            EXPECT_EQ(pixel({chart.width() / 2.0, chart.height() - 3.0}), p.base)
                << what << ": the background";
            const std::vector<QPointF> points = chart.Points();
            EXPECT_TRUE(Near(pixel(points[0]), p.highlight)) << what << ": a win without help";
            // The second point is the helped win of 10 December. Its centre shows the background,
            // where an unhelped one is filled.
            EXPECT_TRUE(Near(pixel(points[1]), p.base)) << what << ": a win with help is hollow";
            // The ring round the best win, at its radius and a half beyond the point.
            int ringed = 0;
            // A row of 25 pixels through the best win's centre crosses the ring on both sides, so
            // at least two must have the text's colour.
            for (int dx = -12; dx <= 12; ++dx)
                ringed += Near(shown.pixelColor((points[2] * ratio).toPoint() + QPoint(dx, 0)), p.text);
            EXPECT_GE(ringed, 2) << what << ": the best win ringed";
            // The times at the left are text of the text's colour, taller at 2.
            int top = shown.height(), bottom = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 2; x < (points[0].x() - 6) * ratio; ++x)
                    if (Distance(shown.pixelColor(x, y), p.text) < Distance(shown.pixelColor(x, y), p.base)) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            EXPECT_LT(top, bottom) << what << ": the labels of the times";
            // The labels have to span more than half of the image's height, above 160 rows at a
            // ratio of 2. Labels laid out for a ratio of 1 would not reach that far.
            EXPECT_GT(bottom - top, 0.5 * chart.height() * ratio) << what << ": from the top line to 0:00";
        }
    }
}

TEST_F(RecordsWindow, ExportWritesEveryGameAsCommaSeparatedValuesWhereThePlayerChooses)
{
    const TRecords records = EveryKind();
    window->SetRecords(records, 8);
    ASSERT_TRUE(window->Export1->isEnabled());
    const QString folder = hooks.FilePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(folder));
    chosen.push_back(folder + QStringLiteral("/mine"));
    QTest::mouseClick(window->Export1, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Kind, TFileDialog::TKind::Save);
    EXPECT_EQ(asked[0].Filter, QStringLiteral("Таблицы CSV (*.csv)|*.csv"));
    EXPECT_EQ(asked[0].FileName, QStringLiteral("История игр Quindor.csv"));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/mine.csv")), HistoryCsv(records)) << "its extension added";
    EXPECT_TRUE(notices.empty());
    // Hidden files are listed as well, so a temporary file left behind would show.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mine.csv")})
        << "nothing left beside it";

    // Again to the name as typed: the replacement is asked about, since the
    // dialog asked about another name; No keeps the file.
    WriteFileBytes(folder + QStringLiteral("/mine.csv"), "older");
    answers = {TModalResult::No};
    chosen.push_back(folder + QStringLiteral("/mine"));
    window->Export1Click();
    EXPECT_EQ(notices.back().text, FileDialogReplaceQuestion(QStringLiteral("mine.csv")));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/mine.csv")), "older");
    answers = {TModalResult::Yes};
    chosen.push_back(folder + QStringLiteral("/mine"));
    window->Export1Click();
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/mine.csv")), HistoryCsv(records));

    // A name with the extension is taken as it is; the dialog asked already.
    notices.clear();
    // Case does not matter for this extension: ".CSV" is accepted and nothing is added, so no
    // second question is due.
    chosen.push_back(folder + QStringLiteral("/Games.CSV"));
    window->Export1Click();
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/Games.CSV")), HistoryCsv(records));
    EXPECT_TRUE(notices.empty());

    // Cancelled: nothing.
    window->Export1Click();
    // The three for "mine", the one for "Games.CSV" and the cancelled one.
    EXPECT_EQ(asked.size(), 5u);
    EXPECT_TRUE(notices.empty());
}

TEST_F(RecordsWindow, AnExportThatCannotBeWrittenSaysSoAndLeavesWhatStoodThere)
{
    window->SetRecords(EveryKind(), 8);
    // A folder stands under the very name to be written, and the second name lies in a folder that
    // does not exist. Both end in ".csv", so the names are used as they are.
    const QString folder = hooks.FilePath(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString nowhere = hooks.FilePath(QStringLiteral("no such folder/games.csv"));
    for (const QString &name : {folder, nowhere}) {
        notices.clear();
        chosen.push_back(name);
        window->Export1Click();
        // One box for each failure, and no question about replacing before it.
        ASSERT_EQ(notices.size(), 1u) << name.toStdString();
        EXPECT_EQ(
            notices[0],
            (Notice{
                QStringLiteral("Не удалось записать историю игр в %1.").arg(QDir::toNativeSeparators(name)),
                TMsgDlgType::Error, TMsgDlgButtons::OK}));
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The export must not create missing folders on the way to its file.
    EXPECT_FALSE(QFileInfo::exists(hooks.FilePath(QStringLiteral("no such folder"))));
}

// Records of the open tour alone, as every file before the kinds: the window
// opens as it always did, the new parts beside it, the tables of their old size.
TEST_F(RecordsWindow, WithNoHistoryAndTheOpenTourItOpensAsItAlwaysDid)
{
    TRecords records;
    // Twelve played, five won, two with help and one best time, entered directly, so that the
    // history stays empty.
    records.Sides[8] = {12, 5, 2, {{83'412, At("2026-12-25T08:30:00Z")}}};
    window->SetRecords(records, 8);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->Kind1->currentText(), QStringLiteral("Открытый обход"));
    EXPECT_EQ(window->Pages1->currentWidget(), window->BestPage1);
    EXPECT_EQ(window->Tabs1->currentIndex(), TRecordsForm::BestPage);
    EXPECT_FALSE(window->Daily1->isVisible());
    EXPECT_FALSE(window->Export1->isEnabled()) << "no history to export";
    EXPECT_TRUE(window->Reset1->isEnabled());
    EXPECT_EQ(window->Label1->text(), QStringLiteral("Игры по размерам доски:"));
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Лучшие времена, 8 × 8:"));
    EXPECT_EQ(QApplication::focusWidget(), window->Sides1) << "the rows have the keys, as before";
    // Taken with the new parts still showing, to compare with the sizes once they are hidden.
    const QSize sides = window->Sides1->size();
    const QSize best = window->Best1->size();
    EXPECT_EQ(window->width(), 500);

    // The window without its new parts, at its old size.
    window->Label3->hide();
    window->Kind1->hide();
    window->Tabs1->hide();
    window->Export1->hide();
    window->resize(500, 400);
    QCoreApplication::processEvents();
    // Hiding and resizing are settled by the layout later on, so it is made to work now, before
    // the sizes are compared.
    window->layout()->activate();
    // Equal sizes mean that the new parts took their room from a larger window and not from the
    // two tables.
    EXPECT_EQ(window->Sides1->size(), sides);
    EXPECT_EQ(window->Best1->size(), best);
}

} // namespace
