// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QColor>
#include <QRgb>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// The colour picker as a window keeps it: each showing opens with the colour
// last chosen in it, silver before the first choice.
struct TColorDialog {
    // Red in bits 0-7, green in 8-15, blue in 16-23, the top byte 0: the
    // encoding of the board's colours.
    std::uint32_t Color = 0xC0C0C0;

    // Runs the picker modally from Color; true when the user chose a colour,
    // which is then in Color. A cancel leaves Color as it was.
    bool Execute(QWidget *parent);
};

// Tests choose colours instead of a person: while a responder is set, Execute
// asks it (nullopt = cancelled) and shows nothing.
using ColorDialogResponder = std::function<std::optional<QColor>(const TColorDialog &dialog)>;
void SetColorDialogResponder(ColorDialogResponder responder);

// Between Qt's colours and the board's encoding; alpha is dropped.
std::uint32_t ColorValueOf(const QColor &color);
QColor QColorOfValue(std::uint32_t value);
// The same as an opaque pixel, for painting straight into an image.
constexpr QRgb RgbOfValue(std::uint32_t value)
{
    return qRgb(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}
