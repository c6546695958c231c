// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "widgets/menubarstyle.h"

#include "platform/png.h"

#include <QApplication>
#include <QPixmap>
#include <QStyleOptionMenuItem>

namespace {

// Around an item's title.
constexpr int HorizontalPadding = 4;
constexpr int VerticalPadding = 1;

// The overflow arrow of Qt's own styles, at the sizes they give it: the same
// pictures, read as the PNGs they are.
QIcon CommonExtensionArrow(bool rightToLeft)
{
    QIcon icon;
    for (int width : {8, 16, 32}) {
        const QString name =
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1%2.png")
                .arg(rightToLeft ? QStringLiteral("rtl-") : QString())
                .arg(width);
        icon.addPixmap(QPixmap::fromImage(ReadPng(name)));
    }
    return icon;
}

} // namespace

void TMenuBarStyle::Install()
{
    if (dynamic_cast<TMenuBarStyle *>(QApplication::style()) == nullptr)
        QApplication::setStyle(new TMenuBarStyle);
}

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

QIcon TMenuBarStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                  const QWidget *widget) const
{
    // Only where the desktop's style is Qt's Fusion, whose arrow these are;
    // another style keeps its own.
    if (icon == SP_ToolBarHorizontalExtensionButton
        && baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        // The direction as Qt's styles take it.
        const bool rightToLeft =
            option != nullptr ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        return CommonExtensionArrow(rightToLeft);
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
