// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/application.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/endrequests.h"
#include "platform/environment.h"
#include "platform/sound.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "support/runtimehooks.h"
#include "windows/mainform.h"
#include "windows/thinkinghost.h"
#include "windows/waitform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the thinking window shown during a tour search in three ways: alone with hand-called
// ticks, behind the main window's hint commands, and on a small host of the test's own. A hint
// command blocks in a nested event loop until its window is gone, so a test queues its clicks
// before triggering the command. The queued actions run from the message pump inside the search,
// one per pump and in the order queued. After the command returns, the tests compare the board,
// the captions, the timer and the canvas with what the outcome calls for.
const QString StopCaption = QStringLiteral("Остановить");
const QString SurrenderCaption = QStringLiteral("Сдаться");

// The main window with recorded sounds and answered boxes. Hint commands run
// their real thinking window and its nested loop; the tests act on the window
// from timers, as a player would.
class ThinkingWindow : public MainWindowTest {
protected:
    ThinkingWindow()
    {
        // A search that nothing stops would hang the test: end it as a failure.
        watchdog.setSingleShot(true);
        watchdog.setInterval(20000);
        // The timeout is delivered from whatever event loop runs at that time, in practice the one
        // the search pumps. Setting psCancel lets the blocked command return, so the rest of the
        // test still runs and reports.
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            // With no thinking window up there is no search to end, so a test that is merely slow
            // elsewhere does not fail here.
            if (qobject_cast<TWaitForm *>(QApplication::activeModalWidget()) == nullptr)
                return;
            ADD_FAILURE() << "the thinking window stayed up";
            game->SetState(psCancel);
        });
        watchdog.start();
    }

    // Runs action on the thinking window at the first message pump of its
    // search at which ready() holds: after a number of attempts that does not
    // depend on the machine's speed, not after some time.
    void WhenSearching(std::function<void(TWaitForm &)> action, std::function<bool(TWaitForm &)> ready = {})
    {
        // Must come before the command is triggered, because trigger() returns only when the
        // window has closed. An empty ready means the action runs at the first pump that finds the
        // search under way.
        pending_.push_back({std::move(action), std::move(ready)});
        // One hook serves the whole queue. A second call, also one made from inside an action,
        // just adds its entry.
        if (pumpInstalled_)
            return;
        pumpInstalled_ = true;
        // Events are handled before the queue is looked at, so Timer1's ticks are already counted
        // when ready() reads the window.
        hooks.Pump([this] {
            QCoreApplication::processEvents();
            auto *window = qobject_cast<TWaitForm *>(QApplication::activeModalWidget());
            // Only the front entry is tested: one that is not ready holds back those behind it.
            // The state test keeps an action from running once an earlier one has stopped the
            // search but the window is still modal.
            if (pending_.empty() || window == nullptr || game->State != psThinking
                || (pending_.front().ready && !pending_.front().ready(*window)))
                return;
            // Taken off first: the action may queue the next one.
            const auto action = std::move(pending_.front().action);
            // This destroys the queue entry, which is why the callable was moved into a local
            // first.
            pending_.pop_front();
            action(*window);
        });
    }

    // Takes a pointer to member because the window does not exist yet when the test queues the
    // click. The button is looked up on the live window at the pump.
    void Press(QPushButton *TWaitForm::*button)
    {
        WhenSearching([button](TWaitForm &window) { QTest::mouseClick(window.*button, Qt::LeftButton); });
    }

    // No thinking window is left behind, and the main window's reference is clear.
    void ExpectWindowGone()
    {
        // Three separate traces: the form's own pointer, the child object and the modal state. A
        // window that was hidden but not deleted would pass the last check and fail the second.
        EXPECT_EQ(form->WaitForm, nullptr);
        EXPECT_TRUE(form->findChildren<TWaitForm *>().isEmpty());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // Sets the board up as a 4 x 4 game, which has no tour at all: every
    // method of the search runs until a button stops it.
    void FourByFour() { form->FitBoard(4); }

    // Plays a 5 x 5 replay up to move n by hand-fed timer ticks.
    void ReplayUpTo(int n)
    {
        // The command itself runs a full search and leaves move 1 on the board, so ReplayUpTo(4)
        // takes three steps. n has to stay within 1 to 25, since the loop ends on MoveCount alone.
        // No event loop runs between the steps, so the real timer cannot slip a move in. A failed
        // ASSERT leaves this helper, not the calling test.
        form->FitBoard(5);
        form->StepbyStep1->trigger();
        ASSERT_EQ(game->State, psReplay);
        ASSERT_TRUE(form->Timer->isActive());
        while (game->MoveCount < n)
            form->StepOnTimer();
    }

    // The canvas is what a full repaint in the present state draws.
    void ExpectCanvasUpToDate()
    {
        // The copy keeps the pixels as they are now, because Paint() redraws the canvas it is then
        // compared with. A step that changed the board without repainting shows up as a
        // difference.
        const QImage shown = game->Canvas().copy();
        game->Paint();
        EXPECT_EQ(shown, game->Canvas());
    }

    QTimer watchdog;

private:
    struct Pending {
        std::function<void(TWaitForm &)> action;
        std::function<bool(TWaitForm &)> ready;
    };
    // Actions still to run, oldest first.
    std::deque<Pending> pending_;
    bool pumpInstalled_ = false;
};

// --- The window itself ------------------------------------------------------

TEST_F(ThinkingWindow, HasItsLayoutAndStartsAtZero)
{
    // Built directly, not through a command, so no nested loop runs and the fields can be read at
    // leisure.
    TWaitForm window(form.get());
    EXPECT_EQ(window.parentWidget(), form.get());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Подождите."));
    EXPECT_EQ(window.size(), QSize(201, 72));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
    const Qt::WindowFlags flags = window.windowFlags();
    // Qt::Dialog contains the bit of Qt::Window, so a plain AND with it would be non-zero for
    // other kinds of window too. Masking out the type and comparing for equality is exact.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint) << "no close box";
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint) << "no system menu";
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(window.Button1->geometry(), QRect(8, 16, 97, 25));
    EXPECT_EQ(window.Button1->text(), QStringLiteral("Лучшее решение"));
    EXPECT_EQ(window.Button2->geometry(), QRect(120, 16, 75, 25));
    EXPECT_EQ(window.Button2->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(window.StatusBar1->geometry(), QRect(0, 53, 201, 19));
    ASSERT_EQ(window.StatusBar1->PanelCount(), 2);
    EXPECT_EQ(window.StatusBar1->PanelText(0), QStringLiteral("0"));
    EXPECT_EQ(window.StatusBar1->PanelText(1), QStringLiteral("Думаю..."));
    const auto panels = window.StatusBar1->findChildren<QLabel *>();
    ASSERT_EQ(panels.size(), 2);
    EXPECT_TRUE(panels[0]->alignment() & Qt::AlignRight);
    // QRect::right() is left + width - 1, so adding 1 gives the edge just past the panel: 23, two
    // pixels short of 25.
    EXPECT_EQ(panels[0]->geometry().right() + 1, 25 - 2) << "panel 0 is 25 wide, gap included";
    // Works out to right() == 198, so the edge just past the panel is 199, again two pixels short
    // of the window's 201.
    EXPECT_EQ(panels[1]->geometry().right() + 2, 201 - 1) << "panel 1 reaches the right edge, less the gap";

    EXPECT_TRUE(window.Timer1->isActive()) << "ticking from creation";
    EXPECT_EQ(window.Timer1->interval(), 500);
    EXPECT_EQ(window.Ticks, 0);
    EXPECT_FALSE(window.SearchStarted);

    // Has to be set before show(), because the first paint queues a search while this flag is
    // false.
    window.SearchStarted = true; // nothing to search for here
    window.show();
    const QPoint middle = form->frameGeometry().center();
    EXPECT_EQ(window.frameGeometry().center(), middle) << "centred over the main window";
}

TEST_F(ThinkingWindow, HasExactlyNineRemarks)
{
    // The order matters as much as the texts: the remark shown is the entry at Ticks / 20, so tick
    // 41 gives entry 2 and tick 160 gives entry 8, the last.
    EXPECT_EQ(TWaitForm::ThinkMessages,
              (QStringList{QStringLiteral("Думаю..."), QStringLiteral("Крепкий орешек попался."),
                           QStringLiteral("Не получается..."), QStringLiteral("Устал."),
                           QStringLiteral("Зачем так мучать компьютер?"),
                           QStringLiteral("Попробуйка сам реши!"), QStringLiteral("Это бесполезно!"),
                           QStringLiteral("Зря ждёшь!"), QStringLiteral("Надежда умирает последней :(")}));
}

// tick counts from the window's creation, not from the previous row, so the rows have to be in
// ascending order.
struct TickCase {
    int tick;
    const char *caption;
    const char *seconds;
    const char *remark;
};

TEST_F(ThinkingWindow, TicksAdvanceTheCaptionTheSecondsAndTheRemarks)
{
    // The rows follow three rules. The caption has tick % 5 + 1 dots, the seconds are tick / 2
    // rounded down, and the remark changes every 20 ticks. Tick 19 therefore gives 4 + 1 = 5 dots,
    // 9 seconds and the first remark, while tick 20 gives one dot, 10 seconds and the second
    // remark.
    const std::vector<TickCase> cases{
        {1, "Подождите..", "0", "Думаю..."},
        {2, "Подождите...", "1", "Думаю..."},
        {3, "Подождите....", "1", "Думаю..."},
        {4, "Подождите.....", "2", "Думаю..."},
        {5, "Подождите.", "2", "Думаю..."},
        {6, "Подождите..", "3", "Думаю..."},
        {19, "Подождите.....", "9", "Думаю..."},
        {20, "Подождите.", "10", "Крепкий орешек попался."},
        {41, "Подождите..", "20", "Не получается..."},
        {159, "Подождите.....", "79", "Зря ждёшь!"},
        {160, "Подождите.", "80", "Надежда умирает последней :("},
        {180, "Подождите.", "90", "Надежда умирает последней :("},
        {1000, "Подождите.", "500", "Надежда умирает последней :("},
    };
    // No event loop runs in this test, so the window's own timer adds nothing and the count is
    // exactly that of the Timer() calls.
    TWaitForm window(form.get());
    int ticks = 0;
    for (const TickCase &c : cases) {
        while (ticks < c.tick) {
            window.Timer();
            ++ticks;
        }
        EXPECT_EQ(window.Ticks, c.tick);
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.caption)) << "tick " << c.tick;
        EXPECT_EQ(window.StatusBar1->PanelText(0), QString::fromUtf8(c.seconds)) << "tick " << c.tick;
        EXPECT_EQ(window.StatusBar1->PanelText(1), QString::fromUtf8(c.remark)) << "tick " << c.tick;
    }
}

TEST_F(ThinkingWindow, FromTick180OnTheRemarkIsNoLongerWritten)
{
    TWaitForm window(form.get());
    // The next tick is 180, and 180 / 20 = 9 is one past the last of the nine remarks. From there
    // on the panel must be left alone, or the list would be read out of range.
    window.Ticks = 179;
    // A text that is none of the remarks, so any write to the panel would be noticed.
    window.StatusBar1->SetPanelText(1, QStringLiteral("-"));
    window.Timer();
    EXPECT_EQ(window.StatusBar1->PanelText(1), QStringLiteral("-"));
}

TEST_F(ThinkingWindow, TheTickCounterWrapsRoundAndEverythingStartsOver)
{
    TWaitForm window(form.get());
    // The counter has 16 bits. 65534 and 65535 both halve to 32767, and 65535 % 5 = 0 gives the
    // caption one dot. The next tick wraps to 0, which also gives one dot, with 0 seconds.
    window.Ticks = 65533;
    window.Timer(); // 65534
    EXPECT_EQ(window.StatusBar1->PanelText(0), QStringLiteral("32767"));
    window.Timer(); // 65535
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Подождите."));
    EXPECT_EQ(window.StatusBar1->PanelText(0), QStringLiteral("32767"));
    // No tick so far has touched the remark, so the panel still holds the opening text. Without
    // this line the check for that text after the wrap would pass even if nothing were written.
    window.StatusBar1->SetPanelText(1, QStringLiteral("Надежда умирает последней :("));

    window.Timer();
    EXPECT_EQ(window.Ticks, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Подождите."));
    EXPECT_EQ(window.StatusBar1->PanelText(0), QStringLiteral("0"));
    EXPECT_EQ(window.StatusBar1->PanelText(1), QStringLiteral("Думаю..."));
    window.Timer();
    window.Timer();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Подождите..."));
    EXPECT_EQ(window.StatusBar1->PanelText(0), QStringLiteral("1"));
}

TEST_F(ThinkingWindow, TheFirstPaintQueuesTheSearchAndLaterPaintsStartNothing)
{
    // Set by hand because no menu command opened this window; the queued search reads its command
    // from the form.
    form->ThinkCommand = QStringLiteral("OneStep1");
    EventLog log(*game);
    TWaitForm window(form.get());
    window.PaintForm();
    EXPECT_TRUE(window.SearchStarted);
    // PaintForm() returns with the state unchanged, so the search must be waiting in the event
    // queue. Run inside a paint, it would block the very drawing it was called from.
    EXPECT_EQ(game->State, psReady) << "the paint itself runs no search";
    // Comes while the first search is still queued, when a missing SearchStarted test would queue
    // a second one.
    window.PaintForm();

    (void)QTest::qWaitFor([this] { return game->MoveCount != 0; }, 5000);
    EXPECT_EQ(game->MoveCount, 1);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(std::count(log.Names.begin(), log.Names.end(), "OnStopThinking"), 1) << "one search";
}

// --- Positions without a tour ------------------------------------------------

struct RemarkCase {
    const char *name;
    int size;
    // Cells as zero-based x, y in the order clicked. Each has to be a knight's move from the one
    // before.
    std::vector<std::pair<int, int>> moves;
    bool givenUp; // the player surrenders before "Сразу!"
    bool hopeless;
};
// GoogleTest finds this overload through the type's namespace and prints the case by name in its
// messages, instead of dumping its bytes. The other PrintTo functions here serve the same end.
void PrintTo(const RemarkCase &c, std::ostream *out) { *out << c.name; }

// ThinkingWindow is already a test fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class Remark : public ThinkingWindow, public ::testing::WithParamInterface<RemarkCase> {};

// The remark follows the position the search began from; the texts keep
// their timing otherwise.
TEST_P(Remark, SaysAtOnceWhenAProofRulesATourOut)
{
    const RemarkCase c = GetParam();
    form->FitBoard(c.size);
    for (const auto &[x, y] : c.moves)
        ClickCell(*game, x, y);
    // A click that is no legal move adds nothing to the count, so a slip in the table stops the
    // case here instead of testing another position.
    ASSERT_EQ(game->MoveCount, c.moves.size());
    if (c.givenUp) {
        // Answers the question that surrendering puts up.
        answers = {TModalResult::Yes};
        form->N1->trigger();
        ASSERT_EQ(game->State, psStopped);
    }
    // Only the start of the search matters here, where the position is judged. Cancelling at the
    // first pump ends it at once, even where no tour exists, and since SolveAll() is called
    // directly no window opens.
    hooks.Pump([this] { game->SetState(psCancel); });
    game->SolveAll();
    hooks.Pump(nullptr);

    TWaitForm window(form.get());
    const QString notice = QStringLiteral("Полного обхода отсюда нет.");
    // The verdict is known by now, yet the window opens with its usual text. The notice takes its
    // place with the first tick.
    EXPECT_EQ(window.StatusBar1->PanelText(1), QStringLiteral("Думаю...")) << "until the first tick";
    window.Timer();
    EXPECT_EQ(window.StatusBar1->PanelText(1), c.hopeless ? notice : QStringLiteral("Думаю..."));
    // The next tick is 20, where the second remark is normally due. In a hopeless position the
    // notice has to outlast that change.
    window.Ticks = 19;
    window.Timer();
    EXPECT_EQ(window.StatusBar1->PanelText(1),
              c.hopeless ? notice : QStringLiteral("Крепкий орешек попался."));
    EXPECT_EQ(window.StatusBar1->PanelText(0), QStringLiteral("10")) << "the seconds still count";
}

// On an odd board the corner's colour has one cell more, 13 to 12 on 5 x 5, so a tour must start
// on a cell with x + y even; (1,0) is odd and rules it out. In the cut-off case corner (0,0) can
// be reached only from (2,1) and (1,2), both taken. In the case of two corners, (0,0) keeps only
// (1,2) and (7,0) only (5,1). In the next, (7,0) has (5,1) taken and the knight itself on (6,2).
// The given-up game is replaced by an empty board, so its bad start no longer counts.
INSTANTIATE_TEST_SUITE_P(
    Positions, Remark,
    ::testing::Values(
        RemarkCase{"Empty5x5", 5, {}, false, false}, RemarkCase{"Empty6x6", 6, {}, false, false},
        RemarkCase{"FirstMoveInACorner5x5", 5, {{0, 0}}, false, false},
        RemarkCase{"FirstMoveOnTheSmallerColour5x5", 5, {{1, 0}}, false, true},
        RemarkCase{"ThreeMovesFromTheSmallerColour9x9", 9, {{0, 1}, {2, 0}, {4, 1}}, false, true},
        RemarkCase{
            "AGameInProgress8x8", 8, {{0, 0}, {1, 2}, {2, 0}, {0, 1}, {1, 3}, {0, 5}, {1, 7}}, false, false},
        // Both of the corner's targets are taken, though the colours allow a tour.
        RemarkCase{"ACornerCutOff8x8", 8, {{2, 1}, {3, 3}, {1, 2}, {3, 1}}, false, true},
        // Two corners left with one way each: both would have to come last.
        RemarkCase{"TwoCornersWithOneWayEach8x8", 8, {{2, 1}, {3, 3}, {4, 1}, {6, 2}, {4, 3}}, false, true},
        // The top right corner's only way is the knight's: it cannot go on from there.
        RemarkCase{"ACornerOnlyTheKnightReaches8x8",
                   8,
                   {{0, 0}, {2, 1}, {4, 2}, {6, 3}, {5, 1}, {4, 3}, {6, 2}},
                   false,
                   true},
        RemarkCase{"AHopelessGameGivenUpSearchesANewOne", 5, {{1, 0}}, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ThinkingWindow, AHopelessStartStillGivesItsLongestWalk)
{
    form->FitBoard(5);
    ClickCell(*game, 1, 0);
    QString remark;
    // The notice arrives with the first tick, hence the wait for Ticks >= 1. The search cannot
    // complete from this cell, so the click on Button1 is what ends it, keeping the best walk
    // found.
    WhenSearching(
        [&](TWaitForm &window) {
            remark = window.StatusBar1->PanelText(1);
            QTest::mouseClick(window.Button1, Qt::LeftButton);
        },
        [](TWaitForm &window) { return window.Ticks >= 1; });
    form->Now1->trigger();
    EXPECT_EQ(remark, QStringLiteral("Полного обхода отсюда нет."));
    ExpectWindowGone();
    EXPECT_EQ(game->State, psStopped);
    EXPECT_GT(game->MoveCount, 1);
    // 25 would be a full tour, which cannot start from the smaller colour.
    EXPECT_LT(game->MoveCount, 25);
    EXPECT_EQ(game->Board, game->Best.Cells);
}

// "Сразу!" with helpers: the menu's search ends with a complete tour and
// leaves no thread behind.
TEST_F(ThinkingWindow, SolvesAtOnceOnSeveralThreads)
{
    hooks.SearchThreads(4);
    form->FitBoard(30);
    // The 900 moves expected below are 30 x 30, so a board fitted to another size has to stop the
    // test first.
    ASSERT_EQ(game->Size, 30);
    form->Now1->trigger();
    ExpectWindowGone();
    EXPECT_EQ(game->State, psStopped);
    EXPECT_EQ(game->MoveCount, 900);
    EXPECT_EQ(game->Board, game->Best.Cells);
    // Read after the command has returned: a helper still alive at this point has outlived its
    // search.
    EXPECT_EQ(TTourHelpers::Live(), 0);
    ExpectCanvasUpToDate();
}

// --- The hint commands, with the real nested loop ---------------------------

struct CommandCase {
    // Serves twice: as the object name that must turn up in ThinkCommand, and as the name of the
    // test case.
    const char *name;
    QKeySequence shortcut;
    std::uint8_t state; // afterwards
    int moves;
    bool replay;
};
void PrintTo(const CommandCase &c, std::ostream *out) { *out << c.name; }

class HintCommand : public ThinkingWindow, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(HintCommand, RunsItsSearchBehindTheThinkingWindow)
{
    const CommandCase c = GetParam();
    form->activateWindow();
    // Shortcuts are matched against the active window, so a key sent before activation could be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The size field has the focus, and Ctrl+C is its copy key: the menu wins.
    form->Edit1->setFocus();

    // The search begins with the window on the screen, and outside its paint.
    std::vector<bool> upWhenPumped;
    // Only the first pump is recorded, as that is where the search begins. If the vector stays
    // empty, the command never searched, which is told apart from a window that was not up.
    hooks.Pump([&] {
        if (upWhenPumped.empty())
            upWhenPumped.push_back(form->WaitForm != nullptr && form->WaitForm->isVisible()
                                   && !form->WaitForm->testAttribute(Qt::WA_WState_InPaintEvent));
        QCoreApplication::processEvents();
    });
    QStringList texts;
    bool closedAtOnce = false;
    game->Listen(&TQuindorPan::OnStopThinking, form.get(), [&] {
        // The main window has closed it; a search shorter than a tick leaves
        // the first texts.
        closedAtOnce = form->WaitForm != nullptr && !form->WaitForm->isVisible();
        // At this event the window is closed but not yet deleted, so its last texts can still be
        // read. Once the command returns, the object is gone.
        if (form->WaitForm != nullptr)
            texts = QStringList{form->WaitForm->windowTitle(), form->WaitForm->StatusBar1->PanelText(0),
                                form->WaitForm->StatusBar1->PanelText(1)};
    });
    form->FitBoard(5);

    QTest::keySequence(form->Edit1, c.shortcut);

    EXPECT_EQ(form->ThinkCommand, QString::fromLatin1(c.name));
    ASSERT_FALSE(upWhenPumped.empty()) << "the search ran";
    EXPECT_TRUE(upWhenPumped[0]);
    EXPECT_TRUE(closedAtOnce);
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Подождите."), QStringLiteral("0"), QStringLiteral("Думаю...")}));
    ExpectWindowGone();
    EXPECT_EQ(game->State, c.state);
    EXPECT_EQ(game->MoveCount, c.moves);
    EXPECT_EQ(form->Timer->isActive(), c.replay);
    // "Один ход" on an idle board starts the game, as a first click does.
    const bool playing = c.state == psPlaying;
    EXPECT_EQ(form->Button1->text(), c.replay  ? StopCaption
                                     : playing ? SurrenderCaption
                                               : QStringLiteral("Начать игру!"));
    EXPECT_EQ(form->N1->text(), c.replay ? StopCaption : SurrenderCaption);
    EXPECT_TRUE(notices.empty());
    ExpectCanvasUpToDate();
}

INSTANTIATE_TEST_SUITE_P(
    MenuItems, HintCommand,
    ::testing::Values(CommandCase{"Now1", QKeySequence(Qt::CTRL | Qt::Key_X), psStopped, 25, false},
                      CommandCase{"StepbyStep1", QKeySequence(Qt::CTRL | Qt::Key_C), psReplay, 1, true},
                      CommandCase{"OneStep1", QKeySequence(Qt::CTRL | Qt::Key_Z), psPlaying, 1, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct StopCase {
    const char *name;
    // Pointers to members, since the table is built before any main window exists. The test
    // applies them to its own form.
    QAction *TMainForm::*item;
    QPushButton *TWaitForm::*button;
    std::uint8_t state; // afterwards
    bool moved;         // Best's tour, or its first move, is on the board
};
void PrintTo(const StopCase &c, std::ostream *out) { *out << c.name; }

class StopButton : public ThinkingWindow, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopButton, EndsASearchThatWouldNeverComplete)
{
    const StopCase c = GetParam();
    FourByFour();
    // Queued first, because the trigger below does not return until the click has been made.
    Press(c.button);
    (form.get()->*c.item)->trigger();

    ExpectWindowGone();
    EXPECT_EQ(game->State, c.state);
    const bool takeBest = c.button == &TWaitForm::Button1;
    // Holds for both buttons: cancelling discards the walk from the board, not from Best.
    EXPECT_GE(game->Best.MoveCount, 1);
    EXPECT_LT(game->Best.MoveCount, 16) << "no 4 x 4 tour is found";
    if (!c.moved) {
        EXPECT_EQ(game->MoveCount, 0);
    } else if (c.item == &TMainForm::Now1) {
        // Button1 ends all three commands with the best walk, but they use it differently. Solving
        // lays out the whole of it, while the replay and the single move put just its first cell
        // on the board.
        EXPECT_EQ(game->MoveCount, game->Best.MoveCount);
        EXPECT_EQ(game->Board, game->Best.Cells);
    } else {
        EXPECT_EQ(game->MoveCount, 1);
        // The knight stands on the cell numbered 1, so this is the walk's first move and not a
        // later one.
        EXPECT_EQ(game->Board[game->Position.X][game->Position.Y], 1);
    }
    EXPECT_EQ(form->Timer->isActive(), takeBest && c.item == &TMainForm::StepbyStep1);
    EXPECT_TRUE(notices.empty());
    ExpectCanvasUpToDate();
}

INSTANTIATE_TEST_SUITE_P(
    BothButtons, StopButton,
    ::testing::Values(
        StopCase{"SolveTakingTheBest", &TMainForm::Now1, &TWaitForm::Button1, psStopped, true},
        StopCase{"SolveCancelled", &TMainForm::Now1, &TWaitForm::Button2, psReady, false},
        StopCase{"ReplayTakingTheBest", &TMainForm::StepbyStep1, &TWaitForm::Button1, psReplay, true},
        StopCase{"ReplayCancelled", &TMainForm::StepbyStep1, &TWaitForm::Button2, psReady, false},
        StopCase{"OneMoveTakingTheBest", &TMainForm::OneStep1, &TWaitForm::Button1, psPlaying, true},
        StopCase{"OneMoveCancelled", &TMainForm::OneStep1, &TWaitForm::Button2, psReady, false}),
    [](const auto &info) { return std::string(info.param.name); });

// --- The keyboard after the thinking window -------------------------------

struct KeyboardCase {
    const char *name;
    QAction *TMainForm::*item;
    QPushButton *TWaitForm::*button; // null: the search ends by itself
    int size;
    bool firstMove; // the knight stands in the corner before the hint
    // A function instead of a widget, because the form is created anew for each test.
    QWidget *(*focus)(TMainForm &);
    // Counts the hint's moves as well. In the OneMove case the corner and the hint make two moves,
    // and Backspace leaves 1.
    int movesAfterUndo; // -1: Backspace takes nothing back here
};
void PrintTo(const KeyboardCase &c, std::ostream *out) { *out << c.name; }
QWidget *Board(TMainForm &f) { return f.Game; }
QWidget *SizeField(TMainForm &f) { return f.Edit1; }
QWidget *StartButton(TMainForm &f) { return f.Button1; }

class KeyboardAfterHint : public ThinkingWindow, public ::testing::WithParamInterface<KeyboardCase> {
protected:
    // As the keyboard sends them: to the widget with the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // QTest::keyClick delivers to the widget it is given, whatever has the focus. Asking for
        // the focus widget each time is what makes a lost focus fail the test.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "the keys go nowhere";
        QTest::keyClick(focus, key, modifiers);
    }
};

// The player asks for a hint by its key and goes on typing at once: the keys
// reach the widget that had them before, however the search ended.
TEST_P(KeyboardAfterHint, GoesBackToTheWidgetThatHadIt)
{
    const KeyboardCase c = GetParam();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->FitBoard(c.size);
    if (c.firstMove)
        ClickCell(*game, 0, 0);
    QWidget *focus = c.focus(*form);
    focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focus);
    if (c.button != nullptr)
        Press(c.button);
    int endings = 0;
    // Counts the request to end the program, so Ctrl+Q further down can show that the main
    // window's shortcuts work again.
    hooks.Terminate([&] { ++endings; });

    QTest::keySequence(focus, (form.get()->*c.item)->shortcut());
    ExpectWindowGone();
    EXPECT_EQ(QApplication::activeWindow(), form.get());
    EXPECT_EQ(QApplication::focusWidget(), focus);
    // Taken after the hint, so that for a case of -1 the comparison means that Backspace changed
    // nothing.
    const int moves = game->MoveCount;
    Key(Qt::Key_Backspace);
    EXPECT_EQ(game->MoveCount, c.movesAfterUndo < 0 ? moves : c.movesAfterUndo);
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(notices.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, KeyboardAfterHint,
    ::testing::Values(
        KeyboardCase{"OneMove", &TMainForm::OneStep1, nullptr, 5, true, Board, 1},
        KeyboardCase{"SolveAll", &TMainForm::Now1, nullptr, 5, false, SizeField, 0},
        KeyboardCase{"StepByStep", &TMainForm::StepbyStep1, nullptr, 5, false, StartButton, -1},
        KeyboardCase{"OneMoveTakingTheBest", &TMainForm::OneStep1, &TWaitForm::Button1, 4, false, Board, 0},
        KeyboardCase{"SolveAllCancelled", &TMainForm::Now1, &TWaitForm::Button2, 4, true, Board, 0},
        KeyboardCase{"StepByStepTakingTheBest", &TMainForm::StepbyStep1, &TWaitForm::Button1, 4, false, Board,
                     -1},
        KeyboardCase{"StepByStepCancelled", &TMainForm::StepbyStep1, &TWaitForm::Button2, 4, true, Board, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A player who went to another program during a long search keeps the
// keyboard there.
TEST_F(ThinkingWindow, TheKeyboardTakenElsewhereDuringTheSearchStaysThere)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    FourByFour();
    game->setFocus();
    WhenSearching([](TWaitForm &window) {
        // Leaves the application without an active window, as when another program comes to the
        // front. Closing the thinking window must then not activate the main window.
        QApplication::setActiveWindow(nullptr);
        QTest::mouseClick(window.Button2, Qt::LeftButton);
    });
    form->Now1->trigger();
    ExpectWindowGone();
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

TEST_F(ThinkingWindow, TheBoardIsRepaintedOnceTheWindowHasClosed)
{
    // Hidden, the main window gets no paint events that could do it instead.
    form->hide();
    form->FitBoard(5);
    // Taken before the solve. Comparing with it shows that the canvas really changed, which the
    // up-to-date check alone would not say.
    const QImage empty = game->Canvas().copy();
    form->Now1->trigger();
    ASSERT_EQ(game->MoveCount, 25);
    EXPECT_NE(game->Canvas(), empty);
    ExpectCanvasUpToDate();
}

TEST_F(ThinkingWindow, TheTimerRunsItsTextsWhileTheSearchRuns)
{
    FourByFour();
    QString seconds;
    WhenSearching(
        [&](TWaitForm &window) {
            seconds = window.StatusBar1->PanelText(0);
            QTest::mouseClick(window.Button2, Qt::LeftButton);
        },
        [](TWaitForm &window) { return window.Ticks >= 2; });
    // The wait is for two ticks because the seconds are half the ticks: tick 1 still shows 0 and
    // tick 2 shows 1.
    form->Now1->trigger();
    EXPECT_NE(seconds, QStringLiteral("0")) << "Timer1 ticks between the attempts";
    EXPECT_FALSE(seconds.isEmpty());
    ExpectWindowGone();
}

TEST_F(ThinkingWindow, NeitherEscNorACloseRequestClosesItWhileTheSearchRuns)
{
    FourByFour();
    bool stillUp = false;
    WhenSearching([&](TWaitForm &window) {
        QWidget *keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
        QTest::keyClick(keys, Qt::Key_Escape);
        QTest::keyClick(keys, Qt::Key_F4, Qt::AltModifier);
        // QWidget::close() returns false when the close event was refused.
        EXPECT_FALSE(window.close());
        QCloseEvent request;
        QApplication::sendEvent(&window, &request);
        EXPECT_FALSE(request.isAccepted());
        // QDialog closes on Esc by calling reject(), so calling it directly covers that path even
        // if the key press went elsewhere.
        window.reject();
        // The main window's keys start nothing while the thinking window is up.
        QTest::keyClick(form.get(), Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_F2);
        // Queued from inside an action, so it runs at a later pump. Reaching it proves that the
        // search is still going, and comparing addresses proves that the window was not closed and
        // opened again.
        WhenSearching([&](TWaitForm &later) {
            // The search went on meanwhile.
            stillUp = later.isVisible() && &later == &window && form->findChildren<TWaitForm *>().size() == 1;
            QTest::mouseClick(later.Button2, Qt::LeftButton);
        });
    });
    form->Now1->trigger();
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(game->State, psReady);
    EXPECT_FALSE(form->NewGame1->isChecked()) << "F2 never reached the menu";
    ExpectWindowGone();
}

TEST_F(ThinkingWindow, ACommandOfAnotherNameClosesTheWindowWithoutASearch)
{
    // The command is taken from the sender's object name. A name that matches no hint command must
    // close the window again, or the nested loop would never end.
    QObject other;
    other.setObjectName(QStringLiteral("Other1"));
    EventLog log(*game);
    form->ShowThinkWindow(&other);
    EXPECT_TRUE(log.Names.empty());
    EXPECT_EQ(game->State, psReady);
    ExpectWindowGone();
}

TEST_F(ThinkingWindow, AnErrorOfTheSearchReachesTheBoxAfterTheWindowIsGone)
{
    ClickCell(*game, 0, 0);
    // Added after the first click, so that move does not fail. The next move, made by the search's
    // command, does.
    game->Listen(&TQuindorPan::OnMove, form.get(), [] { PlaySoundClip(QStringLiteral("no-such-clip")); });
    bool windowGoneAtTheBox = false;
    hooks.Messages([&](const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons) {
        notices.push_back({text, kind, buttons});
        EXPECT_EQ(kind, TMsgDlgType::Error);
        // An error box shown while the window was still up would have to compete with a modal
        // window, so the window must be deleted before the error is reported.
        windowGoneAtTheBox = form->WaitForm == nullptr && form->findChildren<TWaitForm *>().isEmpty();
        return TModalResult::OK;
    });
    // "Один ход" makes its move through OnMove, whose sound is missing.
    form->OneStep1->trigger();
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Ресурс не найден!")});
    EXPECT_TRUE(windowGoneAtTheBox);
    ExpectWindowGone();
    EXPECT_EQ(game->MoveCount, 2) << "the move was made before its sound failed";

    // The program goes on, with the game in play: a new game asks first.
    EXPECT_EQ(game->State, psPlaying);
    // Replaces the handler above, which accepts nothing but errors, because the new game now asks
    // for confirmation.
    hooks.Messages([&](const QString &text, TMsgDlgType kind, TMsgDlgButtons) {
        EXPECT_EQ(text, QStringLiteral("Начать заново?"));
        EXPECT_EQ(kind, TMsgDlgType::Confirmation);
        return TModalResult::Yes;
    });
    form->NewGame1->trigger();
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 0);
}

// --- Ending the program while it thinks ---------------------------------------

struct EndWhileThinkingCase {
    const char *name;
    std::function<void(TMainForm &)> position; // one no search completes
};
void PrintTo(const EndWhileThinkingCase &c, std::ostream *out) { *out << c.name; }

struct EndRequestCase {
    const char *name;
    // Runs inside a pump of the search, with both windows alive.
    std::function<void(TMainForm &, TWaitForm &)> ask;
};

class EndWhileThinking : public ThinkingWindow, public ::testing::WithParamInterface<EndWhileThinkingCase> {};

// Whatever the search is at, a request to end the program stops it at its
// next pump, as "Отмена" does, and the program ends; nothing is asked.
TEST_P(EndWhileThinking, StopsTheSearchAndEndsTheProgram)
{
    const std::vector<EndRequestCase> requests{
        {"Ctrl+Q in the thinking window",
         [](TMainForm &, TWaitForm &window) {
             QWidget *keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
             QTest::keyClick(keys, Qt::Key_Q, Qt::ControlModifier);
         }},
        {"Exit", [](TMainForm &main, TWaitForm &) { main.N3->trigger(); }},
        {"the main window's close box", [](TMainForm &main, TWaitForm &) { main.close(); }},
        {"the session's end",
         [](TMainForm &, TWaitForm &) {
             QEvent quit(QEvent::Quit);
             QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
         }},
        {"SIGTERM", [](TMainForm &, TWaitForm &) { std::raise(SIGTERM); }},
    };
    // Has to be in place before SIGTERM is raised, whose default action would kill the test
    // process.
    WatchEndSignals(form.get(), [this] { form->RequestQuit(); });
    for (const EndRequestCase &request : requests) {
        SCOPED_TRACE(request.name);
        // The rounds share one form, and the round that uses the close box may have left it
        // hidden.
        form->show();
        // Set up afresh each round, as the earlier one ended with its search cancelled.
        GetParam().position(*form);
        int endings = 0;
        // The hook refers to this round's counter, so each round installs its own before its
        // search starts.
        hooks.Terminate([&] { ++endings; });
        bool asked = false;
        // Starts at the value that would fail the check below, so a request that changes nothing
        // cannot pass.
        std::uint8_t stateAfter = psThinking;
        WhenSearching([&](TWaitForm &window) {
            asked = true;
            request.ask(*form, window);
            stateAfter = game->State;
        });
        form->Now1->trigger();
        ASSERT_TRUE(asked);
        EXPECT_EQ(endings, 1);
        // Asked from inside a pump, the search stops at the test right after
        // it; a signal arrives at the next pump.
        if (std::string(request.name) != "SIGTERM") {
            EXPECT_EQ(stateAfter, psCancel);
        }
        ExpectWindowGone();
        EXPECT_TRUE(notices.empty());
        // A flag left set would carry over into the next round and stop its search before the
        // request is made.
        EXPECT_FALSE(form->QuitRequested()) << "asked once, done once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, EndWhileThinking,
    ::testing::Values(
        EndWhileThinkingCase{"AnIsolatedCorner",
                             [](TMainForm &f) {
                                 f.FitBoard(8);
                                 for (auto [x, y] : {std::pair{2, 1}, {3, 3}, {1, 2}, {3, 1}})
                                     ClickCell(*f.Game, x, y);
                             }},
        EndWhileThinkingCase{
            "AnIsolatedEdgeCell",
            [](TMainForm &f) {
                f.FitBoard(5);
                // These eight moves take (0,1), (4,1), (1,2) and (3,2), all the cells from which
                // (2,0) can be reached. The knight ends on (4,4), so (2,0) stays empty whatever
                // follows.
                for (auto [x, y] : {std::pair{1, 2}, {3, 3}, {4, 1}, {2, 2}, {0, 1}, {1, 3}, {3, 2}, {4, 4}})
                    ClickCell(*f.Game, x, y);
            }},
        // Numbers no walk leaves, on colours that allow no tour.
        EndWhileThinkingCase{
            "ADamagedSavedGame",
            [](TMainForm &f) {
                f.FitBoard(5);
                // From 2 to 3 is two rows and two columns, which is no knight's move. The cells
                // are written directly since clicks could not produce this.
                SetCells(*f.Game, {". 1 . . 3", ". . . . .", ". . 2 . .", ". . . . .", ". . . . ."});
                // Needed because setting cells makes no move and so does not start a game.
                f.Game->SetState(psPlaying);
            }},
        EndWhileThinkingCase{"AnEmpty100x100MidSearch", [](TMainForm &f) { f.FitBoard(100); }}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Step by step -----------------------------------------------------------

TEST_F(ThinkingWindow, TheReplayAdvancesEveryHalfSecondAndEndsWithItsLastMove)
{
    form->FitBoard(5);
    form->StepbyStep1->trigger();
    ASSERT_EQ(game->State, psReplay);
    EXPECT_EQ(form->Timer->interval(), 500);
    EXPECT_EQ(form->Button1->text(), StopCaption);
    EXPECT_EQ(form->N1->text(), StopCaption);
    EXPECT_TRUE(form->N1->isEnabled());
    EXPECT_FALSE(form->Edit1->isEnabled()) << "the running look";
    EXPECT_EQ(game->MoveCount, 1);
    // The real timer moves the knight.
    (void)QTest::qWaitFor([this] { return game->MoveCount >= 3; }, 10000);
    ASSERT_GE(game->MoveCount, 3);
    EXPECT_EQ(form->StatusBar1->PanelText(1), QString::number(game->MoveCount));

    // The rest by hand.
    while (game->MoveCount < 25)
        form->StepOnTimer();
    // The last move does not end the replay by itself; it takes one more tick with nothing left to
    // play.
    EXPECT_EQ(game->State, psReplay);
    EXPECT_EQ(game->Board, game->Best.Cells);
    form->StepOnTimer();
    EXPECT_EQ(game->State, psStopped);
    EXPECT_FALSE(form->Timer->isActive());
    EXPECT_TRUE(notices.empty()) << "no win notice";
    // The command put move 1 on the board, and 24 steps lead from there to move 25.
    EXPECT_EQ(sounds.count(QStringLiteral("MOVE")), 24);
    EXPECT_FALSE(sounds.contains(QStringLiteral("WIN")));
    // The idle look; the item keeps its caption until the next start.
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
    EXPECT_FALSE(form->N1->isEnabled());
    EXPECT_EQ(form->N1->text(), StopCaption);
    EXPECT_EQ(form->StatusBar1->PanelText(1), QStringLiteral("25"));
    EXPECT_EQ(form->StatusBar1->PanelText(3), QStringLiteral("0"));
}

struct EndCase {
    const char *name;
    std::function<void(TMainForm &)> act;
    std::uint8_t state;
    int moves; // -1: the replayed moves, kept
    // The numbers already on the board must survive, though cells left empty may be filled.
    bool keepsMoves;
};
void PrintTo(const EndCase &c, std::ostream *out) { *out << c.name; }

class ReplayEnd : public ThinkingWindow, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ReplayEnd, StopsTheTimerForGood)
{
    const EndCase c = GetParam();
    ReplayUpTo(4);
    // A copy, as the action changes the board it is compared with.
    const TBoard replayed = game->Board;
    c.act(*form);
    EXPECT_FALSE(form->Timer->isActive());
    EXPECT_EQ(game->State, c.state);
    if (c.moves >= 0) {
        EXPECT_EQ(game->MoveCount, c.moves);
    }
    // Solving at once and the single move go on from the replayed walk instead of starting over.
    // Cells that were 0 are skipped, because those are the ones such a command fills.
    if (c.keepsMoves) {
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (replayed[x][y] != 0) {
                    EXPECT_EQ(game->Board[x][y], replayed[x][y]) << x << "," << y;
                }
    }
    if (game->State == psPlaying) {
        EXPECT_EQ(form->Button1->text(), SurrenderCaption);
        EXPECT_EQ(form->N1->text(), SurrenderCaption);
        EXPECT_TRUE(form->N1->isEnabled());
    }
    ExpectWindowGone();
    EXPECT_TRUE(notices.empty());
}

// Loading a saved game ends a replay too; that command is not here yet.
INSTANTIATE_TEST_SUITE_P(
    Ways, ReplayEnd,
    ::testing::Values(EndCase{"TheButton", [](TMainForm &f) { QTest::mouseClick(f.Button1, Qt::LeftButton); },
                              psPlaying, 4, true},
                      EndCase{"TheMenuItem", [](TMainForm &f) { f.N1->trigger(); }, psPlaying, 4, true},
                      EndCase{"NewGame", [](TMainForm &f) { f.NewGame1->trigger(); }, psPlaying, 0, false},
                      EndCase{"SolveAtOnce", [](TMainForm &f) { f.Now1->trigger(); }, psStopped, 25, true},
                      EndCase{"OneMove", [](TMainForm &f) { f.OneStep1->trigger(); }, psPlaying, 5, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct CancelCase {
    const char *name;
    std::uint8_t entry;
    // The cursor number the board must report once the earlier state is back.
    int cursor; // afterwards
};
void PrintTo(const CancelCase &c, std::ostream *out) { *out << c.name; }

class StepByStepCancelled : public ThinkingWindow, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(StepByStepCancelled, RestoresThePreviousStateAndRepaints)
{
    const CancelCase c = GetParam();
    FourByFour();
    if (c.entry != psReady)
        for (auto [x, y] : {std::pair{0, 0}, {2, 1}, {0, 2}})
            ClickCell(*game, x, y);
    if (c.entry == psStopped) {
        answers = {TModalResult::Yes};
        form->N1->trigger(); // surrender, the cells stay
    }
    ASSERT_EQ(game->State, c.entry);
    // Surrendering has left its question in the list; cleared so that it is not taken for one
    // asked by the command under test.
    notices.clear();
    // Created after the set-up, so the last name in it belongs to the command and its cancelling.
    EventLog log(*game);
    WhenSearching([this](TWaitForm &window) {
        // Leaves the canvas out of step with the board on purpose. Unless cancelling repaints, the
        // canvas check at the end fails.
        game->Paint(); // a repaint while thinking shows bare cells
        QTest::mouseClick(window.Button2, Qt::LeftButton);
    });
    form->StepbyStep1->trigger();

    EXPECT_EQ(game->State, c.entry);
    EXPECT_EQ(game->CursorNumber(), c.cursor);
    EXPECT_FALSE(form->Timer->isActive()) << "no replay starts";
    ExpectWindowGone();
    if (c.entry == psPlaying) {
        // The state comes back together with its event, not just as a value; the captions checked
        // below depend on the form hearing of it.
        EXPECT_EQ(log.Names.back(), "OnStart");
        EXPECT_EQ(game->MoveCount, 3);
        EXPECT_EQ(form->Button1->text(), SurrenderCaption);
        EXPECT_EQ(form->N1->text(), SurrenderCaption);
    } else {
        EXPECT_EQ(game->MoveCount, 0) << "the search began from a new game";
        EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
    }
    if (c.entry == psStopped) {
        EXPECT_EQ(log.Names.back(), "OnStop");
    }
    ExpectCanvasUpToDate();
}

INSTANTIATE_TEST_SUITE_P(States, StepByStepCancelled,
                         ::testing::Values(CancelCase{"Ready", psReady, KnightCursor},
                                           CancelCase{"Playing", psPlaying, crHandPoint},
                                           CancelCase{"Stopped", psStopped, crNoDrop}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ThinkingWindow, StepByStepDuringAReplayCancelledLeavesThePausedReplay)
{
    FourByFour();
    // No 4 x 4 search completes, so even the first replay has to be started by taking the best
    // walk so far.
    Press(&TWaitForm::Button1);
    form->StepbyStep1->trigger();
    ASSERT_EQ(game->State, psReplay);
    ASSERT_TRUE(form->Timer->isActive());
    for (int i = 0; i < 3; ++i)
        form->StepOnTimer();
    // One move from the command and three from the steps. It also confirms that the best walk was
    // at least four moves long.
    ASSERT_EQ(game->MoveCount, 4);

    Press(&TWaitForm::Button2);
    form->StepbyStep1->trigger();
    EXPECT_EQ(game->State, psReplay);
    // psReplay with a stopped timer is a state of its own: nothing moves, and the button offers to
    // surrender instead of to stop.
    EXPECT_FALSE(form->Timer->isActive()) << "the replay stays paused";
    EXPECT_EQ(game->MoveCount, 4);
    EXPECT_EQ(form->Button1->text(), SurrenderCaption);
    ExpectWindowGone();

    // "Сдаться" hands the paused replay to the player.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 4);
    EXPECT_TRUE(notices.empty());
}

} // namespace

namespace {

// The thinking window on a host of the test's own: it needs no main window.
class FakeHost : public TThinkingHost {
public:
    FakeHost()
    {
        window.resize(300, 300);
        board->SetSize(5);
        // Does the main window's part: when the search stops, the dialog is accepted and exec()
        // returns. Without this the nested loop would go on after the search. The pointer is null
        // until the test has built its window.
        board->Listen(&TQuindorPan::OnStopThinking, board, [this] {
            if (thinking != nullptr)
                thinking->accept();
        });
    }
    QWidget *HostWindow() override { return &window; }
    TQuindorPan *HostBoard() override { return board; }
    QString HostCommand() const override { return command; }
    // Differs from the main window's Ctrl+Q, so a match shows that the key was taken from the
    // host.
    QKeySequence QuitShortcut() const override { return QKeySequence(Qt::ALT | Qt::Key_X); }
    void RequestQuit() override
    {
        ++quitRequests;
        quit = true;
        // Cancels only a running search. A request made earlier is just remembered in quit, for
        // the window to ask about.
        if (board->State == psThinking)
            board->SetState(psCancel);
    }
    bool QuitRequested() const override { return quit; }

    QWidget window;
    // Owned by window as its Qt parent and deleted with it. window has to stay declared above,
    // because this initialiser passes its address.
    TQuindorPan *board = new TQuindorPan(&window);
    // Not owned. Filled in after construction, since the window needs the host first.
    TWaitForm *thinking = nullptr;
    QString command = QStringLiteral("Now1");
    bool quit = false;
    int quitRequests = 0;
};

struct HostCase {
    const char *name;
    const char *command;
    bool quitFirst;
    int movesAfter;
};

class ThinkingForAHost : public ::testing::TestWithParam<HostCase> {
protected:
    RuntimeHooks hooks;
};

TEST_P(ThinkingForAHost, RunsItsCommandOnItsBoardAndClosesWhenTheSearchEnds)
{
    const HostCase c = GetParam();
    FakeHost host;
    host.command = QString::fromLatin1(c.command);
    host.quit = c.quitFirst;
    host.window.show();
    TWaitForm window(&host);
    host.thinking = &window;
    EXPECT_EQ(window.parentWidget(), &host.window);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Naming the window as context drops the connection when the window is destroyed, so the
    // handler cannot run after it.
    QObject::connect(&watchdog, &QTimer::timeout, &window, [&] {
        ADD_FAILURE() << "the search never ended";
        host.board->SetState(psCancel);
    });
    watchdog.start(20'000);
    // Returns in every case of the table, also where no search takes place: with quit asked
    // beforehand or an unknown command, the window has to close itself and leave the board at 0
    // moves.
    window.exec();
    EXPECT_FALSE(window.SearchError());
    EXPECT_EQ(host.board->MoveCount, c.movesAfter) << c.name;
    EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Commands, ThinkingForAHost,
                         ::testing::Values(HostCase{"SolveAll", "Now1", false, 25},
                                           HostCase{"OneMove", "OneStep1", false, 1},
                                           HostCase{"QuitAskedBefore", "Now1", true, 0},
                                           HostCase{"NoSuchCommand", "Nothing1", false, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ThinkingWindowHost, ItsQuitKeyAsksTheHost)
{
    RuntimeHooks hooks;
    FakeHost host;
    host.window.show();
    TWaitForm window(&host);
    const QList<QAction *> actions = window.actions();
    // The quit key is the window's single action, so front() below is sure to be it.
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.front()->shortcut(), host.QuitShortcut());
    // Triggered directly, which needs neither an active window nor the focus.
    actions.front()->trigger();
    EXPECT_EQ(host.quitRequests, 1);
}

} // namespace
