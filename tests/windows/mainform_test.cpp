// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/application.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/sound.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "windows/mainform.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the main window end to end: clicks, menu triggers and key presses go in, and the board's
// state, the captions, the status panels, the notices and the sounds are compared. Moves are
// played on the board, whose events the window turns into sounds, counts and boxes. The boxes are
// collected in notices, and a reply to a question is put in answers before the step that asks it.
// The two look helpers gather what has to change together when a game starts or ends. Settings are
// checked by building a second window or board, which reads the file anew.
const QString ErrorText =
    QStringLiteral("Ходить можно только буквой Г.\r\nНа клетку можно ходить только 1 раз.\r\n"
                   "Проверку ошибок можно отключить в настройках.\r\nF1 - помощь.");

class MainWindow : public MainWindowTest {
protected:
    // Button1 and N1 have to change together, and the size controls are locked while a game runs.
    // OneStep1 and All1 are on in both looks; testing them shows that no change of state leaves
    // them off.
    void ExpectRunningLook()
    {
        EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));
        EXPECT_TRUE(form->N1->isEnabled());
        EXPECT_EQ(form->N1->text(), QStringLiteral("Сдаться"));
        EXPECT_FALSE(form->Edit1->isEnabled());
        EXPECT_FALSE(form->UpDown1->isEnabled());
        EXPECT_TRUE(form->OneStep1->isEnabled());
        EXPECT_TRUE(form->All1->isEnabled());
    }

    // N1 is disabled in this look, so its caption is not checked. After a finished game the look
    // holds only once the notice is closed: while it is up, Button1 still offers surrender.
    void ExpectIdleLook()
    {
        EXPECT_EQ(form->Button1->text(), QStringLiteral("Начать игру!"));
        EXPECT_FALSE(form->N1->isEnabled());
        EXPECT_TRUE(form->Edit1->isEnabled());
        EXPECT_TRUE(form->UpDown1->isEnabled());
        EXPECT_TRUE(form->OneStep1->isEnabled());
        EXPECT_TRUE(form->All1->isEnabled());
    }

    // Panels 0 and 2 are captions for the numbers in 1 and 3. Once a game has started the two
    // numbers add up to the cells of the board: 3 moves on 8x8 give 3 and 61.
    QString Panel(int i) const { return form->StatusBar1->PanelText(i); }
};

// --- Start-up and layout --------------------------------------------------

TEST_F(MainWindow, StartsIdleWithTheEightCellLayout)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quindor"));
    // The width is the 200-pixel board with 8 pixels on either side. The height is the board's
    // lower edge at 256, 8 more pixels and the 20 of the status bar.
    EXPECT_EQ(form->ClientArea->size(), QSize(216, 284));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the user cannot resize the window";
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowIcon().isNull());

    EXPECT_EQ(form->Panel2->geometry(), QRect(8, 8, 200, 40));
    EXPECT_EQ(form->Button1->geometry(), QRect(8, 8, 75, 24));
    EXPECT_EQ(form->Label1->pos(), QPoint(104, 12));
    EXPECT_EQ(form->Edit1->geometry(), QRect(152, 8, 25, 21));
    // Starts at 177, which is 152 + 25, so the arrows sit flush against Edit1.
    EXPECT_EQ(form->UpDown1->geometry(), QRect(177, 8, 13, 21));
    EXPECT_EQ(form->Game->geometry(), QRect(8, 56, 200, 200));
    EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, 264, 216, 20));

    EXPECT_EQ(game->State, psReady);
    EXPECT_EQ(game->Size, 8);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("8"));
    EXPECT_TRUE(form->Edit1->isReadOnly());
    ExpectIdleLook();
    EXPECT_FALSE(form->Timer->isActive());
    EXPECT_EQ(form->Timer->interval(), 500);

    ASSERT_EQ(form->StatusBar1->PanelCount(), 6);
    EXPECT_FALSE(form->StatusBar1->PanelShown(5)) << "the closed goal's mark, for that goal only";
    EXPECT_EQ(Panel(0), QStringLiteral("Число:"));
    // The number panels stay blank until a game starts, which is not the same as showing 0.
    EXPECT_EQ(Panel(1), QString());
    EXPECT_EQ(Panel(2), QStringLiteral("Осталось:"));
    EXPECT_EQ(Panel(3), QString());
    EXPECT_EQ(Panel(4), QString());
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(MainWindow, TheStatusPanelsHaveTheirWidths)
{
    // Only direct children are taken, so labels nested deeper cannot shift the indexes: panels[i]
    // has to be panel i.
    const QList<QLabel *> panels = form->StatusBar1->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 6);
    EXPECT_FALSE(panels[5]->isVisible()) << "the closed goal's mark, for that goal only";
    // Panels of 40, 30, 60 and 30 pixels with a gap of 2 after each; the last
    // one reaches the right edge.
    const QList<QRect> expected{QRect(0, 2, 38, 18), QRect(40, 2, 28, 18), QRect(70, 2, 58, 18),
                                QRect(130, 2, 28, 18), QRect(160, 2, 54, 18)};
    // Stops before panel 5, which is hidden and has no expected rectangle.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(panels[i]->geometry(), expected[i]) << "panel " << i;
    // The last one keeps its own 50 pixels where the bar is too narrow.
    form->StatusBar1->resize(180, 20);
    // At 216 pixels the last panel gets 216 - 160 - 2 = 54. At 180 only 18 would be left, so it
    // keeps its 50 less the gap of 2, which is 48, and runs past the edge.
    EXPECT_EQ(panels[4]->geometry(), QRect(160, 2, 48, 18));
}

TEST_F(MainWindow, AllFourMenuTitlesFitTheNarrowWindow)
{
    const QList<QMenu *> titles{form->Game1, form->N4, form->Solve1, form->N5};
    const QStringList captions{QStringLiteral("Игра"), QStringLiteral("Настройки"),
                               QStringLiteral("Подсказка"), QStringLiteral("?..")};
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(titles[i]->title(), captions[i]);
        const QRect place = form->MainMenu1->actionGeometry(titles[i]->menuAction());
        // A null rectangle has its right edge at -1 and would pass the next check, so an unplaced
        // title has to be caught first.
        EXPECT_FALSE(place.isEmpty()) << captions[i].toStdString();
        // QRect::right() is left + width - 1, hence the last pixel that still fits is width() - 1.
        EXPECT_LE(place.right(), form->MainMenu1->width() - 1) << captions[i].toStdString();
    }
    EXPECT_EQ(form->MainMenu1->actionGeometry(form->N5->menuAction()).top(), 0) << "one row of titles";
}

// One row of the table of expected menu items. The name is the object name given to findChild; the
// caption is read as UTF-8, the name and the shortcut as Latin-1. An empty shortcut stands for an
// item without a key. Whether a checkable item is marked is tested apart from the table.
struct MenuItem {
    const char *name;
    const char *caption;
    const char *shortcut;
    bool enabled;
    bool checkable;
};

TEST_F(MainWindow, MenuItemsHaveTheirCaptionsShortcutsAndMarks)
{
    // The rows describe a fresh window with no game started, which is why surrender, undo, redo
    // and pause are disabled here.
    const std::vector<MenuItem> items{
        {"NewGame1", "Новая игра", "F2", true, true},
        {"NewPuzzle1", "Новая головоломка", "", true, false},
        {"DailyPuzzle1", "Головоломка дня", "", true, false},
        {"N1", "Сдаться", "Ctrl+F2", false, false},
        {"Undo1", "Отменить ход", "Backspace", false, false},
        {"Redo1", "Вернуть ход", "Ctrl+Y", false, false},
        {"Pause1", "Пауза", "P", false, false},
        {"ClosedTour1", "Замкнутый обход", "", true, true},
        {"N7", "Сохранить", "Ctrl+S", true, false},
        {"N8", "Загрузить", "Ctrl+L", true, false},
        {"SavePicture1", "Сохранить картинку…", "", true, false},
        {"N3", "Выход", "Ctrl+Q", true, false},
        {"ShowErrors1", "Проверка ошибок", "", true, true},
        {"Sound1", "Звук", "", true, true},
        {"ShowMoves1", "Показывать ходы", "", true, true},
        {"WarnDeadEnds1", "Предупреждать о тупиках", "", true, true},
        {"ZoomIn1", "Крупнее", "Ctrl++", true, false},
        {"ZoomOut1", "Мельче", "Ctrl+-", true, false},
        {"ZoomReset1", "Обычный", "Ctrl+0", false, false},
        {"ShowPath1", "Показывать путь", "", true, true},
        {"Resume1", "Продолжать игру", "", true, true},
        {"N9", "Цвета...", "", true, false},
        {"N10", "Запомнить!", "", true, false},
        {"N11", "Сбросить!", "", true, false},
        {"Now1", "Сразу!", "Ctrl+X", true, false},
        {"StepbyStep1", "По шагам", "Ctrl+C", true, false},
        {"OneStep1", "Один ход", "Ctrl+Z", true, false},
        {"Check1", "Проверить", "Ctrl+K", true, false},
        {"Records1", "Рекорды", "", true, false},
        {"Rules2", "Правила", "F1", true, false},
        {"Help1", "Справка", "", true, false},
        {"About1", "О...", "", true, false},
    };
    for (const MenuItem &item : items) {
        const auto *action = form->findChild<QAction *>(QString::fromLatin1(item.name));
        // An assertion rather than an expectation, because the lines below dereference the action.
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut))) << item.name;
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.name;
        EXPECT_EQ(action->isCheckable(), item.checkable) << item.name;
    }
    EXPECT_EQ(form->All1->title(), QStringLiteral("Решить всё"));
    EXPECT_EQ(form->Zoom1->title(), QStringLiteral("Масштаб"));
    // shortcut() in the loop gives the first key only, so the second one needs the whole list. On
    // many keyboards Ctrl+= is the plus key without Shift.
    EXPECT_EQ(form->ZoomIn1->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl++")),
                                                               QKeySequence(QStringLiteral("Ctrl+="))}));
    EXPECT_FALSE(form->ShowPath1->isChecked());
    EXPECT_FALSE(form->Resume1->isChecked());
    EXPECT_TRUE(form->ShowErrors1->isChecked());
    EXPECT_TRUE(form->Sound1->isChecked());
    EXPECT_FALSE(form->NewGame1->isChecked());
    EXPECT_EQ(form->Game1->defaultAction(), form->NewGame1);
    EXPECT_EQ(form->N4->defaultAction(), form->N9);
    EXPECT_EQ(form->All1->defaultAction(), form->Now1);
    // Whole lists are compared, so an item added, dropped or moved in this menu has to be entered
    // here too.
    EXPECT_EQ(form->Solve1->actions(),
              (QList<QAction *>{form->All1->menuAction(), form->OneStep1, form->Check1}));
    EXPECT_EQ(form->N5->defaultAction(), form->About1);
    for (QAction *separator : {form->N2, form->N6, form->Rules1})
        EXPECT_TRUE(separator->isSeparator());
    EXPECT_FALSE(form->N2->isEnabled());
    EXPECT_FALSE(form->Rules1->isEnabled());
    // A separator row shows a line only: a text or a shortcut would be drawn
    // as a row of its own.
    EXPECT_TRUE(form->Rules1->text().isEmpty());
    EXPECT_TRUE(form->Rules1->shortcut().isEmpty());
    EXPECT_EQ(form->Game1->actions(),
              (QList<QAction *>{form->NewGame1, form->NewPuzzle1, form->DailyPuzzle1, form->N1, form->Undo1,
                                form->Redo1, form->Pause1, form->ClosedTour1, form->N2, form->N7, form->N8,
                                form->SavePicture1, form->N6, form->N3}));
    EXPECT_EQ(form->N5->actions(),
              (QList<QAction *>{form->Records1, form->Rules2, form->Help1, form->Rules1, form->About1}));
    // The assists come right after "Звук", off on a fresh start.
    const QList<QAction *> settings = form->N4->actions();
    const qsizetype sound = settings.indexOf(form->Sound1);
    // indexOf() gives -1 for an item that is not in the menu, and mid() below needs a real
    // position.
    ASSERT_GE(sound, 0);
    EXPECT_EQ(settings.mid(sound, 3),
              (QList<QAction *>{form->Sound1, form->ShowMoves1, form->WarnDeadEnds1}));
    EXPECT_FALSE(form->ShowMoves1->isChecked());
    EXPECT_FALSE(form->WarnDeadEnds1->isChecked());
}

TEST_F(MainWindow, TheCheckMarksFollowTheLoadedOptions)
{
    QFile file(hooks.FilePath(QStringLiteral("Options.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Starting from the factory record keeps the remaining bytes valid; just the first two differ
    // from a fresh start.
    QByteArray record = OptionsToBytes(FactoryOptions());
    record[0] = 0; // no error checking
    record[1] = 5; // any value but 0 is on
    file.write(record);
    // Closing writes out what is still buffered, which has to happen before the next window reads
    // the file.
    file.close();
    // The fixture's own window was built before the file was written, so a second one is needed to
    // load it.
    TMainForm other;
    EXPECT_FALSE(other.ShowErrors1->isChecked());
    EXPECT_TRUE(other.Sound1->isChecked());
}

TEST_F(MainWindow, ExitAndTheTitleBarCloseEndTheProgramAtOnce)
{
    int endings = 0;
    // Replaces the real ending with a counter, so that the test goes on and both ways out can be
    // tried in turn.
    hooks.Terminate([&] { ++endings; });
    // Two moves are on the board, so there is a game that a question could have been asked about.
    Play({{0, 0}, {2, 1}});
    form->N3->trigger();
    EXPECT_EQ(endings, 1) << "Выход";
    form->close();
    EXPECT_EQ(endings, 2) << "the title bar's close";
    EXPECT_TRUE(notices.empty()) << "no question is asked";
}

TEST(Application, EndingTheProgramReturnsFromTheEventLoop)
{
    // The real ending: every loop of the application returns.
    QTimer::singleShot(0, [] { TerminateApplication(); });
    // Guards against a hang: if the ending does not work, the loop returns 99 after five seconds
    // and the comparison with 0 fails.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(Application, QtsOwnDialogsSpeakRussian)
{
    // Qt's standard buttons stand for every text of its file and colour dialogs.
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    // These captions come from Qt's own translations, not from the program's texts, so they are
    // Russian only with those loaded.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Открыть"));
}

TEST_F(MainWindow, ShortcutsReachTheirItems)
{
    form->activateWindow();
    // Key shortcuts act in the active window only, and activation is asynchronous, so the keys
    // have to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F2);
    EXPECT_TRUE(form->NewGame1->isChecked());
    EXPECT_EQ(game->State, psPlaying);
    // No move has been made yet, so this second F2 starts anew without a question.
    QTest::keyClick(form.get(), Qt::Key_F2);
    EXPECT_FALSE(form->NewGame1->isChecked()) << "the mark toggles each time and means nothing";
    EXPECT_EQ(game->State, psPlaying);

    int endings = 0;
    hooks.Terminate([&] { ++endings; });
    // Puts a move on the board, so that Ctrl+Q is tried on a game that could be lost.
    ClickCell(*game, 0, 0);
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(endings, 1) << "Ctrl+Q during a game ends the program";
    EXPECT_TRUE(notices.empty());
}

// --- A whole game ---------------------------------------------------------

TEST_F(MainWindow, AFiveByFiveTourIsWon)
{
    // Two steps lead from 8 to 5, so the control does not simply count down by one.
    form->UpDown1->Down();
    form->UpDown1->Down();
    ASSERT_EQ(game->Size, 5);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ExpectRunningLook();
    EXPECT_EQ(Panel(1), QStringLiteral("0"));
    EXPECT_EQ(Panel(3), QStringLiteral("25"));

    // Runs while a box is open, the one moment at which the state before the end of the game can
    // be seen.
    whileNoticeIsUp = [this] {
        // The board ends the game only after the notice is closed.
        EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));
        EXPECT_EQ(game->State, psPlaying);
    };
    Play(Tour5x5);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, QStringLiteral("Победа!"));
    EXPECT_EQ(notices[0].kind, TMsgDlgType::Information);
    EXPECT_EQ(notices[0].buttons, TMsgDlgButtons::Yes);
    // 25 cells give 25 MOVE clips, the first placement included, and WIN follows as the 26th.
    ASSERT_EQ(sounds.size(), 26);
    EXPECT_EQ(sounds.count(QStringLiteral("MOVE")), 25);
    EXPECT_EQ(sounds.last(), QStringLiteral("WIN"));
    EXPECT_EQ(game->State, psStopped);
    ExpectIdleLook();
    EXPECT_EQ(Panel(1), QStringLiteral("25"));
    EXPECT_EQ(Panel(3), QStringLiteral("0"));
}

TEST_F(MainWindow, AStuckKnightLoses)
{
    whileNoticeIsUp = [this] { EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться")); };
    Play(DeadEndWalk8x8);
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Вы проиграли...")});
    EXPECT_EQ(notices[0].kind, TMsgDlgType::Information);
    EXPECT_EQ(notices[0].buttons, TMsgDlgButtons::OK);
    EXPECT_EQ(sounds.last(), QStringLiteral("LOSE"));
    // The walk covers 8 cells, each with its MOVE, the fatal one too; LOSE comes after them. That
    // leaves 64 - 8 = 56 cells for panel 3.
    EXPECT_EQ(sounds.count(QStringLiteral("MOVE")), 8);
    ExpectIdleLook();
    EXPECT_EQ(Panel(1), QStringLiteral("8"));
    EXPECT_EQ(Panel(3), QStringLiteral("56"));
}

TEST_F(MainWindow, AWrongMoveSoundsAndRemindsOfTheRules)
{
    // From (0, 0) to (1, 1) is a diagonal step, not a knight's move. It is refused: the count
    // stays at 1 and no second MOVE is heard.
    Play({{0, 0}, {1, 1}});
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, ErrorText);
    EXPECT_EQ(notices[0].kind, TMsgDlgType::Error);
    EXPECT_EQ(notices[0].buttons, TMsgDlgButtons::OK);
    EXPECT_EQ(sounds, (QStringList{QStringLiteral("MOVE"), QStringLiteral("ERROR")}));
    EXPECT_EQ(game->MoveCount, 1);
}

TEST_F(MainWindow, WithoutErrorCheckingAWrongMoveOnlySounds)
{
    form->ShowErrors1->trigger();
    EXPECT_EQ(game->Options.CheckErrors, 0);
    Play({{0, 0}, {1, 1}});
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(sounds.last(), QStringLiteral("ERROR"));
    // The switch governs the reminder alone; the wrong move is still refused.
    EXPECT_EQ(game->MoveCount, 1);
}

TEST_F(MainWindow, WithSoundOffNothingIsPlayedAndTheNoticesStay)
{
    form->Sound1->trigger();
    EXPECT_EQ(game->Options.SoundOn, 0);
    Play({{0, 0}, {1, 1}});
    // Goes on from (0, 0), where the refused step left the knight. From the corner (7, 0) a knight
    // reaches just (5, 1) and (6, 2), both used by then, so the game is lost.
    Play({{2, 1}, {4, 2}, {6, 3}, {5, 1}, {4, 3}, {6, 2}, {7, 0}});
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_EQ(NoticeTexts(), (QStringList{ErrorText, QStringLiteral("Вы проиграли...")}));
}

// --- The start button -----------------------------------------------------

TEST_F(MainWindow, TheButtonStartsAReadyBoardWithoutTouchingIt)
{
    form->Button1->click();
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 0);
    ExpectRunningLook();
    // The player may begin anywhere.
    Play({{6, 6}});
    // Board holds the number of the move at the clicked coordinates and 0 for a free cell. The
    // start placed nothing, so this click is move 1.
    EXPECT_EQ(game->Board[6][6], 1);
}

TEST_F(MainWindow, TheButtonBeforeTheFirstMoveAsksNothingAndClears)
{
    form->Button1->click();
    // The first click started the game; this one finds no moves to lose and goes back to psReady,
    // not to psStopped as a surrender does.
    form->Button1->click();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(game->State, psReady);
    ExpectIdleLook();
}

TEST_F(MainWindow, TheButtonAsksBeforeAbandoningMoves)
{
    Play({{0, 0}, {2, 1}, {4, 2}});
    answers = {TModalResult::No};
    form->Button1->click();
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Прервать игру?")});
    EXPECT_EQ(notices[0].kind, TMsgDlgType::Confirmation);
    EXPECT_EQ(notices[0].buttons, TMsgDlgButtons::YesNo);
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 3);
    ExpectRunningLook();

    // Closed stands for a box shut without a choice. Like OK it has to leave the game alone, so
    // the window must test for Yes and not for the absence of No.
    for (TModalResult notYes : {TModalResult::Closed, TModalResult::OK}) {
        answers = {notYes};
        form->Button1->click();
        EXPECT_EQ(game->MoveCount, 3) << "only Yes counts as yes";
    }

    answers = {TModalResult::Yes};
    form->Button1->click();
    EXPECT_EQ(game->State, psReady);
    EXPECT_EQ(game->MoveCount, 0);
    // (4, 2) held move 3; going back to psReady wipes the cells as well as the count.
    EXPECT_EQ(game->Board[4][2], 0);
    ExpectIdleLook();
    // The counts of the abandoned game stay in the status bar.
    EXPECT_EQ(Panel(1), QStringLiteral("3"));
    EXPECT_EQ(Panel(3), QStringLiteral("61"));
}

TEST_F(MainWindow, TheButtonAfterAFinishedGameStartsAFreshOne)
{
    Play(DeadEndWalk8x8);
    // Drops the notice of the loss, so that the check below sees only what the button brings up.
    notices.clear();
    form->Button1->click();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 0);
    EXPECT_EQ(game->Board[0][0], 0);
    ExpectRunningLook();
}

TEST_F(MainWindow, TheButtonDuringAReplayHandsTheGameToThePlayer)
{
    Play({{0, 0}, {2, 1}});
    // Sets up a replay by hand: the state, both captions and the running timer. The click has to
    // undo each of them and keep the two moves already made.
    game->SetState(psReplay);
    form->Button1->setText(QStringLiteral("Остановить"));
    form->N1->setText(QStringLiteral("Остановить"));
    form->Timer->start();
    form->Button1->click();
    EXPECT_FALSE(form->Timer->isActive());
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 2);
    ExpectRunningLook();
}

TEST_F(MainWindow, TheButtonIgnoresTheSolversStates)
{
    for (std::uint8_t state : {psThinking, psCancel, psTakeBest}) {
        // Assigned directly, so the button can be tried in each state without running the solver.
        game->State = state;
        form->Button1->click();
        EXPECT_EQ(game->State, state);
    }
    EXPECT_TRUE(notices.empty());
}

// --- Surrender and new game ------------------------------------------------

TEST_F(MainWindow, SurrenderBeforeTheFirstMoveAsksNothing)
{
    form->Button1->click();
    form->N1->trigger();
    EXPECT_TRUE(notices.empty());
    // Surrender counts as a finished game even with no move made, whereas Button1 in the same
    // position leads back to psReady.
    EXPECT_EQ(game->State, psStopped);
    ExpectIdleLook();
}

TEST_F(MainWindow, SurrenderByTheMenuKeepsTheVisitedCells)
{
    Play({{0, 0}, {2, 1}});
    answers = {TModalResult::No};
    form->N1->trigger();
    EXPECT_EQ(game->State, psPlaying);
    answers = {TModalResult::Yes};
    form->N1->trigger();
    // One question for each attempt, the refused one included.
    EXPECT_EQ(NoticeTexts(), (QStringList(2, QStringLiteral("Прервать игру?"))));
    EXPECT_EQ(game->State, psStopped);
    // The board stays as it was at surrender, with (2, 1) still carrying move 2; a Yes to the
    // button's question clears it instead.
    EXPECT_EQ(game->Board[2][1], 2);
    ExpectIdleLook();
    EXPECT_EQ(Panel(1), QStringLiteral("2"));
}

TEST_F(MainWindow, SurrenderDuringAReplayStopsIt)
{
    Play({{0, 0}, {2, 1}});
    game->SetState(psReplay);
    form->Timer->start();
    // Called during a replay, the handler ends only the replay. The game itself goes on in
    // psPlaying, so nothing is lost and no question is due.
    form->StopGameClick();
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(form->Timer->isActive());
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Сдаться"));
}

TEST_F(MainWindow, NewGameAsksOnlyWhenMovesWouldBeLost)
{
    form->NewGame1->trigger(); // from psReady
    EXPECT_EQ(game->State, psPlaying);
    form->NewGame1->trigger(); // psPlaying, no move made
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(game->State, psPlaying);

    Play({{0, 0}, {2, 1}});
    answers = {TModalResult::No};
    form->NewGame1->trigger();
    ASSERT_EQ(NoticeTexts(), QStringList{QStringLiteral("Начать заново?")});
    EXPECT_EQ(notices[0].kind, TMsgDlgType::Confirmation);
    EXPECT_EQ(game->MoveCount, 2);

    answers = {TModalResult::Yes};
    // Attached only now, so the log holds the events of the next trigger and none from the moves
    // before it.
    EventLog log(*game);
    form->NewGame1->trigger();
    // The old game has to be stopped before the new one starts, so that listeners see the two in
    // this order.
    EXPECT_EQ(log.Names, (std::vector<std::string>{"OnStop", "OnStart"}));
    EXPECT_EQ(game->State, psPlaying);
    EXPECT_EQ(game->MoveCount, 0);
    ExpectRunningLook();

    Play(DeadEndWalk8x8);
    notices.clear();
    form->NewGame1->trigger(); // from psStopped
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(game->State, psPlaying);
}

TEST_F(MainWindow, NewGameEndsAReplay)
{
    Play({{0, 0}, {2, 1}});
    game->SetState(psReplay);
    form->Timer->start();
    form->NewGameClick();
    EXPECT_FALSE(form->Timer->isActive());
    EXPECT_EQ(game->State, psPlaying);
    // The two moves are dropped here, unlike after Button1, which ends a replay and keeps them.
    EXPECT_EQ(game->MoveCount, 0);
}

TEST_F(MainWindow, DemonstrationMovesShowTheMainGamesCounts)
{
    Play({{0, 0}, {2, 1}});
    TQuindorPan other;
    other.SetSize(5);
    // Connects a second board to the main window's own handler, which then gets a move that the
    // main game did not make.
    QObject::connect(&other, &TQuindorPan::OnMove, form.get(), &TMainForm::OnKnightMove);
    // Blanked first, so that the 2 found later must have been written by the handler.
    form->StatusBar1->SetPanelText(1, QString());
    sounds.clear();
    other.show();
    ClickCell(other, 0, 0);
    EXPECT_EQ(Panel(1), QStringLiteral("2"));
    // 64 - 2 = 62 are the main game's numbers; the 5x5 board with its single move would have given
    // 1 and 24.
    EXPECT_EQ(Panel(3), QStringLiteral("62"));
    EXPECT_EQ(sounds, QStringList{QStringLiteral("MOVE")});
}

TEST_F(MainWindow, AMissingClipAbandonsTheMoveAndTheProgramGoesOn)
{
    // Leaves out the last cell of the walk, so that the next click is the move that would lose the
    // game.
    Play({DeadEndWalk8x8.begin(), DeadEndWalk8x8.end() - 1});
    // Adds a listener that throws in the middle of the move. The connection is kept so that it can
    // be removed before the window is used again.
    const auto missing =
        game->Listen(&TQuindorPan::OnMove, form.get(), [] { PlaySoundClip(QStringLiteral("no-such-clip")); });
    const auto [x, y] = DeadEndWalk8x8.back();
    ClickCell(*game, x, y);
    // The top-level box tells why; the rest of the move, the loss, is dropped.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, QStringLiteral("Ресурс не найден!"));
    EXPECT_EQ(notices[0].kind, TMsgDlgType::Error);
    EXPECT_EQ(notices[0].buttons, TMsgDlgButtons::OK);
    // The move was counted before its listeners were called, hence 8, but the game is not over.
    EXPECT_EQ(game->MoveCount, 8);
    EXPECT_EQ(game->State, psPlaying);
    ExpectRunningLook();

    QObject::disconnect(missing);
    // Eight moves are on the board, so the button asks before it clears them.
    answers = {TModalResult::Yes};
    form->Button1->click();
    EXPECT_EQ(game->State, psReady) << "the program goes on";
}

TEST_F(MainWindow, AnErrorEscapingAnyEventHandlerReachesTheTopLevelBox)
{
    bool later = false;
    // Thrown from a bare timer event, with no board or menu handler around it, so that the notice
    // can come only from the handling at the top level.
    QTimer::singleShot(0, form.get(), [] { throw QuindorError(QStringLiteral("Ресурс не найден!")); });
    QTimer::singleShot(10, form.get(), [&] { later = true; });
    // Waits for the later event rather than a fixed time: a busy machine only slows it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 10000)) << "events keep being handled";
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Ресурс не найден!")});
}

TEST_F(MainWindow, TinyBoardsAreDrawnWithoutFault)
{
    game->SetSize(1);
    game->SetSize(0);
    game->SetSizeOfCell(0);
    // Paints at once instead of waiting for the event loop, so a fault in drawing these sizes
    // shows up here.
    game->repaint();
    ClickCell(*game, 0, 0);
    EXPECT_EQ(game->MoveCount, 0);
}

// --- Settings ----------------------------------------------------------------

TEST_F(MainWindow, RememberAndResetTheSettings)
{
    form->Sound1->trigger();
    game->Options.LightCellColor = 0x00FF00;
    form->N10->trigger();
    // Resets the running window but leaves the file alone, which the board built below relies on.
    form->N11->trigger();
    EXPECT_EQ(game->Options, FactoryOptions());
    EXPECT_TRUE(form->Sound1->isChecked());
    // Opaque white as ARGB, read from the top left cell.
    EXPECT_EQ(game->Canvas().pixel(0, 0), 0xFFFFFFFFu) << "the board shows the defaults at once";
    // The file keeps what was remembered.
    TQuindorPan next;
    EXPECT_EQ(next.Options.SoundOn, 0);
    EXPECT_EQ(next.Options.LightCellColor, 0x00FF00u);
}

TEST_F(MainWindow, ThePathAndResumeSwitchesAreRememberedAndReset)
{
    form->ShowPath1->trigger();
    form->Resume1->trigger();
    EXPECT_TRUE(game->ShowPath());
    EXPECT_TRUE(form->Settings.ShowPath);
    EXPECT_TRUE(form->Settings.ResumeGame);
    // NewForm builds another window from the file while the first keeps its changes, so the two
    // can be compared before and after N10.
    EXPECT_FALSE(NewForm()->ShowPath1->isChecked()) << "not remembered yet";
    form->N10->trigger();
    auto restarted = NewForm();
    EXPECT_TRUE(restarted->ShowPath1->isChecked());
    // Checks the board besides the menu mark, since a loaded setting has to reach both.
    EXPECT_TRUE(restarted->Game->ShowPath());
    EXPECT_TRUE(restarted->Resume1->isChecked());
    form->N11->trigger();
    EXPECT_FALSE(form->ShowPath1->isChecked());
    EXPECT_FALSE(form->Resume1->isChecked());
    EXPECT_FALSE(game->ShowPath());
    // Compares the whole structure with a default one, so a setting that N11 forgets is noticed
    // even without a line of its own.
    EXPECT_EQ(form->Settings, TSettings{});
}

} // namespace
