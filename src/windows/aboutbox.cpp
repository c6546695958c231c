// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/aboutbox.h"

#include "platform/application.h"
#include "platform/cursors.h"
#include "platform/environment.h"
#include "platform/jpeg.h"
#include "platform/shell.h"
#include "platform/theme.h"

#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);

QByteArray ResourceBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    // Closing the card never ends the program, though the main window is
    // hidden then: only the main window does.
    setAttribute(Qt::WA_QuitOnClose, false);

    // What shows around the white client area is the window colour: the
    // 1-pixel border. The card is printed black on white in either look.
    for (QWidget *box : {static_cast<QWidget *>(ClientArea), static_cast<QWidget *>(GroupBox1),
                         static_cast<QWidget *>(GroupBox2), static_cast<QWidget *>(GroupBox3)}) {
        KeepPaletteAdjusted(box, [](QPalette &p) {
            p.setColor(QPalette::Window, Qt::white);
            p.setColor(QPalette::WindowText, Qt::black);
        });
        box->setAutoFillBackground(true);
    }

    Label1->setToolTip(AboutLinks::ProgramSite
                       + tr(" - Сайт программы. Здесь всегда можно скачать новую версию."));
    Label6->setToolTip(AboutLinks::InstitutionSite
                       + tr(" - Заречинский государственный технический университет"));
    Label8->setText(AboutLinks::AuthorMail);

    // Labels fit their text, as in the fonts they were laid out for; the
    // release date keeps its box.
    for (TLabel *label : {Label1, Label2, Label4, Label5, Label6, Label7, Label8, Label9})
        label->adjustSize();

    Label6->SetFontColor(Qt::black);
    Label8->SetFontColor(Qt::black);
    for (TLabel *link : {Label1, Label6, Label8}) {
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        link->setCursor(CursorByNumber(crHandPoint));
        link->OnMouseEnter = [this, link] { MouseEnter(link); };
        link->OnMouseLeave = [this, link] { MouseLeave(link); };
    }
    // Tab goes from link to link, Enter opens it, Esc closes the card.
    for (TLabel *link : {Label1, Label6, Label8})
        link->SetKeyboardLink(true);
    Image1->setAccessibleName(tr("Рисунок: конь"));
    Image2->setAccessibleName(tr("Рисунок: обход доски конём"));
    Label1->OnClick = [this] { KnightClick(); };
    Label6->OnClick = [this] { OrbelinClick(); };
    Label8->OnClick = [this] { MailClick(); };
    // Label9, the department, takes its clicks and does nothing with them.

    for (TGroupBox *box : {GroupBox1, GroupBox2, GroupBox3})
        box->OnClick = [this] { ClickBox(); };
    for (TLabel *plain : {Label2, Label3, Label4, Label5, Label7, Image1, Image2})
        plain->OnClick = [this] { ClickBox(); };

    ShowPictures();
}

void TAboutBox::ShowPictures()
{
    // Screens of more pixels get the pictures drawn at twice the size.
    const qreal ratio = devicePixelRatioF();
    if (ratio == picturesRatio_)
        return;
    picturesRatio_ = ratio;
    const QString suffix = ratio > 1 ? QStringLiteral("@2x.jpg") : QStringLiteral(".jpg");
    ShowPicture(Image1, ResourceBytes(QStringLiteral(":/pictures/knight") + suffix));
    ShowPicture(Image2, ResourceBytes(QStringLiteral(":/pictures/board") + suffix));
}

void TAboutBox::ShowPicture(TLabel *image, const QByteArray &jpeg)
{
    QImage decoded = DecodeJpeg(jpeg);
    if (decoded.isNull()) {
        image->clear();
        return;
    }
    // Shown in the picture's logical 80 x 80 pixels whatever it holds.
    decoded.setDevicePixelRatio(decoded.width() / qreal(image->width()));
    image->setPixmap(QPixmap::fromImage(decoded));
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // The card itself holds the focus at first, so that the first Tab lands
    // on the first link and nothing shows a focus frame before a key.
    setFocus(Qt::ActiveWindowFocusReason);
    // Centred on the desktop each time; nobody can move a window without a frame.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(CentredIn(size(), screen->virtualGeometry()));
    ShowPictures();
    QDialog::showEvent(event);
}

// Only the border is the window's own; everything inside takes its clicks.
void TAboutBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void TAboutBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    if (click)
        RunAction([this] { ClickBox(); });
}

void TAboutBox::ClickBox() { accept(); }

void TAboutBox::KnightClick() { ShellOpen(this, AboutLinks::ProgramSite); }

void TAboutBox::OrbelinClick() { ShellOpen(this, AboutLinks::InstitutionSite); }

void TAboutBox::MailClick() { ShellOpen(this, QStringLiteral("mailto:") + AboutLinks::AuthorMail); }

void TAboutBox::MouseEnter(TLabel *link) { link->SetFontColor(Silver); }

void TAboutBox::MouseLeave(TLabel *link) { link->SetFontColor(Qt::black); }
