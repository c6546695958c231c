// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/sound.h"
#include "platform/soundclip.h"
#include "platform/soundplayer.h"
#include "support/testhooks.h"

#include "platform/application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// A clip that cannot be opened gives an empty array, which the callers catch by asserting on the
// size or on the decoded result.
QByteArray ResourceBytes(const QString &name)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// There is no bounds check: the caller makes sure that two bytes lie at the offset, or four for
// U32At.
quint16 U16At(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 U32At(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

QByteArray U16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray U32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The damaged files below are spelled out chunk by chunk.
QByteArray Chunk(const char *id, const QByteArray &body, bool pad = true)
{
    // The size field counts the body without its pad byte. "abc" gives a size of 3 but takes 12
    // bytes: 4 for the id, 4 for the size, 3 of body and 1 of padding.
    QByteArray chunk = QByteArray(id, 4) + U32(quint32(body.size())) + body;
    if (pad && body.size() % 2)
        chunk += '\0';
    return chunk;
}

QByteArray Riff(const QByteArray &chunks)
{
    // The RIFF size leaves out its own eight bytes of id and size but counts "WAVE", hence the 4.
    return "RIFF" + U32(quint32(chunks.size() + 4)) + "WAVE" + chunks;
}

QByteArray Fmt(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    // The block is the size of one frame in bytes: 2 channels of 16 bits make 4, and at 22050 Hz
    // the byte rate is 88200. For the MP3 cases bits is 0, and so are both fields.
    const quint16 block = quint16(channels * bits / 8);
    return Chunk("fmt ", U16(tag) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits));
}

QByteArray PcmFmt(quint16 channels = 1, quint32 rate = 22050, quint16 bits = 16)
{
    // Format tag 1 is plain PCM.
    return Fmt(1, channels, rate, bits);
}

// The MPEG frames of the LOSE clip, for building MP3 files of our own.
QByteArray LoseFrames()
{
    const QByteArray lose = ResourceBytes(QStringLiteral("LOSE"));
    const qsizetype at = lose.indexOf("data");
    // After the "data" id come four bytes of size, then the payload, so the size is read at 4 and
    // the frames begin at 8. Without the id the result is empty.
    return at < 0 ? QByteArray() : lose.mid(at + 8, U32At(lose, at + 4));
}

double Seconds(const TPcmClip &clip) { return double(clip.DurationUSecs()) / 1e6; }

// Samples as -1..1, whichever of our two formats the clip is in.
std::vector<double> Samples(const TPcmClip &clip)
{
    std::vector<double> samples;
    // Eight-bit samples are unsigned around 128, so 0 becomes -1, 128 becomes 0 and 255 about
    // 0.99. The 16-bit ones are signed and are divided by 32768.
    if (clip.Format.Sample == TSampleFormat::UInt8) {
        for (char byte : clip.Pcm)
            samples.push_back((quint8(byte) - 128) / 128.0);
    } else {
        for (qsizetype at = 0; at + 1 < clip.Pcm.size(); at += 2)
            samples.push_back(qFromLittleEndian<qint16>(clip.Pcm.constData() + at) / 32768.0);
    }
    return samples;
}

// What a shipped clip must look like in its file (Tag, Rate, FileBits) and after decoding
// (Decoded, and the range for its length).
struct TClipCase {
    const char *Name;
    quint16 Tag;
    int Rate;
    int FileBits; // bits per sample in the file; 0 for MP3
    TSampleFormat Decoded;
    double MinSeconds, MaxSeconds;
};

// Tag 0x0001 marks PCM and 0x0055 MP3. The 8-bit clip stays 8-bit when decoded, while the MP3
// comes out as 16-bit samples.
const TClipCase ClipCases[] = {
    {"MOVE", 0x0001, 22050, 16, TSampleFormat::Int16, 0.05, 0.12},
    {"WIN", 0x0001, 22050, 8, TSampleFormat::UInt8, 0.8, 1.3},
    {"LOSE", 0x0055, 32000, 0, TSampleFormat::Int16, 0.6, 1.1},
    {"ERROR", 0x0001, 22050, 16, TSampleFormat::Int16, 0.5, 0.9},
};

void PrintTo(const TClipCase &c, std::ostream *os) { *os << c.Name; }

std::string ClipCaseName(const testing::TestParamInfo<TClipCase> &info) { return info.param.Name; }

class SoundClip : public testing::TestWithParam<TClipCase> {};

TEST_P(SoundClip, FileIsTheAgreedKindOfWave)
{
    const TClipCase &c = GetParam();
    const QByteArray raw = ResourceBytes(QString::fromLatin1(c.Name));
    // 44 bytes are the 12 of the RIFF header, 24 of a plain fmt chunk and 8 of a data header,
    // which covers every offset read below.
    ASSERT_GE(raw.size(), 44) << "missing or empty resource";
    EXPECT_EQ(raw.first(4), "RIFF");
    // With "fmt " straight after "WAVE", its body begins at byte 20, and that is what the fixed
    // offsets 20, 22, 24 and 34 rely on.
    EXPECT_EQ(raw.sliced(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32At(raw, 4), quint32(raw.size() - 8)) << "RIFF size";
    EXPECT_EQ(U16At(raw, 20), c.Tag) << "format tag";
    EXPECT_EQ(U16At(raw, 22), 1) << "channels";
    EXPECT_EQ(U32At(raw, 24), quint32(c.Rate)) << "sample rate";
    if (c.FileBits) {
        EXPECT_EQ(U16At(raw, 34), c.FileBits) << "bits per sample";
    }
}

TEST_P(SoundClip, DecodesToTheAgreedFormatAndLength)
{
    const TClipCase &c = GetParam();
    const auto clip = DecodeWave(ResourceBytes(QString::fromLatin1(c.Name)));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Format.SampleRate, c.Rate);
    EXPECT_EQ(clip->Format.Channels, 1);
    EXPECT_EQ(clip->Format.Sample, c.Decoded);
    EXPECT_GE(Seconds(*clip), c.MinSeconds);
    EXPECT_LE(Seconds(*clip), c.MaxSeconds);
}

// Moderate loudness, and silence at both ends so that starting or cutting
// off a clip does not click.
TEST_P(SoundClip, IsModeratelyLoudAndFadesInAndOut)
{
    const auto clip = DecodeWave(ResourceBytes(QString::fromLatin1(GetParam().Name)));
    ASSERT_TRUE(clip);
    const std::vector<double> samples = Samples(*clip);
    // At 22050 Hz this is 11 samples, at 32000 Hz it is 16.
    const size_t edge = size_t(clip->Format.SampleRate / 2000); // 0.5 ms
    // Keeps the two edges apart and the index from the end in range.
    ASSERT_GT(samples.size(), 4 * edge);
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_GE(peak, 0.15);
    EXPECT_LE(peak, 0.9);
    // The loop walks inwards from both ends at once; i = 0 checks the very first and the very last
    // sample.
    for (size_t i = 0; i < edge; ++i) {
        EXPECT_LT(std::abs(samples[i]), 0.05) << "sample " << i;
        EXPECT_LT(std::abs(samples[samples.size() - 1 - i]), 0.05) << "sample " << i << " from the end";
    }
}

TEST_P(SoundClip, EveryTruncationIsRejected)
{
    const QByteArray raw = ResourceBytes(QString::fromLatin1(GetParam().Name));
    // With an empty resource the loop would not run at all and the test would pass without
    // checking a thing. The cuts go byte by byte up to 200, then on to 709, 1218 and so forth.
    ASSERT_FALSE(raw.isEmpty());
    // Every cut inside the headers, then a spread through the samples; each a
    // copy of its own so the sanitizer sees any read past its end.
    for (qsizetype length = 0; length < raw.size(); length += length < 200 ? 1 : 509)
        EXPECT_FALSE(DecodeWave(raw.first(length))) << "cut at " << length;
}

TEST_P(SoundClip, OverwrittenHeaderBytesNeverBreakTheDecoder)
{
    const QByteArray raw = ResourceBytes(QString::fromLatin1(GetParam().Name));
    ASSERT_GE(raw.size(), 80);
    for (qsizetype at = 0; at < 80; ++at) {
        // Four values at 80 positions make 320 damaged files per clip, each with a single byte
        // changed.
        for (char value : {'\x00', '\x01', '\x7f', '\xff'}) {
            QByteArray damaged = raw;
            damaged[at] = value;
            // Either outcome is allowed, as a file with one odd byte may still be readable. If a
            // clip does come back, it must hold samples, and whole frames only.
            if (const auto clip = DecodeWave(damaged)) {
                EXPECT_FALSE(clip->Pcm.isEmpty());
                EXPECT_EQ(clip->Pcm.size() % clip->Format.BytesPerFrame(), 0) << "byte " << at;
            }
        }
    }
}

// The output plays one format; converting must not change how a clip
// sounds: its length and its loudness stay.
TEST_P(SoundClip, ConvertsToTheOutputFormatKeepingLengthAndLoudness)
{
    const auto decoded = DecodeWave(ResourceBytes(QString::fromLatin1(GetParam().Name)));
    ASSERT_TRUE(decoded);
    const TPcmClip converted = ConvertForOutput(*decoded);
    EXPECT_EQ(converted.Format, OutputFormat());
    // The length may shift by 100 microseconds, which is between four and five samples at 44100
    // Hz.
    EXPECT_NEAR(double(converted.DurationUSecs()), double(decoded->DurationUSecs()), 100.0);
    // Working on the -1..1 scale lets an 8-bit clip be compared with its 16-bit conversion.
    const auto peak = [](const TPcmClip &clip) {
        double loudest = 0;
        for (double s : Samples(clip))
            loudest = std::max(loudest, std::abs(s));
        return loudest;
    };
    EXPECT_NEAR(peak(converted), peak(*decoded), 0.05 * peak(*decoded));
    // The look-up hands out clips that are already converted, so its bytes must equal those of the
    // conversion done here.
    EXPECT_EQ(FindSoundClip(QString::fromLatin1(GetParam().Name)).Pcm, converted.Pcm);
}

INSTANTIATE_TEST_SUITE_P(Resources, SoundClip, testing::ValuesIn(ClipCases), ClipCaseName);

// Nothing is checked here: pcm has to hold samples in the given format, with the channels
// interleaved.
TPcmClip MakePcm(int rate, int channels, TSampleFormat format, const QByteArray &pcm)
{
    TPcmClip clip;
    clip.Format = {rate, channels, format};
    clip.Pcm = pcm;
    return clip;
}

QByteArray S16(std::initializer_list<qint16> samples)
{
    QByteArray bytes;
    for (qint16 sample : samples)
        bytes.append(reinterpret_cast<const char *>(&sample), sizeof sample);
    return bytes;
}

TEST(SoundConversion, MixesWidensAndResamplesToTheOutputFormat)
{
    // At half the rate each sample is followed by the mean of itself and the next: 0 and 1000 give
    // 0, 500, 1000. The last has no neighbour and is repeated. An 8-bit 0xFF becomes (255 - 128) *
    // 256 = 32512, and the stereo frame 100, 300 becomes 200.
    const struct {
        const char *Name;
        TPcmClip Input;
        QByteArray Expected;
    } cases[] = {
        {"already in the output format",
         MakePcm(44100, 1, TSampleFormat::Int16, S16({0, 1000, -32768, 32767})),
         S16({0, 1000, -32768, 32767})},
        {"half the rate, the missing samples between their neighbours",
         MakePcm(22050, 1, TSampleFormat::Int16, S16({0, 1000, -1000, 2000})),
         S16({0, 500, 1000, 0, -1000, 500, 2000, 2000})},
        {"8-bit samples, centred and widened",
         MakePcm(44100, 1, TSampleFormat::UInt8, QByteArray("\x80\xff\x00", 3)), S16({0, 32512, -32768})},
        {"stereo frames mixed to one", MakePcm(44100, 2, TSampleFormat::Int16, S16({100, 300, -200, -400})),
         S16({200, -300})},
        {"nothing to convert", MakePcm(22050, 1, TSampleFormat::Int16, {}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TPcmClip converted = ConvertForOutput(c.Input);
        EXPECT_EQ(converted.Format, OutputFormat());
        EXPECT_EQ(converted.Pcm, c.Expected);
    }
}

// A file built by the helpers above, with the format and the exact sample bytes that decoding it
// must give.
struct TGoodWaveCase {
    const char *Name;
    QByteArray Wave;
    int Rate, Channels;
    TSampleFormat Format;
    QByteArray Pcm;
};

TEST(SoundDecoder, ReadsPcmWhereverTheChunksAre)
{
    // These are the samples 1, -32768, 32767 and -2, so both ends of the range are covered. The 8
    // bytes are four mono frames or two stereo ones.
    const QByteArray s16 = U16(1) + U16(0x8000) + U16(0x7fff) + U16(0xfffe);
    const QByteArray u8 = "\x80\x00\xff";
    // The odd-sized chunks catch a decoder that forgets the pad byte and looks for the next id one
    // byte early. In the stereo case 10 bytes hold two frames of 4, and the last 2 are dropped.
    // The extended fmt has an 18-byte body instead of 16.
    const TGoodWaveCase cases[] = {
        {"plain", Riff(PcmFmt() + Chunk("data", s16)), 22050, 1, TSampleFormat::Int16, s16},
        {"unknown odd-sized chunks with pad bytes around fmt",
         Riff(Chunk("LIST", "abc") + PcmFmt() + Chunk("junk", "x") + Chunk("data", s16)), 22050, 1,
         TSampleFormat::Int16, s16},
        {"data before fmt", Riff(Chunk("data", s16) + PcmFmt(1, 11025)), 11025, 1, TSampleFormat::Int16, s16},
        {"8-bit, odd data as the last chunk without its pad byte",
         Riff(PcmFmt(1, 8000, 8) + Chunk("data", u8, false)), 8000, 1, TSampleFormat::UInt8, u8},
        {"stereo, a partial last frame left off", Riff(PcmFmt(2) + Chunk("data", s16 + "\x01\x02")), 22050, 2,
         TSampleFormat::Int16, s16},
        {"bytes after the RIFF size ignored", Riff(PcmFmt() + Chunk("data", s16)) + "data\xff\xff\xff\xff",
         22050, 1, TSampleFormat::Int16, s16},
        {"fmt with an extension", Riff(Chunk("fmt ", PcmFmt().mid(8) + U16(0)) + Chunk("data", s16)), 22050,
         1, TSampleFormat::Int16, s16},
    };
    for (const TGoodWaveCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto clip = DecodeWave(c.Wave);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Format.SampleRate, c.Rate);
        EXPECT_EQ(clip->Format.Channels, c.Channels);
        EXPECT_EQ(clip->Format.Sample, c.Format);
        EXPECT_EQ(clip->Pcm, c.Pcm);
    }
}

TEST(SoundDecoder, RejectsDamagedOrForeignFiles)
{
    const QByteArray samples(100, '\x10');
    // This file is 144 bytes long: 12 of RIFF header, 24 of fmt, 8 of data header and 100 of
    // samples. The cuts in the table are counted from that.
    const QByteArray good = Riff(PcmFmt() + Chunk("data", samples));
    const QByteArray text = QByteArray("this is not an MPEG stream at all. ").repeated(40);
    // In the PCM rows the fault sits in one place. The short fmt body of 14 bytes lacks the bits
    // field; the block size row claims 4 where mono 16-bit needs 2; the stereo row has 3 bytes
    // where one frame takes 4.
    const struct {
        const char *Name;
        QByteArray Wave;
    } cases[] = {
        {"empty", {}},
        {"RIFF alone", "RIFF"},
        {"header cut inside the size", good.first(6)},
        {"not WAVE", "RIFF" + U32(4) + "AVI "},
        {"no chunks at all", Riff({})},
        {"fmt cut short", good.first(12 + 8 + 8)},
        {"fmt shorter than its fields", Riff(Chunk("fmt ", PcmFmt().mid(8, 14)) + Chunk("data", samples))},
        {"chunk size past the end", Riff(PcmFmt() + "data" + U32(0xffffffff) + samples)},
        {"data chunk cut short", good.first(good.size() - 1)},
        {"no data chunk", Riff(PcmFmt())},
        {"no fmt chunk", Riff(Chunk("data", samples))},
        {"empty data", Riff(PcmFmt() + Chunk("data", {}))},
        {"less than one frame", Riff(PcmFmt(2) + Chunk("data", "\x01\x02\x03"))},
        {"no channels", Riff(Fmt(1, 0, 22050, 16) + Chunk("data", samples))},
        {"24-bit", Riff(Fmt(1, 1, 22050, 24) + Chunk("data", samples))},
        {"block size not matching",
         Riff(Chunk("fmt ", PcmFmt().mid(8, 12) + U16(4) + U16(16)) + Chunk("data", samples))},
        {"float samples", Riff(Fmt(3, 1, 22050, 32) + Chunk("data", samples))},
        {"rate of zero", Riff(Fmt(1, 1, 0, 16) + Chunk("data", samples))},
        {"MP3 of text", Riff(Fmt(0x55, 1, 32000, 0) + Chunk("data", text))},
        {"MP3 of zeros", Riff(Fmt(0x55, 1, 32000, 0) + Chunk("data", QByteArray(4000, '\0')))},
        {"MP3 of a lone frame header", Riff(Fmt(0x55, 1, 32000, 0) + Chunk("data", LoseFrames().first(4)))},
        {"MP3 with an empty payload", Riff(Fmt(0x55, 1, 32000, 0) + Chunk("data", {}))},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(DecodeWave(c.Wave)) << c.Name;
}

// A stream that stops early but whose headers say so still plays what it has.
TEST(SoundDecoder, DecodesTheFramesOfAShortenedMp3)
{
    const QByteArray frames = LoseFrames();
    ASSERT_GT(frames.size(), 1000);
    const auto whole = DecodeWave(Riff(Fmt(0x55, 1, 32000, 0) + Chunk("data", frames)));
    // The chunk headers are built anew around the half payload, so the sizes agree with the data.
    // Cutting the finished file instead would make it a truncated one, which is refused.
    const auto half =
        DecodeWave(Riff(Fmt(0x55, 1, 32000, 0) + Chunk("data", frames.first(frames.size() / 2))));
    ASSERT_TRUE(whole);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->Format, whole->Format);
    // The bounds are wide because the cut falls anywhere within a frame, so the length is only
    // roughly a half.
    EXPECT_GT(half->DurationUSecs(), whole->DurationUSecs() / 4);
    EXPECT_LT(half->DurationUSecs(), whole->DurationUSecs() * 3 / 4);
    // Only the first half of the shorter clip is compared, which leaves room for a different
    // ending where the stream was cut.
    EXPECT_TRUE(whole->Pcm.startsWith(half->Pcm.first(half->Pcm.size() / 2)));
}

// Clips asked for in these tests are noted by name through the hook, so their order can be checked
// without sound.
class SoundLookup : public testing::Test {
protected:
    void SetUp() override
    {
        hooks.Sounds([this](const QString &name) { Played.push_back(name); });
    }

    TestHooks hooks;
    std::vector<QString> Played;
};

TEST_F(SoundLookup, FindsClipsWhateverTheCase)
{
    const TPcmClip &canonical = FindSoundClip(QStringLiteral("MOVE"));
    for (const QString &name : {QStringLiteral("move"), QStringLiteral("Move"), QStringLiteral("mOvE")}) {
        // The addresses are compared, not the contents: every spelling must lead to the same
        // stored clip.
        EXPECT_EQ(&FindSoundClip(name), &canonical) << name.toStdString();
        EXPECT_NO_THROW(PlaySoundClip(name)) << name.toStdString();
    }
    PlaySoundClip(QStringLiteral("lose"));
    PlaySoundClip(QStringLiteral("Win"));
    PlaySoundClip(QStringLiteral("error"));
    // The hook receives the upper-case name whatever the caller wrote. The first three entries
    // come from the loop above.
    const std::vector<QString> expected = {"MOVE", "MOVE", "MOVE", "LOSE", "WIN", "ERROR"};
    EXPECT_EQ(Played, expected);
}

TEST_F(SoundLookup, UnknownNameThrowsResourceNotFound)
{
    // Only a bare clip name counts: an added suffix, a path and a mere beginning of a name are all
    // refused.
    for (const QString &name :
         {QString(), QStringLiteral("nosuch"), QStringLiteral("MOVE.wav"), QStringLiteral("sounds/MOVE"),
          QStringLiteral("../sounds/MOVE"), QStringLiteral("MOV")}) {
        SCOPED_TRACE(name.toStdString());
        // EXPECT_THROW cannot look at the exception, so the message is checked by hand.
        // ADD_FAILURE reports a missing throw and lets the loop go on.
        try {
            PlaySoundClip(name);
            ADD_FAILURE() << "no error";
        } catch (const QuindorError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Ресурс не найден!"));
        }
        EXPECT_THROW(FindSoundClip(name), QuindorError);
    }
    EXPECT_TRUE(Played.empty());
}

// Whether or not there is a server, the program's own player never fails.
TEST(SoundPlayback, PlaySoundClipNeverFailsForKnownClips)
{
    for (const char *name : {"WIN", "LOSE", "MOVE", "ERROR"})
        EXPECT_NO_THROW(PlaySoundClip(QString::fromLatin1(name))) << name;
    // Runs the event loop for a moment, so that work the player does from it still falls within
    // this test.
    QTest::qWait(50);
}

TEST(SoundPlayback, NothingPlaysUntilAsked)
{
    // Open is not called either, so the making of a player must not start a stream by itself.
    TSoundPlayer player;
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsReady());
    EXPECT_EQ(player.ProcessedUSecs(), 0);
    EXPECT_EQ(player.StreamsOpened(), 0);
}

// A guard against a player that never gets there, not a measure of speed.
bool WaitUntil(const std::function<bool()> &done) { return QTest::qWaitFor(done, 8000); }

TEST(SoundPlayback, IsSilentWithoutAServer)
{
    QTemporaryDir nowhere;
    ASSERT_TRUE(nowhere.isValid());
    // The folder is empty, so no socket exists at this address, and the machine's own server is
    // left alone.
    TSoundPlayer player(nullptr, QStringLiteral("unix:") + nowhere.filePath(QStringLiteral("native")));
    player.Open();
    // The second clip shows that a Play which found no server leaves the player usable.
    for (const char *name : {"MOVE", "WIN"}) {
        EXPECT_NO_THROW(player.Play(FindSoundClip(QString::fromLatin1(name))));
        QTest::qWait(100);
        EXPECT_FALSE(player.IsReady());
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.ProcessedUSecs(), 0);
    }
    player.Stop();
    EXPECT_EQ(player.StreamsOpened(), 0);
}

void SkipOrFail(const char *why)
{
    // FAIL and GTEST_SKIP return from this function only, so a test body that calls it has to
    // return by itself. When called from SetUp, either of them keeps GoogleTest from running the
    // body.
    if (qgetenv("QUINDOR_TEST_AUDIO") == "required")
        FAIL() << "QUINDOR_TEST_AUDIO=required, but " << why;
    GTEST_SKIP() << why;
}

// The server takes all of the clip and no more: the stream's read position
// moves by the clip's length, give or take the start of playback.
void ExpectPlaysToTheEnd(const TSoundPlayer &player, const TPcmClip &clip, qint64 before)
{
    // The caller has to read before ahead of Play, because the position is compared with it. A
    // clip of 100,000 microseconds passes when the position has moved by 98,000 to 120,000.
    const double length = double(clip.DurationUSecs());
    EXPECT_TRUE(WaitUntil([&] { return !player.IsPlaying(); }))
        << "played " << player.ProcessedUSecs() - before;
    const double played = double(player.ProcessedUSecs() - before);
    EXPECT_GE(played, 0.98 * length);
    EXPECT_LE(played, length + 20'000.0) << "more than the clip was played";
}

// Real playback, through the machine's sound server.
class SoundOutput : public testing::Test {
protected:
    void SetUp() override
    {
        player_.Open();
        // Connecting goes on in the event loop, so readiness is waited for and not expected right
        // after Open.
        if (!WaitUntil([&] { return player_.IsReady(); }))
            SkipOrFail("no sound server answers");
    }

    TSoundPlayer player_;
};

// Takes the open player from SoundOutput and adds the clip table as a parameter.
class SoundOutputClip : public SoundOutput, public testing::WithParamInterface<TClipCase> {};

TEST_P(SoundOutputClip, PlaysToItsEnd)
{
    const TPcmClip &clip = FindSoundClip(QString::fromLatin1(GetParam().Name));
    const qint64 before = player_.ProcessedUSecs();
    player_.Play(clip);
    // True as soon as Play returns, before any event has been handled; the wait for the end
    // depends on it.
    EXPECT_TRUE(player_.IsPlaying());
    ExpectPlaysToTheEnd(player_, clip, before);
}

INSTANTIATE_TEST_SUITE_P(Resources, SoundOutputClip, testing::ValuesIn(ClipCases), ClipCaseName);

TEST_F(SoundOutput, ANewClipCutsOffThePlayingOneOnTheSameStream)
{
    const TPcmClip &error = FindSoundClip(QStringLiteral("ERROR"));
    const TPcmClip &move = FindSoundClip(QStringLiteral("MOVE"));
    const qint64 start = player_.ProcessedUSecs();
    player_.Play(error);
    // Waits until 50 ms have been taken, so that the first clip is really under way when it is cut
    // off.
    ASSERT_TRUE(WaitUntil([&] { return player_.ProcessedUSecs() - start > 50'000; }));
    const qint64 cut = player_.ProcessedUSecs();
    // If half the clip had already played, the total checked further down could no longer tell a
    // cut from a clip that ran on.
    ASSERT_LT(cut - start, error.DurationUSecs() / 2) << "the first clip went on too far to be cut off";

    player_.Play(move);
    ExpectPlaysToTheEnd(player_, move, cut);
    // The table puts ERROR at 0.5 s or more and MOVE at 0.12 s or less. Less than half of ERROR
    // plus MOVE plus 20 ms stays below the whole of ERROR, so a larger sum means that it was not
    // cut off.
    EXPECT_LT(player_.ProcessedUSecs() - start, error.DurationUSecs()) << "the first clip played on";
    EXPECT_EQ(player_.StreamsOpened(), 1);
}

TEST_F(SoundOutput, OneStreamPlaysEveryClipInTurn)
{
    // MOVE comes first and last, so a clip is also played again after others have used the stream.
    for (const char *name : {"MOVE", "WIN", "LOSE", "ERROR", "MOVE"}) {
        SCOPED_TRACE(name);
        const TPcmClip &clip = FindSoundClip(QString::fromLatin1(name));
        const qint64 before = player_.ProcessedUSecs();
        player_.Play(clip);
        ExpectPlaysToTheEnd(player_, clip, before);
    }
    EXPECT_EQ(player_.StreamsOpened(), 1);
}

TEST_F(SoundOutput, StoppingOrEndingWhilePlayingIsClean)
{
    player_.Play(FindSoundClip(QStringLiteral("WIN")));
    ASSERT_TRUE(player_.IsPlaying());
    player_.Stop();
    EXPECT_FALSE(player_.IsPlaying());
    // A second player is destroyed in the middle of a clip.
    auto other = std::make_unique<TSoundPlayer>();
    other->Open();
    ASSERT_TRUE(WaitUntil([&] { return other->IsReady(); }));
    other->Play(FindSoundClip(QStringLiteral("WIN")));
    ASSERT_TRUE(WaitUntil([&] { return other->ProcessedUSecs() > 20'000; }));
    // Destroys the player in mid-clip. The first player is then used once more to show that it was
    // not affected.
    other.reset();
    const TPcmClip &move = FindSoundClip(QStringLiteral("MOVE"));
    const qint64 before = player_.ProcessedUSecs();
    player_.Play(move);
    ExpectPlaysToTheEnd(player_, move, before);
}

// A PulseAudio server of the test's own, to be killed and brought back
// without disturbing the tests that share the machine's.
class TPrivateServer {
public:
    // The folder becomes the server's runtime directory in Start and has to exist by then.
    TPrivateServer() { QDir(dir_.path()).mkdir(QStringLiteral("run")); }
    ~TPrivateServer() { Kill(); }

    static bool Available()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty();
    }

    QString Address() const { return QStringLiteral("unix:") + Socket(); }

    bool Start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With a runtime directory of its own, the server keeps its files apart from those of a
        // PulseAudio the user is running.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(dir_.filePath(QStringLiteral("server.log")));
        // Without daemonizing, the server stays the direct child that process_ can watch and kill.
        // The default configuration is not loaded; the null sink takes sound without hardware, and
        // the negative idle time keeps the server up when no client is connected.
        process_.start(QStringLiteral("pulseaudio"),
                       {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                        "--use-pid-file=no", "-L", "module-null-sink sink_name=nullsink", "-L",
                        "module-native-protocol-unix socket=" + Socket()});
        if (!process_.waitForStarted(5000))
            return false;
        // A running process is not enough: clients can connect only once the socket has appeared.
        return WaitUntil(
            [&] { return process_.state() == QProcess::Running && QFileInfo::exists(Socket()); });
    }

    // Whether a stream of this program is connected to the server, asked
    // of the server itself.
    bool HasOurStream() const
    {
        QProcess pactl;
        // The list has an entry for each playing stream, with its program's name in the
        // properties. If pactl cannot be run or does not finish in time, the answer is false.
        pactl.start(QStringLiteral("pactl"), {"-s", Address(), "list", "sink-inputs"});
        if (!pactl.waitForFinished(5000))
            return false;
        return pactl.readAllStandardOutput().contains("application.name = \"Quindor\"");
    }

    void Kill()
    {
        // Makes a second call harmless, as when the destructor runs after a test has already
        // killed the server.
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        // Waiting brings process_ back to NotRunning, which the next Start needs to launch it
        // again.
        process_.waitForFinished(5000);
        // A killed server leaves its socket behind; the next start makes a new one.
        QFile::remove(Socket());
    }

private:
    // The path is the same for every start, so a player that keeps its address finds the restarted
    // server.
    QString Socket() const { return dir_.filePath(QStringLiteral("native")); }

    // Members are destroyed in reverse order, so the process object is gone before its folder is
    // deleted.
    QTemporaryDir dir_;
    QProcess process_;
};

TEST(SoundServer, PlayerIsSilentWhileTheServerIsAwayAndPlaysAgainWhenItReturns)
{
    if (!TPrivateServer::Available()) {
        SkipOrFail("pulseaudio is not installed");
        // SkipOrFail has only returned from itself, so without this the test would go on and try
        // to start the server.
        return;
    }
    TPrivateServer server;
    ASSERT_TRUE(server.Start());
    TSoundPlayer player(nullptr, server.Address());
    player.Open();
    ASSERT_TRUE(WaitUntil([&] { return player.IsReady(); }));
    player.Play(FindSoundClip(QStringLiteral("ERROR")));
    // At 20 ms the clip, half a second or longer, is still playing when the server is killed.
    ASSERT_TRUE(WaitUntil([&] { return player.ProcessedUSecs() > 20'000; }));

    server.Kill(); // in the middle of the clip
    // The player learns of the loss through the event loop, hence the wait; from then on Play must
    // do nothing and not throw.
    EXPECT_TRUE(WaitUntil([&] { return !player.IsReady(); }));
    EXPECT_FALSE(player.IsPlaying());
    const TPcmClip &move = FindSoundClip(QStringLiteral("MOVE"));
    EXPECT_NO_THROW(player.Play(move));
    EXPECT_FALSE(player.IsPlaying());
    // With no stream there is no read position, so the count is back at zero.
    EXPECT_EQ(player.ProcessedUSecs(), 0);

    ASSERT_TRUE(server.Start());
    // Open is not called again: the player has to find the returned server on its own.
    ASSERT_TRUE(WaitUntil([&] { return player.IsReady(); })) << "the player did not come back";
    // Read afresh, since the new stream has a position of its own.
    const qint64 before = player.ProcessedUSecs();
    player.Play(move);
    ExpectPlaysToTheEnd(player, move, before);
    // One stream before the server was killed and one after it returned.
    EXPECT_EQ(player.StreamsOpened(), 2);
}

// The same for the program's own player, the one the windows play through;
// libpulse takes the server's address from PULSE_SERVER.
TEST(SoundServer, TheProgramKeepsPlayingThroughTheServerGoingAwayAndReturning)
{
    if (!TPrivateServer::Available()) {
        SkipOrFail("pulseaudio is not installed");
        return;
    }
    TPrivateServer server;
    ASSERT_TRUE(server.Start());
    const QByteArray before = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", server.Address().toLocal8Bit());
    ShutDownSound(); // a player made earlier would keep its server
    PrepareSound();
    // This player is not within the test's reach, so the server is asked whether it is connected.
    EXPECT_TRUE(WaitUntil([&] { return server.HasOurStream(); }));
    EXPECT_NO_THROW(PlaySoundClip(QStringLiteral("error")));

    server.Kill();
    // Several calls with pauses give the player time to notice the loss and to be asked again
    // while the server is away.
    for (const char *name : {"move", "win", "move"}) {
        EXPECT_NO_THROW(PlaySoundClip(QString::fromLatin1(name))) << name;
        QTest::qWait(50);
    }

    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(WaitUntil([&] { return server.HasOurStream(); })) << "the program did not come back";
    EXPECT_NO_THROW(PlaySoundClip(QStringLiteral("move")));
    ShutDownSound();
    EXPECT_TRUE(WaitUntil([&] { return !server.HasOurStream(); })) << "the stream outlived ShutDownSound";
    // A null value means that the variable was not set before, so it is removed again; otherwise
    // the old value is put back for the tests that follow.
    if (before.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", before);
}

} // namespace
