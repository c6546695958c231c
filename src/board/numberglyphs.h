// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

// The board's move numbers as digit stamps. Laying out and drawing ten
// thousand different texts is most of a full repaint; instead each digit is
// drawn by Qt once per font, pixel ratio and sub-pixel place, and a number is
// stamped into the canvas from them at the places its text's layout gives
// (kerning included), so the pixels are those of the text without smoothing.
class TNumberGlyphs {
public:
    /* cell >= 1, ratio > 0; cheap: the digits are laid out when the first
       number is drawn */
    void Prepare(const QFont &font, int cell, qreal ratio);

    // Stamps v (not 0) in colour into canvas (Format_RGB32, device pixels),
    // the cell's top-left device pixel at (left, top). A number that does not
    // fit its cell with a pixel to spare in the board's font is drawn in the
    // largest size of the same face at which it does. Nothing lands outside
    // the cell or the canvas.
    void Draw(QImage &canvas, int left, int top, std::uint16_t v, QRgb colour) const;

private:
    static constexpr int MaxDigits = 5; // the cells hold 16-bit numbers
    struct TSpan {
        std::int16_t dx, dy, length;
    };
    struct TFace {
        QRawFont raw;
        std::array<quint32, 10> glyphs{};
        // Where the next digit starts after one, in 1/64 pixel.
        std::array<std::array<int, 10>, 10> advance{};
        int baseline = 0;   // in 1/64 pixel below the text's top
        bool whole = false; // digits on whole pixels
        int shiftX = 0, shiftY = 0;
        // Ink of a digit at a sub-pixel place (digit * 64 + 1/64 pixels),
        // relative to its whole pixel and the cell's top; made when needed.
        mutable std::array<std::vector<TSpan>, 640> stamps;
        mutable std::array<QRect, 640> boxes;
        mutable std::bitset<640> made;
    };

    bool MakeFace(TFace &face, const QFont &font) const;
    // The board font's face, made on the first number drawn after Prepare.
    void MakeBase() const;
    // Makes the stamp of a digit at a sub-pixel place when it is missing.
    void MakeStamp(const TFace &face, int key) const;
    // The digits' places in 1/64 pixel from the cell's left.
    void Places(const TFace &face, const int *digits, int count, int *places) const;
    QRect InkOf(const TFace &face, const int *digits, int count) const;

    // The face numbers of this many digits take when they do not fit.
    const TFace &Fitted(int count) const;

    mutable TFace base_;
    mutable bool baseMade_ = false;
    mutable std::array<TFace, MaxDigits> fitted_; // by digit count - 1
    mutable std::bitset<MaxDigits> fittedMade_;
    QFont font_;
    int cell_ = 0;
    qreal ratio_ = 0;
    int origin_ = 0; // the text's top-left corner, in 1/64 pixel both ways
    int spare_ = 0;  // ink stays left of and above this device pixel
    int limit_ = 0;  // and inside 0..limit_-1 both ways
    mutable int basePixels_ = 0;
    mutable QRect reference_; // where the board font's digits start
};
