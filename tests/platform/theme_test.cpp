// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/theme.h"
#include "support/fakeportal.h"
#include "support/testhooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusConnectionInterface>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The WCAG contrast ratio of two colours, 1 to 21.
double Contrast(const QColor &a, const QColor &b)
{
    // Each sRGB channel is made linear before it is weighted, so black comes to 0 and white to 1.
    // The two of them together give (1 + 0.05) / (0 + 0.05) = 21.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The brighter colour goes on top whichever argument it came in, so the order of a and b does
    // not matter, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every colour of every group and role.
std::vector<QRgb> Colours(const QPalette &palette)
{
    // The order is fixed, group by group and role by role, so two lists are equal only when every
    // role of every group has the same colour, alpha included.
    std::vector<QRgb> colours;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            colours.push_back(palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)).rgba());
    return colours;
}

// A small window of the kinds of control the game's windows have.
class Sample : public QDialog {
public:
    // Fixed places instead of a layout keep the picture the same from one grab to the next, and
    // leave the bottom right corner bare for a test of the background. The controls are children
    // of the dialog and are deleted with it.
    Sample()
    {
        setFixedSize(200, 90);
        auto *label = new QLabel(QStringLiteral("Размер:"), this);
        label->setGeometry(8, 8, 60, 16);
        auto *edit = new QLineEdit(QStringLiteral("8"), this);
        edit->setGeometry(70, 8, 40, 20);
        auto *button = new QPushButton(QStringLiteral("Начать игру!"), this);
        button->setGeometry(8, 36, 100, 25);
        auto *box = new QCheckBox(QStringLiteral("Линии"), this);
        box->setGeometry(120, 36, 70, 20);
        auto *disabled = new QPushButton(QStringLiteral("Цвет"), this);
        // Brings the Disabled colours of the palette into the picture as well.
        disabled->setEnabled(false);
        disabled->setGeometry(8, 64, 60, 22);
    }
    QImage Shown()
    {
        // Palette changes and repaints still waiting in the event queue are handled first, or the
        // grab could show the look before the switch.
        QCoreApplication::processEvents();
        return grab().toImage();
    }
};

// One window stays open through both switches, so controls that already exist must change with the
// palette. The way back is compared colour by colour and pixel by pixel with what was taken before
// the first switch.
TEST(Theme, DarkGivesTheDarkPaletteAndLightGivesBackExactlyTheOneBefore)
{
    TestHooks hooks;
    const QPalette before = QApplication::palette();
    Sample window;
    window.show();
    const QImage light = window.Shown();

    // Tooltips have a palette apart from the application's, so it is kept and compared separately.
    const QPalette tips = QToolTip::palette();
    hooks.Theme(TThemeChoice::Dark);
    EXPECT_TRUE(DarkThemeInForce());
    EXPECT_EQ(Colours(QApplication::palette()), Colours(DarkPalette()));
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), DarkPalette().color(QPalette::ToolTipBase));
    const QImage dark = window.Shown();
    EXPECT_NE(dark, light);
    // No control reaches this pixel: the check box ends above y = 56 and the disabled button left
    // of x = 68.
    EXPECT_LT(qGray(dark.pixel(190, 80)), 80) << "the window's background";

    hooks.Theme(TThemeChoice::Light);
    EXPECT_FALSE(DarkThemeInForce());
    EXPECT_EQ(Colours(QApplication::palette()), Colours(before));
    EXPECT_EQ(Colours(QToolTip::palette()), Colours(tips));
    EXPECT_EQ(window.Shown(), light);
    // A window made afterwards looks as one made before the dark look.
    Sample later;
    later.show();
    EXPECT_EQ(later.Shown(), light);
}

TEST(Theme, OnlyAsTheDesktopFollowsTheDesktop)
{
    TestHooks hooks;
    struct Case {
        TThemeChoice choice;
        TColorScheme desktop;
        bool dark;
    };
    // The rows run in order on one state, each starting from what the row before left. From the
    // first row to the second only the desktop changes; from the second to the third only the
    // choice does. The last row repeats the first after a dark one, to see the look come back.
    for (const Case &c : {Case{TThemeChoice::Desktop, TColorScheme::Light, false},
                          Case{TThemeChoice::Desktop, TColorScheme::Dark, true},
                          Case{TThemeChoice::Light, TColorScheme::Dark, false},
                          Case{TThemeChoice::Dark, TColorScheme::Light, true},
                          Case{TThemeChoice::Dark, TColorScheme::Dark, true},
                          Case{TThemeChoice::Desktop, TColorScheme::Light, false}}) {
        SetThemeChoice(c.choice);
        SetDesktopColorScheme(c.desktop);
        EXPECT_EQ(DarkThemeInForce(), c.dark) << "choice " << int(c.choice) << ", desktop " << int(c.desktop);
        // Lightness runs from 0 to 255. Looking at the palette itself shows that the colours
        // followed, not only the flag.
        EXPECT_EQ(QApplication::palette().color(QPalette::Window).lightness() < 128, c.dark);
    }
}

// Six calls make two changes. The look starts light, so choosing Light changes nothing, and
// neither does the desktop's dark while it is not followed. The first Dark is heard as true and
// the second is no change. Desktop keeps the look dark, and the desktop's turn to light is heard
// as false.
TEST(Theme, ListenersHearEachChangeOfTheLookOnceWithThePaletteInPlace)
{
    TestHooks hooks;
    QObject context;
    std::vector<bool> heard;
    OnThemeChanged(&context, [&] {
        // The palette is read inside the listener, so a notice sent before the new palette is in
        // place would record the old look.
        heard.push_back(QApplication::palette().color(QPalette::Window).lightness() < 128);
    });
    SetThemeChoice(TThemeChoice::Light);
    SetDesktopColorScheme(TColorScheme::Dark); // not followed
    SetThemeChoice(TThemeChoice::Dark);
    SetThemeChoice(TThemeChoice::Dark);
    SetThemeChoice(TThemeChoice::Desktop); // the desktop is dark too
    SetDesktopColorScheme(TColorScheme::Light);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(Theme, TheDarkPaletteIsReadable)
{
    const QPalette p = DarkPalette();
    const auto pair = [&](QPalette::ColorGroup group, QPalette::ColorRole text, QPalette::ColorRole under) {
        return Contrast(p.color(group, text), p.color(group, under));
    };
    // 7 and 4.5 are WCAG's stricter and ordinary levels for normal text, and 3 its level for large
    // text. Inactive is checked too, because a window without the focus draws with those colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_GE(pair(group, QPalette::WindowText, QPalette::Window), 7);
        EXPECT_GE(pair(group, QPalette::Text, QPalette::Base), 7);
        EXPECT_GE(pair(group, QPalette::ButtonText, QPalette::Button), 7);
        EXPECT_GE(pair(group, QPalette::ToolTipText, QPalette::ToolTipBase), 7);
        EXPECT_GE(pair(group, QPalette::Link, QPalette::Base), 4.5);
        EXPECT_GE(pair(group, QPalette::HighlightedText, QPalette::Highlight), 3.5);
        EXPECT_GE(pair(group, QPalette::PlaceholderText, QPalette::Base), 3);
    }
    // Disabled texts read as disabled, and still read.
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::ButtonText}) {
        const QPalette::ColorRole under = text == QPalette::WindowText ? QPalette::Window : QPalette::Button;
        EXPECT_GE(pair(QPalette::Disabled, text, under), 2.5);
        // Bounded on both sides: where the active text has a contrast of 12, the disabled one must
        // have at least 2.5 and less than 6.
        EXPECT_LT(pair(QPalette::Disabled, text, under), pair(QPalette::Active, text, under) / 2);
    }
    // Raised panels: lighter above than the window, darker below.
    EXPECT_GT(p.color(QPalette::Light).lightness(), p.color(QPalette::Window).lightness());
    EXPECT_LT(p.color(QPalette::Dark).lightness(), p.color(QPalette::Window).lightness());
}

TEST(Theme, AnAdjustedPaletteIsAdjustedAgainInEachLook)
{
    TestHooks hooks;
    QLineEdit edit;
    // The new Base is taken from the palette handed in, so an adjustment made only once would keep
    // the light window colour after the switch to dark.
    KeepPaletteAdjusted(&edit, [](QPalette &p) { p.setColor(QPalette::Base, p.color(QPalette::Window)); });
    const QPalette light = edit.palette();
    EXPECT_EQ(light.color(QPalette::Base), QApplication::palette().color(QPalette::Window));

    hooks.Theme(TThemeChoice::Dark);
    EXPECT_EQ(edit.palette().color(QPalette::Base), DarkPalette().color(QPalette::Window));
    // The adjustment does not touch Text, so this colour has to come from the new look itself.
    EXPECT_EQ(edit.palette().color(QPalette::Text), DarkPalette().color(QPalette::Text));

    hooks.Theme(TThemeChoice::Light);
    EXPECT_EQ(Colours(edit.palette()), Colours(light));
}

// The start's reading, on a session bus of the test's own.
class StartFollowing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here still runs TearDown, which therefore asks the same question.
        if (!bus.Missing().isEmpty())
            GTEST_SKIP() << bus.Missing().toStdString();
        QDBusConnection served = bus.Connect();
        // The portal is served before the environment names this bus, so whoever connects through
        // the variable finds it there already.
        ASSERT_TRUE(portal.Serve(served));
        marker = QStringLiteral("org.example.quindor.Test%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(served.registerService(marker));
        address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8());
    }
    // The process's session bus is made once: by the first test to ask for it.
    bool SessionBusIsThisOne() const
    {
        // The marker is registered on this fixture's bus alone, so it is found only if the
        // process's session bus is that one. Asking opens the session bus when nothing has done so
        // yet.
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(marker);
    }
    void TearDown() override
    {
        qunsetenv("QUINDOR_THEME");
        // SetUp stopped before it saved the address, so going on would remove a variable it never
        // changed.
        if (!bus.Missing().isEmpty())
            return;
        // qgetenv gives an empty array for a variable that is not set, so it is unset again.
        if (address.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }

    TestHooks hooks;
    // Declared before the portal and so destroyed after it: the bus outlives what is served on it.
    TPrivateBus bus;
    TFakePortal portal;
    QByteArray address;
    QString marker;
};

// First: the session bus is not made here, and the next test can make it.
TEST_F(StartFollowing, TheEnvironmentForcesALookWithoutAskingTheDesktop)
{
    portal.read.answer = Wrapped(1u, 2);
    qputenv("QUINDOR_THEME", "light");
    StartFollowingDesktopTheme();
    SetThemeChoice(TThemeChoice::Dark);
    // Leaves a question to the portal time to arrive; without the wait the empty list below would
    // prove little.
    QTest::qWait(100);
    EXPECT_FALSE(DarkThemeInForce());
    EXPECT_TRUE(portal.asked.isEmpty());

    ResetThemeForTests();
    qputenv("QUINDOR_THEME", "dark");
    StartFollowingDesktopTheme();
    // No event loop has run since the start, so the look cannot have come from an answer over the
    // bus.
    EXPECT_TRUE(DarkThemeInForce()) << "at once, for the first paint";
    SetThemeChoice(TThemeChoice::Light);
    EXPECT_TRUE(DarkThemeInForce());
}

TEST_F(StartFollowing, TurnsDarkWhenThePortalSaysSoAndFollowsIt)
{
    if (!SessionBusIsThisOne())
        GTEST_SKIP() << "the process's session bus was made before, on another bus";
    portal.read.answer = Wrapped(1u, 2);
    StartFollowingDesktopTheme();
    // The event loop has not run since the start, so the portal's answer cannot have been handled
    // yet.
    EXPECT_FALSE(DarkThemeInForce()) << "nothing waits for the answer";
    ASSERT_TRUE(QTest::qWaitFor([] { return DarkThemeInForce(); }, 5000));

    portal.Change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 0u);
    ASSERT_TRUE(QTest::qWaitFor([] { return !DarkThemeInForce(); }, 5000));
    // The player's choice comes first.
    SetThemeChoice(TThemeChoice::Dark);
    portal.Change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2u);
    // Time for the signal to arrive, so that it is heard and still changes nothing.
    QTest::qWait(100);
    EXPECT_TRUE(DarkThemeInForce());
}

} // namespace
