// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/colorpicker.h"

#include "platform/freememory.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

namespace {

// Lets the user pick a colour and converts between Qt's colours and the board's integers. Execute
// gets its answer from the responder if one is set, otherwise from a modal dialog. Both ways fill
// the same optional, so a cancel and an invalid colour alike leave Color untouched.
ColorDialogResponder &Responder()
{
    static ColorDialogResponder responder;
    return responder;
}

} // namespace

void SetColorDialogResponder(ColorDialogResponder responder) { Responder() = std::move(responder); }

std::uint32_t ColorValueOf(const QColor &color)
{
    // The colour may be held in another model such as HSV, so it is converted first. Red 255,
    // green 128, blue 0 gives 0x0080FF.
    const QColor rgb = color.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8
           | static_cast<std::uint32_t>(rgb.blue()) << 16;
}

QColor QColorOfValue(std::uint32_t value) { return QColor(RgbOfValue(value)); }

bool TColorDialog::Execute(QWidget *parent)
{
    std::optional<QColor> chosen;
    if (Responder()) {
        chosen = Responder()(*this);
    } else {
        {
            // Qt's own dialog everywhere, so it looks and answers the same on
            // every desktop; it always shows the basic and the custom colours.
            QColorDialog dialog(QColorOfValue(Color), parent);
            dialog.setOption(QColorDialog::DontUseNativeDialog);
            dialog.setWindowTitle(QCoreApplication::translate("TColorDialog", "Цвет"));
            // The buttons belong to Qt's dialog and are found by type; where one is not found,
            // Qt's own label stays.
            if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
                if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                    ok->setText(QStringLiteral("OK"));
                if (QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel))
                    cancel->setText(QCoreApplication::translate("TColorDialog", "Отмена"));
            }
            if (dialog.exec() == QDialog::Accepted)
                chosen = dialog.selectedColor();
        }
        // Once the dialog is gone.
        ReleaseDialogMemory();
    }
    if (!chosen || !chosen->isValid())
        return false;
    Color = ColorValueOf(*chosen);
    return true;
}
