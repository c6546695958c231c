// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "widgets/statusbar.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>

#include <algorithm>

namespace {

// How far a label's text reaches as drawn at the screen's pixel ratio: a
// font drawn at twice the size may be wider than twice its width at one. At
// a ratio of 1 the layout's own widths hold their texts as drawn, and stay.
int DrawnWidth(const QLabel &label)
{
    const QString text = label.text();
    const qreal ratio = label.devicePixelRatioF();
    // With 0 the caller falls back on the panel's set width, or on frame, indent and gap if those
    // are wider. Past this line the text has a last character for back() to read.
    if (text.isEmpty() || ratio <= 1)
        return 0;
    QFont font = label.font();
    // QFont reports -1 for the pixel size when it was set in points, so the unit actually in use
    // is the one scaled.
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * ratio));
    else
        font.setPointSizeF(font.pointSizeF() * ratio);
    const QFontMetricsF metrics(font);
    // A positive right bearing is blank space after the last glyph and needs no room. A negative
    // one, where the glyph overhangs, counts as 0.
    const qreal drawn =
        metrics.horizontalAdvance(text) - std::max<qreal>(metrics.rightBearing(text.back()), 0);
    // Back to logical pixels, rounded up so that no part is cut: 100 drawn pixels at a ratio of
    // 1.5 give 67.
    return qCeil(drawn / ratio);
}

} // namespace

TStatusBar::TStatusBar(QWidget *parent) : QWidget(parent) {}

void TStatusBar::SetPanels(const QList<int> &widths, const QStringList &texts)
{
    qDeleteAll(panels_);
    panels_.clear();
    // Both sets hold indexes, which would otherwise apply to the new panels. Growth, labels,
    // alignment and hiding must therefore be set again after each call.
    growing_.clear();
    hidden_.clear();
    widths_ = widths;
    // One entry per panel keeps SetPanelText's lookup in range; an empty label means it sets no
    // accessible name.
    labels_ = QStringList(widths.size(), QString());
    for (qsizetype i = 0; i < widths.size(); ++i) {
        auto *panel = new QLabel(texts.value(i), this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(2);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        panels_.append(panel);
    }
    LayoutPanels();
}

QString TStatusBar::PanelText(int index) const { return panels_.at(index)->text(); }

void TStatusBar::SetPanelText(int index, const QString &text)
{
    panels_.at(index)->setText(text);
    if (growing_.contains(index))
        LayoutPanels();
    if (!labels_.at(index).isEmpty())
        panels_.at(index)->setAccessibleName(text.isEmpty() ? labels_.at(index)
                                                            : labels_.at(index) + QLatin1Char(' ') + text);
}

void TStatusBar::SetPanelLabel(int index, const QString &label)
{
    labels_[index] = label;
    // Setting the same text again rebuilds the accessible name with the new label.
    SetPanelText(index, PanelText(index));
}

void TStatusBar::SetPanelGrows(int index)
{
    growing_.insert(index);
    LayoutPanels();
}

void TStatusBar::SetPanelAlignment(int index, Qt::Alignment horizontal)
{
    panels_.at(index)->setAlignment(horizontal | Qt::AlignVCenter);
}

void TStatusBar::SetPanelWidth(int index, int width)
{
    widths_[index] = width;
    LayoutPanels();
}

void TStatusBar::SetPanelShown(int index, bool shown)
{
    // The set, not the widget's visibility, records this: a child of a hidden bar is not visible
    // either.
    if (shown)
        hidden_.remove(index);
    else
        hidden_.insert(index);
    panels_.at(index)->setVisible(shown);
    LayoutPanels();
}

void TStatusBar::resizeEvent(QResizeEvent *) { LayoutPanels(); }

void TStatusBar::LayoutPanels()
{
    constexpr int gap = 2;
    int left = 0;
    qsizetype lastShown = panels_.size() - 1;
    // Stops at 0 even if that panel is hidden too; the loop below then skips them all.
    while (lastShown > 0 && hidden_.contains(lastShown))
        --lastShown;
    for (qsizetype i = 0; i < panels_.size(); ++i) {
        if (hidden_.contains(i))
            continue;
        const QLabel *panel = panels_.at(i);
        int own = widths_.at(i);
        // Text 40 wide with a 1-pixel frame and an indent of 2 needs 40 + 2 + 2 + 2 = 46. The gap
        // is included because setGeometry takes it off again.
        if (growing_.contains(i))
            own = std::max(own, panel->fontMetrics().horizontalAdvance(panel->text())
                                    + 2 * panel->frameWidth() + std::max(panel->indent(), 0) + gap);
        else
            // A fixed panel still holds what is drawn of its text.
            own = std::max(own,
                           DrawnWidth(*panel) + 2 * panel->frameWidth() + std::max(panel->indent(), 0) + gap);
        const bool last = i == lastShown;
        // In a bar 300 wide with 220 taken, a last panel of 60 gets 80. In a bar too narrow it
        // keeps its own width and runs past the edge.
        const int panelWidth = last ? std::max(own, width() - left) : own;
        panels_.at(i)->setGeometry(left, gap, panelWidth - gap, height() - gap);
        left += panelWidth;
    }
}
