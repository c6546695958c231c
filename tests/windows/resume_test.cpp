// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// "Продолжать игру": the game in play at the end comes back at the next start.

#include "model/gametally.h"
#include "model/records.h"
#include "model/savedgame.h"
#include "support/files.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "support/puzzlefixture.h"
#include "support/tours.h"
#include "windows/boardlayout.h"
#include "windows/gameending.h"
#include "windows/mainform.h"
#include "windows/zoomcontroller.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Plays games in the main window, ends the run in several ways and starts again, checking what
// comes back from the file on disk. A typical test makes moves, takes a Snapshot() by value,
// triggers an ending that writes the file, calls Restart() and hands the snapshot to ExpectGame();
// other tests write the file by hand, whole or damaged. The ending must come before Restart(),
// because a restart alone keeps nothing. Later tests add the zoom, the size of the screen, and the
// notes file that carries the time, the help and the count along with the game.
class KeptGame : public MainWindowTest {
protected:
    // "Продолжать игру" on, a 5 x 5 board and the first three moves of
    // Tour5x5 played: those moves and the rest.
    std::pair<std::vector<std::pair<int, int>>, std::vector<std::pair<int, int>>> StartAKeptFiveByFive()
    {
        form->Resume1->trigger();
        form->FitBoard(5);
        std::vector<std::pair<int, int>> first(Tour5x5.begin(), Tour5x5.begin() + 3);
        Play(first);
        return {first, {Tour5x5.begin() + 3, Tour5x5.end()}};
    }

    KeptGame()
    {
        // With the program's termination replaced by an empty call, the test goes on after N3 or
        // close() and can look at the files and start again.
        hooks.Terminate([] {});
    }

    QString Kept() const { return TGameEnding::KeptGamePath(); }
    bool KeptExists() const { return QFileInfo::exists(Kept()); }

    // What a restored game must match.
    struct TGame {
        std::uint8_t size, state;
        std::uint16_t moves;
        TPosition knight;
        TBoard cells;
    };
    TGame Snapshot() const
    {
        // The cells start empty, get the side of the board and are then copied one by one, so the
        // snapshot still holds the old game after Restart() has replaced the window.
        TGame g{game->Size, game->State, game->MoveCount, game->Position, {}};
        g.cells.SetLength(game->Size);
        for (int x = 0; x < game->Size; ++x)
            for (int y = 0; y < game->Size; ++y)
                g.cells[x][y] = game->Board[x][y];
        return g;
    }
    void ExpectGame(const TGame &g) const
    {
        const TGame now = Snapshot();
        EXPECT_EQ(now.size, g.size);
        EXPECT_EQ(now.state, g.state);
        EXPECT_EQ(now.moves, g.moves);
        EXPECT_EQ(now.knight, g.knight);
        EXPECT_TRUE(now.cells == g.cells);
    }
    // The state of a start that restored nothing: side 8, no moves, and the button offering a new
    // game. Tests that changed the side before the restart rely on the 8 as well.
    void ExpectEmptyBoard() const
    {
        EXPECT_EQ(game->State, psReady);
        EXPECT_EQ(game->MoveCount, 0);
        EXPECT_EQ(game->Size, 8);
        EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
    }
    // The boxes of the start come once the window is on the screen.
    void WaitForANotice()
    {
        (void)QTest::qWaitFor([this] { return !notices.empty(); }, 5000);
    }
};

struct Ending {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest requires.
    const char *name;
    std::function<void(TMainForm &)> end;
};

// The fixture already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class KeptGameAtEveryEnd : public KeptGame, public ::testing::WithParamInterface<Ending> {};

TEST_P(KeptGameAtEveryEnd, ComesBackAtTheNextStartAndOnlyOnce)
{
    form->Resume1->trigger();
    ASSERT_TRUE(form->Settings.ResumeGame);
    form->UpDown1->SetPosition(10);
    Play({{0, 0}, {2, 1}, {4, 2}, {6, 3}});
    const TGame played = Snapshot();
    GetParam().end(*form);
    ASSERT_TRUE(KeptExists());

    Restart();
    ExpectGame(played);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться")) << "in play, with its looks";
    EXPECT_EQ(form->StatusBar1->PanelText(1), QStringLiteral("4"));
    // Cells still free: 10 x 10 less the 4 moves made.
    EXPECT_EQ(form->StatusBar1->PanelText(3), QStringLiteral("96"));
    // Two cells more than the 8 x 8 window at 25 pixels a cell, hence the 50. Across, 8 + 250 + 8
    // = 266; down, 56 above the board, 250 of board and 28 below make 334.
    EXPECT_EQ(form->ClientArea->size(), QSize(216 + 50, 284 + 50)) << "the window of 10 cells";
    EXPECT_EQ(game->geometry(), QRect(8, 56, 250, 250));
    EXPECT_FALSE(KeptExists()) << "taken once";
    EXPECT_TRUE(notices.empty());
    // One column and two rows from the knight at (6, 3), so a legal fifth move: the restored board
    // must take clicks, not only show the old numbers.
    ClickCell(*game, 7, 5);
    EXPECT_EQ(game->Board[7][5], 5) << "and played on";

    // A game of five moves is in play here, but no ending has run and the file was used up by the
    // first restart, so the board must be empty.
    Restart();
    ExpectEmptyBoard();
}

INSTANTIATE_TEST_SUITE_P(Ends, KeptGameAtEveryEnd,
                         ::testing::Values(Ending{"Exit", [](TMainForm &f) { f.N3->trigger(); }},
                                           Ending{"CloseBox", [](TMainForm &f) { f.close(); }},
                                           // What the session manager's request to save runs.
                                           Ending{"SessionEnd", [](TMainForm &f) { f.Ending->KeepGame(); }}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeptGame, NothingIsKeptWithTheSettingOff)
{
    Play({{0, 0}, {2, 1}});
    form->N3->trigger();
    EXPECT_FALSE(KeptExists());
    Restart();
    ExpectEmptyBoard();
}

TEST_F(KeptGame, NothingIsKeptWithoutAGameInPlay)
{
    form->Resume1->trigger();
    // A lost game, a game not begun, and a surrendered one.
    Play(DeadEndWalk8x8);
    ASSERT_EQ(game->State, psStopped);
    form->N3->trigger();
    EXPECT_FALSE(KeptExists());
    // Starts a game without a first move: being in play is not enough for a game to be kept, it
    // must have moves.
    form->Button1->click();
    ASSERT_EQ(game->State, psPlaying);
    form->close();
    EXPECT_FALSE(KeptExists());
}

TEST_F(KeptGame, ThePlayersGameIsKeptInPlayFromASearchOrAReplay)
{
    form->Resume1->trigger();
    Play({{0, 0}, {2, 1}, {4, 2}});
    const TGame played = Snapshot();
    // The search leaves the player's cells in place; its state is its own.
    for (std::uint8_t state : {psThinking, psCancel, psTakeBest, psReplay}) {
        // The state is written directly and no search runs. The snapshot holds psPlaying, so
        // whichever of the four states was in force at the keeping, the game must come back as one
        // in play. Each pass goes on from the game the pass before restored.
        game->State = state;
        form->Ending->KeepGame();
        game->State = psPlaying;
        Restart();
        ExpectGame(played);
        EXPECT_TRUE(notices.empty()) << int{state};
        ASSERT_TRUE(form->Resume1->isChecked()) << "stored as it was turned on";
    }
}

TEST_F(KeptGame, AGameThatEndsAfterItWasKeptIsTakenBack)
{
    form->Resume1->trigger();
    Play({{0, 0}, {2, 1}});
    form->Ending->KeepGame(); // the session asked, then did not end
    ASSERT_TRUE(KeptExists());
    // Answers the question that StopGameClick() asks with Yes, so the game is given up after its
    // file was written. The exit that follows has no game in play, and the older file must not
    // outlive it.
    answers = {TModalResult::Yes};
    form->StopGameClick();
    ASSERT_EQ(game->State, psStopped);
    form->N3->trigger();
    EXPECT_FALSE(KeptExists());
}

TEST_F(KeptGame, ADamagedKeptFileStartsAnEmptyBoardWithoutABox)
{
    TSavedGame valid = EmptySavedGame();
    valid.Size = 8;
    valid.Cells[0] = 1;
    // A cell's index is 100 * x + y whatever the side, so 201 is column 2, row 1, the cell
    // Position names. The highest number has to stand under the knight.
    valid.Cells[100 * 2 + 1] = 2;
    valid.Position = {2, 1};
    valid.MoveCount = 2;
    valid.State = psPlaying;
    // Works on a copy of the valid record, so a case differs from it only in the field it changes,
    // and a refusal can be put down to that field.
    const auto changed = [&](const std::function<void(TSavedGame &)> &change) {
        TSavedGame g = valid;
        change(g);
        return SavedGameToBytes(g);
    };
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // The garbage has the full 20016 bytes, so a check of the length alone would let it through,
    // while the short record lacks just its last byte. The 65 moves are one more than the 8 x 8 =
    // 64 cells.
    for (const Case &c : {
             Case{"empty", QByteArray()},
             Case{"short", SavedGameToBytes(valid).left(20015)},
             Case{"garbage", QByteArray(20016, '\xA5')},
             Case{"a finished game", changed([](TSavedGame &g) { g.State = psStopped; })},
             Case{"thinking", changed([](TSavedGame &g) { g.State = psThinking; })},
             Case{"no moves", changed([](TSavedGame &g) { g.MoveCount = 0; })},
             Case{"the knight off its number", changed([](TSavedGame &g) {
                      // Cell (3, 3) is on the board but is not where move 2 was made, so the
                      // knight and MoveCount contradict each other.
                      g.Position = {3, 3};
                  })},
             Case{"the knight off the board", changed([](TSavedGame &g) {
                      // As an index this would be 100 * 200 + 1 = 20001, far more 16-bit cells
                      // than a record of 20016 bytes can hold, so the position has to be checked
                      // before it is used to reach a cell.
                      g.Position = {200, 1};
                  })},
             Case{"more moves than cells", changed([](TSavedGame &g) { g.MoveCount = 65; })},
             Case{"side 0", changed([](TSavedGame &g) { g.Size = 0; })},
             Case{"side 4", changed([](TSavedGame &g) { g.Size = 4; })},
             Case{"side 255", changed([](TSavedGame &g) { g.Size = 255; })},
         }) {
        // No ending has run in this test, so the folder of the file may not exist yet.
        QDir().mkpath(QFileInfo(Kept()).path());
        WriteFileBytes(Kept(), c.bytes);
        Restart();
        ExpectEmptyBoard();
        EXPECT_TRUE(notices.empty()) << c.what;
        // A refused file is removed too; otherwise it would be read again at the next start.
        EXPECT_FALSE(KeptExists()) << c.what;
        notices.clear();
    }
    // The same record whole comes back.
    WriteFileBytes(Kept(), SavedGameToBytes(valid));
    // Resume1 was not turned on in this test: the setting decides whether an ending writes the
    // file, while a valid file that is there is restored without it.
    Restart();
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->Board[2][1], 2);
}

// --- The kept game and the screen -----------------------------------------

struct ZoomCase {
    const char *name;
    int side;
    int cell; // where it comes back on 1920 x 1080
};
// GoogleTest finds this by the argument's type and prints the case's name instead of its bytes.
void PrintTo(const ZoomCase &c, std::ostream *out) { *out << c.name; }

class KeptGameAtAZoom : public KeptGame, public ::testing::WithParamInterface<ZoomCase> {};

// Played at 12 pixels, it comes back at the normal zoom's start.
TEST_P(KeptGameAtAZoom, ComesBackAtTheLargestZoomThatHoldsIt)
{
    const ZoomCase c = GetParam();
    form->Resume1->trigger();
    // At 25 pixels a side of 70 would need 1750 pixels, more than the screen's height of 1080, so
    // the zoom goes down before the side is set.
    ASSERT_TRUE(form->Zoom->ZoomTo(12));
    form->UpDown1->SetPosition(static_cast<short>(c.side));
    ASSERT_EQ(game->Size, c.side);
    Play({{0, 0}, {2, 1}, {4, 2}});
    const TGame played = Snapshot();
    form->N3->trigger();

    Restart();
    ExpectGame(played);
    EXPECT_EQ(game->SizeOfCell, c.cell);
    EXPECT_EQ(form->Zoom->Cell(), c.cell) << "the zoom in force";
    EXPECT_EQ(form->ClientArea->size(), WindowLayout(c.side, c.cell).client);
    EXPECT_FALSE(KeptExists());
    EXPECT_TRUE(notices.empty());
}

// The height decides. A window needs 84 pixels beyond its board at the normal zoom, so 40 cells of
// 25 make 1084, too many for 1080, and 20 is taken. For 50 cells, 20 gives 1000 again and 16 gives
// 800; for 70, 16 gives 1120 and 12 gives 840.
INSTANTIATE_TEST_SUITE_P(Sides, KeptGameAtAZoom,
                         ::testing::Values(ZoomCase{"HeldAtTheNormalZoom", 30, 25},
                                           ZoomCase{"OneStepOut", 40, 20}, ZoomCase{"TwoStepsOut", 50, 16},
                                           ZoomCase{"AllTheWayOut", 70, 12}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeptGame, AGameNoZoomHoldsWaitsInItsFileForALargerScreen)
{
    hooks.Screen(QSize(2560, 1600));
    Restart();
    form->Resume1->trigger();
    ASSERT_TRUE(form->Zoom->ZoomTo(12));
    form->UpDown1->SetPosition(90);
    ASSERT_EQ(game->Size, 90);
    Play({{0, 0}, {2, 1}, {4, 2}});
    const TGame played = Snapshot();
    form->N3->trigger();
    // The bytes are held to show later that neither the failed restore nor another game's exit
    // changed the file.
    const QByteArray kept = FileBytes(Kept());
    ASSERT_EQ(kept.size(), SavedGameRecordSize);

    hooks.Screen(QSize(1920, 1080));
    // Even at 12 pixels a cell, 90 cells take 1080 pixels, the whole height of this screen, with
    // nothing left for the rest of the window.
    Restart();
    ExpectEmptyBoard();
    WaitForANotice();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text,
              QStringLiteral("Не получается продолжить игру на доске 90 × 90: она не помещается "
                             "на этом экране ни в каком масштабе.\r\nИгра осталась в файле «%1» "
                             "и продолжится при запуске на большем экране. До тех пор другие игры "
                             "при выходе не сохраняются.")
                  .arg(QDir::toNativeSeparators(Kept())));
    EXPECT_EQ(notices[0].kind, TMsgDlgType::Error);
    EXPECT_EQ(FileBytes(Kept()), kept);
    // A game of this run does not take its place.
    form->Resume1->trigger();
    Play({{0, 0}, {2, 1}});
    form->N3->trigger();
    EXPECT_EQ(FileBytes(Kept()), kept);

    hooks.Screen(QSize(2560, 1600));
    Restart();
    ExpectGame(played);
    // On a height of 1600, 90 cells of 20 pixels would take 1800, while 16 take 1440 and leave
    // room for the rest.
    EXPECT_EQ(game->SizeOfCell, 16);
    EXPECT_FALSE(KeptExists());
}

// --- The kept game's end and its records ------------------------------------

TEST_F(KeptGame, AFullBoardInPlayComesBackWon)
{
    // A record built by hand: the tour's cells get the numbers 1 to 25 and the knight stands on
    // the last, yet the state says in play. The start has to notice that no cell is free and
    // finish the game as won.
    TSavedGame full = EmptySavedGame();
    full.Size = 5;
    for (std::size_t i = 0; i < Tour5x5.size(); ++i)
        full.Cells[static_cast<std::size_t>(100 * Tour5x5[i].first + Tour5x5[i].second)] =
            static_cast<std::uint16_t>(i + 1);
    full.Position = {static_cast<std::uint16_t>(Tour5x5.back().first),
                     static_cast<std::uint16_t>(Tour5x5.back().second)};
    full.MoveCount = 25;
    full.State = psPlaying;
    QDir().mkpath(QFileInfo(Kept()).path());
    WriteFileBytes(Kept(), SavedGameToBytes(full));
    const TRecords before = LoadRecordsFile();

    Restart();
    EXPECT_EQ(game->State, psStopped);
    EXPECT_EQ(game->MoveCount, 25);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
    EXPECT_FALSE(form->Undo1->isEnabled()) << "a win is not taken back";
    EXPECT_EQ(form->StatusBar1->PanelText(3), QStringLiteral("0"));
    EXPECT_FALSE(KeptExists());
    WaitForANotice();
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Победа!")});
    EXPECT_TRUE(sounds.contains(QStringLiteral("WIN")));
    // Has the tally write what it still holds, so that the comparison with the file would show a
    // win entered by mistake. No notes file was written beside this record.
    form->Tally->Flush();
    EXPECT_EQ(LoadRecordsFile(), before) << "its time is not known";
}

// The game was counted at its first move, before the end that kept it: it
// is not counted again, and its clock goes on from the time it had.
TEST_F(KeptGame, AResumedGameGoesOnFromItsTimeAndIsCountedOnce)
{
    std::int64_t now = 50'000'000;
    // The clock follows the variable itself, so adding to now later lets that much time pass for
    // the game.
    hooks.FakeClock(now);
    const auto [first, rest] = StartAKeptFiveByFive();
    now += 5'000;
    form->N3->trigger();
    const TRecords before = LoadRecordsFile();
    ASSERT_EQ(before.Sides.at(5).Played, 1);
    ASSERT_TRUE(QFileInfo::exists(TGameEnding::KeptNotesPath()));

    Restart();
    ASSERT_EQ(game->MoveCount, 3);
    EXPECT_EQ(form->StatusBar1->PanelText(4), QStringLiteral("0:05")) << "the time it had";
    EXPECT_FALSE(QFileInfo::exists(TGameEnding::KeptNotesPath())) << "taken once, with the game";
    now += 60'000;
    Play(rest);
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Победа!")});
    form->Tally->Flush();
    const TRecords after = LoadRecordsFile();
    EXPECT_EQ(after.Sides.at(5).Played, 1);
    EXPECT_EQ(after.Sides.at(5).Won, 1);
    ASSERT_EQ(after.Sides.at(5).Best.size(), 1u);
    // The 5,000 ms before the exit and the 60,000 after the restart.
    EXPECT_EQ(after.Sides.at(5).Best.front().Milliseconds, 65'000);
    EXPECT_EQ(form->Tally->Records(), after);
}

// A puzzle is kept in its own file: it comes back as the puzzle, with its
// givens, its time and its count, and is counted as a puzzle once.
TEST_F(KeptGame, AKeptPuzzleComesBackAsThePuzzleAndIsCountedOnce)
{
    std::int64_t now = 50'000'000;
    hooks.FakeClock(now);
    form->Resume1->trigger();
    const TPuzzle puzzle = SmallPuzzle();
    game->SetPuzzle(puzzle);
    game->SetState(psPlaying);
    // Clicks the solution's cells from one number to the other, both included, so click(1, 7) and
    // click(8, 36) together fill the 36 cells of a side of 6.
    const auto click = [this, &puzzle](int from, int to) {
        for (int n = from; n <= to; ++n) {
            const TPosition cell = SolutionCell(puzzle, n);
            ClickCell(*game, cell.X, cell.Y);
        }
    };
    click(1, 7);
    now += 5'000;
    form->N3->trigger();
    // The kept file has one path for both kinds of game; a puzzle's begins with this line of text.
    ASSERT_TRUE(FileBytes(Kept()).startsWith("Quindor puzzle\n"));

    Restart();
    ASSERT_TRUE(game->Puzzle().has_value());
    EXPECT_EQ(*game->Puzzle(), puzzle);
    EXPECT_EQ(game->MoveCount, 7);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(form->StatusBar1->PanelText(4), QStringLiteral("0:05")) << "the time it had";
    EXPECT_FALSE(KeptExists());
    now += 60'000;
    click(8, 36);
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Победа!")});
    form->Tally->Flush();
    const TRecords after = LoadRecordsFile();
    ASSERT_EQ(after.MediumPuzzles.count(6), 1u);
    EXPECT_EQ(after.MediumPuzzles.at(6).Played, 1);
    EXPECT_EQ(after.MediumPuzzles.at(6).Won, 1);
    ASSERT_EQ(after.MediumPuzzles.at(6).Best.size(), 1u);
    EXPECT_EQ(after.MediumPuzzles.at(6).Best.front().Milliseconds, 65'000);
    // Free games and puzzles are counted in separate maps, both keyed by side, so a puzzle
    // restored as a free game would show up here under 6.
    EXPECT_EQ(after.Sides.count(6), 0u) << "not a free game";
}

// What the kept game takes along, and what its absence or damage leaves: a
// game that comes back without its notes is as a loaded one, out of the
// records with its clock from 0:00.
struct NotesCase {
    const char *name;
    bool undoBeforeTheEnd; // help given before the end that kept it
    // Run on the notes file between the exit and the next start; an empty function leaves the file
    // as the exit wrote it.
    std::function<void(const QString &notes)> damage;
    bool countedAsWon;
    bool best;
};

class KeptGameNotes : public KeptGame, public ::testing::WithParamInterface<NotesCase> {};

TEST_P(KeptGameNotes, CarryTheHelpAndTheCountOrNothing)
{
    const NotesCase c = GetParam();
    std::int64_t now = 50'000'000;
    hooks.FakeClock(now);
    const auto [first, rest] = StartAKeptFiveByFive();
    if (c.undoBeforeTheEnd) {
        // Takes the third move back and makes it again: the board and the count of 3 are as in the
        // other cases, and only the help received differs.
        form->Undo1->trigger();
        Play({first.back()});
    }
    // The TimeNotANumber case searches the notes for elapsed=7000, so the two numbers must change
    // together.
    now += 7'000;
    form->N3->trigger();
    if (c.damage)
        c.damage(TGameEnding::KeptNotesPath());

    Restart();
    ASSERT_EQ(game->MoveCount, 3);
    // Either flag means that the notes were accepted and the clock goes on from 7 seconds. A
    // helped game has its time too, though it cannot become a best one.
    EXPECT_EQ(form->StatusBar1->PanelText(4), QString::fromLatin1(c.best || c.countedAsWon ? "0:07" : "0:00"))
        << c.name;
    Play(rest);
    form->Tally->Flush();
    const TRecords after = LoadRecordsFile();
    // One in every case, since the game was counted before the exit: losing the notes costs the
    // win and the time, but must not count the game again.
    EXPECT_EQ(after.Sides.at(5).Played, 1) << c.name;
    EXPECT_EQ(after.Sides.at(5).Won, c.countedAsWon ? 1 : 0) << c.name;
    EXPECT_EQ(after.Sides.at(5).Best.empty(), !c.best) << c.name;
}

// Replaces every occurrence of the text. If it is not found the file stays as it was, and a case
// that expects damage then fails because its notes are accepted.
void Rewrite(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QByteArray bytes = FileBytes(path);
    bytes.replace(from, to);
    WriteFileBytes(path, bytes);
}

// Helped keeps the win but gets no best time. The damaged cases lose both: a digit put before the
// record's value makes the notes belong to another game, and a negative time, a word in place of 0
// or an empty file makes them unreadable as a whole, not just in that one entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptGameNotes,
    ::testing::Values(
        NotesCase{"Clean", false, {}, true, true}, NotesCase{"Helped", true, {}, true, false},
        NotesCase{"Missing", false, [](const QString &p) { QFile::remove(p); }, false, false},
        NotesCase{"OfAnotherGame", false, [](const QString &p) { Rewrite(p, "record=", "record=0"); }, false,
                  false},
        NotesCase{"TimeNotANumber", false,
                  [](const QString &p) { Rewrite(p, "elapsed=7000", "elapsed=-7000"); }, false, false},
        NotesCase{"HelpedForged", false, [](const QString &p) { Rewrite(p, "helped=0", "helped=yes"); },
                  false, false},
        NotesCase{"Empty", false, [](const QString &p) { WriteFileBytes(p, QByteArray()); }, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeptGame, TheStartWithoutAKeptFileIsAsAlways)
{
    Restart();
    ExpectEmptyBoard();
    EXPECT_TRUE(notices.empty());
}

} // namespace
