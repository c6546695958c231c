// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/jpeg.h"

#include <QColor>
#include <QFile>
#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A failed open is reported, but the function still returns, with an empty array. EXPECT is used
// because ASSERT cannot stand in a function that returns a value.
QByteArray Resource(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// One pixel to probe, with the colour it should have after decoding.
struct Spot {
    int x, y;
    QColor expected; // as scripts/make-pictures draws it
};

struct PictureCase {
    const char *path;
    std::vector<Spot> spots;
};

// GoogleTest finds this overload by the argument's type and prints the path for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const PictureCase &c, std::ostream *out) { *out << c.path; }

class CommittedPictures : public ::testing::TestWithParam<PictureCase> {};

// A swapped channel or a shifted line would be far off; JPEG's own error is
// a few steps.
TEST_P(CommittedPictures, DecodeTo80x80WithTheirDrawnColours)
{
    const PictureCase &c = GetParam();
    const QImage image = DecodeJpeg(Resource(QString::fromLatin1(c.path)));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(80, 80));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // Each channel may be off by 24. For the knight's first spot, 112, 160, 208, swapped red and
    // blue would be off by 96 and fail.
    for (const Spot &s : c.spots) {
        const QColor got = image.pixelColor(s.x, s.y);
        EXPECT_LE(std::abs(got.red() - s.expected.red()), 24) << s.x << "," << s.y;
        EXPECT_LE(std::abs(got.green() - s.expected.green()), 24) << s.x << "," << s.y;
        EXPECT_LE(std::abs(got.blue() - s.expected.blue()), 24) << s.x << "," << s.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, CommittedPictures,
                         ::testing::Values(PictureCase{":/pictures/knight.jpg",
                                                       {{2, 2, QColor(112, 160, 208)},
                                                        {40, 40, QColor(255, 255, 255)},
                                                        {2, 75, QColor(184, 208, 232)}}},
                                           PictureCase{":/pictures/board.jpg",
                                                       {{5, 5, QColor(32, 120, 40)},
                                                        {75, 65, QColor(120, 84, 56)},
                                                        {15, 75, QColor(236, 224, 192)},
                                                        {75, 75, QColor(200, 32, 32)}}}));

// Offset of the two-byte height in the baseline frame header (SOF0).
qsizetype FrameHeight(const QByteArray &jpeg) { return jpeg.indexOf("\xFF\xC0") + 5; }

// The array is taken by value, so the caller's picture stays whole and can be damaged again in
// another way.
QByteArray WithHeight(QByteArray jpeg, int height)
{
    const qsizetype at = FrameHeight(jpeg);
    // JPEG stores the height with its high byte first: 60000 is 0xEA60, so 0xEA goes to the first
    // byte and 0x60 to the second.
    jpeg[at] = static_cast<char>(height >> 8);
    jpeg[at + 1] = static_cast<char>(height & 0xFF);
    return jpeg;
}

struct Damage {
    std::string name;
    QByteArray data;
};

std::vector<Damage> Damages()
{
    const QByteArray good = Resource(QStringLiteral(":/pictures/board.jpg"));
    const qsizetype scan = good.indexOf("\xFF\xDA"); // start of scan
    // Halfway between the scan marker and the end of the file, so it lies in the compressed data:
    // with the scan at 600 and a size of 2600 it would be 1600.
    const qsizetype middle = (scan + good.size()) / 2;
    QByteArray endInScan = good;
    // Two bytes are overwritten, not inserted, so the file keeps its size and the data after the
    // false end marker stays.
    endInScan.replace(middle, 2, QByteArray("\xFF\xD9", 2));
    QByteArray garbageHeader = good;
    // The loop begins at 2 to leave the start marker in bytes 0 and 1: the data still begins like
    // a JPEG and goes wrong only after that.
    for (qsizetype i = 2; i < 40; ++i)
        garbageHeader[i] = static_cast<char>(0x5A);
    // Each entry needs a name of its own, because the names become the test names below.
    return {
        {"empty", QByteArray()},
        {"not a JPEG at all", QByteArray("Quindor saved game, not a picture")},
        {"a PNG", Resource(QStringLiteral(":/MAINICON.png"))},
        {"only the start marker", good.left(2)},
        {"cut inside the header", good.left(scan / 2)},
        {"cut right before the scan", good.left(scan)},
        {"cut inside the scan data", good.left(middle)},
        {"without its end marker", good.left(good.size() - 2)},
        {"an end marker inside the scan data", endInScan},
        {"garbage over the header", garbageHeader},
        {"no height", WithHeight(good, 0)},
        {"a height no picture of ours has", WithHeight(good, 60000)},
    };
}

void PrintTo(const Damage &d, std::ostream *out) { *out << d.name; }

class DamagedJpeg : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedJpeg, GivesNoPictureAndTheProgramGoesOn)
{
    EXPECT_TRUE(DecodeJpeg(GetParam().data).isNull()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedJpeg, ::testing::ValuesIn(Damages()),
                         [](const ::testing::TestParamInfo<Damage> &info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so "a PNG" becomes "a_PNG".
                             std::string name;
                             for (char ch : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(DecodeJpeg, AfterADamagedPictureTheNextGoodOneStillDecodes)
{
    const QByteArray good = Resource(QStringLiteral(":/pictures/knight.jpg"));
    // Half a file makes the decoder give up partway, and nothing of that failure may carry over
    // into the next call.
    EXPECT_TRUE(DecodeJpeg(good.left(good.size() / 2)).isNull());
    EXPECT_EQ(DecodeJpeg(good).size(), QSize(80, 80));
}

} // namespace
