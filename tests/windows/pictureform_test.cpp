// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// "Сохранить картинку": the window's choices, the file dialog after it, and
// what reaches the file.

#include "board/boardpicture.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/specialfiles.h"
#include "windows/pictureform.h"

#include <QBuffer>
#include <QImageReader>
#include <QSvgRenderer>
#include <QTest>
#include <deque>

namespace {

// Runs SavePicture from its choice window through the file dialog to the written file, with the
// user's part scripted. The fixture's hooks record the message boxes and file dialogs and answer
// them from queues that a test fills beforehand. A test queues its names and answers, then calls
// Save, which arms a handler for the window and runs the command; the checks then read what was
// recorded and what lies in the hooks' folder. FromPng turns saved bytes back into pixels, so a
// file can be compared with a picture drawn in memory. Other tests put TPictureForm on its own and
// check what it offers and shows.
QImage FromPng(const QByteArray &png)
{
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "png");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

class PictureWindow : public ::testing::Test {
protected:
    PictureWindow()
    {
        // With no answer queued a box gets OK, so a test has to queue answers only where it
        // matters which button is pressed.
        hooks.Messages([this](const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons) {
            notices.push_back({text, kind, buttons});
            if (answers.empty())
                return TModalResult::OK;
            const TModalResult answer = answers.front();
            answers.pop_front();
            return answer;
        });
        // An empty queue stands for a cancelled dialog. The dialog is recorded before that is
        // decided, so a cancelled one still shows in `asked`.
        hooks.FileDialogs([this](const TFileDialog &dialog) -> std::optional<QString> {
            asked.push_back(dialog);
            if (chosen.empty())
                return std::nullopt;
            const QString name = chosen.front();
            chosen.pop_front();
            return name;
        });
        for (const auto &[x, y] : DeadEndWalk8x8)
            board.PlayMove(x, y);
    }

    QString Path(const QString &name) const { return hooks.FilePath(name); }

    // "Сохранить картинку" with the window answered by `answer`, which must
    // close it.
    void Save(std::function<void(TPictureForm &)> answer, int cellSize = 25)
    {
        // This must be armed before SavePicture, which opens the window and returns only once it
        // is closed; the checks after Save rely on the command being over.
        WhileModalUp<TPictureForm>(&host, std::move(answer));
        SavePicture(&host, board, cellSize);
    }

    // Chooses the format and the cell size, then presses OK.
    static std::function<void(TPictureForm &)> Choose(TPictureFormat format, int cell)
    {
        // The captures are copies, since the handler runs after Choose has returned and its
        // parameters are gone.
        return [format, cell](TPictureForm &form) {
            (format == TPictureFormat::Png ? form.Png1 : form.Svg1)->click();
            // The size is looked up by the item's data, not its position. One that is not offered
            // gives index -1 and leaves nothing selected, so `cell` has to be in the list.
            form.Cell1->setCurrentIndex(form.Cell1->findData(cell));
            form.OK1->click();
        };
    }

    // Declared first, so the hooks are built before the widgets below and destroyed after them.
    TestHooks hooks;
    QWidget host;
    TQuindorPan board;
    std::vector<Notice> notices;
    std::deque<TModalResult> answers;
    std::deque<QString> chosen;
    std::vector<TFileDialog> asked;
};

// `given` is the board's own cell size, `chosen` the offered size the window must start on.
struct CellChoice {
    int given, chosen;
};

class PictureCellChoice : public PictureWindow, public ::testing::WithParamInterface<CellChoice> {};

TEST_P(PictureCellChoice, IsTheZoomsSizeNearestToTheBoards)
{
    TPictureForm form;
    form.SetChoices(8, GetParam().given);
    EXPECT_EQ(form.CellSize(), GetParam().chosen);
    // One `arg` call fills both %1 marks: a size of 25 on 8 cells reads 200 × 200.
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Размер картинки: %1 × %1").arg(8 * GetParam().chosen));
}

// 30 goes to 32, which is 2 away, rather than to 25, which is 5 away. 14 lies 2 from both 12 and
// 16, and the tie goes to the larger. 1 and 255 lie outside the range and end at 12 and 50.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureCellChoice,
                         ::testing::Values(CellChoice{25, 25}, CellChoice{12, 12}, CellChoice{50, 50},
                                           CellChoice{30, 32}, CellChoice{14, 16}, CellChoice{1, 12},
                                           CellChoice{255, 50}));

TEST_F(PictureWindow, OffersBothFormatsAndEveryCellSizeAndShowsThePicturesSize)
{
    TPictureForm form;
    form.SetChoices(12, 25);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Сохранить картинку"));
    EXPECT_EQ(form.Format(), TPictureFormat::Png);
    QStringList sizes;
    for (int i = 0; i < form.Cell1->count(); ++i)
        sizes << form.Cell1->itemText(i);
    EXPECT_EQ(sizes, (QStringList{"12", "16", "20", "25", "32", "40", "50"}));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Размер картинки: 300 × 300"));
    // The size shown must follow the box at once, without OK: 12 cells of 25 make 300, of 50 make
    // 600.
    form.Cell1->setCurrentIndex(form.Cell1->findData(50));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Размер картинки: 600 × 600"));
    form.Svg1->click();
    EXPECT_EQ(form.Format(), TPictureFormat::Svg);
    EXPECT_EQ(form.Label1->buddy(), form.Cell1);
}

// `typed` is the name the file dialog gives back, `saved` the one name that must exist afterwards.
struct SaveCase {
    TPictureFormat format;
    int cell;
    const char *typed, *saved;
};

class PictureSave : public PictureWindow, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(PictureSave, WritesTheChosenFormatAtTheChosenCellSize)
{
    const SaveCase c = GetParam();
    const bool png = c.format == TPictureFormat::Png;
    chosen = {Path(QString::fromUtf8(c.typed))};
    Save(Choose(c.format, c.cell));

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Kind, TFileDialog::TKind::Save);
    EXPECT_EQ(asked[0].Filter, png ? QStringLiteral("Картинки PNG (*.png)|*.png")
                                   : QStringLiteral("Рисунки SVG (*.svg)|*.svg"));
    EXPECT_EQ(asked[0].FileName, png ? QStringLiteral("quindor-8x8.png") : QStringLiteral("quindor-8x8.svg"));
    EXPECT_TRUE(notices.empty());
    const QByteArray bytes = FileBytes(Path(QString::fromUtf8(c.saved)));
    if (png) {
        // QImage takes pictures of different formats as unequal, so both sides are brought to
        // RGB32 before comparing.
        EXPECT_EQ(FromPng(bytes), TBoardPicture(board).Image(c.cell).convertToFormat(QImage::Format_RGB32));
    } else {
        // An SVG is judged by parsing and by its default size, 96 × 96 for cells of 12, not by its
        // pixels.
        QSvgRenderer svg(bytes);
        ASSERT_TRUE(svg.isValid());
        EXPECT_EQ(svg.defaultSize(), QSize(8 * c.cell, 8 * c.cell));
    }
    // The whole folder is listed, so a temporary file or one under the name as typed would fail
    // the test too.
    EXPECT_EQ(NamesIn(hooks.FilePath(QString())), QStringList{QString::fromUtf8(c.saved)}) << "nothing else";
}

// The extension is added unless the name already ends in the chosen format's own. "board.png"
// saved as SVG becomes "board.png.svg", and the match minds case: "board.PNG" becomes
// "board.PNG.png".
INSTANTIATE_TEST_SUITE_P(Choices, PictureSave,
                         ::testing::Values(SaveCase{TPictureFormat::Png, 25, "board", "board.png"},
                                           SaveCase{TPictureFormat::Png, 40, "board.png", "board.png"},
                                           SaveCase{TPictureFormat::Svg, 12, "board", "board.svg"},
                                           SaveCase{TPictureFormat::Svg, 50, "board.png", "board.png.svg"},
                                           SaveCase{TPictureFormat::Png, 16, "board.PNG", "board.PNG.png"}));

TEST_F(PictureWindow, CancelledInTheWindowOrTheFileDialogItWritesNothing)
{
    Save([](TPictureForm &form) { form.Cancel1->click(); });
    EXPECT_TRUE(asked.empty()) << "no file asked for";

    Save([](TPictureForm &form) { QTest::keyClick(&form, Qt::Key_Escape); });
    EXPECT_TRUE(asked.empty());

    Save(Choose(TPictureFormat::Svg, 25)); // the file dialog is cancelled
    // `asked` is not cleared between the three attempts, so 1 also confirms that the first two
    // never reached the file dialog.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(NamesIn(hooks.FilePath(QString())).isEmpty());
}

TEST_F(PictureWindow, EnterTakesTheChoicesAsShown)
{
    chosen = {Path(QStringLiteral("board"))};
    // Return goes to the size box, not to the OK button, and must still accept the window. The
    // untouched choices give PNG and 8 × 32 = 256 pixels.
    Save([](TPictureForm &form) { QTest::keyClick(form.Cell1, Qt::Key_Return); }, 32);
    const QImage saved = FromPng(FileBytes(Path(QStringLiteral("board.png"))));
    EXPECT_EQ(saved.size(), QSize(256, 256)) << "PNG, at the cell size given";
}

TEST_F(PictureWindow, AFileOfTheExtendedNameIsReplacedOnlyWhenTheUserSaysSo)
{
    const QByteArray earlier("an earlier picture");
    WriteFileBytes(Path(QStringLiteral("board.svg")), earlier);
    const Notice question{QStringLiteral("board.svg уже существует.\nЗаменить его?"),
                          TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo};

    // The dialog returns "board" and the file written is "board.svg", a name the dialog could not
    // have asked about, so the command asks itself.
    chosen = {Path(QStringLiteral("board"))};
    answers = {TModalResult::No};
    Save(Choose(TPictureFormat::Svg, 25));
    EXPECT_EQ(notices, std::vector<Notice>{question});
    EXPECT_EQ(FileBytes(Path(QStringLiteral("board.svg"))), earlier);

    chosen = {Path(QStringLiteral("board"))};
    answers = {TModalResult::Yes};
    Save(Choose(TPictureFormat::Svg, 25));
    // `notices` still holds the first question, hence two. The earlier bytes are no SVG, so a
    // valid one proves the replacement.
    EXPECT_EQ(notices, (std::vector<Notice>{question, question}));
    EXPECT_TRUE(QSvgRenderer(FileBytes(Path(QStringLiteral("board.svg")))).isValid());

    // A name with its extension was the dialog's own question.
    notices.clear();
    chosen = {Path(QStringLiteral("board.svg"))};
    Save(Choose(TPictureFormat::Svg, 25));
    EXPECT_TRUE(notices.empty());
}

TEST_F(PictureWindow, AFailedWriteSaysSoAndKeepsTheEarlierFile)
{
    const QByteArray earlier("an earlier picture");
    const Notice failed{QStringLiteral("Не удалось сохранить картинку."), TMsgDlgType::Error,
                        TMsgDlgButtons::OK};
    WriteFileBytes(Path(QStringLiteral("board.png")), earlier);
    chosen = {Path(QStringLiteral("board.png"))};
    {
        // The limit ends with the block, before the checks. A picture of 400 × 400 has to need
        // more than the 1000 allowed for the write to fail.
        FileSizeLimit limit(1000);
        Save(Choose(TPictureFormat::Png, 50));
    }
    EXPECT_EQ(notices, std::vector<Notice>{failed});
    EXPECT_EQ(FileBytes(Path(QStringLiteral("board.png"))), earlier);
    // A failed write must not leave a partial file beside the earlier one.
    EXPECT_EQ(NamesIn(hooks.FilePath(QString())), QStringList{QStringLiteral("board.png")});

    notices.clear();
    // Something that is not a regular file must be refused, not replaced: it has to be a pipe
    // still afterwards.
    MakePipe(Path(QStringLiteral("pipe.svg")));
    chosen = {Path(QStringLiteral("pipe.svg"))};
    Save(Choose(TPictureFormat::Svg, 25));
    EXPECT_EQ(notices, std::vector<Notice>{failed});
    EXPECT_EQ(Describe(Path(QStringLiteral("pipe.svg"))), QStringLiteral("pipe"));
}

TEST_F(PictureWindow, ThePictureIsOfTheBoardAsTheCommandFoundIt)
{
    board.SetSize(8);
    board.PlayMove(0, 0);
    board.PlayMove(2, 1);
    // Drawn before the command runs, with two moves on the board. The third comes while the window
    // is up, so the file matches this image only if the board's state was taken before that.
    const QImage expected = TBoardPicture(board).Image(25);
    chosen = {Path(QStringLiteral("board.png"))};
    // A replay steps on while the window is up.
    Save([this](TPictureForm &form) {
        board.PlayMove(4, 2);
        Choose(TPictureFormat::Png, 25)(form);
    });
    // Shows that the third move really was made, without which the comparison below would prove
    // nothing.
    ASSERT_EQ(board.MoveCount, 3);
    EXPECT_EQ(FromPng(FileBytes(Path(QStringLiteral("board.png")))),
              expected.convertToFormat(QImage::Format_RGB32));
}

} // namespace
