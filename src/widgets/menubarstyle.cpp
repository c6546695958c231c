// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "widgets/menubarstyle.h"

#include <QStyleOptionMenuItem>

namespace {

// Around an item's title.
constexpr int HorizontalPadding = 4;
constexpr int VerticalPadding = 1;

} // namespace

int TMenuBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_MenuBarItemSpacing)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TMenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                      const QWidget *widget) const
{
    if (type == CT_MenuBarItem)
        return size + QSize(2 * HorizontalPadding, 2 * VerticalPadding);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void TMenuBarStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    // The desktop's style draws the item, its highlight included, inside the
    // padding.
    if (element == CE_MenuBarItem) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            QStyleOptionMenuItem inner(*item);
            inner.rect =
                item->rect.adjusted(HorizontalPadding, VerticalPadding, -HorizontalPadding, -VerticalPadding);
            QProxyStyle::drawControl(element, &inner, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
