// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/pictureform.h"

#include "board/quindorpan.h"
#include "model/settings.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "windows/mainparts.h"

#include <QFileInfo>
#include <cstdlib>

// Saves the board as a PNG or SVG picture after two modal dialogs, either of which can end the job
// with nothing written. SavePicture takes the picture first, hands its side to TPictureForm
// through SetChoices, and reads Format and CellSize back once exec returns Accepted. SetChoices
// has to come before the form is shown: until then side_ is 0 and the pixel size would work out as
// 0.
TPictureForm::TPictureForm(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Each size goes in as text and as the item's data; SetChoices and CellSize read the data.
    for (int cell : CellSizes)
        Cell1->addItem(QString::number(cell), cell);
    Cell1->setAccessibleDescription(
        tr("Сторона клетки на картинке; на экране сейчас %1.").arg(DefaultCellSize));
    connect(OK1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel1, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the list is filled, since the first addItem already changes the current
    // index.
    connect(Cell1, &QComboBox::currentIndexChanged, this, [this] { ShowPixelSize(); });
}

void TPictureForm::SetChoices(int side, int cell)
{
    side_ = side;
    int chosen = 0;
    // With <= the later item wins a tie: were the list 24 and then 32, a cell of 28 would be 4
    // from both, and 32 is chosen.
    for (int i = 1; i < Cell1->count(); ++i)
        if (std::abs(Cell1->itemData(i).toInt() - cell) <= std::abs(Cell1->itemData(chosen).toInt() - cell))
            chosen = i;
    Cell1->setAccessibleDescription(tr("Сторона клетки на картинке; на экране сейчас %1.").arg(cell));
    Cell1->setCurrentIndex(chosen);
    // Called outright because setCurrentIndex gives no signal when the index stays the same, while
    // side_ may have changed.
    ShowPixelSize();
}

TPictureFormat TPictureForm::Format() const
{
    return Svg1->isChecked() ? TPictureFormat::Svg : TPictureFormat::Png;
}

int TPictureForm::CellSize() const { return Cell1->currentData().toInt(); }

void TPictureForm::ShowPixelSize()
{
    // A side of 9 with cells of 40 makes 360, shown for both width and height.
    const int pixels = side_ * CellSize();
    Label2->setText(tr("Размер картинки: %1 × %1").arg(pixels));
}

void SavePicture(QWidget *parent, const TQuindorPan &board, int cellSize)
{
    // Taken now: a replay may go on stepping while the dialogs are up.
    const TBoardPicture picture(board);
    TPictureForm form(parent);
    form.SetChoices(picture.Side(), cellSize);
    if (form.exec() != QDialog::Accepted)
        return;
    const TPictureFormat format = form.Format();
    const int cell = form.CellSize();

    const bool png = format == TPictureFormat::Png;
    const QString extension = png ? QStringLiteral(".png") : QStringLiteral(".svg");
    TFileDialog dialog;
    dialog.Kind = TFileDialog::TKind::Save;
    dialog.Filter =
        png ? TPictureForm::tr("Картинки PNG (*.png)|*.png") : TPictureForm::tr("Рисунки SVG (*.svg)|*.svg");
    dialog.FileName = QStringLiteral("quindor-%1x%1").arg(picture.Side()) + extension;
    if (!dialog.Execute(parent))
        return;
    const QString name = WithExtension(dialog.FileName, extension);
    // The dialog asked about the name as typed, not about this one.
    if (name != dialog.FileName && QFileInfo::exists(name)
        && MessageDlg(FileDialogReplaceQuestion(QFileInfo(name).fileName()), TMsgDlgType::Confirmation,
                      TMsgDlgButtons::YesNo)
               != TModalResult::Yes)
        return;
    if (!picture.Save(name, format, cell))
        MessageDlg(TPictureForm::tr("Не удалось сохранить картинку."), TMsgDlgType::Error,
                   TMsgDlgButtons::OK);
}
