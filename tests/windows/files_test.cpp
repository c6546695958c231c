// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/puzzlefile.h"
#include "model/savedgame.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/filedialogs.h"
#include "platform/sound.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "support/puzzlefixture.h"
#include "support/specialfiles.h"
#include "windows/mainform.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the main window's commands for saving, loading and remembering settings against files in
// a test folder, then compares bytes, board and messages. A test queues the names the file dialogs
// return in `chosen` and the replies to questions in `answers`, triggers a menu item, and reads
// what the window asked from `notices`, `kinds` and `proposed`. An empty name stands for a
// cancelled dialog. N7 saves, N8 loads, N10 remembers the settings and N11 resets them. NewForm
// plays the part of a restart, since a new window reads what is stored.
const Notice WrongFileNotice{QStringLiteral("Неверный файл.\r\nЭто не сохранённая игра \"Quindor\"."),
                             TMsgDlgType::Error, TMsgDlgButtons::OK};

// The file commands of the main window, whose dialogs choose the queued names.
class FileCommands : public MainWindowTest {
protected:
    QString Path(const QString &name) const { return hooks.FilePath(name); }

    // The record the board writes for the game it holds now.
    QByteArray RecordOfTheGame()
    {
        // The board writes this file itself, without the window's dialog. It is removed again so
        // that FilesIn later shows just what the menu command wrote. The check is an EXPECT
        // because a gtest ASSERT cannot be used in a function that returns a value.
        const QString reference = Path(QStringLiteral("reference.bin"));
        EXPECT_TRUE(game->SaveToFile(reference));
        const QByteArray bytes = FileBytes(reference);
        QFile::remove(reference);
        return bytes;
    }

    QStringList FilesIn(const QString &folder = QString()) const
    {
        // Hidden files are listed too, because temporary files here have names that begin with a
        // dot. Folders are left out, so one made by a test does not count as something written.
        return QDir(hooks.FilePath(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// --- Saving ------------------------------------------------------------------

struct ExtensionCase {
    // The name as the user enters it and the name the file must end up with, both relative to the
    // test folder.
    const char *typed;
    const char *saved;
};

class SaveExtension : public FileCommands, public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(SaveExtension, OnlyTheFilesOwnExactExtensionCounts)
{
    // Made for every case, though one uses it: there the dot belongs to the folder, and
    // "old.games/game" must still gain its extension.
    ASSERT_TRUE(QDir(hooks.FilePath(QString())).mkdir(QStringLiteral("old.games")));
    Play({{0, 0}, {2, 1}, {4, 2}});
    const QByteArray record = RecordOfTheGame();
    const QString typed = Path(QString::fromUtf8(GetParam().typed));
    const QString saved = Path(QString::fromUtf8(GetParam().saved));

    // The first name serves the save under test. The empty one cancels the second dialog, which is
    // opened just to see what name it proposes.
    chosen = {typed, QString()};
    form->N7->trigger();
    EXPECT_EQ(FileBytes(saved), record);
    // The listing is taken where the file should land: in the subfolder for "old.games/game", in
    // the test folder for the other names.
    const QString folder = QFileInfo(saved).dir().dirName() == QStringLiteral("old.games")
                               ? QStringLiteral("old.games")
                               : QString();
    EXPECT_EQ(FilesIn(folder), QStringList{QFileInfo(saved).fileName()}) << "nothing else is written";
    EXPECT_TRUE(notices.empty()) << "no file was there to replace";

    // The dialog proposes the name the game was saved under.
    form->N7->trigger();
    // An ASSERT, since the next line reads the second entry and would run past the end of a
    // shorter list.
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(proposed[1], saved);
    EXPECT_EQ(kinds, (std::vector<TFileDialog::TKind>{TFileDialog::TKind::Save, TFileDialog::TKind::Save}));
}

// The match is exact, case included: "game.SAV" becomes "game.SAV.sav", while "game.sav" stays as
// it is. Another extension is kept as part of the name, so "notes.txt" becomes "notes.txt.sav".
INSTANTIATE_TEST_SUITE_P(Names, SaveExtension,
                         ::testing::Values(ExtensionCase{"game", "game.sav"},
                                           ExtensionCase{"game.sav", "game.sav"},
                                           ExtensionCase{"game.SAV", "game.SAV.sav"},
                                           ExtensionCase{"notes.txt", "notes.txt.sav"},
                                           ExtensionCase{"old.games/game", "old.games/game.sav"}));

TEST_F(FileCommands, AFileOfTheExtendedNameIsReplacedOnlyWhenTheUserSaysSo)
{
    const QByteArray earlier("an earlier game");
    WriteFileBytes(Path(QStringLiteral("game.sav")), earlier);
    Play({{0, 0}, {2, 1}});

    // The dialog returns "game", which does not exist. The clash arises only when the window adds
    // ".sav", so the window has to ask the question itself.
    chosen = {Path(QStringLiteral("game"))};
    answers = {TModalResult::No};
    form->N7->trigger();
    const Notice question{QStringLiteral("game.sav уже существует.\nЗаменить его?"),
                          TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo};
    EXPECT_EQ(notices, std::vector<Notice>{question});
    EXPECT_EQ(FileBytes(Path(QStringLiteral("game.sav"))), earlier) << "answered no: nothing saved";

    chosen = {Path(QStringLiteral("game"))};
    answers = {TModalResult::Yes};
    form->N7->trigger();
    // The list was not cleared, so it holds the question answered no and the one answered yes.
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(FileBytes(Path(QStringLiteral("game.sav"))), RecordOfTheGame());

    // A name chosen with its extension was asked about by the dialog itself.
    notices.clear();
    chosen = {Path(QStringLiteral("game.sav"))};
    form->N7->trigger();
    EXPECT_TRUE(notices.empty());
}

TEST_F(FileCommands, AFailedSaveKeepsTheEarlierFileAndSaysSo)
{
    const QByteArray earlier = QByteArray(20016, '\x01');
    WriteFileBytes(Path(QStringLiteral("game.sav")), earlier);
    Play({{0, 0}, {2, 1}});
    chosen = {Path(QStringLiteral("game.sav"))};
    {
        // The limit is confined to this block, so that it covers the save alone and not the checks
        // and files that follow. The record needs more than 1000 bytes, so writing it cannot
        // finish.
        FileSizeLimit limit(1000);
        form->N7->trigger();
    }
    EXPECT_EQ(notices, (std::vector<Notice>{{QStringLiteral("Не удалось сохранить игру."), TMsgDlgType::Error,
                                             TMsgDlgButtons::OK}}));
    EXPECT_EQ(FileBytes(Path(QStringLiteral("game.sav"))), earlier);
    EXPECT_EQ(FilesIn(), QStringList{QStringLiteral("game.sav")});
    EXPECT_EQ(game->MoveCount, 2) << "the game goes on";
}

TEST_F(FileCommands, ASaveOverAPipeOrALinkToOneIsRefusedAndSaysSo)
{
    const Notice failed{QStringLiteral("Не удалось сохранить игру."), TMsgDlgType::Error, TMsgDlgButtons::OK};
    // Opening a pipe for writing normally blocks until someone reads it, and nobody does here, so
    // a save that simply opened the name would hang the test instead of failing.
    MakePipe(Path(QStringLiteral("pipe.sav")));
    MakeLink(Path(QStringLiteral("link.sav")), QStringLiteral("pipe.sav"));
    Play({{0, 0}, {2, 1}});
    for (const QString &name : {QStringLiteral("pipe.sav"), QStringLiteral("link.sav")}) {
        SCOPED_TRACE(name.toStdString());
        notices.clear();
        chosen = {Path(name)};
        form->N7->trigger();
        EXPECT_EQ(notices, std::vector<Notice>{failed});
    }
    // A save that moved a finished temporary file over the name would leave a plain file in place
    // of the pipe or the link. Both must still be what they were, and the list of names below
    // shows that nothing was left beside them.
    EXPECT_EQ(Describe(Path(QStringLiteral("pipe.sav"))), QStringLiteral("pipe"));
    EXPECT_EQ(Describe(Path(QStringLiteral("link.sav"))), QStringLiteral("link to pipe.sav"));
    EXPECT_EQ(NamesIn(hooks.FilePath(QString())),
              (QStringList{QStringLiteral("link.sav"), QStringLiteral("pipe.sav")}));
    EXPECT_EQ(game->MoveCount, 2) << "the game goes on";
}

TEST_F(FileCommands, ACancelledSaveWritesNothing)
{
    chosen = {QString()};
    form->N7->trigger();
    EXPECT_TRUE(FilesIn().isEmpty());
    EXPECT_TRUE(notices.empty());
}

// --- Loading -----------------------------------------------------------------

TEST_F(FileCommands, AGameComesBackThroughTheMenu)
{
    Play({{0, 0}, {2, 1}, {4, 2}, {6, 3}});
    const TBoard played = game->Board;
    chosen = {Path(QStringLiteral("game"))};
    form->N7->trigger();

    // A game is running, so starting a new one asks first; without this reply the board would not
    // be emptied and the load would prove nothing.
    answers = {TModalResult::Yes};
    form->NewGame1->trigger();
    ASSERT_EQ(game->MoveCount, 0);
    chosen = {Path(QStringLiteral("game.sav"))};
    form->N8->trigger();
    EXPECT_EQ(kinds.back(), TFileDialog::TKind::Open);
    EXPECT_EQ(game->Board, played);
    EXPECT_EQ(game->MoveCount, 4);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));
    EXPECT_EQ(form->StatusBar1->PanelText(1), QStringLiteral("4"));
    // Panel 1 shows the moves made and panel 3 the cells left: 64 - 4 = 60.
    EXPECT_EQ(form->StatusBar1->PanelText(3), QStringLiteral("60"));
    // The open dialog proposes the file last chosen.
    chosen = {QString()};
    form->N8->trigger();
    EXPECT_EQ(proposed.back(), Path(QStringLiteral("game.sav")));
}

TEST_F(FileCommands, AGameOfAnotherSizeResizesTheWindowFirst)
{
    const QSize reference = form->OuterSize();
    TSavedGame record = EmptySavedGame();
    record.Size = 10;
    // The cells lie in one flat array with 100 to a column whatever the board's side, at 100 * x +
    // y. Cell (9, 9) is therefore entry 909, not 99 as a stride of 10 would give, and it comes
    // back as Board[9][9].
    record.Cells[100 * 9 + 9] = 1;
    record.Position = {9, 9};
    record.MoveCount = 1;
    record.State = psStopped;
    WriteFileBytes(Path(QStringLiteral("ten.sav")), SavedGameToBytes(record));

    chosen = {Path(QStringLiteral("ten.sav"))};
    form->N8->trigger();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(game->Size, 10);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("10"));
    // Two more cells a side than the default 8, at 25 pixels each, make the window 50 pixels
    // larger both ways.
    EXPECT_EQ(form->OuterSize(), reference + QSize(50, 50));
    EXPECT_EQ(game->Board[9][9], 1);
    EXPECT_EQ(game->State, psStopped);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
    EXPECT_EQ(form->StatusBar1->PanelText(3), QStringLiteral("99"));
}

// The largest side the size control reaches loads like any other.
TEST_F(FileCommands, AGameOfTheLargestSideIsLoaded)
{
    // At 25 pixels a cell, a side of 100 needs 2500 pixels for the board alone, so a large screen
    // is faked for it to fit.
    hooks.Screen(QSize(4000, 4000));
    TSavedGame record = EmptySavedGame();
    record.Size = 100;
    // Move 2 is at x = 99, y = 98 and move 1 at x = 97, y = 99, a knight's step apart. Unequal
    // coordinates would also show up a swap of x and y, which cell (9, 9) in the test above
    // cannot.
    record.Cells[100 * 99 + 98] = 2;
    record.Cells[100 * 97 + 99] = 1;
    record.Position = {99, 98};
    record.MoveCount = 2;
    record.State = psPlaying;
    WriteFileBytes(Path(QStringLiteral("hundred.sav")), SavedGameToBytes(record));

    chosen = {Path(QStringLiteral("hundred.sav"))};
    form->N8->trigger();
    EXPECT_TRUE(notices.empty());
    ASSERT_EQ(game->Size, 100);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("100"));
    EXPECT_EQ(game->Board[99][98], 2);
    EXPECT_EQ(game->Board[97][99], 1);
    EXPECT_EQ(game->MoveCount, 2);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(form->StatusBar1->PanelText(3), QStringLiteral("9998"));
}

TEST_F(FileCommands, ASideTheWindowCannotTakeIsAWrongFileAndTheGameStays)
{
    Play({{0, 0}, {2, 1}});
    const TBoard played = game->Board;
    // Kept to show that the side is refused before the window is resized for it.
    const QSize outer = form->OuterSize();
    // 101 is one more than the largest side loaded above. All three values fit the record's single
    // byte, so the cast below does not change them.
    for (int side : {3, 101, 0}) {
        SCOPED_TRACE(side);
        TSavedGame record = EmptySavedGame();
        record.Size = static_cast<std::uint8_t>(side);
        WriteFileBytes(Path(QStringLiteral("odd.sav")), SavedGameToBytes(record));
        notices.clear();
        chosen = {Path(QStringLiteral("odd.sav"))};
        form->N8->trigger();
        EXPECT_EQ(notices, std::vector<Notice>{WrongFileNotice});
        EXPECT_EQ(game->Size, 8);
        EXPECT_EQ(game->Board, played);
        EXPECT_EQ(game->State, psPlaying);
        EXPECT_EQ(form->OuterSize(), outer);
        EXPECT_EQ(form->Edit1->text(), QStringLiteral("8"));
    }
}

// A puzzle goes through "Сохранить" and "Загрузить" in its own file, which
// fits the window to its side; a damaged one gets the wrong-file box.
TEST_F(FileCommands, APuzzleComesBackThroughTheMenuAndADamagedOneIsRefused)
{
    const TPuzzle puzzle = SmallPuzzle();
    game->SetPuzzle(puzzle);
    game->SetState(psPlaying);
    for (int n = 1; n <= 5; ++n) {
        const TPosition cell = SolutionCell(puzzle, n);
        ClickCell(*game, cell.X, cell.Y);
    }
    const TBoard played = game->Board;
    chosen = {Path(QStringLiteral("puzzle"))};
    form->N7->trigger();
    const QByteArray saved = FileBytes(Path(QStringLiteral("puzzle.sav")));
    ASSERT_TRUE(StartsAsPuzzleFile(saved));

    answers = {TModalResult::Yes};
    form->NewGame1->trigger();
    notices.clear();
    // Another side and a free game are set up first, so the load has to bring back the side of 6
    // and the puzzle as well as the moves.
    form->FitBoard(8);
    Play({{0, 0}, {2, 1}});
    chosen = {Path(QStringLiteral("puzzle.sav"))};
    form->N8->trigger();
    EXPECT_TRUE(notices.empty());
    ASSERT_TRUE(game->Puzzle().has_value());
    EXPECT_EQ(*game->Puzzle(), puzzle);
    EXPECT_EQ(game->Board, played);
    EXPECT_EQ(game->MoveCount, 5);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("6"));
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));

    QByteArray damaged = saved;
    // The length stays the same and just the stated side changes, so the file still begins like a
    // puzzle and is refused for contents that no longer agree.
    damaged.replace("side 6", "side 7");
    WriteFileBytes(Path(QStringLiteral("damaged.sav")), damaged);
    // Back to a free game, so that a puzzle found on the board after the refusal could only have
    // come from the damaged file.
    game->SetPuzzle(std::nullopt);
    form->FitBoard(8);
    Play({{0, 0}, {2, 1}});
    const TBoard free = game->Board;
    const QString shown = form->Edit1->text();
    chosen = {Path(QStringLiteral("damaged.sav"))};
    form->N8->trigger();
    EXPECT_EQ(notices, std::vector<Notice>{WrongFileNotice});
    EXPECT_FALSE(game->Puzzle().has_value());
    EXPECT_EQ(game->Size, 8);
    EXPECT_EQ(game->Board, free);
    EXPECT_EQ(form->Edit1->text(), shown);
}

TEST_F(FileCommands, ARejectedFileHaltsAReplayAtTheStepReached)
{
    Play({{0, 0}, {2, 1}});
    // State and timer are set by hand, which gives the test a replay without waiting for a real
    // one to begin.
    game->SetState(psReplay);
    form->Timer->start();
    WriteFileBytes(Path(QStringLiteral("short.sav")), QByteArray(100, '\0'));

    chosen = {QString()};
    form->N8->trigger();
    EXPECT_TRUE(form->Timer->isActive()) << "a cancelled dialog leaves the replay running";

    chosen = {Path(QStringLiteral("short.sav"))};
    form->N8->trigger();
    EXPECT_EQ(notices, std::vector<Notice>{WrongFileNotice});
    EXPECT_FALSE(form->Timer->isActive());
    // The state still says replay although the timer is stopped: a refused file halts the steps
    // but does not end the replay or touch the board.
    EXPECT_EQ(game->State, psReplay);
    EXPECT_EQ(game->MoveCount, 2);
}

TEST_F(FileCommands, TheReplayTimerIsStoppedBeforeTheLoad)
{
    TSavedGame record = EmptySavedGame();
    record.Size = 8;
    WriteFileBytes(Path(QStringLiteral("game.sav")), SavedGameToBytes(record));
    game->SetState(psReplay);
    form->Timer->start();
    // Starts as true so that the test also fails if OnStart is not called during the load and the
    // variable is never set.
    bool timerRanDuringLoad = true;
    game->Listen(&TQuindorPan::OnStart, form.get(), [&] { timerRanDuringLoad = form->Timer->isActive(); });
    chosen = {Path(QStringLiteral("game.sav"))};
    form->N8->trigger();
    EXPECT_FALSE(timerRanDuringLoad);
}

// --- Settings ----------------------------------------------------------------

struct ToggleCase {
    const char *item;
    // A pointer to member lets one test body read whichever option the case names, in any window's
    // options.
    std::uint8_t TPanOptions::*field;
};

class SettingsToggle : public FileCommands, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingsToggle, FlipsTheOptionAndLastsOnlyWhenRemembered)
{
    auto *item = form->findChild<QAction *>(QString::fromLatin1(GetParam().item));
    // The item is looked up by its object name, so a renamed item stops the test here instead of
    // crashing it on the next use.
    ASSERT_NE(item, nullptr);
    const auto option = [&](const TMainForm &f) { return f.Game->Options.*GetParam().field; };

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(option(*form), 0);
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(option(*form), 1) << "twice is as before";

    item->trigger();
    // Three triggers leave this window at 0 while a new window still reads 1. Only after N10 does
    // a new window read 0 as well.
    EXPECT_EQ(option(*NewForm()), 1) << "not remembered: a restart brings the old setting back";
    form->N10->trigger();
    auto restarted = NewForm();
    EXPECT_EQ(option(*restarted), 0);
    EXPECT_FALSE(restarted->findChild<QAction *>(QString::fromLatin1(GetParam().item))->isChecked());
    EXPECT_TRUE(notices.empty());
}

INSTANTIATE_TEST_SUITE_P(Items, SettingsToggle,
                         ::testing::Values(ToggleCase{"ShowErrors1", &TPanOptions::CheckErrors},
                                           ToggleCase{"Sound1", &TPanOptions::SoundOn}));

// The assists live in the settings file of their own: Options.dat keeps its
// 28 bytes and its meaning.
TEST_F(FileCommands, TheAssistsAreRememberedBesideOptionsDatAndResetSwitchesThemOff)
{
    // Writes Options.dat before any assist is switched on, as the copy to compare with after the
    // second remember.
    form->N10->trigger();
    const QByteArray options = FileBytes(Path(QStringLiteral("Options.dat")));
    ASSERT_EQ(options.size(), 28);

    form->ShowMoves1->trigger();
    form->WarnDeadEnds1->trigger();
    EXPECT_TRUE(form->ShowMoves1->isChecked());
    EXPECT_TRUE(form->WarnDeadEnds1->isChecked());
    EXPECT_TRUE(game->ShowMoves());
    EXPECT_TRUE(game->WarnDeadEnds());
    EXPECT_FALSE(NewForm()->Game->ShowMoves()) << "not remembered yet";

    form->N10->trigger();
    EXPECT_EQ(FileBytes(Path(QStringLiteral("Options.dat"))), options);
    auto restarted = NewForm();
    EXPECT_TRUE(restarted->ShowMoves1->isChecked());
    EXPECT_TRUE(restarted->WarnDeadEnds1->isChecked());
    EXPECT_TRUE(restarted->Game->ShowMoves());
    EXPECT_TRUE(restarted->Game->WarnDeadEnds());

    // The reset changes the running window and not the stored settings, so a window made
    // afterwards still has the assists on.
    form->N11->trigger();
    EXPECT_FALSE(form->ShowMoves1->isChecked());
    EXPECT_FALSE(form->WarnDeadEnds1->isChecked());
    EXPECT_FALSE(game->ShowMoves());
    EXPECT_FALSE(game->WarnDeadEnds());
    EXPECT_TRUE(NewForm()->Game->ShowMoves()) << "what was remembered stays stored";
    EXPECT_TRUE(notices.empty());
}

TEST_F(FileCommands, ResetLeavesTheFileAsLastRememberedAndARestartReadsIt)
{
    // Three settings are moved off their factory values before the remember, so neither the reset
    // nor the restart can pass by finding defaults.
    form->ShowErrors1->trigger();
    game->Options.DarkCellColor = 0x0000FF;
    game->Options.ShowLines = 1;
    form->N10->trigger();
    const QByteArray remembered = FileBytes(Path(QStringLiteral("Options.dat")));
    ASSERT_EQ(remembered.size(), 28);

    // Changed after the remember, so the file still has the sound on: the reset must undo this
    // too, and the restarted window must show it on.
    form->Sound1->trigger();
    form->N11->trigger();
    EXPECT_EQ(game->Options, FactoryOptions());
    EXPECT_TRUE(form->ShowErrors1->isChecked());
    EXPECT_TRUE(form->Sound1->isChecked());
    // Black and white cells, no lines, at once.
    EXPECT_EQ(game->Canvas().pixel(0, 0), 0xFFFFFFFFu);
    // Cells are 25 pixels wide, so x = 25 is the first column of the second cell. x = 24 below is
    // the last column of the first, where a line would be drawn.
    EXPECT_EQ(game->Canvas().pixel(25, 0), 0xFF000000u);
    EXPECT_EQ(game->Canvas().pixel(24, 10), 0xFFFFFFFFu) << "no line at the cell's edge";
    EXPECT_EQ(FileBytes(Path(QStringLiteral("Options.dat"))), remembered);

    auto restarted = NewForm();
    EXPECT_EQ(OptionsToBytes(restarted->Game->Options), remembered);
    EXPECT_FALSE(restarted->ShowErrors1->isChecked());
    EXPECT_TRUE(restarted->Sound1->isChecked());
}

TEST_F(FileCommands, AFailedRememberSaysSo)
{
    // Neither place can take the file, also for root: a folder stands where
    // the file beside the executable would go, and the configuration folder
    // would have to be made inside a plain file.
    ASSERT_TRUE(QDir(hooks.FilePath(QString())).mkdir(QStringLiteral("Options.dat")));
    WriteFileBytes(Path(QStringLiteral("plain")), "not a folder");
    SetConfigDirForTests(Path(QStringLiteral("plain/config")));
    form->N10->trigger();
    EXPECT_EQ(notices, (std::vector<Notice>{{QStringLiteral("Не удалось сохранить настройки."),
                                             TMsgDlgType::Error, TMsgDlgButtons::OK}}));
}

TEST_F(FileCommands, ARememberThatFailsPartWayKeepsTheFileAndSaysSo)
{
    // A full disk: the 28 bytes are more than may be written.
    form->Sound1->trigger();
    // This first remember succeeds and stores the sound as off. The trigger after it turns the
    // sound on again, so a stored file that had changed could be told from the old one.
    form->N10->trigger();
    const QByteArray remembered = FileBytes(Path(QStringLiteral("Options.dat")));
    ASSERT_EQ(remembered.size(), 28);

    form->Sound1->trigger();
    {
        // Less than the 28 bytes of the file but more than none, so the write begins and then
        // breaks off.
        FileSizeLimit limit(20);
        form->N10->trigger();
    }
    EXPECT_EQ(notices, (std::vector<Notice>{{QStringLiteral("Не удалось сохранить настройки."),
                                             TMsgDlgType::Error, TMsgDlgButtons::OK}}));
    EXPECT_EQ(FileBytes(Path(QStringLiteral("Options.dat"))), remembered);
    EXPECT_EQ(FilesIn(), QStringList{QStringLiteral("Options.dat")}) << "no temporary file is left";
    EXPECT_FALSE(NewForm()->Sound1->isChecked()) << "the next start reads what was last remembered";
}

TEST_F(FileCommands, TheStartRemovesOldLeftoversBesideBothOptionsFiles)
{
    // Nothing has been remembered yet, so the configuration folder may not exist, and a leftover
    // could not be written into it.
    ASSERT_TRUE(QDir().mkpath(hooks.ConfigDirPath()));
    const QStringList old{Path(QStringLiteral(".Options.dat.quindor-tmp-Old001")),
                          hooks.ConfigFilePath(QStringLiteral(".Options.dat.quindor-tmp-Old002"))};
    const QString fresh = Path(QStringLiteral(".Options.dat.quindor-tmp-New001"));
    for (const QString &path : old + QStringList{fresh}) {
        WriteFileBytes(path, "left by a killed remember");
        // The ages are set on either side of the point where a leftover counts as abandoned: 120
        // is old enough to be removed, 5 is not.
        SetAge(path, path == fresh ? 5 : 120);
    }
    // The window is dropped at once; making it is what runs the clean-up.
    NewForm();
    for (const QString &path : old)
        EXPECT_EQ(Describe(path), QStringLiteral("missing")) << path.toStdString();
    EXPECT_NE(Describe(fresh), QStringLiteral("missing")) << "a younger one may be another copy's remember";
}

} // namespace
