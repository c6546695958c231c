// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "widgets/updown.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

// Drives a TUpDown number control and the read-only field beside it with simulated mouse and key
// input and with direct calls, then checks what it proposes to its handler and what the field
// shows. One fixture builds the pair and logs each proposal before handing it to an optional
// function that a test sets to refuse, rewrite or nest changes. The parameterised suites mix that
// fixture into a gtest base and feed it small case structs, whose PrintTo overloads make failures
// readable. The last part installs a jump handler and covers paging keys and typed numbers, which
// then reach that handler instead of the log of proposals.
void PrintTo(TUpDownDirection direction, std::ostream *out)
{
    switch (direction) {
    case TUpDownDirection::None: *out << "None"; return;
    case TUpDownDirection::Up: *out << "Up"; return;
    case TUpDownDirection::Down: *out << "Down"; return;
    }
}

namespace {

using Dir = TUpDownDirection;

struct Call {
    // Copied before decide runs, so it holds what the control offers on entry and not what the
    // test answered. The expected logs all have true here.
    bool allowOnEntry;
    short value;
    Dir direction;
    // Memberwise equality lets EXPECT_EQ compare whole logs, so a missing, extra, reordered or
    // wrong call fails in one check.
    bool operator==(const Call &) const = default;
};

// Gives for example {allow 1, 9, Up}; a bool is streamed as 1 or 0 by default.
void PrintTo(const Call &call, std::ostream *out)
{
    *out << "{allow " << call.allowOnEntry << ", " << call.value << ", ";
    ::PrintTo(call.direction, out);
    *out << "}";
}

// The order of the enumerators is the index into the name table of PrintTo below, so a new one
// needs its name at the same place there.
enum class Trigger { UpArrow, DownArrow, UpKey, DownKey, UpCall, DownCall };

void PrintTo(Trigger trigger, std::ostream *out)
{
    static const char *const names[] = {"UpArrow", "DownArrow", "UpKey", "DownKey", "UpCall", "DownCall"};
    *out << names[static_cast<int>(trigger)];
}

// A number field with the control beside it, range 5..100 as the game uses it,
// and a handler that records each call and then does what `decide` says.
class UpDownFixture {
protected:
    // Both widgets are children of host, which owns and deletes them; the raw pointers are only
    // for access.
    UpDownFixture()
    {
        host.resize(80, 30);
        // The 8 is the number that steps, directions and refusals are measured from unless a test
        // writes another text.
        edit = new QLineEdit(QStringLiteral("8"), &host);
        // A read-only QLineEdit inserts no typed characters itself but still accepts setText(), so
        // digits that show up after key presses were put there by the control.
        edit->setReadOnly(true);
        edit->setGeometry(0, 0, 40, 21);
        updown = new TUpDown(&host);
        updown->move(40, 0);
        updown->SetAssociate(edit);
        updown->SetRange(5, 100);
        // Set after the range and the field, so the log covers only what a test does. The entry is
        // pushed before decide runs, which puts an outer proposal ahead of one that decide causes
        // from inside.
        updown->OnChangingEx = [this](bool &allow, short value, Dir direction) {
            calls.push_back({allow, value, direction});
            if (decide)
                decide(allow, value, direction);
        };
        host.show();
    }

    // The arrows are told apart by where they sit: up is the upper one.
    QAbstractButton *Arrow(bool up) const
    {
        const auto arrows = updown->findChildren<QAbstractButton *>();
        // A null result lets a test stop with ASSERT_NE instead of picking an arbitrary button.
        if (arrows.size() != 2)
            return nullptr;
        const bool firstIsUpper = arrows[0]->geometry().top() < arrows[1]->geometry().top();
        // With up false and the first button the lower one, both sides are false and equal, so the
        // first is returned; when they differ it is the second.
        return up == firstIsUpper ? arrows[0] : arrows[1];
    }

    // Sends exactly one action to the control, by one of three routes: a click on an arrow, a key
    // or a direct call.
    void Fire(Trigger trigger)
    {
        switch (trigger) {
        case Trigger::UpArrow: QTest::mouseClick(Arrow(true), Qt::LeftButton); break;
        case Trigger::DownArrow: QTest::mouseClick(Arrow(false), Qt::LeftButton); break;
        // Keys go to the field and not to the control, so these cases depend on the link made by
        // SetAssociate().
        case Trigger::UpKey: QTest::keyClick(edit, Qt::Key_Up); break;
        case Trigger::DownKey: QTest::keyClick(edit, Qt::Key_Down); break;
        case Trigger::UpCall: updown->Up(); break;
        case Trigger::DownCall: updown->Down(); break;
        }
    }

    QWidget host;
    QLineEdit *edit = nullptr;
    TUpDown *updown = nullptr;
    std::vector<Call> calls;
    // Empty by default; then allow keeps the value the control passed in and the proposal goes
    // ahead.
    std::function<void(bool &, short, Dir)> decide;
};

// The fixture is not itself a gtest class, so it can be joined with Test here and with
// TestWithParam of various types below without ending up with two Test bases.
class UpDownTest : public UpDownFixture, public ::testing::Test {};

TEST_F(UpDownTest, HasTwoArrowsStackedInItsThirteenByTwentyOneArea)
{
    EXPECT_EQ(updown->sizeHint(), QSize(13, 21));
    EXPECT_EQ(updown->size(), QSize(13, 21));
    QAbstractButton *up = Arrow(true);
    QAbstractButton *down = Arrow(false);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(up->width(), 13);
    // 21 is odd, so the arrows cannot be equal: one gets 10 pixels and the other 11. Either split
    // passes, and the next check gives the lower arrow exactly the rest, for example QRect(0, 10,
    // 13, 11).
    EXPECT_TRUE(up->height() == 10 || up->height() == 11) << up->height();
    EXPECT_EQ(down->geometry(), QRect(0, up->height(), 13, 21 - up->height()));
}

TEST_F(UpDownTest, ArrowStepsWhenPressedNotWhenReleasedAndRepeatsWhileHeld)
{
    QAbstractButton *up = Arrow(true);
    ASSERT_NE(up, nullptr);
    // Press and release are sent apart because a full click could not show which of the two made
    // the step.
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_EQ(calls, (std::vector<Call>{{true, 9, Dir::Up}}));
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(calls.size(), 1u);
    // Repeating is read from the button's property, so the test does not have to hold the button
    // and wait for timers.
    EXPECT_TRUE(up->autoRepeat());
    EXPECT_TRUE(Arrow(false)->autoRepeat());
}

// --- What an arrow, a key or Up()/Down() proposes ----------------------------

struct ProposalCase {
    Trigger trigger;
    // Text put into the field before the trigger; the control has to take its starting number from
    // it.
    const char *shown;
    // Serves as the proposed value, as the text expected afterwards and as the resulting
    // Position(), even when it lies outside the range.
    short value;
    Dir direction;
};

void PrintTo(const ProposalCase &c, std::ostream *out)
{
    PrintTo(c.trigger, out);
    *out << " from \"" << c.shown << "\"";
}

class UpDownProposalTest : public UpDownFixture, public ::testing::TestWithParam<ProposalCase> {};

TEST_P(UpDownProposalTest, ProposesOneStepOnceAndShowsItWhenAllowed)
{
    const ProposalCase &c = GetParam();
    edit->setText(QString::fromLatin1(c.shown));
    Fire(c.trigger);
    EXPECT_EQ(calls, (std::vector<Call>{{true, c.value, c.direction}}));
    EXPECT_EQ(edit->text(), QString::number(c.value));
    EXPECT_EQ(updown->Position(), c.value);
}

// The direction follows from the proposed value and not just from the trigger. 99 steps to 100,
// still inside 5..100, so Up; 100 steps to 101, outside, so None although the up arrow was
// pressed. The text abc counts as 0, one step makes 1, and that is below 5, so None again.
INSTANTIATE_TEST_SUITE_P(UpDown, UpDownProposalTest,
                         ::testing::Values(ProposalCase{Trigger::UpArrow, "8", 9, Dir::Up},
                                           ProposalCase{Trigger::DownArrow, "8", 7, Dir::Down},
                                           ProposalCase{Trigger::UpKey, "8", 9, Dir::Up},
                                           ProposalCase{Trigger::DownKey, "8", 7, Dir::Down},
                                           ProposalCase{Trigger::UpCall, "8", 9, Dir::Up},
                                           ProposalCase{Trigger::DownCall, "8", 7, Dir::Down},
                                           // Reaching an end of the range is still a move.
                                           ProposalCase{Trigger::UpArrow, "99", 100, Dir::Up},
                                           ProposalCase{Trigger::DownKey, "6", 5, Dir::Down},
                                           // Stepping past an end: no direction, and no wrap-around.
                                           ProposalCase{Trigger::UpArrow, "100", 101, Dir::None},
                                           ProposalCase{Trigger::DownArrow, "5", 4, Dir::None},
                                           ProposalCase{Trigger::UpKey, "100", 101, Dir::None},
                                           ProposalCase{Trigger::DownKey, "5", 4, Dir::None},
                                           ProposalCase{Trigger::DownCall, "5", 4, Dir::None},
                                           // Text that is not a number counts as 0.
                                           ProposalCase{Trigger::UpArrow, "abc", 1, Dir::None}));

// --- A refused change leaves the field as the handler left it ----------------

struct RefusalCase {
    Trigger trigger;
    // The optional keeps a handler that leaves the field alone apart from one that writes a text.
    std::optional<const char *> written; // what the handler writes into the field
    const char *expected;
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    PrintTo(c.trigger, out);
    *out << (c.written ? " writing " : " writing nothing");
    if (c.written)
        *out << '"' << *c.written << '"';
}

class UpDownRefusalTest : public UpDownFixture, public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UpDownRefusalTest, KeepsTheTextTheHandlerLeft)
{
    const RefusalCase &c = GetParam();
    // Captures by reference are fine here because the handler runs only during Fire(), while the
    // locals are alive.
    decide = [&](bool &allow, short, Dir) {
        if (c.written)
            edit->setText(QString::fromLatin1(*c.written));
        allow = false;
    };
    // A case that writes 42 tells three behaviours apart: a control that wrote its proposal would
    // show 9, one that restored the old text would show 8, and only one that leaves the field
    // alone shows 42.
    Fire(c.trigger);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(UpDown, UpDownRefusalTest,
                         ::testing::Values(RefusalCase{Trigger::UpArrow, std::nullopt, "8"},
                                           RefusalCase{Trigger::DownKey, std::nullopt, "8"},
                                           RefusalCase{Trigger::UpArrow, "42", "42"},
                                           RefusalCase{Trigger::DownArrow, "", ""},
                                           RefusalCase{Trigger::UpKey, "5", "5"}));

TEST_F(UpDownTest, RefusedSetPositionKeepsTheTextTheHandlerLeft)
{
    decide = [&](bool &allow, short, Dir) {
        edit->setText(QStringLiteral("12"));
        allow = false;
    };
    // Setting by program asks the handler just as a step does: 30 is proposed as Up from 8, the
    // handler writes 12 and refuses, and 12 stays.
    updown->SetPosition(30);
    EXPECT_EQ(calls, (std::vector<Call>{{true, 30, Dir::Up}}));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

// --- Without a handler only changes inside the range go through --------------

struct UnhandledCase {
    Trigger trigger;
    const char *shown;
    const char *expected;
};

class UpDownWithoutHandlerTest : public UpDownFixture, public ::testing::TestWithParam<UnhandledCase> {};

TEST_P(UpDownWithoutHandlerTest, StepsOnlyInsideTheRange)
{
    const UnhandledCase &c = GetParam();
    // Removes the fixture's handler, so nothing is logged and the control decides alone.
    updown->OnChangingEx = nullptr;
    edit->setText(QString::fromLatin1(c.shown));
    Fire(c.trigger);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected));
}

// The last two cases are the counterpart of the handled ones above: without a handler 100 stays
// 100 and 5 stays 5, where an allowing handler let 101 and 4 through.
INSTANTIATE_TEST_SUITE_P(UpDown, UpDownWithoutHandlerTest,
                         ::testing::Values(UnhandledCase{Trigger::UpArrow, "8", "9"},
                                           UnhandledCase{Trigger::DownKey, "8", "7"},
                                           UnhandledCase{Trigger::UpKey, "100", "100"},
                                           UnhandledCase{Trigger::DownArrow, "5", "5"}));

// --- Setting by program --------------------------------------------------------

struct SetCase {
    int value;
    Dir direction;
};

void PrintTo(const SetCase &c, std::ostream *out) { *out << "to " << c.value; }

class UpDownSetPositionTest : public UpDownFixture,
                              public ::testing::TestWithParam<std::tuple<bool, SetCase>> {};

// SetPosition() works on a disabled control too, unlike Up() and Down(), which the disabled suite
// below expects to do nothing.
TEST_P(UpDownSetPositionTest, ProposesTheValueWithItsDirectionEnabledOrNot)
{
    const auto [enabled, c] = GetParam();
    updown->setEnabled(enabled);
    updown->SetPosition(c.value);
    // The cast is needed because braces refuse to narrow an int to the short in Call; the values
    // used all fit.
    EXPECT_EQ(calls, (std::vector<Call>{{true, static_cast<short>(c.value), c.direction}}));
    EXPECT_EQ(edit->text(), QString::number(c.value));
}

// Two enabled states times seven values give 14 tests. Each starts at 8, so 20 and 100 are Up, 6
// and 5 are Down, and 101, 4 and -3 lie outside the range and have no direction.
INSTANTIATE_TEST_SUITE_P(UpDown, UpDownSetPositionTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(SetCase{20, Dir::Up}, SetCase{6, Dir::Down},
                                                              SetCase{100, Dir::Up}, SetCase{5, Dir::Down},
                                                              SetCase{101, Dir::None}, SetCase{4, Dir::None},
                                                              SetCase{-3, Dir::None})));

TEST_F(UpDownTest, SettingTheShownNumberAgainMakesNoCall)
{
    // The field already shows 8, so there is no change to propose and the handler is not asked.
    // The same holds for the second 30 below.
    updown->SetPosition(8);
    EXPECT_TRUE(calls.empty());
    updown->SetPosition(30);
    updown->SetPosition(30);
    EXPECT_EQ(calls, (std::vector<Call>{{true, 30, Dir::Up}}));
    EXPECT_EQ(edit->text(), QStringLiteral("30"));
}

TEST_F(UpDownTest, ShowsPlainDigitsWhateverTheLocale)
{
    // A default-constructed QLocale is the current default, kept here to be put back so that later
    // tests do not run with the German one.
    const QLocale previous;
    // German groups thousands with a dot, so locale-aware output would give 2.000 for 2000.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The fixture's upper end of 100 would make these numbers out of range, with None as
    // direction; 5000 keeps them inside and Up.
    updown->SetRange(0, 5000);
    updown->SetPosition(1234);
    // Written straight into the field, so the step has to read four plain digits back: 1999
    // becomes 2000.
    edit->setText(QStringLiteral("1999"));
    updown->Up();
    QLocale::setDefault(previous);
    EXPECT_EQ(calls, (std::vector<Call>{{true, 1234, Dir::Up}, {true, 2000, Dir::Up}}));
    EXPECT_EQ(edit->text(), QStringLiteral("2000"));
}

// --- Disabled --------------------------------------------------------------------

class UpDownDisabledTest : public UpDownFixture, public ::testing::TestWithParam<Trigger> {};

// Covers all six triggers, the direct calls Up() and Down() included, despite the name. An empty
// log shows that the handler is not even asked.
TEST_P(UpDownDisabledTest, ArrowsAndKeysDoNothing)
{
    updown->setEnabled(false);
    Fire(GetParam());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(edit->text(), QStringLiteral("8"));
}

INSTANTIATE_TEST_SUITE_P(UpDown, UpDownDisabledTest,
                         ::testing::Values(Trigger::UpArrow, Trigger::DownArrow, Trigger::UpKey,
                                           Trigger::DownKey, Trigger::UpCall, Trigger::DownCall));

// --- A handler that sets the position itself -----------------------------------

class UpDownNestedTest : public UpDownFixture, public ::testing::TestWithParam<bool> {};

TEST_P(UpDownNestedTest, OuterChangeWritesItsValueOnlyIfAllowed)
{
    const bool outerAllowed = GetParam();
    decide = [&](bool &allow, short value, Dir) {
        // Only the outer proposal of 9 matches. The nested one arrives with 50, passes through
        // untouched and is allowed, so the recursion ends there.
        if (value == 9) {
            // The nested change is complete before this call returns, so the field shows 50 while
            // the outer proposal is still undecided.
            updown->SetPosition(50);
            allow = outerAllowed;
        }
    };
    Fire(Trigger::UpArrow);
    // The nested proposal is measured against what is still shown: 8.
    EXPECT_EQ(calls, (std::vector<Call>{{true, 9, Dir::Up}, {true, 50, Dir::Up}}));
    // If the outer change is allowed, its 9 is written last and replaces the 50; if it is refused,
    // nothing more is written and the 50 remains.
    EXPECT_EQ(edit->text(), outerAllowed ? QStringLiteral("9") : QStringLiteral("50"));
}

INSTANTIATE_TEST_SUITE_P(UpDown, UpDownNestedTest, ::testing::Bool());

TEST_F(UpDownTest, NestedSetPositionIsItselfSubjectToTheHandler)
{
    // Both levels are refused: 20 is proposed first, then 3 from inside the handler, with None
    // because it is below 5. Neither is written, so the 8 from the start is still there.
    decide = [&](bool &allow, short value, Dir) {
        if (value == 20) {
            updown->SetPosition(3); // out of range: refused below
            allow = false;
        } else if (value == 3) {
            allow = false;
        }
    };
    updown->SetPosition(20);
    EXPECT_EQ(calls, (std::vector<Call>{{true, 20, Dir::Up}, {true, 3, Dir::None}}));
    EXPECT_EQ(edit->text(), QStringLiteral("8"));
}

// --- Look ------------------------------------------------------------------------

// Widths of the runs of near-black pixels, row by row, inside one arrow.
std::vector<int> DarkRowWidths(const QImage &image, const QRect &area)
{
    std::vector<int> widths;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int dark = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            dark += QColor(image.pixel(x, y)).lightness() < 80 ? 1 : 0;
        // Rows without a dark pixel are left out, so the first and last entries belong to the top
        // and bottom rows of the triangle and not to the margin around it.
        if (dark > 0)
            widths.push_back(dark);
    }
    return widths;
}

TEST_F(UpDownTest, DrawsBlackTrianglesPointingTheirWayAndGreysThemWhenDisabled)
{
    ASSERT_NE(Arrow(true), nullptr);
    // The arrow rectangles are in the control's own coordinates, as is the grabbed picture at a
    // pixel ratio of 1, so they can be used on the image directly.
    const QRect upArea = Arrow(true)->geometry();
    const QRect downArea = Arrow(false)->geometry();
    const QImage enabled = updown->grab().toImage();

    const auto up = DarkRowWidths(enabled, upArea);
    const auto down = DarkRowWidths(enabled, downArea);
    // With a single dark row front() and back() would be the same entry and the comparison of
    // widths would say nothing.
    ASSERT_GE(up.size(), 2u);
    ASSERT_GE(down.size(), 2u);
    EXPECT_LT(up.front(), up.back()) << "the up triangle should widen downwards";
    EXPECT_GT(down.front(), down.back()) << "the down triangle should narrow downwards";

    updown->setEnabled(false);
    const QImage disabled = updown->grab().toImage();
    // Grey counts as not dark: no pixel of either arrow may stay below the lightness limit of 80
    // out of 255.
    EXPECT_TRUE(DarkRowWidths(disabled, upArea).empty());
    EXPECT_TRUE(DarkRowWidths(disabled, downArea).empty());
}

} // namespace

namespace {

// The keys that go further than a step, and typed numbers: what reaches
// OnJump, starting from 18.
struct JumpCase {
    // Also becomes the gtest test name, so it may hold only letters and digits.
    const char *name;
    std::function<void(QLineEdit *)> keys;
    // The targets in the order they arrive; an empty list means that no jump may be asked for.
    std::vector<int> jumps;
    QString textAfter; // while the handler does nothing with the jumps
};

class UpDownJumpTest : public UpDownFixture, public ::testing::TestWithParam<JumpCase> {};

void Keys(QLineEdit *edit, const char *keys) { QTest::keyClicks(edit, QString::fromLatin1(keys)); }

TEST_P(UpDownJumpTest, AsksForTheNumberItWasGiven)
{
    const JumpCase &c = GetParam();
    edit->setText(QStringLiteral("18"));
    std::vector<int> jumps;
    // With this handler set the control only reports the target. The handler here just records it,
    // so the field has to fall back to 18 once a typed number is finished or dropped.
    updown->OnJump = [&jumps](int target) { jumps.push_back(target); };
    c.keys(edit);
    EXPECT_EQ(jumps, c.jumps) << c.name;
    EXPECT_EQ(edit->text(), c.textAfter) << c.name;
    EXPECT_TRUE(calls.empty()) << c.name << ": a jump is the handler's to make";
}

// From 18 a page is ten steps, giving 28 and 8, while Home and End give the ends of the range, 5
// and 100.
INSTANTIATE_TEST_SUITE_P(
    Keys, UpDownJumpTest,
    ::testing::Values(
        JumpCase{
            "PageUp", [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_PageUp); }, {28}, QStringLiteral("18")},
        JumpCase{"PageDown",
                 [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_PageDown); },
                 {8},
                 QStringLiteral("18")},
        JumpCase{"Home", [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_Home); }, {5}, QStringLiteral("18")},
        JumpCase{"End", [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_End); }, {100}, QStringLiteral("18")},
        JumpCase{"TypedAndEnter",
                 [](QLineEdit *e) {
                     Keys(e, "42");
                     QTest::keyClick(e, Qt::Key_Return);
                 },
                 {42},
                 QStringLiteral("18")},
        JumpCase{"TypedShowsItsDigits", [](QLineEdit *e) { Keys(e, "42"); }, {}, QStringLiteral("42")},
        JumpCase{"ThreeDigitsAtMost",
                 [](QLineEdit *e) {
                     // The fourth digit is ignored, leaving 123. That is above the upper end of
                     // 100 and still reported as typed, so limiting the number is up to the jump
                     // handler.
                     Keys(e, "1234");
                     QTest::keyClick(e, Qt::Key_Enter);
                 },
                 {123},
                 QStringLiteral("18")},
        JumpCase{"BackspaceTakesADigitBack",
                 [](QLineEdit *e) {
                     // 47 loses its 7, then the 0 is appended to the 4, which makes 40.
                     Keys(e, "47");
                     QTest::keyClick(e, Qt::Key_Backspace);
                     Keys(e, "0");
                     QTest::keyClick(e, Qt::Key_Return);
                 },
                 {40},
                 QStringLiteral("18")},
        JumpCase{"EscDropsIt",
                 [](QLineEdit *e) {
                     Keys(e, "42");
                     QTest::keyClick(e, Qt::Key_Escape);
                     // Return after Esc shows that the digits are really gone: had they only been
                     // hidden, 42 would be reported here.
                     QTest::keyClick(e, Qt::Key_Return);
                 },
                 {},
                 QStringLiteral("18")},
        JumpCase{"AnotherKeyDropsIt",
                 [](QLineEdit *e) {
                     Keys(e, "42");
                     QTest::keyClick(e, Qt::Key_Left);
                 },
                 {},
                 QStringLiteral("18")},
        JumpCase{"TakenAMomentAfterTheLastDigit",
                 [](QLineEdit *e) {
                     Keys(e, "9");
                     // No key ends the number; the pause alone does. The extra 300 milliseconds
                     // leave room for a late timer.
                     QTest::qWait(TUpDown::TypingPause + 300);
                 },
                 {9},
                 QStringLiteral("18")},
        JumpCase{"ModifiedDigitsAreNotTyped",
                 [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_4, Qt::ControlModifier); },
                 {},
                 QStringLiteral("18")}),
    [](const auto &info) { return std::string(info.param.name); });

// Without OnJump a jump becomes an ordinary proposal, but limited first: 98 plus 10 would be 108
// and is proposed as 100. A single step past the end is not limited in this way when a handler is
// set.
TEST_F(UpDownTest, WithoutAJumpHandlerJumpsStayInTheRange)
{
    edit->setText(QStringLiteral("98"));
    QTest::keyClick(edit, Qt::Key_PageUp);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.back(), (Call{true, 100, Dir::Up}));
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
    QTest::keyClick(edit, Qt::Key_Home);
    EXPECT_EQ(calls.back(), (Call{true, 5, Dir::Down}));
}

TEST_F(UpDownTest, WhileDisabledNothingIsTypedOrJumped)
{
    std::vector<int> jumps;
    updown->OnJump = [&jumps](int target) { jumps.push_back(target); };
    updown->setEnabled(false);
    // Typing, finishing with Return and jumping with End are tried in turn; none may reach the
    // handler or change the 8.
    Keys(edit, "42");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_End);
    EXPECT_TRUE(jumps.empty());
    EXPECT_EQ(edit->text(), QStringLiteral("8"));
}

} // namespace
