// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/desktoptheme.h"
#include "support/fakeportal.h"

#include <QDBusVariant>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks how the desktop's light or dark preference is read from the portal over D-Bus. A table
// feeds ColorSchemeOfAnswer directly; after that a TDesktopColorScheme is run against a fake
// portal, a bus with no portal and no bus at all. Order matters there: the portal's first answer
// is set before the reader is made, and the event loop has to run before the reader can settle.
// Some tests also check which methods the portal was asked for and which signals came.
struct AnswerCase {
    const char *name;
    QVariant answer;
    TColorScheme scheme;
};
// GoogleTest finds this overload by the argument's namespace and prints the name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const AnswerCase &c, std::ostream *out) { *out << c.name; }

class Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, MeanTheirSchemeInEveryWrapping)
{
    EXPECT_EQ(ColorSchemeOfAnswer(GetParam().answer), GetParam().scheme);
}

// The value 1 means dark, as a signed or unsigned int in at most two variants. The same 1 as text,
// truth, fraction or byte, or under a third variant, has to fall back to light, as do the other
// numbers here.
INSTANTIATE_TEST_SUITE_P(Portal, Answers,
                         ::testing::Values(
                             // Read, the only method of Debian 12's portal: two variants.
                             AnswerCase{"ReadNoPreference", Wrapped(0u, 2), TColorScheme::Light},
                             AnswerCase{"ReadDark", Wrapped(1u, 2), TColorScheme::Dark},
                             AnswerCase{"ReadLight", Wrapped(2u, 2), TColorScheme::Light},
                             AnswerCase{"ReadUnknownValue", Wrapped(3u, 2), TColorScheme::Light},
                             AnswerCase{"ReadLargestValue", Wrapped(0xFFFFFFFFu, 2), TColorScheme::Light},
                             // ReadOne and SettingChanged: one variant.
                             AnswerCase{"ReadOneNoPreference", Wrapped(0u, 1), TColorScheme::Light},
                             AnswerCase{"ReadOneDark", Wrapped(1u, 1), TColorScheme::Dark},
                             AnswerCase{"ReadOneLight", Wrapped(2u, 1), TColorScheme::Light},
                             AnswerCase{"Bare", QVariant(1u), TColorScheme::Dark},
                             AnswerCase{"SignedDark", Wrapped(1, 2), TColorScheme::Dark},
                             AnswerCase{"SignedMinusOne", Wrapped(-1, 1), TColorScheme::Light},
                             // Not what a portal sends.
                             AnswerCase{"ThreeVariants", Wrapped(1u, 3), TColorScheme::Light},
                             AnswerCase{"Text", Wrapped(QStringLiteral("1"), 2), TColorScheme::Light},
                             AnswerCase{"Truth", Wrapped(true, 2), TColorScheme::Light},
                             AnswerCase{"Fraction", Wrapped(1.0, 2), TColorScheme::Light},
                             AnswerCase{"Byte", Wrapped(QVariant::fromValue<uchar>(1), 2),
                                        TColorScheme::Light},
                             AnswerCase{"EmptyVariant", Wrapped(QVariant(), 1), TColorScheme::Light},
                             AnswerCase{"Nothing", QVariant(), TColorScheme::Light}),
                         [](const auto &info) { return std::string(info.param.name); });

// The portal on a bus of the test's own, the reader on another connection
// to it, as the program and the desktop's portal are.
class DesktopScheme : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so a machine without what the private bus
    // needs reports a skip, not a failure.
    void SetUp() override
    {
        if (!bus.Missing().isEmpty())
            GTEST_SKIP() << bus.Missing().toStdString();
    }

    void Serve() { ASSERT_TRUE(portal.Serve(bus.Connect())); }
    // The reader, once it has settled.
    std::unique_ptr<TDesktopColorScheme> Read(int timeout = TDesktopColorScheme::AnswerTimeout)
    {
        auto reader = std::make_unique<TDesktopColorScheme>(bus.Connect(), timeout);
        EXPECT_TRUE(QTest::qWaitFor([&] { return reader->Settled(); }, 5000));
        return reader;
    }

    // Declared before the portal, so destroyed after it. The readers are locals of the tests and
    // go before both.
    TPrivateBus bus;
    TFakePortal portal;
};

TEST_F(DesktopScheme, DarkFromReadsTwoVariants)
{
    portal.read.answer = Wrapped(1u, 2);
    Serve();
    const auto reader = Read();
    EXPECT_EQ(reader->Scheme(), TColorScheme::Dark);
    EXPECT_EQ(portal.asked, QStringList{QStringLiteral("Read")});
}

TEST_F(DesktopScheme, EachValueOfThePortal)
{
    Serve();
    // A reader asks anew when it is made, so each value gets its own reader while one portal keeps
    // serving.
    for (auto [value, scheme] : {std::pair{0u, TColorScheme::Light}, std::pair{1u, TColorScheme::Dark},
                                 std::pair{2u, TColorScheme::Light}, std::pair{7u, TColorScheme::Light}}) {
        portal.read.answer = Wrapped(value, 2);
        EXPECT_EQ(Read()->Scheme(), scheme) << "value " << value;
    }
}

TEST_F(DesktopScheme, OnlyDarkIsAnnouncedAtTheStart)
{
    portal.read.answer = Wrapped(1u, 2);
    Serve();
    // Built here and not through Read(), which returns after the reader has settled: the spies
    // have to be attached before the event loop first runs, or they would miss the signals.
    auto reader = std::make_unique<TDesktopColorScheme>(bus.Connect());
    QSignalSpy changes(reader.get(), &TDesktopColorScheme::SchemeChanged);
    QSignalSpy settled(reader.get(), &TDesktopColorScheme::FirstAnswer);
    ASSERT_TRUE(settled.wait(5000));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<TColorScheme>(), TColorScheme::Dark);

    portal.read.answer = Wrapped(2u, 2);
    reader = std::make_unique<TDesktopColorScheme>(bus.Connect());
    QSignalSpy lightChanges(reader.get(), &TDesktopColorScheme::SchemeChanged);
    QSignalSpy lightSettled(reader.get(), &TDesktopColorScheme::FirstAnswer);
    ASSERT_TRUE(lightSettled.wait(5000));
    EXPECT_EQ(lightChanges.size(), 0) << "light is what it was";
}

TEST_F(DesktopScheme, APortalWithoutReadIsAskedThroughReadOne)
{
    portal.read.kind = TFakePortal::TBehaviour::Missing;
    portal.readOne.answer = Wrapped(1u, 1);
    Serve();
    EXPECT_EQ(Read()->Scheme(), TColorScheme::Dark);
    EXPECT_EQ(portal.asked, (QStringList{QStringLiteral("Read"), QStringLiteral("ReadOne")}));
}

TEST_F(DesktopScheme, AnErrorOrNoPortalIsLight)
{
    portal.read.kind = TFakePortal::TBehaviour::Fail;
    portal.readOne.kind = TFakePortal::TBehaviour::Fail;
    Serve();
    EXPECT_EQ(Read()->Scheme(), TColorScheme::Light);
    EXPECT_EQ(portal.asked, QStringList{QStringLiteral("Read")}) << "ReadOne is for a missing Read only";

    // A second bus on which nothing is served, so no portal answers there. SetUp looked at the
    // fixture's bus only, hence the check here.
    TPrivateBus empty;
    ASSERT_TRUE(empty.Missing().isEmpty());
    TDesktopColorScheme reader(empty.Connect());
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.Settled(); }, 5000));
    EXPECT_EQ(reader.Scheme(), TColorScheme::Light);
}

TEST_F(DesktopScheme, NoBusSettlesLightFromTheEventLoop)
{
    TDesktopColorScheme reader(QDBusConnection(QStringLiteral("never-connected")));
    EXPECT_FALSE(reader.Settled()) << "its signal comes after the caller could connect to it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.Settled(); }, 1000));
    EXPECT_EQ(reader.Scheme(), TColorScheme::Light);
}

TEST_F(DesktopScheme, ASilentPortalIsLightOnceTheTimeoutIsOver)
{
    portal.read.kind = TFakePortal::TBehaviour::Silent;
    Serve();
    // Started before the reader, so the measured time covers the reader's whole wait. The 5 ms
    // taken off allow for a timer that fires slightly early: 95 passes, 94 fails.
    QElapsedTimer clock;
    clock.start();
    TDesktopColorScheme reader(bus.Connect(), 100);
    EXPECT_FALSE(reader.Settled()) << "the constructor waits for nothing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.Settled(); }, 5000));
    EXPECT_GE(clock.elapsed(), 100 - 5) << "settled before its timeout";
    EXPECT_EQ(reader.Scheme(), TColorScheme::Light);
}

TEST_F(DesktopScheme, FollowsTheColourSchemesChangesOnly)
{
    Serve();
    const auto reader = Read();
    ASSERT_EQ(reader->Scheme(), TColorScheme::Light);
    QSignalSpy changes(reader.get(), &TDesktopColorScheme::SchemeChanged);

    portal.Change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u);
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(reader->Scheme(), TColorScheme::Dark);

    // Another key and another group say light; the scheme itself then says
    // dark again, and light.
    portal.Change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 2u);
    portal.Change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 2u);
    // Dark while already dark is no change and must stay silent, yet it exposes a wrongly accepted
    // light above: that would give light, dark, light and four signals in all, where two are
    // expected. Without it, the false light would merge with the true one below.
    portal.Change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u);
    portal.Change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2u);
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(reader->Scheme(), TColorScheme::Light);
    // Gives a surplus signal time to arrive before the count is taken.
    QTest::qWait(50);
    EXPECT_EQ(changes.size(), 2) << "dark, then light: nothing from the other settings";
}

} // namespace
