// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// "Отменить ход" and "Вернуть ход" in the main window.

#include "platform/cursors.h"
#include "support/mainwindow.h"
#include "windows/waitform.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

class UndoRedo : public MainWindowTest {
protected:
    UndoRedo()
    {
        form->FitBoard(5);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Undo() { QTest::keyClick(form.get(), Qt::Key_Backspace); }
    void Redo() { QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier); }

    QString Panel(int i) const { return form->StatusBar1->PanelText(i); }

    // A new window on a 5 x 5 board, active, as the fixture starts; false
    // when the window does not become active.
    bool FreshFiveByFive()
    {
        form = NewForm();
        game = form->Game;
        form->FitBoard(5);
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    // The record of the game the board holds now.
    QByteArray Record(const QString &name)
    {
        const QString path = hooks.FilePath(name);
        EXPECT_TRUE(game->SaveToFile(path));
        return FileBytes(path);
    }

    // The hint commands then take the best tour found after a few hundred
    // attempts: from a position of the player's there need not be a tour.
    void TakeTheBestSoon()
    {
        hooks.Pump([this, attempts = 0]() mutable {
            if (++attempts == 300 && game->State == psThinking)
                game->SetState(psTakeBest);
            QApplication::processEvents();
        });
    }
};

struct Step {
    const char *what;
    std::function<void()> act;
    int moves;
    std::uint8_t state;
    bool undo; // the items' enabling afterwards
    bool redo;
};

TEST_F(UndoRedo, TheItemsAreEnabledExactlyWhenThereIsSomethingToDo)
{
    const std::vector<Step> steps{
        {"a new board", [] {}, 0, psReady, false, false},
        {"the game started", [this] { QTest::mouseClick(form->Button1, Qt::LeftButton); }, 0, psPlaying,
         false, false},
        {"three moves",
         [this] {
             Play({Tour5x5[0], Tour5x5[1], Tour5x5[2]});
         },
         3, psPlaying, true, false},
        {"one taken back", [this] { Undo(); }, 2, psPlaying, true, true},
        {"all taken back", [this] { Undo(), Undo(); }, 0, psPlaying, false, true},
        {"one made again", [this] { Redo(); }, 1, psPlaying, true, true},
        {"both made again", [this] { Redo(), Redo(); }, 3, psPlaying, true, false},
        {"nothing left to make again", [this] { Redo(); }, 3, psPlaying, true, false},
        {"surrendered", [this] { answers.push_back(TModalResult::Yes), form->N1->trigger(); }, 3, psStopped,
         false, false},
    };
    for (const Step &step : steps) {
        step.act();
        EXPECT_EQ(game->MoveCount, step.moves) << step.what;
        EXPECT_EQ(game->State, step.state) << step.what;
        EXPECT_EQ(form->Undo1->isEnabled(), step.undo) << step.what;
        EXPECT_EQ(form->Redo1->isEnabled(), step.redo) << step.what;
    }
}

TEST_F(UndoRedo, UndoClearsTheCellPutsTheKnightBackAndIsSilent)
{
    Play({Tour5x5[0], Tour5x5[1], Tour5x5[2]});
    const QImage afterTwo = [&] {
        TQuindorPan reference;
        reference.SetSize(5);
        reference.PlayMove(Tour5x5[0].first, Tour5x5[0].second);
        reference.PlayMove(Tour5x5[1].first, Tour5x5[1].second);
        return reference.Canvas().copy();
    }();
    sounds.clear();
    Undo();
    EXPECT_EQ(game->MoveCount, 2);
    EXPECT_EQ(game->Position, (TPosition{2, 1}));
    EXPECT_EQ(game->Board[4][2], 0);
    EXPECT_EQ(game->Canvas(), afterTwo) << "both cells are drawn again";
    EXPECT_EQ(Panel(1), QStringLiteral("2"));
    EXPECT_EQ(Panel(3), QStringLiteral("23"));
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_TRUE(notices.empty());

    Undo();
    Undo();
    EXPECT_EQ(game->MoveCount, 0);
    EXPECT_EQ(game->State, psPlaying) << "an empty board, still in play";
    EXPECT_EQ(game->CursorNumber(), KnightCursor) << "the next click is a first move again";
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));
    EXPECT_EQ(Panel(1), QStringLiteral("0"));
    EXPECT_EQ(Panel(3), QStringLiteral("25"));
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(game->Board[x][y], 0);
    // Anywhere will do for the first move of the new start.
    ClickCell(*game, 4, 4);
    EXPECT_EQ(game->Board[4][4], 1);
    EXPECT_TRUE(notices.empty());
}

TEST_F(UndoRedo, RedoMakesTheMovesAgainInOrderWithTheirSoundUntilANewMove)
{
    Play({Tour5x5[0], Tour5x5[1], Tour5x5[2], Tour5x5[3]});
    Undo();
    Undo();
    Undo();
    sounds.clear();
    Redo();
    EXPECT_EQ(game->Position, (TPosition{2, 1}));
    Redo();
    EXPECT_EQ(game->Position, (TPosition{4, 2}));
    EXPECT_EQ(game->Board[4][2], 3);
    EXPECT_EQ(sounds, (QStringList{QStringLiteral("MOVE"), QStringLiteral("MOVE")}));
    EXPECT_EQ(Panel(1), QStringLiteral("3"));
    EXPECT_EQ(Panel(3), QStringLiteral("22"));

    // Another move than the one taken back: nothing more to make again.
    Undo();
    ClickCell(*game, 3, 3);
    ASSERT_EQ(game->Board[3][3], 3);
    Redo();
    EXPECT_EQ(game->MoveCount, 3);
    EXPECT_EQ(game->Board[4][2], 0);
    EXPECT_FALSE(form->Redo1->isEnabled());
}

TEST_F(UndoRedo, RedoEndsWithANewGame)
{
    Play({Tour5x5[0], Tour5x5[1]});
    Undo();
    answers.push_back(TModalResult::Yes);
    form->NewGame1->trigger();
    EXPECT_FALSE(form->Redo1->isEnabled());
    Redo();
    EXPECT_EQ(game->MoveCount, 0);
}

TEST_F(UndoRedo, AfterALossUndoPlaysOnAndRedoLosesAgain)
{
    form->FitBoard(8);
    Play(DeadEndWalk8x8);
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Вы проиграли...")});
    ASSERT_EQ(game->State, psStopped);
    EXPECT_TRUE(form->Undo1->isEnabled());

    Undo();
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 7);
    EXPECT_EQ(game->CursorNumber(), crHandPoint);
    // The running look is back.
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));
    EXPECT_TRUE(form->N1->isEnabled());
    EXPECT_FALSE(form->Edit1->isEnabled());
    EXPECT_EQ(Panel(1), QStringLiteral("7"));
    EXPECT_EQ(Panel(3), QStringLiteral("57"));

    sounds.clear();
    Redo();
    EXPECT_EQ(NoticeTexts(),
              (QStringList{QStringLiteral("Вы проиграли..."), QStringLiteral("Вы проиграли...")}));
    EXPECT_EQ(sounds, (QStringList{QStringLiteral("MOVE"), QStringLiteral("LOSE")}));
    EXPECT_EQ(game->State, psStopped);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
}

struct Refusal {
    const char *what;
    std::function<void()> finish;
    std::uint8_t state;
};

// Where a game has ended otherwise than by a loss or by the solver, or the
// program is showing its tour, nothing is taken back, by the key or by the
// item.
TEST_F(UndoRedo, NothingIsTakenBackAfterAWinASurrenderOrDuringAReplay)
{
    const std::vector<Refusal> refusals{
        {"a win", [this] { Play(Tour5x5); }, psStopped},
        {"a surrender",
         [this] {
             Play({Tour5x5[0], Tour5x5[1]});
             answers.push_back(TModalResult::Yes);
             form->N1->trigger();
         },
         psStopped},
        {"a replay",
         [this] {
             form->StepbyStep1->trigger();
             form->StepOnTimer();
             form->StepOnTimer();
         },
         psReplay},
    };
    for (const Refusal &r : refusals) {
        ASSERT_TRUE(FreshFiveByFive());
        r.finish();
        ASSERT_EQ(game->State, r.state) << r.what;
        ASSERT_NE(game->MoveCount, 0) << r.what;
        const TBoard board = game->Board;
        const std::uint16_t moves = game->MoveCount;
        EXPECT_FALSE(form->Undo1->isEnabled()) << r.what;
        EXPECT_FALSE(form->Redo1->isEnabled()) << r.what;
        Undo();
        form->Undo1Click();
        EXPECT_EQ(game->Board, board) << r.what;
        EXPECT_EQ(game->MoveCount, moves) << r.what;
        EXPECT_EQ(game->State, r.state) << r.what;
        form->Timer->stop();
    }
}

struct SolverFinish {
    const char *what;
    int playerMoves;
    std::function<void()> finish;
};

// "Сразу!" pressed by habit, or a replay watched to its end, does not cost
// the player the game: one undo takes every move of the solver back and the
// game goes on from the player's position; one redo makes them again.
TEST_F(UndoRedo, OneUndoTakesBackEveryMoveOfTheSolverAndOneRedoMakesThemAgain)
{
    const std::vector<SolverFinish> finishes{
        {"\"Сразу!\" at move 3", 3, [this] { form->Now1->trigger(); }},
        {"\"Сразу!\" on an empty board", 0, [this] { form->Now1->trigger(); }},
        {"a replay run to its end", 3,
         [this] {
             form->StepbyStep1->trigger();
             while (game->State == psReplay)
                 form->StepOnTimer();
         }},
    };
    for (const SolverFinish &f : finishes) {
        ASSERT_TRUE(FreshFiveByFive());
        if (f.playerMoves > 0)
            Play({Tour5x5.begin(), Tour5x5.begin() + f.playerMoves});
        const TBoard mine = game->Board;
        const TPosition knight = game->Position;
        TakeTheBestSoon();
        f.finish();
        ASSERT_EQ(game->State, psStopped) << f.what;
        ASSERT_GT(game->MoveCount, f.playerMoves + 1) << f.what;
        const std::uint16_t finished = game->MoveCount;
        const TBoard solved = game->Board;
        // The thinking window had the keyboard: the items, as by the menu.
        EXPECT_TRUE(form->Undo1->isEnabled()) << f.what;

        form->Undo1->trigger();
        EXPECT_EQ(game->State, psPlaying) << f.what;
        EXPECT_EQ(game->MoveCount, f.playerMoves) << f.what;
        EXPECT_EQ(game->Board, mine) << f.what;
        if (f.playerMoves > 0) {
            EXPECT_EQ(game->Position, knight) << f.what;
        }
        EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться")) << f.what << ": the running look";
        EXPECT_EQ(Panel(1), QString::number(f.playerMoves)) << f.what;
        EXPECT_EQ(form->Undo1->isEnabled(), f.playerMoves > 0) << f.what << ": the player's own moves";
        EXPECT_TRUE(form->Redo1->isEnabled()) << f.what;

        form->Redo1->trigger();
        EXPECT_EQ(game->State, psStopped) << f.what;
        EXPECT_EQ(game->Board, solved) << f.what << ": all of them at once";
        EXPECT_EQ(Panel(1), QString::number(finished)) << f.what;
        EXPECT_FALSE(form->Redo1->isEnabled()) << f.what;
        EXPECT_TRUE(NoticeTexts().isEmpty()) << f.what << ": ended as the solver ends, without a notice";

        // And back again; then a move of the player's own leaves the
        // solver's moves behind.
        form->Undo1->trigger();
        ASSERT_EQ(game->MoveCount, f.playerMoves) << f.what;
        if (f.playerMoves > 0) {
            form->Undo1->trigger();
            EXPECT_EQ(game->MoveCount, f.playerMoves - 1) << f.what;
            form->Redo1->trigger();
            EXPECT_EQ(game->MoveCount, f.playerMoves) << f.what << ": the player's move first";
            form->Redo1->trigger();
            EXPECT_EQ(game->Board, solved) << f.what << ": then the solver's";
            form->Undo1->trigger();
        }
        const auto [x, y] = f.playerMoves > 0 ? Tour5x5[f.playerMoves] : Tour5x5[0];
        ClickCell(*game, x, y);
        EXPECT_EQ(game->MoveCount, f.playerMoves + 1) << f.what;
        EXPECT_FALSE(form->Redo1->isEnabled()) << f.what;
        form->Redo1->trigger();
        EXPECT_EQ(game->MoveCount, f.playerMoves + 1) << f.what;
        form->Timer->stop();
    }
}

// The board's numbers are the whole history: a game with moves taken back is
// saved as the game that never made them.
TEST_F(UndoRedo, AGameSavedAfterUndoIsTheGamePlayedWithoutTheUndoneMoves)
{
    form->FitBoard(8);
    Play({DeadEndWalk8x8[0], DeadEndWalk8x8[1], DeadEndWalk8x8[2], DeadEndWalk8x8[3]});
    const QByteArray shorter = Record(QStringLiteral("shorter.sav"));

    form = NewForm();
    game = form->Game;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Play({DeadEndWalk8x8[0], DeadEndWalk8x8[1], DeadEndWalk8x8[2], DeadEndWalk8x8[3], DeadEndWalk8x8[4],
          DeadEndWalk8x8[5]});
    Undo();
    Undo();
    EXPECT_EQ(Record(QStringLiteral("undone.sav")), shorter);

    // And after a loss taken back, as the game one move short of it.
    Play({DeadEndWalk8x8[4], DeadEndWalk8x8[5], DeadEndWalk8x8[6], DeadEndWalk8x8[7]});
    ASSERT_EQ(game->State, psStopped);
    Undo();
    const QByteArray beforeTheLoss = Record(QStringLiteral("before-the-loss.sav"));
    form = NewForm();
    game = form->Game;
    Play({DeadEndWalk8x8.begin(), DeadEndWalk8x8.end() - 1});
    EXPECT_EQ(Record(QStringLiteral("seven.sav")), beforeTheLoss);
}

} // namespace

namespace {

struct NewMoveCase {
    int made;
    int undone;
    // The new move: the cell the player clicks once the moves are taken back.
    std::function<std::pair<int, int>(const TQuindorPan &)> move;
    const char *what;
};

// A free cell a knight's move from the knight, other than `not_`.
std::pair<int, int> AnotherTarget(const TQuindorPan &game, std::pair<int, int> not_)
{
    for (const auto &move : KnightMoves) {
        const int x = game.Position.X + move.dx;
        const int y = game.Position.Y + move.dy;
        if (x >= 0 && y >= 0 && x < game.Size && y < game.Size && game.Board[x][y] == 0
            && std::pair(x, y) != not_)
            return {x, y};
    }
    ADD_FAILURE() << "no other target";
    return not_;
}

} // namespace

// After any new move nothing is left to make again, wherever the knight
// stands: above all where a move taken back would still be a legal move from
// the new cell.
TEST_F(UndoRedo, ANewMoveLeavesNothingToRedo)
{
    const std::vector<NewMoveCase> cases{
        {1, 1, [](const TQuindorPan &) { return Tour5x5[1]; },
         "the only move taken back, a new first move a knight's move from the old cell"},
        {1, 1, [](const TQuindorPan &) { return std::pair(2, 2); },
         "the only move, a new first move elsewhere"},
        {3, 3, [](const TQuindorPan &) { return Tour5x5[1]; },
         "all three, a new first move beside the old one"},
        {3, 1, [](const TQuindorPan &g) { return AnotherTarget(g, Tour5x5[2]); },
         "one of three, another target"},
        {4, 2, [](const TQuindorPan &g) { return AnotherTarget(g, Tour5x5[2]); },
         "two of four, another target"},
        {5, 1, [](const TQuindorPan &g) { return AnotherTarget(g, Tour5x5[4]); },
         "one of five, another target"},
    };
    for (const NewMoveCase &c : cases) {
        ASSERT_TRUE(FreshFiveByFive());
        Play({Tour5x5.begin(), Tour5x5.begin() + c.made});
        for (int i = 0; i < c.undone; ++i)
            Undo();
        ASSERT_EQ(game->MoveCount, c.made - c.undone) << c.what;
        const auto [x, y] = c.move(*game);
        ClickCell(*game, x, y);
        ASSERT_EQ(game->Board[x][y], c.made - c.undone + 1) << c.what << ": the new move is made";
        const TBoard board = game->Board;
        EXPECT_FALSE(form->Redo1->isEnabled()) << c.what;
        Redo();
        form->Redo1Click();
        EXPECT_EQ(game->MoveCount, c.made - c.undone + 1) << c.what;
        EXPECT_EQ(game->Board, board) << c.what;
    }
}
