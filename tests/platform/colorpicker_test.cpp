// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/colorpicker.h"
#include "support/testhooks.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the picker the way a person would, once it is on screen.
void WhenThePickerIsUp(std::function<void(QColorDialog &)> answer)
{
    // Execute blocks while its dialog is open, so the answer has to be queued beforehand: the zero
    // timer fires from the dialog's own event loop. The function is captured by value because this
    // call has returned by then.
    QTimer::singleShot(0, [answer] {
        auto *picker = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr) << "a modal colour picker is up";
        answer(*picker);
    });
}

TEST(ColorPicker, OpensSilverThenWithTheColourLastChosenAndACancelKeepsIt)
{
    TColorDialog dialog;
    WhenThePickerIsUp([](QColorDialog &picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Цвет"));
        EXPECT_EQ(picker.currentColor(), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_FALSE(picker.testOption(QColorDialog::ShowAlphaChannel));
        // Red 0xFF, green 0x80 and blue 0x00 should come back in Color as 0x00 << 16 | 0x80 << 8 |
        // 0xFF, which is 0x0080FF.
        picker.setCurrentColor(QColor(0xFF, 0x80, 0x00));
        auto *buttons = picker.findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.Color, 0x0080FFu) << "red in the low byte";

    WhenThePickerIsUp([](QColorDialog &picker) {
        EXPECT_EQ(picker.currentColor(), QColor(0xFF, 0x80, 0x00));
        // The blue is set but never accepted, so it must not reach Color.
        picker.setCurrentColor(Qt::blue);
        picker.reject();
    });
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.Color, 0x0080FFu);
}

TEST(ColorPicker, TheResponderAnswersInsteadOfTheDialog)
{
    TColorDialog dialog;
    std::vector<std::uint32_t> offered;
    // Captured by reference below, so each later assignment changes what the responder returns on
    // the next Execute.
    std::optional<QColor> answer = QColor(0x12, 0x34, 0x56);
    TestHooks hooks;
    hooks.ColorDialogs([&](const TColorDialog &asked) {
        offered.push_back(asked.Color);
        return answer;
    });
    EXPECT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.Color, 0x563412u);
    answer = std::nullopt;
    EXPECT_FALSE(dialog.Execute(nullptr));
    answer = QColor(); // an invalid colour is no choice either
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.Color, 0x563412u);
    // The responder sees Color as it stands before the answer: silver at first, then 0x563412
    // twice, since the refusal in between changed nothing.
    EXPECT_EQ(offered, (std::vector<std::uint32_t>{0xC0C0C0u, 0x563412u, 0x563412u}));
}

// In value, blue sits in bits 16 to 23, green in 8 to 15 and red in 0 to 7.
struct ColourCase {
    QColor color;
    std::uint32_t value;
};

TEST(ColorPicker, ColoursMapOntoTheBoardsEncoding)
{
    const std::vector<ColourCase> cases{
        {QColor(0xFF, 0, 0), 0x0000FFu},
        {QColor(0, 0xFF, 0), 0x00FF00u},
        {QColor(0, 0, 0xFF), 0xFF0000u},
        {QColor(0xC0, 0xC0, 0xC0), 0xC0C0C0u},
        {QColor(0x01, 0x02, 0x03, 0x7F), 0x030201u}, // alpha is dropped
        {QColor::fromHsv(0, 255, 255), 0x0000FFu},   // given as HSV, read as RGB
    };
    for (const ColourCase &c : cases) {
        EXPECT_EQ(ColorValueOf(c.color), c.value) << c.color.name().toStdString();
        // Packed values are compared because QColor's == also looks at the colour model, and an
        // HSV red would differ from the same red in RGB.
        EXPECT_EQ(QColorOfValue(c.value).rgb(), c.color.toRgb().rgb() | 0xFF000000u);
    }
    EXPECT_EQ(QColorOfValue(0xAB123456u), QColor(0x56, 0x34, 0x12)) << "the top byte means nothing";
}

} // namespace
