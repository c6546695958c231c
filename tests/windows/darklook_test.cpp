// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The windows in the dark look: the demonstrations' boards follow it, the
// texts stay readable, and the light look comes back to the pixel.

#include "board/boardcolours.h"
#include "platform/theme.h"
#include "support/mainwindow.h"
#include "windows/aboutbox.h"
#include "windows/colordlg.h"
#include "windows/mainform.h"
#include "windows/rulesform.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

class DarkLook : public MainWindowTest {
protected:
    DarkLook() : rules(std::make_unique<TRulesForm>(*form)), colours(std::make_unique<TColorDlg>(*form))
    {
        form->RulesForm = rules.get();
        form->ColorDlg = colours.get();
    }

    // Switches the look and lets the windows take their new palettes.
    void Look(TThemeChoice choice)
    {
        hooks.Theme(choice);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TRulesForm> rules;
    std::unique_ptr<TColorDlg> colours;
};

// Cell (x, y) of a 5 x 5 demonstration board, a pixel inside its corner
// where no number or knight reaches.
QRgb Corner(const TQuindorPan &board, int x, int y) { return board.Canvas().pixel(x * 25 + 23, y * 25 + 23); }

TEST_F(DarkLook, BothDemonstrationsFollowTheLookWhileShown)
{
    for (TDemonstrationDialog *window : {static_cast<TDemonstrationDialog *>(rules.get()),
                                         static_cast<TDemonstrationDialog *>(colours.get())}) {
        TQuindorPan &demo = window == rules.get() ? *rules->Game : *colours->Game;
        window->FormShow();
        EXPECT_EQ(Corner(demo, 0, 1), Black);
        Look(TThemeChoice::Dark);
        EXPECT_EQ(Corner(demo, 0, 1), DarkBoard::DarkCell);
        EXPECT_EQ(Corner(demo, 1, 1), DarkBoard::LightCell);
        Look(TThemeChoice::Light);
        EXPECT_EQ(Corner(demo, 0, 1), Black);
        EXPECT_EQ(Corner(demo, 1, 1), White);
        window->OnCloseForm();
    }
}

TEST_F(DarkLook, AColourChosenInTheDarkLookIsDrawnAsChosen)
{
    Look(TThemeChoice::Dark);
    hooks.ColorDialogs([](const TColorDialog &) { return QColor(Qt::green); });
    colours->FormShow();
    colours->Button1->click(); // the dark cells' colour
    for (TQuindorPan *board : {colours->Game, form->Game}) {
        board->Paint();
        EXPECT_EQ(Corner(*board, 0, 1), 0xFF00FF00) << "the chosen colour";
        EXPECT_EQ(Corner(*board, 1, 1), DarkBoard::LightCell) << "the factory's light cells stay dark";
    }
    colours->OnCloseForm();
}

TEST_F(DarkLook, TheRulesTextStaysReadable)
{
    Look(TThemeChoice::Dark);
    const QPalette shown = rules->RichEdit1->palette();
    const QPalette dark = DarkPalette();
    EXPECT_EQ(shown.color(QPalette::Disabled, QPalette::Text), dark.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(shown.color(QPalette::Disabled, QPalette::Base), dark.color(QPalette::Active, QPalette::Base));
}

TEST_F(DarkLook, TheSizeFieldIsOnTheWindowsColourInEitherLook)
{
    for (TThemeChoice look : {TThemeChoice::Dark, TThemeChoice::Light}) {
        Look(look);
        const QPalette shown = form->Edit1->palette();
        EXPECT_EQ(shown.color(QPalette::Base), QApplication::palette().color(QPalette::Window));
        EXPECT_EQ(shown.color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    }
}

TEST_F(DarkLook, TheAboutCardIsPrintedAlikeInEitherLook)
{
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QImage light = box.ClientArea->grab().toImage();
    EXPECT_EQ(light.pixel(light.width() / 2, 1), White);
    Look(TThemeChoice::Dark);
    EXPECT_EQ(box.ClientArea->grab().toImage(), light);
}

// Windows made in the light look, then shown dark and light again, look as
// they did: palettes that were adjusted are adjusted again, the others come
// back whole.
TEST_F(DarkLook, TheLightLookComesBackToThePixel)
{
    TAboutBox about;
    std::vector<QWidget *> windows = {form.get(), rules.get(), colours.get(), &about};
    const auto shots = [&] {
        QCoreApplication::processEvents();
        std::vector<QImage> images;
        for (QWidget *window : windows)
            images.push_back(window->grab().toImage());
        return images;
    };
    const std::vector<QImage> light = shots();
    Look(TThemeChoice::Dark);
    const std::vector<QImage> dark = shots();
    Look(TThemeChoice::Light);
    const std::vector<QImage> again = shots();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_NE(dark[i], light[i]) << windows[i]->objectName().toStdString();
        EXPECT_EQ(again[i], light[i]) << windows[i]->objectName().toStdString();
    }
}

} // namespace
