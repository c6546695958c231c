// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/gametally.h"
#include "model/records.h"
#include "model/settings.h"
#include "platform/theme.h"
#include "support/mainwindow.h"
#include "support/tours.h"
#include "windows/clockpanel.h"
#include "windows/mainform.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives the player's settings through their menu items and checks the widgets, the values in
// memory and the settings file. A trigger changes the running window, N10 stores the settings and
// N11 puts the defaults back; Restart then shows what was read from the file. Resume1 is the
// exception and reaches the file by itself. The clock is faked through now, so a test moves time
// by adding milliseconds to it.
class PlayerSettings : public MainWindowTest {
protected:
    PlayerSettings() { hooks.FakeClock(now); }

    // Looks the item up by object name, 50 giving Speed50, and returns null where there is none.
    QAction *Speed(int milliseconds) const
    {
        return form->findChild<QAction *>(QStringLiteral("Speed%1").arg(milliseconds));
    }

    std::int64_t now = 20'000'000;
};

TEST_F(PlayerSettings, TheTimeCanBeHiddenAndStillCounts)
{
    EXPECT_TRUE(form->ShowClock1->isChecked()) << "shown by default";
    form->FitBoard(5);
    Play({Tour5x5[0]});
    now += 3'000;
    form->ClockPanel->Show();
    EXPECT_EQ(form->StatusBar1->PanelText(4), QStringLiteral("0:03"));
    form->ShowClock1->trigger();
    EXPECT_FALSE(form->Settings.ShowClock);
    EXPECT_EQ(form->StatusBar1->PanelText(4), QString());
    EXPECT_FALSE(form->ClockPanel->Timer->isActive()) << "nothing to tick for";
    // These 20'000 pass while the clock is hidden; with the 3'000 before them they make the 23'000
    // of the record and the 0:23 shown at the end.
    now += 20'000;
    Play({Tour5x5.begin() + 1, Tour5x5.end()});
    // The record is read back from the file, so the tally has to be flushed first.
    form->Tally->Flush();
    const TSideRecords side = LoadRecordsFile().Sides.at(5);
    ASSERT_EQ(side.Best.size(), 1u);
    EXPECT_EQ(side.Best.front().Milliseconds, 23'000) << "the clock ran all along";
    form->ShowClock1->trigger();
    EXPECT_EQ(form->StatusBar1->PanelText(4), QStringLiteral("0:23"));
}

TEST_F(PlayerSettings, TheReplaySpeedIsOneOfItsStepsAndIsRememberedLikeTheZoom)
{
    EXPECT_EQ(form->Timer->interval(), 500) << "the replay's own half second";
    for (int milliseconds : ReplayIntervals)
        ASSERT_NE(Speed(milliseconds), nullptr) << milliseconds;
    EXPECT_TRUE(Speed(500)->isChecked());
    Speed(20)->trigger();
    EXPECT_EQ(form->Timer->interval(), 20);
    EXPECT_TRUE(Speed(20)->isChecked());
    EXPECT_FALSE(Speed(500)->isChecked()) << "one at a time";
    // Were a checked speed to toggle off here, no speed would be marked.
    Speed(20)->trigger();
    EXPECT_TRUE(Speed(20)->isChecked()) << "choosing it again keeps it";

    Restart();
    EXPECT_EQ(form->Timer->interval(), 500) << "not remembered until asked";
    Speed(50)->trigger();
    form->ShowClock1->trigger();
    form->N10->trigger();
    Restart();
    EXPECT_EQ(form->Timer->interval(), 50);
    EXPECT_TRUE(Speed(50)->isChecked());
    EXPECT_FALSE(form->ShowClock1->isChecked());
    form->N11->trigger();
    EXPECT_EQ(form->Timer->interval(), 500);
    EXPECT_TRUE(form->ShowClock1->isChecked());
}

TEST_F(PlayerSettings, TheLookIsChosenInItsMenuAndRemembered)
{
    EXPECT_TRUE(form->LookDesktop1->isChecked()) << "as the desktop by default";
    EXPECT_EQ(ThemeChoice(), TThemeChoice::Desktop);
    form->LookDark1->trigger();
    EXPECT_EQ(ThemeChoice(), TThemeChoice::Dark);
    EXPECT_TRUE(form->LookDark1->isChecked());
    EXPECT_FALSE(form->LookDesktop1->isChecked()) << "one at a time";
    EXPECT_TRUE(DarkThemeInForce());
    form->N10->trigger();
    // Light comes after N10 has stored Dark, so the restart can tell the stored look from the last
    // one used.
    form->LookLight1->trigger();
    EXPECT_FALSE(DarkThemeInForce());
    Restart();
    EXPECT_EQ(ThemeChoice(), TThemeChoice::Dark) << "remembered";
    form->N11->trigger();
    EXPECT_EQ(ThemeChoice(), TThemeChoice::Desktop);
    EXPECT_TRUE(form->LookDesktop1->isChecked());
}

TEST_F(PlayerSettings, KeepingTheGameIsStoredAtOnceAndNothingElseWithIt)
{
    form->ShowPath1->trigger(); // not remembered
    // ShowPath differs from the file at this moment, so storing the live settings as a whole would
    // carry it along; ResumeGame alone may change.
    form->Resume1->trigger();
    TSettings stored = LoadSettingsFile();
    EXPECT_TRUE(stored.ResumeGame);
    EXPECT_FALSE(stored.ShowPath) << "the other settings stay as the file had them";
    form->Resume1->trigger();
    EXPECT_FALSE(LoadSettingsFile().ResumeGame);
    EXPECT_TRUE(notices.empty());
}

} // namespace
