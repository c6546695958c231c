// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/colorpicker.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/sound.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "windows/colordlg.h"
#include "windows/mainform.h"
#include "windows/rulesform.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// Tests the two windows that play a knight's tour by themselves on a five by five board, checking
// their state, canvas pixels, sounds and message boxes. The main fixture builds both windows on
// one main window and hands them over through its pointers, and the parameterized tests reach
// either one through small accessor functions. Most tests call FormShow and StepOnTimer directly,
// so they need neither a modal loop nor the one-second timer. Tests of modal behaviour arrange
// their work before ShowModal blocks, or act in the middle of a search through duringSearch. The
// later tests cover the menu commands, the layouts and the way colour and line choices reach the
// options and canvases of both boards.
constexpr int Cell = 25;
// QRgb is laid out as 0xAARRGGBB, so a match needs full alpha as well as the right colour. The
// boards' options store colours the other way round: red is 0x0000FF there.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// Cell (0, 0) is light and (1, 0) is dark. A knight's move changes the sum by an odd amount, so
// successive numbers of a tour alternate in shade.
bool IsDark(int x, int y) { return (x + y) % 2 == 1; }

// Takes pixel coordinates, not cells, and reads the board's canvas instead of the screen. A test
// therefore sees what has been drawn without waiting for a paint event.
QRgb Pixel(const TQuindorPan &board, int px, int py) { return board.Canvas().pixel(px, py); }

// Whether any pixel of cell (x, y) has the colour.
bool CellShows(const TQuindorPan &board, int x, int y, QRgb colour)
{
    // Cell (2, 1), for example, covers pixels 50 to 74 across and 25 to 49 down. The match is
    // exact, so a blended edge of a digit does not count as its colour.
    for (int px = x * Cell; px < (x + 1) * Cell; ++px)
        for (int py = y * Cell; py < (y + 1) * Cell; ++py)
            if (Pixel(board, px, py) == colour)
                return true;
    return false;
}

// Whether cell (x, y) shows anything but its fill: a number or the knight.
bool CellHasInk(const TQuindorPan &board, int x, int y)
{
    // The fill is sampled near the lower right corner, at (23, 23) for cell (0, 0). It stays off
    // the last pixel column because grid lines are drawn there; with lines shown, that column
    // would itself count as ink.
    const QRgb fill = Pixel(board, x * Cell + Cell - 2, y * Cell + Cell - 2);
    for (int px = x * Cell; px < (x + 1) * Cell; ++px)
        for (int py = y * Cell; py < (y + 1) * Cell; ++py)
            if (Pixel(board, px, py) != fill)
                return true;
    return false;
}

// Whether the window's frame is centred on the area, to the pixel.
bool CentredOn(const QWidget &window, const QRect &area)
{
    // The centres are compared as floating point numbers because QRect::center rounds to whole
    // pixels. One pixel of tolerance allows for an odd size centred on an even one, where the
    // exact middle falls between pixels.
    const QPointF offset = QRectF(window.frameGeometry()).center() - QRectF(area).center();
    return std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
}

// A cell of the board that holds v, or that is empty for v = 0, of the given
// shade and not in the last column; nullopt when there is none.
std::optional<QPoint> FindCell(const TQuindorPan &board, bool dark, bool numbered)
{
    // The scan goes column by column and returns the first match. On a board of size 5, x runs
    // from 0 to 3.
    for (int x = 0; x + 1 < board.Size; ++x)
        for (int y = 0; y < board.Size; ++y) {
            const std::uint16_t v = board.Board[x][y];
            // The cell whose value equals MoveCount is where the knight stands, so it does not
            // count as a plain number. With MoveCount 4, the cells holding 1 to 3 qualify.
            const bool number = v != 0 && v != board.MoveCount;
            if (IsDark(x, y) == dark && (numbered ? number : v == 0))
                return QPoint(x, y);
        }
    return std::nullopt;
}

bool IsKnightMove(TPosition from, TPosition to)
{
    // The differences are taken as signed ints so that a move to the left or upwards gives a
    // negative value for abs to turn round. From (2, 1) to (0, 0) gives dx 2 and dy 1, which is a
    // knight's move.
    const int dx = std::abs(int{to.X} - int{from.X});
    const int dy = std::abs(int{to.Y} - int{from.Y});
    return (dx == 1 && dy == 2) || (dx == 2 && dy == 1);
}

bool IsCorner(const TQuindorPan &board, TPosition p)
{
    // On a board of size 5 the last index is 4, so (0, 4) is a corner while (0, 2) is only on an
    // edge.
    const int last = board.Size - 1;
    return (p.X == 0 || p.X == last) && (p.Y == 0 || p.Y == last);
}

// The main window with its two demonstration windows. The solver's message
// processing does nothing unless a test asks for it, so that the windows'
// modal loops, not the search, run what the tests post.
class DemonstrationWindows : public MainWindowTest {
protected:
    // Both windows take the main window as an argument, so they can be built only after the base
    // fixture has made it. The base class is constructed before these initializers run.
    DemonstrationWindows()
        : rules(std::make_unique<TRulesForm>(*form)),
          colours(std::make_unique<TColorDlg>(*form))
    {
        // Handed over as the program's entry does it.
        form->RulesForm = rules.get();
        form->ColorDlg = colours.get();
        // The hook looks at duringSearch on each call, so a test can set or clear it at any time
        // after construction. The check is needed because calling an empty std::function throws.
        hooks.Pump([this] {
            if (duringSearch)
                duringSearch();
        });
    }

    // Shows the window modally and runs `whileUp` inside its modal loop; the
    // window must have been closed by then, else the test fails and closes it.
    int ShowAndDo(TDemonstrationDialog &window, const std::function<void()> &whileUp)
    {
        bool ran = false;
        // The work has to be arranged before ShowModal is called, because that call does not
        // return until the window has closed. The flag shows afterwards that the work really ran,
        // since a modal loop that never started would otherwise pass unnoticed.
        WhileModalUp<TDemonstrationDialog>(&window, [&](TDemonstrationDialog &) {
            ran = true;
            whileUp();
        });
        const int result = window.ShowModal();
        EXPECT_TRUE(ran) << "the modal loop ran";
        return result;
    }

    // Called whenever the solver processes messages, which may happen more than once in a search.
    // A test that wants to act once must clear it or keep a flag of its own.
    std::function<void()> duringSearch;
    // The windows are also Qt children of the main window. These members are destroyed before the
    // base fixture, so each window leaves its parent before the parent goes and is not deleted
    // twice.
    std::unique_ptr<TRulesForm> rules;
    std::unique_ptr<TColorDlg> colours;
};

// The same demonstration runs in both windows.
struct Window {
    const char *name;
    // The entries are constants that exist before any window does, so they hold functions that
    // look a window up in a given main form. The same entry also serves a second program's main
    // form.
    TDemonstrationDialog *(*window)(TMainForm &);
    TQuindorPan *(*board)(TMainForm &);
    QPushButton *(*ok)(TMainForm &);
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// output. Without it the struct would be printed as raw bytes.
void PrintTo(const Window &w, std::ostream *os) { *os << w.name; }

// The first lambda spells out its return type because a function pointer needs an exact match: a
// deduced TRulesForm pointer would not convert to the field's type. The other two already return
// the types of their fields.
const Window Rules{"Rules", [](TMainForm &f) -> TDemonstrationDialog * { return f.RulesForm; },
                   [](TMainForm &f) { return f.RulesForm->Game; },
                   [](TMainForm &f) { return f.RulesForm->BitBtn1; }};
const Window Colours{"Colours", [](TMainForm &f) -> TDemonstrationDialog * { return f.ColorDlg; },
                     [](TMainForm &f) { return f.ColorDlg->Game; },
                     [](TMainForm &f) { return f.ColorDlg->Button6; }};

class EachDemonstration : public DemonstrationWindows, public ::testing::WithParamInterface<Window> {
protected:
    // The window is looked up in the form on each call, so these accessors rely on the fixture's
    // constructor having set the form's pointers.
    TDemonstrationDialog &W() { return *GetParam().window(*form); }
    TQuindorPan &Demo() { return *GetParam().board(*form); }
    QPushButton &OK() { return *GetParam().ok(*form); }
};

// The name generator makes the tests end in /Rules and /Colours. GoogleTest requires such names to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, EachDemonstration, ::testing::Values(Rules, Colours),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(EachDemonstration, IsAHiddenFiveByFiveBoardUntilShown)
{
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(W().parent(), form.get());
    EXPECT_EQ(Demo().Size, 5);
    // Five cells of 25 pixels each make 125, so the board has no margin and the cell arithmetic of
    // the pixel helpers starts at zero.
    EXPECT_EQ(Demo().size(), QSize(125, 125));
    EXPECT_EQ(Demo().State, psReady);
    EXPECT_EQ(Demo().CursorNumber(), KnightCursor);
    EXPECT_FALSE(W().Timer->isActive());
    EXPECT_EQ(W().Timer->interval(), 1000);
}

TEST_P(EachDemonstration, ShowingPutsTheKnightOnACornerSilently)
{
    // FormShow is called directly, so the tour is set up while the window itself stays hidden and
    // no modal loop runs.
    W().FormShow();
    EXPECT_EQ(Demo().State, psReplay);
    EXPECT_EQ(Demo().CursorNumber(), crNoDrop);
    ASSERT_EQ(Demo().MoveCount, 1);
    const TPosition start = Demo().Position;
    EXPECT_TRUE(IsCorner(Demo(), start));
    // A cell holds the number of the move that reached it, or 0 when it is empty. Right after the
    // start only the corner holds 1. The casts are needed because brace initialization refuses to
    // narrow an int.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(Demo().Board[x][y], (TPosition{std::uint16_t(x), std::uint16_t(y)} == start) ? 1 : 0);
    // Drawn at once: the knight stands on the corner, the rest is bare.
    EXPECT_TRUE(CellHasInk(Demo(), start.X, start.Y));
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (Demo().Board[x][y] == 0) {
                EXPECT_FALSE(CellHasInk(Demo(), x, y));
            }
    EXPECT_TRUE(W().Timer->isActive());
    EXPECT_TRUE(sounds.isEmpty()) << "the first cell is placed without a move sound";
}

TEST_P(EachDemonstration, TwentyFiveTicksMakeATourAndTheNextBeginsAnother)
{
    int pumps = 0;
    // The hook checks the timer at each message pump, not just after the search, because a tick
    // delivered from inside the search would step the board in the middle of it.
    duringSearch = [&] {
        ++pumps;
        EXPECT_FALSE(W().Timer->isActive()) << "no tick may run inside the search";
    };
    W().FormShow();
    EXPECT_GE(pumps, 1);
    // The panel is emptied so that the 0 expected below must have been written during the ticks
    // and cannot be left over from the start.
    form->StatusBar1->SetPanelText(1, QString());

    // FormShow has already placed the first cell, so 24 ticks fill the other 24, and after tick t
    // the count is t + 1. The numbers are asserted step by step because a full board alone would
    // not prove that each step was a knight's move.
    for (int tick = 1; tick <= 24; ++tick) {
        const TPosition before = Demo().Position;
        W().StepOnTimer();
        ASSERT_EQ(Demo().MoveCount, tick + 1);
        EXPECT_TRUE(IsKnightMove(before, Demo().Position)) << "tick " << tick;
        EXPECT_EQ(Demo().Board[Demo().Position.X][Demo().Position.Y], tick + 1);
        EXPECT_EQ(sounds.size(), tick) << "one move sound each tick";
    }
    EXPECT_EQ(sounds, QStringList(24, QStringLiteral("MOVE")));
    // Twenty-five different values with 1 as the smallest mean that no cell is empty and no number
    // occurs twice.
    std::set<int> numbers;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            numbers.insert(Demo().Board[x][y]);
    EXPECT_EQ(numbers.size(), 25u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(Demo().State, psReplay);
    // The main status bar shows the main game's numbers.
    EXPECT_EQ(form->StatusBar1->PanelText(1), QStringLiteral("0"));
    // The demonstration has only 25 cells and a move count of 25 by now, so neither 0 nor 64 can
    // come from its tour.
    EXPECT_EQ(form->StatusBar1->PanelText(3), QStringLiteral("64"));

    // The counter is reset so that only pumps of the coming search count. The board is full, so
    // this tick has no move left to make and starts a new tour instead.
    pumps = 0;
    W().StepOnTimer();
    EXPECT_GE(pumps, 1) << "tick 25 searched a new tour";
    EXPECT_EQ(Demo().State, psReplay);
    ASSERT_EQ(Demo().MoveCount, 1);
    EXPECT_TRUE(IsCorner(Demo(), Demo().Position));
    int visited = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            visited += Demo().Board[x][y] != 0;
    EXPECT_EQ(visited, 1);
    EXPECT_TRUE(W().Timer->isActive());
    EXPECT_EQ(sounds.size(), 24) << "the new first cell plays nothing";

    // One more tick shows that the new tour really goes on, with its second move making a sound
    // again.
    W().StepOnTimer();
    EXPECT_EQ(Demo().MoveCount, 2);
    EXPECT_EQ(sounds.size(), 25);
}

// A step that fails fails again on every tick: one box, and the
// demonstration stands still from then on.
TEST_P(EachDemonstration, AMissingClipShowsOneBoxAndStopsTheDemonstration)
{
    W().FormShow();
    // The added listener asks for a clip that does not exist. It runs as part of the move, so the
    // step fails after the move has been counted, which is why MoveCount is 2 further down.
    Demo().Listen(&TQuindorPan::OnMove, &W(), [] { PlaySoundClip(QStringLiteral("no-such-clip")); });
    // This test lets the real timer run, and one millisecond makes the ticks come fast enough for
    // a repeated failure to show up within the short waits.
    W().Timer->setInterval(1);
    bool tickingMeanwhile = false;
    hooks.Messages([&](const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons) {
        notices.push_back({text, kind, buttons});
        tickingMeanwhile = W().Timer->isActive();
        // Waiting here processes events while the box is still open. A timer left running at one
        // millisecond would tick many times in these 50 and add further notices to the list.
        QTest::qWait(50);
        return TModalResult::OK;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notices.empty(); }, 5000));
    // A second wait after the box has been answered catches a timer that was only paused for the
    // box and then started again.
    QTest::qWait(50);
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Ресурс не найден!")});
    EXPECT_FALSE(tickingMeanwhile);
    EXPECT_FALSE(W().Timer->isActive());
    EXPECT_EQ(Demo().MoveCount, 2) << "the failed step's move was made";
    // The window was opened by a direct FormShow and not by a modal showing, so its closing step
    // is called by hand too.
    W().OnCloseForm();
}

TEST_P(EachDemonstration, MovesAreHeardUnderTheMainBoardsSoundSetting)
{
    // The menu item toggles the main board's setting, so this first trigger switches the sound off
    // and the one further down switches it on again.
    form->Sound1->trigger();
    ASSERT_EQ(form->Game->Options.SoundOn, 0);
    Demo().Options.SoundOn = 1; // the demonstration's own switch is not asked
    W().FormShow();
    for (int tick = 0; tick < 5; ++tick)
        W().StepOnTimer();
    EXPECT_EQ(Demo().MoveCount, 6);
    EXPECT_TRUE(sounds.isEmpty());

    // The tour is already under way when the sound comes back on, and the very next move is heard.
    // The setting is therefore asked at each move and not fixed when the window is shown.
    form->Sound1->trigger();
    W().StepOnTimer();
    EXPECT_EQ(sounds, QStringList{QStringLiteral("MOVE")});
}

TEST_P(EachDemonstration, ClosingMidTourFreezesItAndTheNextShowingStartsAnew)
{
    int moves = 0;
    EXPECT_EQ(ShowAndDo(W(),
                        [&] {
                            EXPECT_EQ(QApplication::activeModalWidget(), &W());
                            EXPECT_TRUE(form->isVisible()) << "the main window stays behind";
                            EXPECT_TRUE(W().Timer->isActive());
                            // Six ticks after the first cell give a move count of 7, which leaves
                            // the tour unfinished when OK is clicked.
                            for (int tick = 0; tick < 6; ++tick)
                                W().StepOnTimer();
                            moves = Demo().MoveCount;
                            QTest::mouseClick(&OK(), Qt::LeftButton);
                        }),
              QDialog::Accepted);
    EXPECT_EQ(moves, 7);
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(W().Timer->isActive());
    EXPECT_EQ(Demo().MoveCount, 7) << "the unfinished tour stays as it was";
    EXPECT_EQ(Demo().State, psReplay);

    // The second showing must not resume at move 7: the board is back to a single numbered corner
    // before any tick has run.
    ShowAndDo(W(), [&] {
        EXPECT_EQ(Demo().MoveCount, 1);
        EXPECT_TRUE(IsCorner(Demo(), Demo().Position));
        EXPECT_EQ(Demo().Board[Demo().Position.X][Demo().Position.Y], 1);
        EXPECT_TRUE(W().Timer->isActive());
        OK().click();
    });
    EXPECT_FALSE(W().Timer->isActive());
}

TEST_P(EachDemonstration, ClosedWhileTheFirstTourIsSearchedItReturnsAndStaysStill)
{
    // A click on OK reaches the window while FormShow searches, before any
    // modal loop exists.
    bool clicked = false;
    // The flag limits the click to the first pump, since the hook stays installed and may be
    // called again in the same search.
    duringSearch = [&] {
        if (!clicked) {
            clicked = true;
            OK().click();
        }
    };
    // If ShowModal ignored the early close, it would block for good. The timer would then fire
    // inside that modal loop, record the failure and end it after three seconds. A single-shot
    // timer that is still active afterwards has not fired.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the closed window still ran a modal loop";
        W().done(QDialog::Rejected);
    });
    watchdog.start(3000);
    EXPECT_EQ(W().ShowModal(), QDialog::Accepted);
    EXPECT_TRUE(watchdog.isActive()) << "ShowModal returned at once";
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(W().Timer->isActive()) << "no ticks for a hidden window";
    EXPECT_EQ(Demo().State, psReplay) << "the search itself finished";
}

TEST_P(EachDemonstration, ClosedWhileTheFirstTourIsSearchedItLeavesNoUnseenModalWindow)
{
    // The close comes inside the show event; Qt would bring the native window
    // up after it, modal and unseen, and the main window would take no input.
    duringSearch = [&] {
        // Cleared before the click so that later pumps of the same search do not click again.
        duringSearch = nullptr;
        OK().click();
    };
    W().ShowModal();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A widget and its native window keep separate visible states, so the native one is asked as
    // well. The assertion guards the next line against a null handle.
    ASSERT_NE(W().windowHandle(), nullptr);
    EXPECT_FALSE(W().windowHandle()->isVisible());
}

TEST_P(EachDemonstration, ClosedWhileALaterTourIsSearchedItStaysStill)
{
    ShowAndDo(W(), [&] {
        // These 24 ticks complete the tour, so the next step must search. The hook is installed
        // only after them, which keeps the first search of this showing undisturbed.
        for (int tick = 0; tick < 24; ++tick)
            W().StepOnTimer();
        ASSERT_EQ(Demo().MoveCount, 25);
        duringSearch = [&] {
            duringSearch = nullptr;
            OK().click();
        };
        // The search is not broken off by the close: it finishes and places the first cell of the
        // new tour, so the count is 1. Only the timer must stay off.
        W().StepOnTimer();
        EXPECT_FALSE(W().isVisible());
        EXPECT_FALSE(W().Timer->isActive()) << "the new tour does not run behind a closed window";
        EXPECT_EQ(Demo().MoveCount, 1);
    });
    EXPECT_FALSE(W().Timer->isActive());
    EXPECT_EQ(Demo().MoveCount, 1);
}

TEST_P(EachDemonstration, ANewShowingWaitsUntilTheLastSearchHasEnded)
{
    // The window closed inside its search and the command came again at once:
    // a second search on the same board must not start inside the first.
    bool inside = false;
    duringSearch = [&] {
        // The hook stays installed for the whole search, and this flag keeps later pumps from
        // closing and showing the window again.
        if (inside)
            return;
        inside = true;
        OK().click();
        // The inner call comes back at once with Rejected and shows nothing, because the outer
        // search is still on the stack. Only the outer showing's search gets to place the first
        // cell.
        EXPECT_EQ(W().ShowModal(), QDialog::Rejected);
        EXPECT_FALSE(W().isVisible());
    };
    // The window is the timer's context object, so Qt drops this call if the window is destroyed
    // before the three seconds are over. A nested showing that did open would be ended here
    // instead of blocking the run.
    QTimer::singleShot(3000, &W(), [&] {
        if (W().isVisible()) {
            ADD_FAILURE() << "a nested showing opened";
            W().done(QDialog::Rejected);
        }
    });
    W().ShowModal();
    EXPECT_TRUE(inside);
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(Demo().MoveCount, 1);
}

TEST_P(EachDemonstration, TheMainBoardsColoursAndLinesReachTheDemonstration)
{
    // This is a reference, so the assignments change the main board's own options. They must come
    // before FormShow, which is where the demonstration takes them over.
    TPanOptions &main = form->Game->Options;
    // Option colours have blue in the high byte and red in the low one, so 0xFF0000 is blue here
    // while the QRgb constant Red has the same low three bytes.
    main.DarkCellColor = 0x00FF00;  // green
    main.LightCellColor = 0xFF0000; // blue
    main.ShowLines = 1;
    main.LineColor = 0x0000FF; // red
    main.SoundOn = 0;
    W().FormShow();
    EXPECT_EQ(Demo().Options, main);
    const auto dark = FindCell(Demo(), true, false);
    const auto light = FindCell(Demo(), false, false);
    ASSERT_TRUE(dark && light);
    // Only empty cells are probed, so the pixel in the middle of the cell shows the fill and not a
    // digit or the knight.
    EXPECT_EQ(Pixel(Demo(), dark->x() * Cell + 12, dark->y() * Cell + 12), Green);
    EXPECT_EQ(Pixel(Demo(), light->x() * Cell + 12, light->y() * Cell + 12), Blue);
    // A grid line takes the last pixel column of its cell: 24 for column 0, 49 for column 1.
    EXPECT_EQ(Pixel(Demo(), light->x() * Cell + Cell - 1, light->y() * Cell + 12), Red) << "a grid line";
}

TEST_P(EachDemonstration, BothBoardsReadTheOptionsFileWhenMade)
{
    TPanOptions stored = FactoryOptions();
    stored.ShowLines = 1;
    stored.DarkCellColor = 0x123456;
    QFile file(hooks.FilePath(QStringLiteral("Options.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(OptionsToBytes(stored));
    file.close();
    // The fixture's windows were made before the file was written, so a second program is built to
    // read it.
    Program other;
    EXPECT_EQ(GetParam().board(other.Main)->Options, stored);
}

// The program makes these windows once the main window has painted. A
// command that comes sooner makes them first: its window is there for it, and
// both boards read the Options.dat of the start, not the one it writes.
class LateDemonstrationWindows : public MainWindowTest {};

TEST_F(LateDemonstrationWindows, ACommandBeforeThemMakesThemFirst)
{
    // These are locals of the test and go away before the fixture's main window does, which is why
    // the hook and both pointers are cleared at the end.
    std::unique_ptr<TRulesForm> rules;
    std::unique_ptr<TColorDlg> colours;
    int made = 0;
    form->MakeAuxiliaryWindows = [&] {
        // The main form may call this on each command, so a repeated call must leave the existing
        // windows alone. The counter proves that they are made once.
        if (rules != nullptr)
            return;
        ++made;
        rules = std::make_unique<TRulesForm>(*form);
        colours = std::make_unique<TColorDlg>(*form);
        form->RulesForm = rules.get();
        form->ColorDlg = colours.get();
    };
    const TPanOptions atStart = form->Game->Options;
    // The setting is flipped to differ from the start. Without a difference, the checks below
    // could not tell the old options from the newly written ones.
    form->Game->Options.ShowLines = atStart.ShowLines == 0 ? 1 : 0;
    // The order inside the command matters: if it wrote the file before making the windows, their
    // boards would read the flipped setting and not the one from the start.
    form->N10->trigger(); // "Запомнить!"
    ASSERT_EQ(made, 1);
    EXPECT_EQ(rules->Game->Options, atStart);
    EXPECT_EQ(colours->Game->Options, atStart);
    Program later;
    EXPECT_EQ(later.Rules.Game->Options, form->Game->Options) << "the command wrote the file";

    bool shown = false;
    // Arranged before the trigger, because the command itself blocks until the rules window has
    // been closed.
    WhileModalUp<TDemonstrationDialog>(rules.get(), [&](TDemonstrationDialog &window) {
        shown = &window == rules.get();
        rules->BitBtn1->click();
    });
    form->Rules2->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(made, 1) << "made once";
    // Cleared while the main window is still alive, so that it keeps neither a function referring
    // to this test's locals nor pointers to windows about to be destroyed.
    form->MakeAuxiliaryWindows = nullptr;
    form->RulesForm = nullptr;
    form->ColorDlg = nullptr;
}

// --- The commands ---------------------------------------------------------------

TEST_F(DemonstrationWindows, F1AndTheRulesItemShowTheRulesBeforeTheMainWindow)
{
    form->activateWindow();
    // Shortcuts are delivered to the active window, so the key must not be sent before the
    // activation has taken effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    int shown = 0;
    const auto answer = [&] {
        // A zero timer fires once events are processed again, which is inside the command's modal
        // loop. It has to be queued anew before each command, since the command returns only after
        // the window is closed.
        QTimer::singleShot(0, [&] {
            ++shown;
            EXPECT_EQ(QApplication::activeModalWidget(), form->RulesForm);
            EXPECT_TRUE(form->isVisible());
            form->RulesForm->BitBtn1->click();
        });
    };
    answer();
    QTest::keyClick(form.get(), Qt::Key_F1);
    answer();
    form->Rules2->trigger();
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(form->RulesForm->isVisible());
}

TEST_F(DemonstrationWindows, TheColoursItemShowsTheColoursDialog)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = true;
        EXPECT_EQ(QApplication::activeModalWidget(), form->ColorDlg);
        // Centred on the main window.
        EXPECT_TRUE(CentredOn(*form->ColorDlg, form->frameGeometry()));
        form->ColorDlg->Button6->click();
    });
    form->N9->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form->ColorDlg->isVisible());
}

// --- The rules window ---------------------------------------------------------------

TEST_F(DemonstrationWindows, TheRulesWindowsLayoutAndText)
{
    TRulesForm &rules = *form->RulesForm;
    EXPECT_EQ(rules.windowTitle(), QStringLiteral("Правила игры"));
    // Equal minimum and maximum sizes fix the window's size, so the user cannot resize it.
    EXPECT_EQ(rules.minimumSize(), QSize(359, 150));
    EXPECT_EQ(rules.maximumSize(), QSize(359, 150));
    const Qt::WindowFlags flags = rules.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(
        flags
        & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));

    EXPECT_EQ(rules.RichEdit1->geometry(), QRect(8, 8, 209, 105));
    EXPECT_FALSE(rules.RichEdit1->isEnabled());
    // Each paragraph is compared exactly, including the trailing and leading spaces, which belong
    // to the text.
    EXPECT_EQ(rules.RichEdit1->toPlainText().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Цель игры: пройти по всему полю."), QStringLiteral("Правила: "),
                           QStringLiteral("1. Ходить можно только буквой Г."),
                           QStringLiteral("2. На каждой клетке можно побывать       "),
                           QStringLiteral("    только один раз."),
                           QStringLiteral("История: головоломка впервые была "),
                           QStringLiteral("предложена математиком Эйлером.")}));
    EXPECT_EQ(rules.BitBtn1->geometry(), QRect(8, 120, 209, 25));
    EXPECT_EQ(rules.BitBtn1->text(), QStringLiteral("OK!"));
    EXPECT_TRUE(rules.BitBtn1->icon().isNull());
    EXPECT_EQ(rules.Game->geometry(), QRect(226, 12, 125, 125));

    ShowAndDo(rules, [&] {
        // Centred on the desktop, and every line of the text is in view.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(CentredOn(rules, screen));
        EXPECT_EQ(rules.size(), QSize(359, 150));
        const QFontMetrics metrics(rules.RichEdit1->font());
        EXPECT_LE(7 * metrics.lineSpacing(), rules.RichEdit1->viewport()->height());
        // The text has seven paragraphs, and lineCount counts lines as laid out. A single wrapped
        // paragraph would make it eight, and the height check above assumes seven.
        EXPECT_EQ(rules.RichEdit1->document()->lineCount(), 7) << "no line wraps";
        rules.close(); // the close box
    });
    EXPECT_FALSE(rules.Timer->isActive());
}

// --- The colours dialog ---------------------------------------------------------------

TEST_F(DemonstrationWindows, TheColoursDialogsLayout)
{
    TColorDlg &dlg = *form->ColorDlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Цвета"));
    EXPECT_EQ(dlg.minimumSize(), QSize(279, 184));
    EXPECT_EQ(dlg.maximumSize(), QSize(279, 184));
    EXPECT_FALSE(dlg.windowFlags()
                 & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                    | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowTitleHint);

    // The place is relative to the parent, as geometry reports it. Button1 at (8, 24) inside
    // Panel1 at (8, 8) thus sits at (16, 32) in the dialog.
    struct Control {
        QWidget *widget;
        QWidget *parent;
        QRect place;
        const char *caption;
    };
    const std::vector<Control> controls{
        {dlg.Game, &dlg, {113, 8, 125, 125}, nullptr},
        {dlg.Panel1, &dlg, {8, 8, 97, 169}, nullptr},
        {dlg.Button1, dlg.Panel1, {8, 24, 81, 25}, "Цвет клетки"},
        {dlg.Button2, dlg.Panel1, {8, 56, 81, 25}, "Цвет текста"},
        {dlg.Button3, dlg.Panel1, {8, 104, 81, 25}, "Цвет клетки"},
        {dlg.Button4, dlg.Panel1, {8, 136, 81, 25}, "Цвет текста"},
        {dlg.Panel2, &dlg, {113, 144, 125, 33}, nullptr},
        {dlg.CheckBox1, dlg.Panel2, {8, 8, 57, 17}, "Линии:"},
        {dlg.Button5, dlg.Panel2, {72, 8, 49, 17}, "Цвет"},
        {dlg.Button6, &dlg, {246, 8, 25, 169}, "OK"},
    };
    for (const Control &c : controls) {
        EXPECT_EQ(c.widget->parentWidget(), c.parent) << c.widget->objectName().toStdString();
        EXPECT_EQ(c.widget->geometry(), c.place) << c.widget->objectName().toStdString();
        // The cast gives null for the board and the panels, so their null captions are never read.
        // The check box is a QAbstractButton too, so its caption is compared as well.
        if (auto *button = qobject_cast<QAbstractButton *>(c.widget)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        }
    }
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("Тёмная клетка:"));
    EXPECT_EQ(dlg.Label1->pos(), QPoint(8, 8));
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("Светлая клетка:"));
    EXPECT_EQ(dlg.Label2->pos(), QPoint(8, 88));
    for (QLabel *label : {dlg.Label1, dlg.Label2})
        EXPECT_GE(label->width(), label->sizeHint().width()) << "the caption fits";
    EXPECT_FALSE(dlg.CheckBox1->isChecked());

    // Keyboard order: the four colour buttons, the lines, then OK.
    std::vector<QWidget *> order;
    QWidget *w = &dlg;
    // The focus chain is a ring that leads back to the dialog, which is where the walk ends. The
    // test comes at the bottom of the loop because the walk also begins there. Widgets that Tab
    // skips or that are disabled are left out.
    do {
        w = w->nextInFocusChain();
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
            order.push_back(w);
    } while (w != &dlg);
    EXPECT_EQ(order, (std::vector<QWidget *>{dlg.Button1, dlg.Button2, dlg.Button3, dlg.Button4,
                                             dlg.CheckBox1, dlg.Button5, dlg.Button6}));
}

TEST_F(DemonstrationWindows, TheColoursDialogClosesThroughOKOnly)
{
    TColorDlg &dlg = *form->ColorDlg;
    EXPECT_EQ(ShowAndDo(dlg,
                        [&] {
                            // A QDialog normally rejects on Escape and hides on close, so this
                            // dialog has to refuse both itself. The rules window, by contrast,
                            // does close through its close box.
                            QTest::keyClick(&dlg, Qt::Key_Escape);
                            EXPECT_TRUE(dlg.isVisible()) << "Esc: there is nothing to cancel";
                            dlg.close();
                            EXPECT_TRUE(dlg.isVisible()) << "no close from the title bar either";
                            EXPECT_TRUE(dlg.Timer->isActive());
                            QTest::mouseClick(dlg.Button6, Qt::LeftButton);
                            EXPECT_FALSE(dlg.isVisible());
                        }),
              QDialog::Accepted);
    EXPECT_FALSE(dlg.Timer->isActive());
}

// A colour button, the field it sets, and whether a board shows the colour in
// that field's place.
struct ColourButton {
    const char *name;
    // Pointers to members let one table entry work on any dialog and any options struct, so the
    // same field can be checked on both boards.
    QPushButton *TColorDlg::*button;
    TColor TPanOptions::*field;
    // These two choose the cell to probe: its shade, and whether its number or its fill carries
    // the colour. They are not used for the line colour, which has a fixed place of its own.
    bool dark;
    bool text;
};

void PrintTo(const ColourButton &b, std::ostream *os) { *os << b.name; }

class ColourButtons : public DemonstrationWindows, public ::testing::WithParamInterface<ColourButton> {
protected:
    // The clicks go (0, 0), (2, 1), (4, 2), each a knight's move from the last. The knight ends on
    // (4, 2), which leaves 1 on a light cell and 2 on a dark one as plain numbers.
    ColourButtons()
    {
        // Numbers of both shades on both boards, and lines in black.
        for (auto [x, y] : {std::pair{0, 0}, {2, 1}, {4, 2}})
            ClickCell(*form->Game, x, y);
        form->Game->Options.ShowLines = 1;
        form->Game->Options.SoundOn = 0;
        // FormShow takes over the main board's options, so the lines must be switched on before
        // it. The three ticks then bring the preview to move 4, with the numbers 1 to 3 behind the
        // knight.
        dlg.FormShow();
        for (int tick = 0; tick < 3; ++tick)
            dlg.StepOnTimer();
        RepaintBoth();
    }

    // The options are changed directly in the constructor, which draws nothing by itself, so both
    // canvases are brought up to date here.
    void RepaintBoth()
    {
        form->Game->Paint();
        dlg.Game->Paint();
    }

    // Whether the board shows the colour where the button's field is drawn.
    bool Shows(const TQuindorPan &board, QRgb colour) const
    {
        const ColourButton &b = GetParam();
        // The line colour belongs to no cell, so a fixed pixel is read: x is 24 and y is 2 * 25 +
        // 12 = 62.
        if (b.field == &TPanOptions::LineColor)
            return Pixel(board, Cell - 1, 2 * Cell + 12) == colour; // right edge of cell (0, 2)
        const auto cell = FindCell(board, b.dark, b.text);
        // The ASSERT macros work only in functions that return void. This one records the failure
        // and then returns false, so that an empty optional is not read.
        EXPECT_TRUE(cell.has_value()) << "the board has such a cell";
        if (!cell)
            return false;
        // A digit's position inside the cell is not fixed, so any matching pixel will do for text.
        // A fill is read at one pixel of an empty cell.
        return b.text ? CellShows(board, cell->x(), cell->y(), colour)
                      : Pixel(board, cell->x() * Cell + 20, cell->y() * Cell + 20) == colour;
    }

    // Initialized after the base fixture's constructor has set the form's pointer and before this
    // class's constructor body uses it.
    TColorDlg &dlg = *form->ColorDlg;
};

INSTANTIATE_TEST_SUITE_P(
    EachButton, ColourButtons,
    ::testing::Values(
        ColourButton{"DarkCell", &TColorDlg::Button1, &TPanOptions::DarkCellColor, true, false},
        ColourButton{"DarkText", &TColorDlg::Button2, &TPanOptions::DarkTextColor, true, true},
        ColourButton{"LightCell", &TColorDlg::Button3, &TPanOptions::LightCellColor, false, false},
        ColourButton{"LightText", &TColorDlg::Button4, &TPanOptions::LightTextColor, false, true},
        ColourButton{"Line", &TColorDlg::Button5, &TPanOptions::LineColor, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(ColourButtons, AChoiceChangesBothBoardsAtOnce)
{
    const TPanOptions mainBefore = form->Game->Options;
    const TPanOptions demoBefore = dlg.Game->Options;
    // Red must be absent beforehand, or finding it after the click would prove nothing.
    ASSERT_FALSE(Shows(*form->Game, Red));
    ASSERT_FALSE(Shows(*dlg.Game, Red));
    hooks.ColorDialogs([](const TColorDialog &) { return QColor(Qt::red); });
    QTest::mouseClick(dlg.*GetParam().button, Qt::LeftButton);
    // Without waiting for any paint event.
    EXPECT_TRUE(Shows(*form->Game, Red)) << "the main board";
    EXPECT_TRUE(Shows(*dlg.Game, Red)) << "the preview";

    // The expected options are the old ones with a single field replaced, so comparing the whole
    // struct also catches a button that changes a neighbouring field.
    TPanOptions expectedMain = mainBefore;
    expectedMain.*GetParam().field = 0x0000FF;
    TPanOptions expectedDemo = demoBefore;
    expectedDemo.*GetParam().field = 0x0000FF;
    EXPECT_EQ(form->Game->Options, expectedMain) << "only the button's field changes";
    EXPECT_EQ(dlg.Game->Options, expectedDemo);
}

TEST_P(ColourButtons, ACancelledChoiceChangesNothing)
{
    const TPanOptions mainBefore = form->Game->Options;
    const TPanOptions demoBefore = dlg.Game->Options;
    // QImage shares its data until one side is drawn on, so these copies keep the old pictures
    // even if a canvas is repainted.
    const QImage mainPicture = form->Game->Canvas();
    const QImage demoPicture = dlg.Game->Canvas();
    int asked = 0;
    hooks.ColorDialogs([&](const TColorDialog &) {
        ++asked;
        return std::optional<QColor>();
    });
    QTest::mouseClick(dlg.*GetParam().button, Qt::LeftButton);
    // Shows that the picker really opened; a button that did nothing at all would pass the other
    // checks.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form->Game->Options, mainBefore);
    EXPECT_EQ(dlg.Game->Options, demoBefore);
    EXPECT_EQ(form->Game->Canvas(), mainPicture);
    EXPECT_EQ(dlg.Game->Canvas(), demoPicture);
}

TEST_F(DemonstrationWindows, ThePickerOpensSilverThenWithTheLastChosenColour)
{
    TColorDlg &dlg = *form->ColorDlg;
    std::vector<std::uint32_t> offered;
    // One answer for each of the three clicks below, used from the front; nullopt stands for a
    // cancelled dialog.
    std::vector<std::optional<QColor>> answers{QColor(Qt::red), std::nullopt, QColor(Qt::green)};
    hooks.ColorDialogs([&](const TColorDialog &picker) {
        offered.push_back(picker.Color);
        const std::optional<QColor> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    dlg.Button5->click(); // red for the lines
    dlg.Button3->click(); // the light cells: opens red, cancelled
    dlg.Button1->click(); // still red; green for the dark cells
    // The first opening offers silver. Red is chosen there and offered next; the cancel leaves it
    // in place, so it is offered a third time before green replaces it.
    EXPECT_EQ(offered, (std::vector<std::uint32_t>{0xC0C0C0u, 0x0000FFu, 0x0000FFu}));
    EXPECT_EQ(form->Game->Options.LineColor, 0x0000FFu);
    EXPECT_EQ(form->Game->Options.LightCellColor, 0xFFFFFFu);
    EXPECT_EQ(form->Game->Options.DarkCellColor, 0x00FF00u);
    EXPECT_EQ(dlg.ColorDialog1.Color, 0x00FF00u);
}

TEST_F(DemonstrationWindows, TheLinesBoxIsSetOnlyByItsClicks)
{
    // The file must be written before the second program is built, because its boards read their
    // options while they are made.
    TPanOptions stored = FactoryOptions();
    stored.ShowLines = 1;
    QFile file(hooks.FilePath(QStringLiteral("Options.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(OptionsToBytes(stored));
    file.close();
    Program program2;
    TMainForm &other = program2.Main;
    TColorDlg &dlg = program2.Colours;
    EXPECT_FALSE(dlg.CheckBox1->isChecked()) << "unchecked though the file has lines on";
    dlg.FormShow();
    const auto light = FindCell(*dlg.Game, false, false);
    ASSERT_TRUE(light);
    // For a light cell at (1, 1) this is the pixel (49, 37), on the line along the cell's right
    // edge.
    const QPoint edge(light->x() * Cell + Cell - 1, light->y() * Cell + 12);
    const QPoint mainEdge(Cell - 1, 12); // cell (0, 0) of the empty main board
    other.Game->Paint();
    EXPECT_EQ(Pixel(*dlg.Game, edge.x(), edge.y()), Black);
    EXPECT_EQ(Pixel(*other.Game, mainEdge.x(), mainEdge.y()), Black);

    // The box starts unchecked while the lines are already on, so the first click only brings the
    // two into step and the picture stays the same.
    QTest::mouseClick(dlg.CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(dlg.CheckBox1->isChecked());
    EXPECT_EQ(other.Game->Options.ShowLines, 1);
    EXPECT_EQ(dlg.Game->Options.ShowLines, 1);
    EXPECT_EQ(Pixel(*dlg.Game, edge.x(), edge.y()), Black) << "the first click leaves the lines on";

    QTest::mouseClick(dlg.CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(dlg.CheckBox1->isChecked());
    EXPECT_EQ(other.Game->Options.ShowLines, 0);
    EXPECT_EQ(dlg.Game->Options.ShowLines, 0);
    EXPECT_EQ(Pixel(*dlg.Game, edge.x(), edge.y()), White) << "the second switches them off at once";
    EXPECT_EQ(Pixel(*other.Game, mainEdge.x(), mainEdge.y()), White);

    // Resetting the settings does not touch the box.
    QTest::mouseClick(dlg.CheckBox1, Qt::LeftButton);
    // The reset sets ShowLines to 0 but leaves the box checked, so the box does not reliably tell
    // whether lines are shown.
    other.N11->trigger();
    EXPECT_EQ(other.Game->Options.ShowLines, 0);
    EXPECT_TRUE(dlg.CheckBox1->isChecked());
}

TEST_F(DemonstrationWindows, AChoiceDuringTheSearchIsPaintedAfterIt)
{
    // The dialog answers its buttons while a new tour is searched; the
    // colours then show on the finished tour.
    TColorDlg &dlg = *form->ColorDlg;
    hooks.ColorDialogs([](const TColorDialog &) { return QColor(Qt::green); });
    // The search runs inside FormShow, so the click arrives before the new tour stands on the
    // board. The colour goes into the options at once and must then appear when the finished tour
    // is drawn.
    duringSearch = [&] {
        duringSearch = nullptr;
        dlg.Button1->click();
    };
    dlg.FormShow();
    EXPECT_EQ(form->Game->Options.DarkCellColor, 0x00FF00u);
    const auto dark = FindCell(*dlg.Game, true, false);
    ASSERT_TRUE(dark);
    EXPECT_EQ(Pixel(*dlg.Game, dark->x() * Cell + 12, dark->y() * Cell + 12), Green);
    EXPECT_EQ(dlg.Game->MoveCount, 1);
    // Guards against the choice's repaint leaving the finished board without its knight.
    EXPECT_TRUE(CellHasInk(*dlg.Game, dlg.Game->Position.X, dlg.Game->Position.Y)) << "the knight";
}

} // namespace
