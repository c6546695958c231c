// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// "Продолжать игру": the game in play at the end comes back at the next start.

#include "model/savedgame.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "windows/mainform.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture for a game carried over a restart. A test ends or keeps a game in one window, calls
// Restart(), and then judges form and game as the next start shows them, with the file at Kept()
// as the link between the two.
class KeptGame : public MainWindowTest {
protected:
    KeptGame()
    {
        // Ending the program does nothing here, so a test can trigger Exit and still go on to
        // Restart() in the same process.
        hooks.Terminate([] {});
    }

    QString Kept() const { return TMainForm::KeptGamePath(); }
    bool KeptExists() const { return QFileInfo::exists(Kept()); }

    // What a restored game must match.
    struct TGame {
        std::uint8_t size, state;
        std::uint16_t moves;
        TPosition knight;
        TBoard cells;
    };
    // Copies the cells inside the present side into a board of its own, so the result stays
    // comparable after Restart() has replaced the game.
    TGame Snapshot() const
    {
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
    // The size counts too: after a game on 10 cells that does not come back, the board must be at
    // 8 again.
    void ExpectEmptyBoard() const
    {
        EXPECT_EQ(game->State, psReady);
        EXPECT_EQ(game->MoveCount, 0);
        EXPECT_EQ(game->Size, 8);
        EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
    }
};

struct Ending {
    const char *name;
    std::function<void(TMainForm &)> end;
};

class KeptGameAtEveryEnd : public KeptGame, public ::testing::WithParamInterface<Ending> {};

TEST_P(KeptGameAtEveryEnd, ComesBackAtTheNextStartAndOnlyOnce)
{
    form->Resume1->trigger();
    ASSERT_TRUE(form->Settings.ResumeGame);
    // A side other than the 8 of an empty start, so that a restored size can be told from the
    // default.
    form->UpDown1->SetPosition(10);
    Play({{0, 0}, {2, 1}, {4, 2}, {6, 3}});
    // Taken before the ending runs, since the ending may change the window's game.
    const TGame played = Snapshot();
    GetParam().end(*form);
    ASSERT_TRUE(KeptExists());

    Restart();
    ExpectGame(played);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться")) << "in play, with its looks";
    EXPECT_EQ(form->StatusBar1->PanelText(1), QStringLiteral("4"));
    // 10 * 10 cells less the 4 moves.
    EXPECT_EQ(form->StatusBar1->PanelText(3), QStringLiteral("96"));
    // The board is 250 pixels for 10 cells, so 25 a cell; the two cells beyond the usual 8 add 50
    // in each direction.
    EXPECT_EQ(form->ClientArea->size(), QSize(216 + 50, 284 + 50)) << "the window of 10 cells";
    EXPECT_EQ(game->geometry(), QRect(8, 56, 250, 250));
    EXPECT_FALSE(KeptExists()) << "taken once";
    EXPECT_TRUE(notices.empty());
    // From (6, 3) this is one column and two rows away, a legal fifth move.
    ClickCell(*game, 7, 5);
    EXPECT_EQ(game->Board[7][5], 5) << "and played on";

    // Restart() by itself keeps nothing: a game of five moves is in play, yet the board comes up
    // empty because the file was taken at the first start.
    Restart();
    ExpectEmptyBoard();
}

INSTANTIATE_TEST_SUITE_P(Ends, KeptGameAtEveryEnd,
                         ::testing::Values(Ending{"Exit", [](TMainForm &f) { f.N3->trigger(); }},
                                           Ending{"CloseBox", [](TMainForm &f) { f.close(); }},
                                           // What the session manager's request to save runs.
                                           Ending{"SessionEnd", [](TMainForm &f) { f.KeepGame(); }}),
                         [](const auto &info) { return std::string(info.param.name); });

// Resume1 is left alone, so the setting has its starting value, off.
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
    // The new game is in play but has no move yet, so the state alone must not be enough to keep
    // it.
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
        // Written straight to the field: no search or replay has to run for KeepGame() to meet
        // that state.
        game->State = state;
        form->KeepGame();
        game->State = psPlaying;
        Restart();
        // The snapshot was taken in psPlaying, so a game kept while in psThinking, say, must come
        // back in psPlaying.
        ExpectGame(played);
        EXPECT_TRUE(notices.empty()) << int{state};
        form->Resume1->trigger();
    }
}

TEST_F(KeptGame, AGameThatEndsAfterItWasKeptIsTakenBack)
{
    form->Resume1->trigger();
    Play({{0, 0}, {2, 1}});
    form->KeepGame(); // the session asked, then did not end
    ASSERT_TRUE(KeptExists());
    answers = {TModalResult::Yes};
    // This asks for confirmation, so the answer has to be queued before it.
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
    // Cells are stored 100 to a column whatever the side: (x, y) is at 100 * x + y, so (2, 1) is
    // at 201.
    valid.Cells[100 * 2 + 1] = 2;
    valid.Position = {2, 1};
    valid.MoveCount = 2;
    valid.State = psPlaying;
    // Applies one change to a copy of the valid record, so a case is refused for that change and
    // not for another fault.
    const auto changed = [&](const std::function<void(TSavedGame &)> &change) {
        TSavedGame g = valid;
        change(g);
        return SavedGameToBytes(g);
    };
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    for (const Case &c : {
             Case{"empty", QByteArray()},
             Case{"short", SavedGameToBytes(valid).left(20015)},
             Case{"garbage", QByteArray(20016, '\xA5')},
             Case{"a finished game", changed([](TSavedGame &g) { g.State = psStopped; })},
             Case{"thinking", changed([](TSavedGame &g) { g.State = psThinking; })},
             Case{"no moves", changed([](TSavedGame &g) { g.MoveCount = 0; })},
             Case{"the knight off its number", changed([](TSavedGame &g) {
                      // Move 2 stands at (2, 1), so a knight at (3, 3) contradicts the numbers.
                      g.Position = {3, 3};
                  })},
             Case{"the knight off the board", changed([](TSavedGame &g) {
                      // Column 200 is far outside the side of 8; used unchecked as an index it
                      // would give 100 * 200 + 1 = 20001.
                      g.Position = {200, 1};
                  })},
             Case{"more moves than cells", changed([](TSavedGame &g) { g.MoveCount = 65; })},
             Case{"side 0", changed([](TSavedGame &g) { g.Size = 0; })},
             Case{"side 4", changed([](TSavedGame &g) { g.Size = 4; })},
             Case{"side 255", changed([](TSavedGame &g) { g.Size = 255; })},
             Case{"too large for the screen", changed([](TSavedGame &g) { g.Size = 90; })},
         }) {
        // No game was kept in this test, so the directory may not exist yet.
        QDir().mkpath(QFileInfo(Kept()).path());
        WriteFileBytes(Kept(), c.bytes);
        Restart();
        ExpectEmptyBoard();
        EXPECT_TRUE(notices.empty()) << c.what;
        // A refused file is removed as well, or it would be read again at the next start.
        EXPECT_FALSE(KeptExists()) << c.what;
        notices.clear();
    }
    // The same record whole comes back.
    WriteFileBytes(Kept(), SavedGameToBytes(valid));
    // The counterpart of the loop: it shows that the refusals came from the damage and not from
    // the path or the way the file is written.
    Restart();
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->Board[2][1], 2);
}

TEST_F(KeptGame, TheStartWithoutAKeptFileIsAsAlways)
{
    Restart();
    ExpectEmptyBoard();
    EXPECT_TRUE(notices.empty());
}

} // namespace
