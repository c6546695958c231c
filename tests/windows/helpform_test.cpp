// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// The help window: its page in the program's language, its sections and
// links, its keys, its colours and what a screen reader gets of it.

#include "platform/language.h"
#include "support/testhooks.h"
#include "windows/helpform.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// Every section of the page, in its order; the last ten are the newer
// features, each in a section of its own.
const QStringList SectionIds{
    QStringLiteral("contents"), QStringLiteral("game"),     QStringLiteral("commands"),
    QStringLiteral("keys"),     QStringLiteral("size"),     QStringLiteral("assists"),
    QStringLiteral("path"),     QStringLiteral("zoom"),     QStringLiteral("undo"),
    QStringLiteral("saved"),    QStringLiteral("timing"),   QStringLiteral("records"),
    QStringLiteral("thinking"), QStringLiteral("colours"),  QStringLiteral("rules"),
    QStringLiteral("reader"),   QStringLiteral("theme"),    QStringLiteral("pause"),
    QStringLiteral("check"),    QStringLiteral("history"),  QStringLiteral("picture"),
    QStringLiteral("clock"),    QStringLiteral("sizekeys"), QStringLiteral("speed"),
    QStringLiteral("closed"),   QStringLiteral("puzzles")};

const TLanguage BothLanguages[] = {TLanguage::Russian, TLanguage::English};

// The result becomes the suffix of a parameterized test's name, where GoogleTest takes letters,
// digits and underscores, so it has to stay a single plain word.
std::string NameOf(TLanguage language) { return language == TLanguage::Russian ? "Russian" : "English"; }

// Reads the page's HTML source from the program's resources: a colon before the URL's path makes a
// Qt resource name, so a path /help/help_en.html is read as :/help/help_en.html. A page that does
// not open gives a null string, in which SectionsOf finds no sections.
QString PageText(TLanguage language)
{
    QFile file(QLatin1Char(':') + THelpForm::PageOf(language).path());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The ids of the page's <section> elements, in their order.
QStringList SectionsOf(const QString &html)
{
    QStringList ids;
    // Matches the tag only as written here, with id as its sole attribute and in double quotes; a
    // section tag written in another way would be missing from the list.
    static const QRegularExpression section(QStringLiteral("<section id=\"([^\"]*)\">"));
    for (const QRegularExpressionMatch &match : section.globalMatch(html))
        ids << match.captured(1);
    return ids;
}

// What the browser made of the page: the anchors it can scroll to, and every
// link in the order of the text.
struct TParsed {
    // A set, so a count of 1 says that the anchor is there, not how many times the page names it.
    std::set<QString> anchors;
    QStringList links;
};

// Reads the document that Qt built rather than the HTML, so an id or a link that Qt dropped in
// loading is missing here too. An anchor's name may sit on a block or on a piece of text inside
// it, hence both are gathered.
TParsed Parse(const QTextDocument &document)
{
    TParsed parsed;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const QString &name : block.charFormat().anchorNames())
            parsed.anchors.insert(name);
        // Starts empty in each block, so links to one section from two paragraphs are two entries.
        QString previous;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString &name : format.anchorNames())
                parsed.anchors.insert(name);
            // A link broken over fragments (a bold word in it) is one link.
            if (!format.anchorHref().isEmpty() && format.anchorHref() != previous)
                parsed.links << format.anchorHref();
            // Also set by text without a link, to an empty string. Fragments #game, #game (bold)
            // give one entry, while #game, plain text, #game give two.
            previous = format.anchorHref();
        }
    }
    return parsed;
}

class HelpWindow : public ::testing::Test {
protected:
    HelpWindow()
    {
        // Targets the window hands to the desktop end up in the list, so a test can compare them
        // and no browser or mail program starts.
        hooks.Shell([this](QWidget *, const QString &target) { opened << target; });
        owner.resize(300, 300);
        owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
    // The window goes first, while its owner still lives; if a test has closed it already the
    // pointer is null and the delete does nothing. The language is shared by the whole program,
    // and the tests that do not set it expect Russian texts.
    ~HelpWindow() override
    {
        delete help.data();
        UseLanguage(TLanguage::Russian);
    }

    // Opens the window, or brings up the open one, and waits until it is on the screen, since
    // scroll positions mean something only once the page is laid out. The reference is good until
    // the window is deleted; after a close, ask the guarded pointer instead.
    THelpForm &Open(const QString &section = QString())
    {
        help = ShowHelp(&owner, section);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(help.data()));
        return *help;
    }
    int Scrolled() const { return help->Browser1->verticalScrollBar()->value(); }
    // Whether the first line of the anchor's block is in the browser's view.
    bool InView(const QString &anchor) const
    {
        const QTextDocument &document = *help->Browser1->document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // The name may be on the block itself or on one of its fragments, the same two places
            // Parse looks in.
            bool named = block.charFormat().anchorNames().contains(anchor);
            for (auto it = block.begin(); !named && !it.atEnd(); ++it)
                named = it.fragment().charFormat().anchorNames().contains(anchor);
            if (!named)
                continue;
            // The block's top and the scroll bar's value are both measured from the top of the
            // document. Scrolled to 300 in a view 500 high, a top from 300 to 799 is in view and
            // one at 800 is not.
            const int top = static_cast<int>(document.documentLayout()->blockBoundingRect(block).top());
            return top >= Scrolled() && top < Scrolled() + help->Browser1->viewport()->height();
        }
        // An anchor the document does not have counts as out of view, so a lost section fails the
        // test that looks for it.
        return false;
    }
    // Carries out pending deleteLater calls. Ordinary event processing may leave them waiting for
    // an outer event loop, which a test body does not have, so they are sent by name.
    static void Process() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TestHooks hooks;
    QWidget owner;
    // Becomes null by itself when the window is deleted, which is how the tests see that a closed
    // window is really gone.
    QPointer<THelpForm> help;
    QStringList opened;
};

TEST_F(HelpWindow, OpensBesideTheGameWithoutHoldingItUp)
{
    THelpForm &window = Open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Справка"));
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window.parentWidget(), &owner);
    EXPECT_EQ(window.focusWidget(), window.Browser1) << "the keys go to the text at once";
    EXPECT_EQ(Scrolled(), 0);

    // Asked again, the same window comes up, now at a section.
    EXPECT_EQ(&Open(QStringLiteral("records")), &window);
    EXPECT_EQ(owner.findChildren<THelpForm *>().size(), 1);
    EXPECT_TRUE(InView(QStringLiteral("records")));
    // A section near the top could be in view without scrolling, so the position must have moved
    // as well.
    EXPECT_GT(Scrolled(), 0);
}

TEST_F(HelpWindow, GoesBesideItsOwnerWhereTheScreenHasRoom)
{
    // A fixed screen area, set before the window opens, keeps the result independent of the
    // machine the test runs on.
    hooks.AvailableScreenArea(QRect(0, 0, 1600, 900));
    owner.move(100, 50);
    const THelpForm &window = Open();
    EXPECT_GT(window.frameGeometry().left(), owner.frameGeometry().right());
    EXPECT_EQ(window.frameGeometry().top(), owner.frameGeometry().top());
    EXPECT_TRUE(QRect(0, 0, 1600, 900).contains(window.frameGeometry()));
}

TEST_F(HelpWindow, WithNoRoomBesideGoesOverItsOwnerWithinTheScreen)
{
    // A screen smaller than the page, as 1920 x 1080 at scale 3 would be.
    const QRect screen(0, 0, 640, 360);
    hooks.AvailableScreenArea(screen);
    // The owner covers x from 100 to about 400 of 640, which leaves some 240 on its right and 100
    // on its left, too little for the page on either side.
    owner.move(100, 50);
    const THelpForm &window = Open();
    EXPECT_TRUE(screen.contains(window.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().height(), screen.height());
    EXPECT_TRUE(window.frameGeometry().intersects(owner.frameGeometry()));
}

struct PlacementCase {
    const char *what;
    QRect owner;
    // Empty when neither side of the owner has room; the window then has to go over it.
    std::optional<QRect> expected;
};

class HelpPlacing : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(HelpPlacing, KeepsClearOfTheOwnerAndOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    // The page would like 600 x 560 and may be narrowed to 420, but no further.
    const std::optional<QRect> place = HelpPlacement(screen, GetParam().owner, QSize(600, 560), 420);
    EXPECT_EQ(place, GetParam().expected);
    if (place) {
        EXPECT_FALSE(place->intersects(GetParam().owner));
        EXPECT_TRUE(screen.contains(*place));
    }
}

// The right side is tried first, then the left. With the owner ending at 1450, the right has 1920
// - 1450 = 470, at least 420, so the page narrows to 470. With the owner at 1500 to 1900 only 20
// are left there, so the page goes left, from 1500 - 600 = 900. An owner at y = 900 would put the
// bottom at 1460, so the page rises to 1080 - 560 = 520. In the last case 200 and 120 are both too
// narrow.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpPlacing,
    ::testing::Values(PlacementCase{"right", QRect(100, 100, 400, 500), QRect(500, 100, 600, 560)},
                      PlacementCase{"right_narrower", QRect(0, 0, 1450, 500), QRect(1450, 0, 470, 560)},
                      PlacementCase{"left", QRect(1500, 100, 400, 500), QRect(900, 100, 600, 560)},
                      PlacementCase{"left_narrower", QRect(450, 0, 1470, 500), QRect(0, 0, 450, 560)},
                      PlacementCase{"raised_to_fit", QRect(100, 900, 400, 150), QRect(500, 520, 600, 560)},
                      PlacementCase{"no_room", QRect(200, 0, 1600, 1080), std::nullopt}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.what); });

// The width of 600 fits into the 900 beside the owner, but the height is cut from 560 to the
// screen's 400, and the top moves from the owner's 30 to 0 to make that fit. An empty screen area
// gives no place at all.
TEST(HelpPlacingTight, AScreenLowerThanThePageGivesItTheScreensHeight)
{
    EXPECT_EQ(HelpPlacement(QRect(0, 0, 1200, 400), QRect(0, 30, 300, 300), QSize(600, 560), 420),
              QRect(300, 0, 600, 400));
    EXPECT_EQ(HelpPlacement(QRect(), QRect(0, 0, 300, 300), QSize(600, 560), 420), std::nullopt);
}

class HelpInEachLanguage : public HelpWindow, public ::testing::WithParamInterface<TLanguage> {};

TEST_P(HelpInEachLanguage, ShowsThePageOfTheProgramsLanguage)
{
    const bool english = GetParam() == TLanguage::English;
    // Set before the window opens, as the page and the captions are checked as they stand on
    // opening.
    UseLanguage(GetParam());
    const THelpForm &window = Open();
    EXPECT_EQ(window.Browser1->source(), THelpForm::PageOf(GetParam()));
    EXPECT_EQ(window.windowTitle(), english ? QStringLiteral("Help") : QStringLiteral("Справка"));
    EXPECT_EQ(window.Close1->text(), english ? QStringLiteral("Close") : QStringLiteral("Закрыть"));
    EXPECT_EQ(window.Browser1->accessibleName(), window.windowTitle());
    const QString text = window.Browser1->document()->toPlainText();
    EXPECT_TRUE(text.contains(english ? QStringLiteral("How to play") : QStringLiteral("Как играть")));
    // Not a word of the other language: the pages are each whole.
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    // Checks both ways: the Russian page must have Cyrillic letters and the English one must have
    // none.
    EXPECT_EQ(text.contains(cyrillic), !english);
}

TEST_P(HelpInEachLanguage, HasEverySectionAndScrollsToEach)
{
    UseLanguage(GetParam());
    THelpForm &window = Open();
    // The source must list the sections in the exact order of SectionIds, so a section added to a
    // page has to be added there and to the other language's page too.
    EXPECT_EQ(SectionsOf(PageText(GetParam())), SectionIds);
    const TParsed parsed = Parse(*window.Browser1->document());
    for (const QString &id : SectionIds) {
        EXPECT_EQ(parsed.anchors.count(id), 1u) << id.toStdString();
        // Each jump starts from where the one before left the page, so the sections are reached
        // from a scrolled position as well as from the top.
        window.ShowSection(id);
        EXPECT_TRUE(InView(id)) << id.toStdString();
    }
}

TEST_P(HelpInEachLanguage, EveryLinkLeadsToASectionOfThePageAndEverySectionIsListed)
{
    UseLanguage(GetParam());
    const THelpForm &window = Open();
    const TParsed parsed = Parse(*window.Browser1->document());
    // With no links the loop below would check nothing, so an empty list ends the test here.
    ASSERT_FALSE(parsed.links.isEmpty());
    std::set<QString> linked;
    for (const QString &link : parsed.links) {
        ASSERT_TRUE(link.startsWith(QLatin1Char('#'))) << link.toStdString();
        // Dropping the leading # turns a link such as #game into the anchor's name, game.
        EXPECT_EQ(parsed.anchors.count(link.mid(1)), 1u) << link.toStdString();
        linked.insert(link.mid(1));
    }
    for (const QString &id : SectionIds) {
        // The contents are the list itself and need no link of their own.
        if (id != QLatin1String("contents")) {
            EXPECT_EQ(linked.count(id), 1u) << id.toStdString() << " is missing from the contents";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpInEachLanguage, ::testing::ValuesIn(BothLanguages),
                         [](const ::testing::TestParamInfo<TLanguage> &info) { return NameOf(info.param); });

// Needs no window: both sources are parsed on their own, and equal link lists mean that a
// translation has neither lost, added nor moved a link.
TEST(HelpPages, LinkTheSameSectionsInTheSameOrder)
{
    QTextDocument russian, english;
    russian.setHtml(PageText(TLanguage::Russian));
    english.setHtml(PageText(TLanguage::English));
    EXPECT_EQ(Parse(russian).links, Parse(english).links);
}

// Searches the whole source, the readable text included. The section id "colours" passes, since
// "color" is not part of it, but the spelling "color" or the word "background" in a sentence would
// fail the test.
TEST(HelpPages, SetNoColoursOfTheirOwn)
{
    // A fixed colour would be unreadable on one palette or the other.
    static const QRegularExpression colour(QStringLiteral("color|bgcolor|background|style\\s*="),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const TLanguage language : BothLanguages)
        EXPECT_FALSE(PageText(language).contains(colour)) << NameOf(language);
}

struct LinkCase {
    const char *what;
    const char *link;
    // False means the link is dropped: nothing is handed to the desktop and the page stays where
    // it is.
    bool toDesktop;
};

class HelpLinks : public HelpWindow, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(HelpLinks, StayOnThePageOrGoToTheDesktop)
{
    THelpForm &window = Open();
    // Taken before the link is followed, so a refused link can be told from one that loaded
    // another page.
    const QUrl page = window.Browser1->source();
    window.OpenLink(QUrl(QString::fromLatin1(GetParam().link)));
    EXPECT_EQ(window.Browser1->source(), page) << "the page is never left";
    EXPECT_EQ(opened,
              GetParam().toDesktop ? QStringList{QString::fromLatin1(GetParam().link)} : QStringList{});
    EXPECT_EQ(Scrolled(), 0);
}

// Web and mail links go out unchanged. The rest are refused, even a page in the program's own
// resources, and "rules.html#game" too: its fragment names a section that exists here, but the
// link is to another document.
INSTANTIATE_TEST_SUITE_P(Table, HelpLinks,
                         ::testing::Values(LinkCase{"web", "https://quindor.example.org/help", true},
                                           LinkCase{"mail", "mailto:quindor@example.org", true},
                                           LinkCase{"local_file", "file:///etc/passwd", false},
                                           LinkCase{"other_resource", "qrc:/help/help_en.html", false},
                                           LinkCase{"other_page", "rules.html#game", false},
                                           LinkCase{"program", "exec:/bin/sh", false}),
                         [](const ::testing::TestParamInfo<LinkCase> &info) {
                             return std::string(info.param.what);
                         });

TEST_F(HelpWindow, AnInnerLinkScrollsToItsSectionAndAltLeftComesBack)
{
    THelpForm &window = Open();
    window.OpenLink(QUrl(QStringLiteral("#thinking")));
    EXPECT_TRUE(InView(QStringLiteral("thinking")));
    EXPECT_GT(Scrolled(), 0);
    EXPECT_TRUE(opened.isEmpty());

    // Alt+Left is the text browser's own key for going back, so it works only if following the
    // link was recorded in the browser's history.
    QTest::keyClick(window.Browser1, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(HelpWindow, TheKeysFollowTheContentsLinks)
{
    THelpForm &window = Open();
    // Tab goes to the first link, the contents' first line; Enter follows it.
    QTest::keyClick(window.Browser1, Qt::Key_Tab);
    // Tab selects the link it reaches, so the format at the text cursor tells which link has the
    // focus.
    EXPECT_EQ(window.Browser1->textCursor().charFormat().anchorHref(), QStringLiteral("#game"));
    QTest::keyClick(window.Browser1, Qt::Key_Tab);
    EXPECT_EQ(window.Browser1->textCursor().charFormat().anchorHref(), QStringLiteral("#commands"));
    QTest::keyClick(window.Browser1, Qt::Key_Return);
    EXPECT_TRUE(InView(QStringLiteral("commands")));
    // The section is part of the browser's address too, not just a scroll position.
    EXPECT_EQ(window.Browser1->source().fragment(), QStringLiteral("commands"));
    EXPECT_TRUE(window.isVisible()) << "Enter on a link does not close the window";
}

struct CloseCase {
    const char *what;
    std::function<void(THelpForm &)> close;
};

class HelpClosing : public HelpWindow, public ::testing::WithParamInterface<CloseCase> {};

// Closing hides the window at once, but the object is deleted only when the deferred deletion is
// carried out. From then on the first reference must not be used, and the test goes by the guarded
// pointer.
TEST_P(HelpClosing, ClosesAndIsGoneUntilAskedAgain)
{
    THelpForm &window = Open(QStringLiteral("records"));
    GetParam().close(window);
    EXPECT_FALSE(window.isVisible());
    Process();
    EXPECT_TRUE(help.isNull()) << "the page is not kept while closed";
    EXPECT_TRUE(owner.isVisible());

    // The first window was left at the records; a new one opened without a section starts from the
    // top, so no position is carried over.
    THelpForm &again = Open();
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(Scrolled(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HelpClosing,
    ::testing::Values(CloseCase{"Esc", [](THelpForm &w) { QTest::keyClick(w.Browser1, Qt::Key_Escape); }},
                      CloseCase{"Esc_on_the_button",
                                [](THelpForm &w) {
                                    // Moves the focus off the text, so that Esc is tried from the
                                    // button as well.
                                    w.Close1->setFocus();
                                    QTest::keyClick(w.Close1, Qt::Key_Escape);
                                }},
                      CloseCase{"button", [](THelpForm &w) { QTest::mouseClick(w.Close1, Qt::LeftButton); }},
                      CloseCase{"close_box", [](THelpForm &w) { w.close(); }}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.what); });

// A dark palette put on the window alone, or on the whole program as a
// theme would put it.
struct PaletteCase {
    const char *what;
    bool application;
};

class HelpPalettes : public HelpWindow, public ::testing::WithParamInterface<PaletteCase> {
protected:
    // The program's palette outlives the test, so it is put back here, before the base class
    // deletes the window. The saved copy was taken while the fixture was built, ahead of any
    // change by the test body.
    ~HelpPalettes() override { QApplication::setPalette(lightPalette); }
    const QPalette lightPalette = QApplication::palette();
};

TEST_P(HelpPalettes, TheLinksTakeTheColourOfThePaletteAndTheTextTakesNone)
{
    // Opened at a later section, because at the top a lost reading position would go unnoticed.
    THelpForm &window = Open(QStringLiteral("pause"));
    const int at = Scrolled();
    // A copy of the window's palette, so the roles not set below keep their values.
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Link, QColor(0x80, 0xC0, 0xFF));
    if (GetParam().application)
        QApplication::setPalette(dark);
    else
        window.setPalette(dark);
    // The program's palette reaches the widgets through the event loop.
    QCoreApplication::processEvents();

    int links = 0;
    const QTextDocument &document = *window.Browser1->document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // An anchor without a target is a section's mark and not a link, so it is held to the
            // rule for ordinary text.
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                ++links;
                EXPECT_EQ(format.foreground().color(), QColor(0x80, 0xC0, 0xFF))
                    << it.fragment().text().toStdString();
            } else {
                // Drawn in the palette's text colour, whatever it is.
                EXPECT_EQ(format.foreground().style(), Qt::NoBrush) << it.fragment().text().toStdString();
            }
        }
    }
    // Shows that the loop did meet links, without which the colour check would pass on nothing.
    EXPECT_GT(links, 0);
    EXPECT_EQ(Scrolled(), at) << "the reader keeps their place";
}

INSTANTIATE_TEST_SUITE_P(Table, HelpPalettes,
                         ::testing::Values(PaletteCase{"window", false}, PaletteCase{"application", true}),
                         [](const ::testing::TestParamInfo<PaletteCase> &info) {
                             return std::string(info.param.what);
                         });

TEST_F(HelpWindow, AScreenReaderGetsTheWholeTextAndTheKeysWalkIt)
{
    THelpForm &window = Open();
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(window.Browser1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Справка"));
    EXPECT_TRUE(text->state().focusable);
    EXPECT_TRUE(text->state().readOnly);
    QAccessibleTextInterface *reader = text->textInterface();
    ASSERT_NE(reader, nullptr);
    const QString plain = window.Browser1->document()->toPlainText();
    // Paragraphs and table cells are parted by the document's own marks.
    QString read = reader->text(0, reader->characterCount());
    // The accessible text keeps the document's internal separators, where toPlainText gives line
    // breaks. Each is replaced by one character, so the two texts can be compared in full and
    // positions stay the same.
    for (QChar &c : read)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xFDD0)
            || c == QChar(0xFDD1))
            c = QLatin1Char('\n');
    EXPECT_EQ(read, plain);
    EXPECT_TRUE(plain.contains(QStringLiteral("Ctrl+Y")));

    // A caret that the arrows move, line by line, from the top.
    EXPECT_EQ(window.Browser1->textCursor().position(), 0);
    QTest::keyClick(window.Browser1, Qt::Key_Down);
    QTest::keyClick(window.Browser1, Qt::Key_Down);
    EXPECT_GT(window.Browser1->textCursor().position(), 0);
    // The screen reader must be told the same caret position as the one the arrow keys have moved.
    EXPECT_EQ(reader->cursorPosition(), window.Browser1->textCursor().position());
    EXPECT_TRUE(window.isVisible());
}

} // namespace
