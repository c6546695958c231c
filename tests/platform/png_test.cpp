// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/png.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A picture of every value a channel takes, with every alpha.
QImage Pattern(QImage::Format format)
{
    // The picture is painted in ARGB32 and converted at the end, so all formats start from the
    // same pixels; a format without alpha drops it there.
    QImage image(64, 16, QImage::Format_ARGB32);
    // At x = 5, y = 3 this gives red 20, green 53, blue 235 and alpha 92. Green and alpha wrap at
    // 256, so neighbouring rows differ.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 4, (y * 16 + x) % 256, 255 - x * 4, (x * 16 + y * 4) % 256));
    return image.convertToFormat(format);
}

QImage Palette()
{
    QImage image(8, 4, QImage::Format_Indexed8);
    // One entry is fully transparent, one half transparent and two opaque, so a reader that
    // ignored the palette's alpha would give other pixels.
    image.setColorTable(
        {qRgba(0, 0, 0, 0), qRgba(200, 30, 10, 255), qRgba(20, 40, 250, 128), qRgb(90, 90, 90)});
    // In an indexed image setPixel takes an index into the table, not a colour; the modulo keeps
    // it in 0 to 3.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, static_cast<uint>((x + y) % 4));
    return image;
}

QImage InAdobeRgb()
{
    QImage image = Pattern(QImage::Format_ARGB32);
    // This only labels the pixels with the colour space and leaves their values alone.
    image.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    return image;
}

struct PictureCase {
    const char *name;
    std::function<QImage()> make;
    QImage::Format format; // as Qt's own reader gives it too
};

void PrintTo(const PictureCase &c, std::ostream *out) { *out << c.name; }

class ReadPngOf : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ReadPngOf, GivesQtsPixels)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(GetParam().make().save(path, "PNG"));
    const QImage read = ReadPng(path);
    const QImage qt(path);
    // Two null images would compare equal, so the reference has to be a real picture before the
    // comparison means anything.
    ASSERT_FALSE(qt.isNull());
    EXPECT_EQ(read.format(), GetParam().format);
    // Both sides are brought to ARGB32 so that only the pixels are compared; the format was held
    // to the table in the line before.
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), qt.convertToFormat(QImage::Format_ARGB32));
}

// The names are used as test names unchanged, so they must consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadPngOf,
    ::testing::Values(
        PictureCase{"ColourAndAlpha", [] { return Pattern(QImage::Format_ARGB32); }, QImage::Format_ARGB32},
        PictureCase{"Opaque", [] { return Pattern(QImage::Format_RGB32); }, QImage::Format_RGB32},
        PictureCase{"PaletteWithTransparency", Palette, QImage::Format_ARGB32},
        PictureCase{"Grey", [] { return Pattern(QImage::Format_Grayscale8); }, QImage::Format_RGB32},
        // Left to Qt's reader, which keeps them as they are.
        PictureCase{"SixteenBitsASample", [] { return Pattern(QImage::Format_RGBA64); },
                    QImage::Format_RGBA64},
        PictureCase{"ItsOwnColourSpace", InAdobeRgb, QImage::Format_ARGB32}),
    [](const ::testing::TestParamInfo<PictureCase> &info) { return std::string(info.param.name); });

TEST(ReadPng, GivesNoPictureForWhatIsNoWholePng)
{
    QTemporaryDir dir;
    QByteArray good;
    QBuffer buffer(&good);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Pattern(QImage::Format_ARGB32).save(&buffer, "PNG"));
    // The second half of the table is cut from a valid file; a PNG signature is eight bytes long,
    // so left(8) keeps it and nothing else.
    const std::pair<const char *, QByteArray> damaged[] = {
        {"empty", QByteArray()},
        {"not a picture", QByteArray("Quindor saved game, not a picture")},
        {"only the signature", good.left(8)},
        {"cut in the pixels", good.left(good.size() / 2)},
    };
    for (const auto &[name, data] : damaged) {
        const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        // Closing writes out what is still buffered, so that ReadPng finds all the bytes.
        file.close();
        EXPECT_TRUE(ReadPng(path).isNull()) << name;
    }
    EXPECT_TRUE(ReadPng(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

} // namespace
