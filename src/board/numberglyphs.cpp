// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/numberglyphs.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Every pair of digits once, each next to the other: "0010203...9" plus the
// wrap, so one layout gives the place of a digit after any other.
QString EveryDigitPair()
{
    // A de Bruijn sequence of order 2 over ten digits.
    std::vector<int> a(3, 0), sequence;
    // Emits the strings of length 1 and 2 that are smaller than their own rotations, in dictionary
    // order: 0, 01, 02 ... 09, 1, 12 ... 9. That is 10 singles and 45 pairs, so 100 digits in
    // which, read as a ring, each ordered pair stands once. a[0] stays 0 as the seed for a[t - p],
    // and p is the length of the repeating prefix so far.
    const auto walk = [&](auto &self, int t, int p) -> void {
        if (t > 2) {
            if (2 % p == 0)
                for (int j = 1; j <= p; ++j)
                    sequence.push_back(a[j]);
            return;
        }
        a[t] = a[t - p];
        self(self, t + 1, p);
        for (int j = a[t - p] + 1; j < 10; ++j) {
            a[t] = j;
            self(self, t + 1, t);
        }
    };
    walk(walk, 1, 1);
    QString text;
    for (int digit : sequence)
        text += QChar(u'0' + digit);
    // Repeating the first digit closes the ring: without it the pair 9, 0 would be missing and its
    // advance would stay 0.
    return text + text.front();
}

int ToFixed(qreal pixels) { return static_cast<int>(std::lround(pixels * 64)); }

} // namespace

// Resets the face first, so old stamps, shifts and the whole flag cannot survive a change of font.
// On false the face stays in that reset state.
bool TNumberGlyphs::MakeFace(TFace &face, const QFont &font) const
{
    face = TFace();
    const QString pairs = EveryDigitPair();
    QTextLayout layout(pairs, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Digits and glyphs are matched by index below, which holds only when a single font supplied
    // one glyph per character.
    if (runs.size() != 1 || runs.front().positions().size() != pairs.size())
        return false;
    face.raw = runs.front().rawFont();
    const QList<QPointF> places = runs.front().positions();
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    face.baseline = ToFixed(places.front().y());
    for (int i = 0; i + 1 < pairs.size(); ++i) {
        const int a = pairs[i].unicode() - u'0';
        const int b = pairs[i + 1].unicode() - u'0';
        face.glyphs[a] = glyphs[i];
        // Positions come from the laid-out text, so kerning is in the difference: places 10.5 and
        // 17.25 give 1104 - 672 = 432, or 6.75 pixels.
        face.advance[a][b] = ToFixed(places[i + 1].x()) - ToFixed(places[i].x());
    }
    return true;
}

// Draws one digit off-screen and keeps its ink as horizontal runs. Key 467 is 7 * 64 + 19: digit 7
// placed 19/64 of a pixel to the right. The result also depends on origin_ and limit_, so it holds
// only until Prepare changes them.
void TNumberGlyphs::MakeStamp(const TFace &face, int key) const
{
    if (face.made[key])
        return;
    face.made[key] = true;
    const int digit = key / 64;
    const int fraction = key % 64;
    // A margin on the left and top keeps ink that reaches outside the cell; its spans then get a
    // negative dx or dy.
    const int margin = limit_ + 8;
    QImage image(margin * 3, margin * 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QGlyphRun run;
        run.setRawFont(face.raw);
        run.setGlyphIndexes({face.glyphs[digit]});
        run.setPositions({QPointF(fraction / 64.0, (origin_ + face.baseline) / 64.0)});
        painter.drawGlyphRun(QPointF(margin, margin), run);
    }
    auto &spans = face.stamps[key];
    QRect &box = face.boxes[key];
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qAlpha(line[x]) != 0)
                ++x;
            spans.push_back({static_cast<std::int16_t>(start - margin), static_cast<std::int16_t>(y - margin),
                             static_cast<std::int16_t>(x - start)});
            box |= QRect(start - margin, y - margin, x - start, 1);
        }
    }
}

// x itself is never rounded, so in whole-pixel faces the rounding error does not add up from digit
// to digit: 95 becomes 64 and 100 becomes 128.
void TNumberGlyphs::Places(const TFace &face, const int *digits, int count, int *places) const
{
    int x = origin_;
    for (int k = 0; k < count; ++k) {
        if (k > 0)
            x += face.advance[digits[k - 1]][digits[k]];
        // Whole pixels give a digit the same shape wherever it stands.
        places[k] = face.whole ? (x + 32) / 64 * 64 : x;
    }
}

// The box is relative to the cell's top-left and includes the face's shift, which is still 0 while
// Fitted measures a new size.
QRect TNumberGlyphs::InkOf(const TFace &face, const int *digits, int count) const
{
    int places[MaxDigits];
    Places(face, digits, count, places);
    QRect ink;
    for (int k = 0; k < count; ++k) {
        const int key = digits[k] * 64 + places[k] % 64;
        MakeStamp(face, key);
        ink |= face.boxes[key].translated(places[k] / 64 + face.shiftX, face.shiftY);
    }
    return ink;
}

void TNumberGlyphs::Prepare(const QFont &font, int cell, qreal ratio)
{
    if (cell == cell_ && ratio == ratio_ && font == font_)
        return;
    font_ = font;
    cell_ = cell;
    ratio_ = ratio;
    // With cell 20 and ratio 1.25, limit_ is 25, spare_ is 24 and origin_ is 80. Ink may then use
    // columns up to 23.
    limit_ = static_cast<int>(std::floor(cell * ratio));
    // The last pixel column and row are the grid line's: a number that
    // reaches them runs into its neighbour.
    spare_ = static_cast<int>(std::lround((cell - 1) * ratio));
    // The text's top-left corner is one pixel right of and below the cell's.
    origin_ = ToFixed(ratio);
    // The faces are made when the first number is drawn: a board that shows
    // none (every board at the program's start) never lays out a digit.
    baseMade_ = false;
    // The fitted faces depend on font, cell and ratio alike; clearing the flags makes Fitted
    // rebuild each one before its next use.
    fittedMade_.reset();
}

// Must run before Fitted, which counts down from basePixels_ and aligns to reference_.
void TNumberGlyphs::MakeBase() const
{
    if (baseMade_)
        return;
    baseMade_ = true;
    QFont base = font_;
    base.setStyleStrategy(QFont::NoAntialias);
    // pixelSize() is -1 for a font set in points; QFontInfo then gives the size in pixels.
    basePixels_ = font_.pixelSize() > 0 ? font_.pixelSize() : QFontInfo(font_).pixelSize();
    // At ratio 1 the font stays exactly the board's.
    if (ratio_ != 1) {
        basePixels_ = std::max(1, static_cast<int>(std::lround(basePixels_ * ratio_)));
        base.setPixelSize(basePixels_);
    }
    MakeFace(base_, base);
    reference_ = QRect();
    for (int d = 0; d < 10; ++d)
        reference_ |= InkOf(base_, &d, 1);
}

// One size serves every number of this length, so neighbours with equally many digits look alike.
// When even one pixel does not fit, the last face made is kept and Draw clips it.
const TNumberGlyphs::TFace &TNumberGlyphs::Fitted(int count) const
{
    TFace &face = fitted_[count - 1];
    if (fittedMade_[count - 1])
        return face;
    fittedMade_[count - 1] = true;
    // The widest numbers of this length: one digit repeated, or 0 after 1.
    std::vector<std::array<int, MaxDigits>> samples;
    for (int d = 0; d < 10; ++d)
        samples.push_back({d, d, d, d, d});
    samples.push_back({1, 0, 0, 0, 0});
    for (int pixels = basePixels_ - 1; pixels >= 1; --pixels) {
        QFont smaller = font_;
        smaller.setStyleStrategy(QFont::NoAntialias);
        smaller.setPixelSize(pixels);
        if (!MakeFace(face, smaller))
            continue;
        // Set after MakeFace, which clears it, and before InkOf, which places the digits by it.
        face.whole = true;
        QRect ink;
        for (const auto &digits : samples)
            ink |= InkOf(face, digits.data(), count);
        // Its ink starts where the board font's digits start.
        if (!ink.isEmpty() && !reference_.isEmpty()) {
            // With the reference's left at 2 and this ink's at 1, the shift is 1. The ink box
            // moves along so that the test below sees the pixels where Draw will put them.
            face.shiftX = reference_.left() - ink.left();
            face.shiftY = reference_.top() - ink.top();
            ink.translate(face.shiftX, face.shiftY);
        }
        if (ink.right() < spare_ && ink.bottom() < spare_)
            break;
    }
    return face;
}

void TNumberGlyphs::Draw(QImage &canvas, int left, int top, std::uint16_t v, QRgb colour) const
{
    if (v == 0 || cell_ == 0)
        return;
    int digits[MaxDigits];
    int count = 0;
    for (unsigned rest = v; rest != 0; rest /= 10)
        ++count;
    // Filled from the back, as division yields the lowest digit first: 407 becomes 4, 0, 7.
    for (unsigned rest = v, k = count; rest != 0; rest /= 10)
        digits[--k] = static_cast<int>(rest % 10);

    MakeBase();
    const TFace *face = &base_;
    int places[MaxDigits];
    Places(base_, digits, count, places);
    const int lastKey = digits[count - 1] * 64 + places[count - 1] % 64;
    MakeStamp(base_, lastKey);
    const QRect &last = base_.boxes[lastKey];
    // Only the last digit is measured, which spares a full InkOf for each number. With spare_ 24,
    // a last digit at pixel 17 whose box ends at 7 reaches 24 and takes the fitted face.
    if (last.right() + places[count - 1] / 64 >= spare_ || last.bottom() >= spare_) {
        face = &Fitted(count);
        Places(*face, digits, count, places);
    }

    const QRgb ink = 0xFF000000u | colour;
    const int right = std::min(canvas.width(), left + limit_);
    const int bottom = std::min(canvas.height(), top + limit_);
    uchar *bits = canvas.bits();
    const qsizetype stride = canvas.bytesPerLine();
    for (int k = 0; k < count; ++k) {
        const int key = digits[k] * 64 + places[k] % 64;
        MakeStamp(*face, key);
        const int x = left + places[k] / 64 + face->shiftX;
        const int y = top + face->shiftY;
        for (const TSpan &span : face->stamps[key]) {
            const int row = y + span.dy;
            const int x0 = std::max({0, left, x + span.dx});
            const int x1 = std::min(right, x + span.dx + span.length);
            // An empty or reversed range must be skipped before std::fill, which would run past
            // the line's end.
            if (row < std::max(0, top) || row >= bottom || x1 <= x0)
                continue;
            auto *line = reinterpret_cast<QRgb *>(bits + row * stride);
            std::fill(line + x0, line + x1, ink);
        }
    }
}
