// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/language.h"
#include "support/testhooks.h"
#include "windows/aboutbox.h"
#include "windows/colordlg.h"
#include "windows/helpform.h"
#include "windows/mainform.h"
#include "windows/makingform.h"
#include "windows/pictureform.h"
#include "windows/puzzleform.h"
#include "windows/rulesform.h"
#include "windows/waitform.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// --- Which language a desktop gets -------------------------------------------

struct UiLanguagesCase {
    // In order of preference, best first; the same language may appear in several spellings.
    QStringList uiLanguages;
    TLanguage expected;
};

class LanguageChoice : public ::testing::TestWithParam<UiLanguagesCase> {};

// The first entry in Russian or English decides: in de, de-Latn-DE, de-DE, ru the German entries
// are passed over and ru gives Russian. A list of other languages with neither of the two gives
// English, while "C" alone or an empty list gives Russian.
TEST_P(LanguageChoice, FollowsTheFirstLanguageTheProgramHas)
{
    EXPECT_EQ(LanguageFor(GetParam().uiLanguages), GetParam().expected);
}

// The lists are the ones Qt 6.4 gives for these environments.
INSTANTIATE_TEST_SUITE_P(
    AsQtReportsThem, LanguageChoice,
    ::testing::Values(UiLanguagesCase{{"C"}, TLanguage::Russian}, // LANG=C, POSIX, C.UTF-8, unset
                      UiLanguagesCase{{}, TLanguage::Russian},    // nothing at all
                      UiLanguagesCase{{"ru-RU", "ru-Cyrl-RU", "ru"}, TLanguage::Russian}, // ru_RU.UTF-8
                      UiLanguagesCase{{"en", "en-Latn-US", "en-US"}, TLanguage::English}, // LANGUAGE=en
                      UiLanguagesCase{{"en-US", "en-Latn-US", "en"}, TLanguage::English}, // en_US.UTF-8
                      UiLanguagesCase{{"de-DE", "de-Latn-DE", "de"}, TLanguage::English}, // de_DE.UTF-8
                      UiLanguagesCase{{"uk-UA", "uk-Cyrl-UA", "uk"},
                                      TLanguage::English}, // a Cyrillic language is not Russian
                      // LANGUAGE=de:ru: German is not there, the next wish is.
                      UiLanguagesCase{{"de", "de-Latn-DE", "de-DE", "ru", "ru-Cyrl-RU", "ru-RU"},
                                      TLanguage::Russian},
                      UiLanguagesCase{{"fr-FR", "en-GB"}, TLanguage::English}));

// --- What every window shows under a desktop's environment --------------------

// The sample quindor_print_texts prints, in today's Russian, byte for byte.
const char *const RussianTexts = R"(main.caption=Quindor
main.button=Начать игру!
main.size=Размер:
main.menus=Игра|Настройки|Подсказка|?..
main.items=Новая игра|Загрузить|Звук|По шагам|О...
main.status=Число:|Осталось:
main.running=Сдаться
message.text=Неверный файл.\nЭто не сохранённая игра "Quindor".
message.ok=OK
question.text=Прервать игру?
question.buttons=Да|Нет
replace.question=game.sav уже существует.\nЗаменить его?
open.filter=Сохранённые игры (*.sav)
open.look_in=Перейти к:
picker.caption=Цвет
picker.cancel=Отмена
picker.labels=&Тон:|&Нас:|&Ярк:|&Красный:|&Зелёный:|С&иний:|&Альфа-канал:|&HTML:
wait.caption=Подождите.
wait.buttons=Лучшее решение|Отмена
wait.remark=Думаю...
wait.last=Надежда умирает последней :(
rules.caption=Правила игры
rules.text=Цель игры: пройти по всему полю.\nПравила: \n1. Ходить можно только буквой Г.\n2. На каждой клетке можно побывать       \n    только один раз.\nИстория: головоломка впервые была \nпредложена математиком Эйлером.
colours.caption=Цвета
colours.labels=Тёмная клетка:|Цвет клетки|Линии:
about.boxes=О...|Программа|Автор
about.labels=Quindor|Версия 1.2..4|30 августа 2003г.|Freeware, "AS IS"|Тихон Заречный|ЗГТУ
about.hint=Любые идеи, баги (!!!) и пожелания...
records.caption=Рекорды
records.kinds=Вид:|Открытый обход|Замкнутый обход|Головоломки
records.tabs=Лучшие времена|График
records.buttons=Сбросить|Экспорт…|OK
records.chart=Время побед, 8 × 8:|Игр в истории: 1, побед: 1, из них с помощью: 0.
records.puzzles=Размер|Сложность|Сыграно|Выиграно|С помощью|Лучшее время|Дата
records.daily=Головоломка дня сегодня ещё не решена. Дней подряд: 0, самое большее: 0.
records.export=Таблицы CSV (*.csv)|*.csv
)";

const char *const EnglishTexts = R"(main.caption=Quindor
main.button=Start game!
main.size=Size:
main.menus=Game|Settings|Hint|?..
main.items=New game|Load|Sound|Step by step|About...
main.status=Moves:|Left:
main.running=Give up
message.text=Wrong file.\nThis is not a saved "Quindor" game.
message.ok=OK
question.text=Abandon the game?
question.buttons=Yes|No
replace.question=game.sav already exists.\nDo you want to replace it?
open.filter=Saved games (*.sav)
open.look_in=Look in:
picker.caption=Colour
picker.cancel=Cancel
picker.labels=Hu&e:|&Sat:|&Val:|&Red:|&Green:|Bl&ue:|A&lpha channel:|&HTML:
wait.caption=Please wait.
wait.buttons=Best so far|Cancel
wait.remark=Thinking...
wait.last=Hope dies last :(
rules.caption=Rules of the game
rules.text=Goal: visit every cell of the board.\nRules: \n1. The knight moves in an L shape.\n2. Each cell may be visited\n    only once.\nHistory: the puzzle was first posed\nby the mathematician Euler.
colours.caption=Colours
colours.labels=Dark cells:|Cell colour|Lines:
about.boxes=About...|Program|Author
about.labels=Quindor|Version 1.2..4|30 August 2003|Freeware, "AS IS"|Tikhon Zarechny|ZSTU
about.hint=Any ideas, bugs (!!!) and wishes...
records.caption=Records
records.kinds=Kind:|Open tour|Closed tour|Puzzles
records.tabs=Best times|Chart
records.buttons=Reset|Export…|OK
records.chart=Winning times, 8 × 8:|Games in the history: 1, won: 1, of them with help: 0.
records.puzzles=Size|Difficulty|Played|Won|With help|Best time|Date
records.daily=Puzzle of the day not solved yet today. Days in a row: 0, longest: 0.
records.export=CSV tables (*.csv)|*.csv
)";

struct DesktopCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores; hence C_UTF8 for C.UTF-8.
    const char *name;
    QStringList variables; // NAME=value, on top of an environment with no language set
    const char *expected;
};

class DesktopLanguage : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopLanguage, EveryWindowSpeaksIt)
{
    // The texts come from a child process, so each case gets an environment of its own and the
    // language of the test program stays as it is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Whatever the machine running the tests has set must go first: an inherited LC_ALL would
    // outrank the LANG of a case.
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        environment.remove(QString::fromLatin1(name));
    // The part before the first = is the name and the part after it the value, so LANG=en_US.UTF-8
    // splits into LANG and en_US.UTF-8. A value must not contain another =, since section 1 ends
    // there.
    for (const QString &variable : GetParam().variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    // An empty settings directory keeps the user's own configuration out of the result. It is
    // deleted with this object, which therefore has to outlive the process.
    QTemporaryDir config;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // The offscreen platform lets the windows be built without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess texts;
    texts.setProcessEnvironment(environment);
    // Warnings on standard error must not mix with the output that is compared byte for byte; they
    // are shown if the exit code is wrong.
    texts.setProcessChannelMode(QProcess::SeparateChannels);
    texts.start(QStringLiteral(QUINDOR_PRINT_TEXTS), {});
    // Waits up to a minute. The result is also false when the program could not be started, and
    // then there is no output worth comparing.
    ASSERT_TRUE(texts.waitForFinished(60000)) << "quindor_print_texts did not end";
    EXPECT_EQ(texts.exitCode(), 0) << texts.readAllStandardError().constData();
    EXPECT_EQ(texts.readAllStandardOutput().toStdString(), std::string(GetParam().expected));
}

// The last case sets two variables that disagree: LANGUAGE outranks LANG, so ru wins over en_US.
INSTANTIATE_TEST_SUITE_P(Environments, DesktopLanguage,
                         ::testing::Values(DesktopCase{"nothing_set", {}, RussianTexts},
                                           DesktopCase{"C", {"LANG=C"}, RussianTexts},
                                           DesktopCase{"POSIX", {"LC_ALL=POSIX"}, RussianTexts},
                                           DesktopCase{"C_UTF8", {"LANG=C.UTF-8"}, RussianTexts},
                                           DesktopCase{"ru_RU", {"LANG=ru_RU.UTF-8"}, RussianTexts},
                                           DesktopCase{"LANGUAGE_en", {"LANGUAGE=en"}, EnglishTexts},
                                           DesktopCase{"en_US", {"LANG=en_US.UTF-8"}, EnglishTexts},
                                           DesktopCase{"de_DE", {"LANG=de_DE.UTF-8"}, EnglishTexts},
                                           DesktopCase{"LANGUAGE_ru_over_en_US",
                                                       {"LANG=en_US.UTF-8", "LANGUAGE=ru"},
                                                       RussianTexts}),
                         [](const ::testing::TestParamInfo<DesktopCase> &info) {
                             return std::string(info.param.name);
                         });

// --- The fixed layouts hold the texts of both languages -----------------------

// How far right a label's text is drawn, in the window's pixels: the text
// painted alone at the screen's pixel ratio and its last inked column found,
// so that a font drawn wider at a scale than its metrics say is caught.
int DrawnTextWidth(const QLabel &label)
{
    const qreal ratio = label.devicePixelRatioF();
    const QFontMetrics metrics(label.font());
    // A label with a buddy draws its mnemonic's "&" as an underline.
    QString text = label.text();
    if (label.buddy() != nullptr)
        text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    QImage image(QSize(2 * metrics.horizontalAdvance(text) + 20, 2 * metrics.height()) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, metrics.ascent()), text);
    painter.end();
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160)
                return static_cast<int>(std::ceil((x + 1) / ratio));
    return 0;
}

// The controls of a window whose text does not fit in them, by name, with
// the width needed and the width they have.
std::string ClippedTexts(QWidget &window)
{
    QStringList clipped;
    const auto check = [&](const QWidget *control, const QString &text, int needed) {
        if (text.isEmpty())
            return;
        if (needed > control->width())
            clipped << QStringLiteral("%1 \"%2\": %3 > %4")
                           .arg(control->objectName(), text)
                           .arg(needed)
                           .arg(control->width());
        // A control that sizes itself to its text must stay inside its box.
        const QWidget *parent = control->parentWidget();
        if (parent != nullptr && !control->isWindow() && control->geometry().right() >= parent->width())
            clipped << QStringLiteral("%1 \"%2\" runs out of %3")
                           .arg(control->objectName(), text, parent->objectName());
    };
    // The text against the room inside the frame and the indicator; the
    // size hints add padding that may well be cut.
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        // A hidden label (a status panel out of use) shows nothing to clip.
        if (label->wordWrap() || label->text().contains(QLatin1Char('\n')) || !label->isVisibleTo(&window))
            continue;
        // The indent moves a left-aligned text in from the frame.
        const int indent = label->alignment() & Qt::AlignLeft ? std::max(label->indent(), 0) : 0;
        const int room = label->contentsRect().width() - 2 * label->margin() - indent;
        check(label, label->text(), DrawnTextWidth(*label) + label->width() - room);
    }
    for (QCheckBox *box : window.findChildren<QCheckBox *>()) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        check(box, box->text(),
              box->fontMetrics().horizontalAdvance(box->text()) + box->width() - room.width());
    }
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        // The bare text inside the button's frame: a push button's size hint
        // asks for more room than the text needs.
        const int frame = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        check(button, button->text(), button->fontMetrics().horizontalAdvance(button->text()) + frame);
    }
    for (const QGroupBox *box : window.findChildren<QGroupBox *>())
        check(box, box->title(), box->fontMetrics().horizontalAdvance(box->title()) + 16);
    return clipped.join(QStringLiteral("; ")).toStdString();
}

class Layouts : public ::testing::TestWithParam<TLanguage> {
protected:
    // The language is chosen before the test body builds its windows, so they are created with it
    // in place.
    Layouts() { UseLanguage(GetParam()); }
    // The language is shared by the whole program, so it is put back for the tests that run
    // afterwards.
    ~Layouts() override { UseLanguage(TLanguage::Russian); }

    TestHooks hooks;
};

TEST_P(Layouts, NoWindowClipsItsTexts)
{
    TMainForm form;
    TRulesForm rules(form);
    TColorDlg colours(form);
    TAboutBox about;
    THelpForm help(&form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Laid out by its layouts: shown.
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    for (QWidget *window :
         {static_cast<QWidget *>(&form), static_cast<QWidget *>(&rules), static_cast<QWidget *>(&colours),
          static_cast<QWidget *>(&about), static_cast<QWidget *>(&help)})
        EXPECT_EQ(ClippedTexts(*window), std::string());

    // The running look's caption and the replay's.
    form.ButtonClick();
    EXPECT_EQ(ClippedTexts(form), std::string());
    form.Button1->setText(QCoreApplication::translate("TMainForm", "Остановить"));
    EXPECT_EQ(ClippedTexts(form), std::string());

    // All four menu titles in the bar, none behind an overflow arrow.
    const QList<QAction *> menus = form.MainMenu1->actions();
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_LE(form.MainMenu1->actionGeometry(menus.last()).right(), form.MainMenu1->width());
    const auto *overflow = form.MainMenu1->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(overflow == nullptr || !overflow->isVisible());

    // Every remark of the thinking window fits its panel.
    TWaitForm wait(&form);
    for (int k = 0; k < TWaitForm::ThinkMessages.size(); ++k) {
        wait.StatusBar1->SetPanelText(1, TWaitForm::ThinkMessage(k));
        EXPECT_EQ(ClippedTexts(wait), std::string()) << k;
    }
    wait.StatusBar1->SetPanelText(
        1, QCoreApplication::translate("TWaitForm", TWaitForm::NoTourMessage.toUtf8().constData()));
    EXPECT_EQ(ClippedTexts(wait), std::string());

    // The rules: every line in view, none wrapped.
    rules.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rules));
    const QTextDocument *text = rules.RichEdit1->document();
    int lines = 0;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    EXPECT_EQ(lines, text->blockCount()) << "no line wraps";
    EXPECT_LE(lines * rules.RichEdit1->fontMetrics().lineSpacing(), rules.RichEdit1->viewport()->height());
}

// Run with the other windows at every scale the layouts are checked at.
TEST_P(Layouts, NoWindowClipsItsTextsInThePictureWindow)
{
    TPictureForm picture;
    picture.SetChoices(100, 50); // the longest size it shows
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    EXPECT_EQ(ClippedTexts(picture), std::string());
    const bool russian = GetParam() == TLanguage::Russian;
    EXPECT_EQ(picture.windowTitle(),
              russian ? QStringLiteral("Сохранить картинку") : QStringLiteral("Save picture"));
    EXPECT_EQ(picture.Label2->text(), russian ? QStringLiteral("Размер картинки: 5000 × 5000")
                                              : QStringLiteral("Picture size: 5000 × 5000"));
}

// The puzzle's choice, with its longest level shown, and its making window.
TEST_P(Layouts, NoWindowClipsItsTextsInThePuzzlesWindows)
{
    TMainForm form;
    TPuzzleForm choice(&form);
    for (int level = 0; level < choice.LevelBox->count(); ++level) {
        choice.LevelBox->setCurrentIndex(level);
        choice.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&choice));
        EXPECT_EQ(ClippedTexts(choice), std::string()) << level;
        EXPECT_GE(choice.LevelBox->width(),
                  choice.LevelBox->fontMetrics().horizontalAdvance(choice.LevelBox->currentText()))
            << level;
    }
    TMakingForm making(&form, *form.N3, [] { return false; });
    making.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&making));
    EXPECT_EQ(ClippedTexts(making), std::string());
    const bool russian = GetParam() == TLanguage::Russian;
    EXPECT_EQ(making.StatusBar1->PanelText(1),
              russian ? QStringLiteral("Составляю головоломку...") : QStringLiteral("Making the puzzle..."));
    EXPECT_EQ(making.windowTitle(), russian ? QStringLiteral("Подождите.") : QStringLiteral("Please wait."));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Layouts, ::testing::Values(TLanguage::Russian, TLanguage::English),
                         [](const ::testing::TestParamInfo<TLanguage> &info) {
                             // Names the two runs by language; without this function they would be
                             // numbered 0 and 1.
                             return info.param == TLanguage::Russian ? "Russian" : "English";
                         });

} // namespace
