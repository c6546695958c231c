// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/dialogs.h"
#include "platform/jpeg.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "windows/aboutbox.h"
#include "windows/mainform.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);

// One call caught by the shell hook. The parent pointer is kept for comparison with the card's
// address; the record does not own it.
struct Opened {
    QWidget *parent;
    QString target;
};

// The card on screen by itself, its links caught instead of opened.
class AboutWindow : public ::testing::Test {
protected:
    // The hook must be in place before the first click, since from then on a link's target lands
    // in opened. Waiting for exposure matters because clicks and moves go through windowHandle(),
    // which exists only once the window has been created. A failed EXPECT is recorded while the
    // test body still runs; ASSERT cannot be used in a constructor.
    AboutWindow()
    {
        hooks.Shell([this](QWidget *parent, const QString &target) { opened.push_back({parent, target}); });
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    // Where a control's middle is in the card's window.
    QPoint Middle(const QWidget *w) const { return w->mapTo(&box, w->rect().center()); }
    // The click goes to the window and not to a control, so Qt picks the widget under the point as
    // it does for a real mouse. The point is in the card's own coordinates, the ones Middle()
    // returns.
    void ClickAt(QPoint at) { QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, at); }
    void Click(const QWidget *w) { ClickAt(Middle(w)); }
    void MoveTo(QPoint at) { QTest::mouseMove(box.windowHandle(), at); }

    // Members are built in this order and destroyed in reverse, so the hooks exist before the card
    // does and outlast it.
    TestHooks hooks;
    TAboutBox box;
    std::vector<Opened> opened;
};

TEST_F(AboutWindow, IsAFramelessCardWithAOnePixelBorderCentredOnTheDesktop)
{
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    // One pixel of border on each side of the 225 by 233 client area gives 225 + 2 = 227 and 233 +
    // 2 = 235. Equal minimum and maximum sizes keep the card from being resized.
    EXPECT_EQ(box.size(), QSize(227, 235));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_EQ(box.ClientArea->geometry(), QRect(1, 1, 225, 233));
    EXPECT_EQ(box.GroupBox1->geometry(), QRect(0, 0, 225, 233));

    const QImage shot = box.grab().toImage();
    const QColor border = QApplication::palette().color(QPalette::Window);
    // The four corners and the middles of the left and bottom edges. The last column is 226 and
    // the last row 234, one less than the size.
    for (QPoint p :
         {QPoint(0, 0), QPoint(226, 0), QPoint(0, 234), QPoint(226, 234), QPoint(0, 117), QPoint(113, 234)})
        EXPECT_EQ(shot.pixelColor(p), border) << p.x() << "," << p.y();
    // If the palette's window colour were white, the border checks above would pass on a card
    // without a border.
    EXPECT_NE(border, QColor(Qt::white)) << "the border would not show";
    // The style shades a group's frame a trace; the card still reads as white
    // and not as the window colour.
    for (const QWidget *w : {box.GroupBox1, box.GroupBox2, box.GroupBox3}) {
        const QPoint inside = w->mapTo(&box, QPoint(w->width() - 4, w->height() / 2));
        EXPECT_GE(shot.pixelColor(inside).value(), 0xF8) << w->objectName().toStdString();
        EXPECT_GT(shot.pixelColor(inside).value(), border.value()) << w->objectName().toStdString();
    }

    // virtualGeometry() spans all screens of the virtual desktop, so with several monitors the
    // centre is that of the whole. QRect::center() rounds down: on a desktop 800 wide starting at
    // 0 it gives 399, and a card of 227 must then start at 399 - 113 = 286.
    const QPoint centre = QGuiApplication::primaryScreen()->virtualGeometry().center();
    EXPECT_EQ(box.geometry().center(), centre);
}

// name and parent are object names, and pos is relative to the parent. The text is a label's text
// or a group's title; for the two pictures it stays empty and is not compared.
struct ControlCase {
    const char *name;
    const char *parent;
    QPoint pos;
    QString text;
    QString hint;
};

// The program's texts and places; the links' addresses come from AboutLinks.
std::vector<ControlCase> Controls()
{
    using namespace AboutLinks;
    return {
        {"GroupBox2", "GroupBox1", {8, 16}, QStringLiteral("Программа"), {}},
        {"GroupBox3", "GroupBox1", {8, 120}, QStringLiteral("Автор"), {}},
        {"Image1", "GroupBox2", {8, 16}, {}, {}},
        {"Label1",
         "GroupBox2",
         {92, 24},
         QStringLiteral("Quindor"),
         ProgramSite + QStringLiteral(" - Сайт программы. Здесь всегда можно скачать новую версию.")},
        {"Label2",
         "GroupBox2",
         {92, 40},
         QStringLiteral("Версия 1.2..4"),
         QStringLiteral("Жду ваших предложений для реализации в следующей версии.")},
        {"Label3",
         "GroupBox2",
         {92, 56},
         QStringLiteral("30 августа 2003г."),
         QStringLiteral("Дата релиза.")},
        {"Label4", "GroupBox2", {92, 72}, QStringLiteral("Freeware, \"AS IS\""), {}},
        {"Image2", "GroupBox3", {8, 16}, {}, {}},
        {"Label5", "GroupBox3", {92, 24}, QStringLiteral("Тихон Заречный"), {}},
        {"Label7", "GroupBox3", {92, 40}, QStringLiteral("Россия, Заречинск"), {}},
        {"Label6",
         "GroupBox3",
         {92, 56},
         QStringLiteral("ЗГТУ"),
         InstitutionSite + QStringLiteral(" - Заречинский государственный технический университет")},
        {"Label9",
         "GroupBox3",
         {168, 56},
         QStringLiteral("ПМИ"),
         QStringLiteral("Кафедра прикладной математики и информатики")},
        {"Label8",
         "GroupBox3",
         {92, 72},
         AuthorMail,
         QStringLiteral("Любые идеи, баги (!!!) и пожелания...")},
    };
}

TEST_F(AboutWindow, ShowsEveryTextAtItsPlaceWhollyInsideItsGroup)
{
    EXPECT_EQ(box.GroupBox1->title(), QStringLiteral("О..."));
    for (const ControlCase &c : Controls()) {
        SCOPED_TRACE(c.name);
        // The search goes through the whole tree by object name. ASSERT is needed because w is
        // dereferenced below; it ends the test, so the rows after a missing control are not
        // checked.
        auto *w = box.findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(c.parent));
        EXPECT_EQ(w->pos(), c.pos);
        EXPECT_EQ(w->toolTip(), c.hint);
        // The pictures are labels too, but they hold a pixmap, so they fail this condition and the
        // group box cast alike and get only the checks shared by all rows.
        if (auto *label = qobject_cast<QLabel *>(w); label && label->pixmap().isNull()) {
            EXPECT_EQ(label->text(), c.text);
            EXPECT_GE(label->width(), label->sizeHint().width()) << "the text is cut";
            EXPECT_EQ(label->height(), 13);
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            EXPECT_EQ(group->title(), c.text);
        }
        // geometry() is in the parent's coordinates and the parent's rect() starts at 0, 0, so the
        // two can be compared without mapping.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << "sticks out of its group";
    }
    EXPECT_EQ(box.Label3->size(), QSize(109, 13));
    EXPECT_EQ(box.Image1->size(), QSize(80, 80));
    EXPECT_EQ(box.Image2->size(), QSize(80, 80));
    EXPECT_LE(box.Label6->geometry().right(), box.Label9->x()) << "the two abbreviations overlap";
}

TEST_F(AboutWindow, HintsShowAsTooltips)
{
    for (const ControlCase &c : Controls()) {
        if (c.hint.isEmpty())
            continue;
        auto *w = box.findChild<QWidget *>(QString::fromLatin1(c.name));
        // Sending the help event directly skips the delay a resting pointer would need. The event
        // wants the same point twice, once in the control's coordinates and once on the screen.
        QHelpEvent ask(QEvent::ToolTip, w->rect().center(), w->mapToGlobal(w->rect().center()));
        QApplication::sendEvent(w, &ask);
        EXPECT_TRUE(QToolTip::isVisible()) << c.name;
        // The application has one tooltip for all controls, so being visible is not enough: the
        // text shows that it belongs to this control and not to the previous row.
        EXPECT_EQ(QToolTip::text(), c.hint) << c.name;
        QToolTip::hideText();
    }
}

TEST_F(AboutWindow, ShowsTheTwoPicturesDecodedByLibjpeg)
{
    const std::pair<TLabel *, const char *> pictures[] = {{box.Image1, ":/pictures/knight.jpg"},
                                                          {box.Image2, ":/pictures/board.jpg"}};
    for (auto [image, path] : pictures) {
        QFile file(QString::fromLatin1(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QImage expected = DecodeJpeg(file.readAll());
        ASSERT_FALSE(expected.isNull()) << path;
        // The comparison is exact, so a decoder that rounds even one pixel differently fails.
        // QImage equality also compares the formats, hence the conversion to RGB32 of what the
        // pixmap gives back.
        EXPECT_EQ(image->pixmap().toImage().convertToFormat(QImage::Format_RGB32), expected) << path;
    }
}

TEST_F(AboutWindow, PicturesOfTwiceThePixelsKeepTheirPlace)
{
    for (const char *path : {":/pictures/knight@2x.jpg", ":/pictures/board@2x.jpg"}) {
        QFile file(QString::fromLatin1(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QByteArray bytes = file.readAll();
        // FF C0 is the JPEG marker that starts a baseline frame, FF C2 a progressive one.
        // Compressed data cannot imitate them, because an FF byte there is followed by a stuffed
        // zero.
        EXPECT_TRUE(bytes.contains("\xFF\xC0") && !bytes.contains("\xFF\xC2")) << path << " is baseline";
        const QImage decoded = DecodeJpeg(bytes);
        ASSERT_EQ(decoded.size(), QSize(160, 160)) << path;
        TAboutBox::ShowPicture(box.Image1, bytes);
        const QPixmap shown = box.Image1->pixmap();
        // 160 pixels at a ratio of 2 take 160 / 2 = 80 units, the size of the label, while the
        // pixmap keeps all its pixels. Both files are shown in Image1 in turn.
        EXPECT_EQ(shown.devicePixelRatio(), 2) << path;
        EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(80, 80)) << path;
        EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_RGB32), decoded) << path;
    }
}

TEST_F(AboutWindow, ADamagedPictureLeavesItsPlaceBlank)
{
    QFile file(QStringLiteral(":/pictures/knight.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    // Cutting 300 bytes off the end leaves the header intact, so the decoder starts normally and
    // runs out of data later. A partly decoded picture must not be shown.
    TAboutBox::ShowPicture(box.Image1, good.left(good.size() - 300));
    EXPECT_TRUE(box.Image1->pixmap().isNull());

    // Blank: the picture's place shows only the white of its group.
    const QImage shot = box.grab().toImage();
    const QRect place(box.Image1->mapTo(&box, QPoint(0, 0)), box.Image1->size());
    // Every third pixel is enough: 27 rows of 27 samples over the 80 by 80 place. Zero saturation
    // means pure grey, so a leftover of the old picture with any tint fails even when it is
    // bright.
    for (int y = place.top(); y <= place.bottom(); y += 3)
        for (int x = place.left(); x <= place.right(); x += 3) {
            const QColor c = shot.pixelColor(x, y);
            ASSERT_TRUE(c.value() >= 0xF8 && c.saturation() == 0) << x << "," << y;
        }

    TAboutBox::ShowPicture(box.Image1, good);
    EXPECT_FALSE(box.Image1->pixmap().isNull()) << "a good picture shows again";
}

// Each name in the table runs as a test of its own with a new card, because a click that closes
// the card leaves nothing to click for the next name.
class AboutWindowClicks : public AboutWindow, public ::testing::WithParamInterface<const char *> {};

// Everything but the links and the department closes the card.
TEST_P(AboutWindowClicks, ClosesTheCard)
{
    auto *w = box.findChild<QWidget *>(QString::fromLatin1(GetParam()));
    ASSERT_NE(w, nullptr);
    // A group box's own area: right of everything in it.
    const QPoint at =
        qobject_cast<QGroupBox *>(w) ? w->mapTo(&box, QPoint(w->width() - 4, w->height() - 6)) : Middle(w);
    ClickAt(at);
    EXPECT_FALSE(box.isVisible());
    // Accepted is how the card reports a closing click; merely hiding the window would leave the
    // result at its initial value, Rejected.
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_TRUE(opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, AboutWindowClicks,
                         ::testing::Values("GroupBox1", "GroupBox2", "GroupBox3", "Label2", "Label3",
                                           "Label4", "Label5", "Label7", "Image1", "Image2"));

TEST_F(AboutWindow, AClickOnTheBorderClosesTheCard)
{
    // The client area starts at x = 1, so column 0 belongs to the card itself and the click
    // reaches no child control. 117 is halfway down the 235 rows.
    ClickAt(QPoint(0, 117));
    EXPECT_FALSE(box.isVisible());
}

TEST_F(AboutWindow, AClickOnTheDepartmentDoesNothing)
{
    Click(box.Label9);
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(opened.empty());
}

TEST_F(AboutWindow, LinksOpenTheirTargetsAndLeaveTheCardOpen)
{
    const std::pair<TLabel *, QString> links[] = {
        {box.Label1, AboutLinks::ProgramSite},
        {box.Label6, AboutLinks::InstitutionSite},
        {box.Label8, QStringLiteral("mailto:") + AboutLinks::AuthorMail},
    };
    for (const auto &[label, target] : links) {
        // Emptied for each link, so a size of 1 proves that this click opened one target. The
        // ASSERT on the size also guards front(), which needs a non-empty vector.
        opened.clear();
        Click(label);
        ASSERT_EQ(opened.size(), 1u) << label->objectName().toStdString();
        EXPECT_EQ(opened.front().target, target);
        EXPECT_EQ(opened.front().parent, &box);
        EXPECT_TRUE(box.isVisible());
        EXPECT_TRUE(label->font().underline());
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_TRUE(QUrl(AboutLinks::ProgramSite).host().endsWith(QStringLiteral("example.org")));
}

TEST_F(AboutWindow, LinksTurnSilverUnderThePointerAndBlackAfterIt)
{
    // The title starts in the palette's text colour, not in a fixed black. After the pointer has
    // left it once, it is black like the other two.
    EXPECT_EQ(box.Label1->FontColor(), QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(box.Label6->FontColor(), QColor(Qt::black));
    EXPECT_EQ(box.Label8->FontColor(), QColor(Qt::black));

    // A point over no link: 4 pixels from the right edge and 8 down, above the inner groups that
    // start at 16. In the card's window that is 222, 9.
    const QPoint away = box.GroupBox1->mapTo(&box, QPoint(box.GroupBox1->width() - 4, 8));
    for (TLabel *link : {box.Label1, box.Label6, box.Label8}) {
        SCOPED_TRACE(link->objectName().toStdString());
        // Starting from outside makes the next move a real entry into the link, whatever the
        // pointer was over before.
        MoveTo(away);
        MoveTo(Middle(link));
        EXPECT_EQ(link->FontColor(), Silver);
        MoveTo(away);
        EXPECT_EQ(link->FontColor(), QColor(Qt::black));
    }

    // The colours stay from one showing to the next.
    MoveTo(Middle(box.Label6));
    // The card is hidden with the pointer still on Label6. Hiding and showing must not recolour
    // the links, so this one is expected to stay silver.
    box.hide();
    box.show();
    EXPECT_EQ(box.Label1->FontColor(), QColor(Qt::black)) << "the title stays black";
    EXPECT_EQ(box.Label6->FontColor(), Silver);
}

// The links by keys: Tab from one to the next, Enter or Space opens it.
TEST_F(AboutWindow, TabReachesTheLinksAndEnterOpensThem)
{
    box.activateWindow();
    // Without an active window focusWidget() can be null, and the keys below would have no
    // receiver.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // The focused widget is looked up at each press, so every key goes wherever the previous one
    // moved the focus.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    // Before a key the card holds the focus itself: Enter opens nothing, and
    // no link shows a frame.
    key(Qt::Key_Return);
    EXPECT_TRUE(opened.empty());
    const QImage before = box.grab().toImage();

    const std::pair<TLabel *, QString> links[] = {
        {box.Label1, AboutLinks::ProgramSite},
        {box.Label6, AboutLinks::InstitutionSite},
        {box.Label8, QStringLiteral("mailto:") + AboutLinks::AuthorMail},
    };
    for (const auto &[label, target] : links) {
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), label) << label->objectName().toStdString();
        EXPECT_TRUE(label->KeyboardFocused());
        EXPECT_NE(box.grab().toImage(), before) << "the focused link shows it";
        opened.clear();
        // The middle link is opened with Space and the other two with Return, which covers both
        // keys in one round.
        key(label == box.Label6 ? Qt::Key_Space : Qt::Key_Return);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front().target, target);
        EXPECT_TRUE(box.isVisible());
    }
    // The order is Label1, Label6, Label8 and back to Label1, so one Backtab from the first link
    // lands on the last.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box.Label1) << "round again";
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), box.Label8);
    // A click leaves the focus where it was and never frames a link.
    Click(box.Label9);
    EXPECT_EQ(QApplication::focusWidget(), box.Label8);
}

TEST_F(AboutWindow, ScreenReadersSeeLinksTheyCanPress)
{
    QAccessibleInterface *link = QAccessible::queryAccessibleInterface(box.Label8);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), AboutLinks::AuthorMail);
    EXPECT_EQ(link->text(QAccessible::Description), box.Label8->toolTip());
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Runs whatever the press may have queued; the press need not take effect inside doAction()
    // itself.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().target, QStringLiteral("mailto:") + AboutLinks::AuthorMail);
    EXPECT_NE(QAccessible::queryAccessibleInterface(box.Label9)->role(), QAccessible::Link) << "no link";
}

TEST_F(AboutWindow, LooksAsBeforeUntilAKey)
{
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    const QImage shown = box.grab().toImage();
    // Switching the keyboard links off must not change a single pixel, which shows that links
    // reachable by Tab draw nothing extra until they get the focus by a key.
    for (TLabel *link : {box.Label1, box.Label6, box.Label8})
        link->SetKeyboardLink(false);
    EXPECT_EQ(box.grab().toImage(), shown);
}

// "О..." on the main window.
class AboutCommand : public MainWindowTest {
protected:
    AboutCommand()
    {
        // A message box is a failure here, but it still gets an answer, so the command can run to
        // its end.
        hooks.Messages([](const QString &text, TMsgDlgType, TMsgDlgButtons) {
            ADD_FAILURE() << "unexpected message " << text.toStdString();
            return TModalResult::OK;
        });
        hooks.Shell([this](QWidget *, const QString &target) { opened.push_back(target); });
        // The form shows this test's card instead of its own, which lets ChooseAbout() check the
        // address of the card that comes up.
        form->AboutBox = &box;
    }

    // Runs "О..." and, once the card is up, what a person does with it.
    void ChooseAbout(std::function<void()> whileTheCardIsUp)
    {
        // The handler must be set up before the command is triggered, because trigger() returns
        // only after the card has closed. For the same reason whileTheCardIsUp has to end by
        // closing the card.
        WhileModalUp<TAboutBox>(form.get(), [this, whileTheCardIsUp](TAboutBox &card) {
            EXPECT_EQ(&card, &box) << "the card is shown modally";
            EXPECT_FALSE(form->isVisible()) << "the main window is hidden meanwhile";
            whileTheCardIsUp();
        });
        form->About1->trigger();
    }

    void ClickOnCard(const QWidget *w)
    {
        QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, w->mapTo(&box, w->rect().center()));
    }

    TAboutBox box;
    std::vector<QString> opened;
};

TEST_F(AboutCommand, HidesTheMainWindowAndBringsItBackAtItsPlace)
{
    const QPoint place = form->pos();
    ChooseAbout([this] { ClickOnCard(box.Image2); });
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), place);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(AboutCommand, ALinkLeavesTheCardUpAndTheNextClickClosesIt)
{
    ChooseAbout([this] {
        ClickOnCard(box.Label8);
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(form->isVisible());
        ClickOnCard(box.Label3);
    });
    // Comparing the whole vector also shows that the closing click on Label3 opened nothing.
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("mailto:") + AboutLinks::AuthorMail});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AboutCommand, TheMainWindowComesBackHoweverTheCardCloses)
{
    const QPoint place = form->pos();
    // Escape rejects the dialog, where a click accepts it, so the main window's return must not
    // depend on the result.
    ChooseAbout([this] { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), place);
}

TEST_F(AboutCommand, CanBeChosenAgainAndAgain)
{
    for (int i = 0; i < 3; ++i)
        ChooseAbout([this] { ClickOnCard(box.GroupBox3); });
    EXPECT_TRUE(form->isVisible());
}

} // namespace
