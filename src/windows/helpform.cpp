// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/helpform.h"

#include "platform/environment.h"
#include "platform/shell.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

namespace {

// A page's width and height when the screen allows it, and the least width
// worth putting beside the main window rather than over it.
constexpr QSize PageSize(600, 560);
constexpr int LeastBesideWidth = 420;

bool IsWebLink(const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http")
           || scheme == QLatin1String("mailto");
}

} // namespace

THelpForm::THelpForm(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // Closing the help never ends the program, whatever else is hidden.
    setAttribute(Qt::WA_QuitOnClose, false);
    Browser1->setAccessibleName(tr("Справка"));
    // A caret in the text, so that the arrows read it line by line and a
    // screen reader follows; Tab goes from link to link.
    Browser1->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(Browser1, &QTextBrowser::anchorClicked, this, &THelpForm::OpenLink);
    connect(Close1, &QPushButton::clicked, this, &QDialog::reject);
    Browser1->installEventFilter(this);
    resize(PageSize);
    LoadPage(PageOf(CurrentLanguage()));
    Browser1->setFocus(Qt::OtherFocusReason);
}

QUrl THelpForm::PageOf(TLanguage language)
{
    return QUrl(language == TLanguage::English ? QStringLiteral("qrc:/help/help_en.html")
                                               : QStringLiteral("qrc:/help/help_ru.html"));
}

void THelpForm::LoadPage(const QUrl &page)
{
    // The parser gives links the colour they have when it reads them: the
    // palette's, so that they stay readable on a dark one. The rest of the
    // text takes the palette's colours as it is drawn.
    Browser1->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: %1; }").arg(Browser1->palette().color(QPalette::Link).name()));
    // The browser does not read the page it shows again by itself.
    if (Browser1->source().adjusted(QUrl::RemoveFragment) == page)
        Browser1->reload();
    else
        Browser1->setSource(page);
}

void THelpForm::ShowSection(const QString &id)
{
    if (!id.isEmpty())
        Browser1->scrollToAnchor(id);
}

void THelpForm::OpenLink(const QUrl &link)
{
    // The browser hands its links on resolved against the page; a test or
    // a caller may give the bare "#id".
    const QUrl page = Browser1->source().adjusted(QUrl::RemoveFragment);
    const QUrl target = page.resolved(link);
    if (target.adjusted(QUrl::RemoveFragment) == page) {
        if (target.hasFragment())
            Browser1->setSource(target);
        return;
    }
    if (IsWebLink(link))
        ShellOpen(this, link.toString());
}

bool THelpForm::eventFilter(QObject *watched, QEvent *event)
{
    // The browser is told once its own palette has changed, the window
    // before its children's have. The links' colour is read with the page:
    // read it again, where the reader was.
    if (watched == Browser1 && event->type() == QEvent::PaletteChange && !Browser1->source().isEmpty()) {
        const int at = Browser1->verticalScrollBar()->value();
        LoadPage(Browser1->source().adjusted(QUrl::RemoveFragment));
        Browser1->verticalScrollBar()->setValue(at);
    }
    return QDialog::eventFilter(watched, event);
}

void THelpForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (placed_ || parentWidget() == nullptr)
        return;
    placed_ = true;
    const QWidget *owner = parentWidget()->window();
    const QRect available = AvailableScreenArea(*owner);
    // The frame, where the window system has told it already, counts too.
    const QSize frame = frameGeometry().size() - size();
    if (const std::optional<QRect> place =
            HelpPlacement(available, owner->frameGeometry(), size() + frame, LeastBesideWidth)) {
        resize(place->size() - frame);
        move(place->topLeft());
    } else if (!available.isEmpty()) {
        // Over the game, then, but never larger than the screen (a small
        // one at scale 2 has less room than the page asks for).
        const QSize fitting = (size() + frame).boundedTo(available.size());
        resize(fitting - frame);
        move(CentredIn(fitting, available));
    }
}

std::optional<QRect> HelpPlacement(const QRect &available, const QRect &owner, QSize wanted, int least)
{
    if (available.isEmpty())
        return std::nullopt;
    const int height = std::min(wanted.height(), available.height());
    const int top = std::clamp(owner.top(), available.top(), available.bottom() + 1 - height);
    const int right = available.right() - owner.right();
    const int left = owner.left() - available.left();
    if (right >= least)
        return QRect(owner.right() + 1, top, std::min(wanted.width(), right), height);
    if (left >= least) {
        const int width = std::min(wanted.width(), left);
        return QRect(owner.left() - width, top, width, height);
    }
    return std::nullopt;
}

THelpForm *ShowHelp(QWidget *parent, const QString &section)
{
    auto *help =
        parent != nullptr ? parent->findChild<THelpForm *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (help == nullptr) {
        help = new THelpForm(parent);
        help->setAttribute(Qt::WA_DeleteOnClose);
    }
    help->show();
    help->raise();
    help->activateWindow();
    help->ShowSection(section);
    return help;
}
