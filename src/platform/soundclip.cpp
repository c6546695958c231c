// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/soundclip.h"

#include "platform/application.h"
#include "platform/sharedlibrary.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtEndian>

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// What the decoder calls of libmpg123, which is opened with the first MPEG
// clip instead of at the start.
#define QUINDOR_MPG123_FUNCTIONS(F)                                                                          \
    QUINDOR_MPG123_INIT(F)                                                                                   \
    F(mpg123_delete)                                                                                         \
    F(mpg123_feed)                                                                                           \
    F(mpg123_format)                                                                                         \
    F(mpg123_format_none)                                                                                    \
    F(mpg123_getformat)                                                                                      \
    F(mpg123_new)                                                                                            \
    F(mpg123_open_feed)                                                                                      \
    F(mpg123_param)                                                                                          \
    F(mpg123_rates)                                                                                          \
    F(mpg123_read)
// From API version 46 on the library readies itself.
#if MPG123_API_VERSION < 46
#define QUINDOR_MPG123_INIT(F) F(mpg123_init)
#else
#define QUINDOR_MPG123_INIT(F)
#endif
QUINDOR_SHARED_LIBRARY(TMpg123, "libmpg123.so.0", QUINDOR_MPG123_FUNCTIONS);

constexpr quint16 PcmTag = 0x0001;
constexpr quint16 MpegLayer3Tag = 0x0055;

quint16 ReadU16(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.data() + at); }
quint32 ReadU32(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.data() + at); }

struct TWaveParts {
    QByteArrayView Format;
    QByteArrayView Data;
};

// Finds the "fmt " and "data" chunks, stepping over any others. A chunk that
// claims more bytes than the file has makes the whole file unusable.
std::optional<TWaveParts> FindParts(QByteArrayView wave)
{
    if (wave.size() < 12 || wave.first(4) != "RIFF" || wave.sliced(8, 4) != "WAVE")
        return std::nullopt;
    // Bytes past the RIFF size are not part of the file; a size beyond the
    // end is left to the chunk checks below.
    qsizetype end = wave.size();
    const quint32 riffSize = ReadU32(wave, 4);
    if (riffSize >= 4 && riffSize < quint64(end - 8))
        end = 8 + qsizetype(riffSize);

    std::optional<QByteArrayView> format, data;
    qsizetype at = 12;
    while (end - at >= 8) {
        const QByteArrayView id = wave.sliced(at, 4);
        const quint32 size = ReadU32(wave, at + 4);
        if (size > quint64(end - at - 8))
            return std::nullopt;
        const QByteArrayView body = wave.sliced(at + 8, size);
        if (id == "fmt " && !format)
            format = body;
        else if (id == "data" && !data)
            data = body;
        // Odd-sized chunks are followed by a pad byte; writers that leave it
        // off at the very end only make the loop stop one byte early.
        at += 8 + qsizetype(size) + (size & 1);
    }
    if (!format || !data || format->size() < 16)
        return std::nullopt;
    return TWaveParts{*format, *data};
}

std::optional<TPcmClip> MakeClip(int rate, int channels, TSampleFormat sampleFormat, QByteArrayView samples)
{
    TPcmClip clip;
    clip.Format = {rate, channels, sampleFormat};
    // A partial frame at the end cannot be played.
    const qsizetype frameBytes = clip.Format.BytesPerFrame();
    const qsizetype wholeBytes = samples.size() / frameBytes * frameBytes;
    if (wholeBytes == 0)
        return std::nullopt;
    clip.Pcm = samples.first(wholeBytes).toByteArray();
    return clip;
}

std::optional<TPcmClip> DecodePcm(QByteArrayView format, QByteArrayView data)
{
    const quint16 channels = ReadU16(format, 2);
    const quint32 rate = ReadU32(format, 4);
    const quint16 blockAlign = ReadU16(format, 12);
    const quint16 bits = ReadU16(format, 14);
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000 || (bits != 8 && bits != 16)
        || blockAlign != channels * bits / 8)
        return std::nullopt;
    auto clip = MakeClip(int(rate), channels, bits == 8 ? TSampleFormat::UInt8 : TSampleFormat::Int16, data);
    // Sinks take samples in the machine's byte order; WAVE stores them little-endian.
    if (clip && bits == 16 && QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        auto *samples = reinterpret_cast<qint16 *>(clip->Pcm.data());
        qFromLittleEndian<qint16>(samples, clip->Pcm.size() / 2, samples);
    }
    return clip;
}

// The rate and channel count come from the MPEG frames, not the WAVE header,
// because that is what the decoder really produces.
std::optional<TPcmClip> DecodeMpeg(QByteArrayView data)
{
    const TMpg123 *mpg = TMpg123::Get();
    if (!mpg)
        return std::nullopt;
#if MPG123_API_VERSION < 46
    static const int initialised = mpg->mpg123_init();
    if (initialised != MPG123_OK)
        return std::nullopt;
#endif
    int error = MPG123_OK;
    const std::unique_ptr<mpg123_handle, decltype(mpg->mpg123_delete)> handle(
        mpg->mpg123_new(nullptr, &error), mpg->mpg123_delete);
    mpg123_handle *decoder = handle.get();
    if (!decoder)
        return std::nullopt;
    mpg->mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Signed 16-bit at the stream's own rate: a format every sink takes as is.
    mpg->mpg123_format_none(decoder);
    const long *rates = nullptr;
    size_t rateCount = 0;
    mpg->mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg->mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg->mpg123_open_feed(decoder) != MPG123_OK
        || mpg->mpg123_feed(decoder, reinterpret_cast<const unsigned char *>(data.data()),
                            size_t(data.size()))
               != MPG123_OK)
        return std::nullopt;

    QByteArray pcm;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    unsigned char chunk[16384];
    for (;;) {
        size_t done = 0;
        const int result = mpg->mpg123_read(decoder, chunk, sizeof chunk, &done);
        pcm.append(reinterpret_cast<const char *>(chunk), qsizetype(done));
        if (result == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int newChannels = 0;
            mpg->mpg123_getformat(decoder, &newRate, &newChannels, &encoding);
            // One clip, one format: a stream that switches midway is not ours.
            if (rate != 0 && (newRate != rate || newChannels != channels))
                return std::nullopt;
            rate = newRate;
            channels = newChannels;
        } else if (result == MPG123_NEED_MORE || result == MPG123_DONE) {
            break; // everything was fed at once, so this is the end
        } else if (result != MPG123_OK) {
            return std::nullopt;
        }
    }
    if (rate == 0 || encoding != MPG123_ENC_SIGNED_16)
        return std::nullopt;
    return MakeClip(int(rate), channels, TSampleFormat::Int16, pcm);
}

} // namespace

std::optional<TPcmClip> DecodeWave(const QByteArray &wave)
{
    const auto parts = FindParts(wave);
    if (!parts)
        return std::nullopt;
    switch (ReadU16(parts->Format, 0)) {
    case PcmTag: return DecodePcm(parts->Format, parts->Data);
    case MpegLayer3Tag: return DecodeMpeg(parts->Data);
    default: return std::nullopt;
    }
}

const TNamedClip &FindNamedSoundClip(const QString &name)
{
    // Keyed by the case-folded name; decoding and converting happen once per
    // clip. A map, because callers keep references to clips while others are
    // added.
    static std::map<QString, TNamedClip> cache;
    const QString key = name.toCaseFolded();
    if (auto found = cache.find(key); found != cache.end())
        return found->second;

    const QDir folder(QStringLiteral(":/sounds"));
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files)) {
        if (entry.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0
            || entry.completeBaseName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            break;
        if (auto clip = DecodeWave(file.readAll()))
            return cache.try_emplace(key, TNamedClip{entry.completeBaseName(), ConvertForOutput(*clip)})
                .first->second;
        break;
    }
    throw QuindorError(QCoreApplication::translate("PlaySoundClip", "Ресурс не найден!"));
}

TPcmClip ConvertForOutput(const TPcmClip &clip)
{
    TPcmClip converted;
    converted.Format = OutputFormat();
    const int channels = clip.Format.Channels;
    const int bytesPerSample = clip.Format.BytesPerSample();
    const bool wide = clip.Format.Sample == TSampleFormat::Int16;
    if (channels < 1 || clip.Format.SampleRate < 1)
        return converted;
    const qsizetype frames = clip.Pcm.size() / (qsizetype(channels) * bytesPerSample);
    if (frames == 0)
        return converted;

    // Mixed to mono at the clip's own rate, on the 16-bit scale.
    std::vector<double> mono(size_t(frames), 0.0);
    const char *bytes = clip.Pcm.constData();
    for (qsizetype frame = 0; frame < frames; ++frame) {
        double sum = 0;
        for (int channel = 0; channel < channels; ++channel) {
            const char *at = bytes + (frame * channels + channel) * bytesPerSample;
            if (wide) {
                qint16 sample;
                std::memcpy(&sample, at, sizeof sample);
                sum += sample;
            } else {
                sum += (int(quint8(*at)) - 128) * 256;
            }
        }
        mono[size_t(frame)] = sum / channels;
    }

    // Linear interpolation is plenty for short effects whose energy sits
    // well below either rate's limit.
    const double step = double(clip.Format.SampleRate) / OutputFormat().SampleRate;
    const qsizetype outFrames = std::max<qsizetype>(1, qsizetype(std::llround(double(frames) / step)));
    converted.Pcm.resize(outFrames * qsizetype(sizeof(qint16)));
    auto *out = reinterpret_cast<qint16 *>(converted.Pcm.data());
    for (qsizetype i = 0; i < outFrames; ++i) {
        const double position = double(i) * step;
        const size_t below = std::min(size_t(position), mono.size() - 1);
        const size_t above = std::min(below + 1, mono.size() - 1);
        const double fraction = position - double(below);
        const double value = mono[below] + (mono[above] - mono[below]) * std::clamp(fraction, 0.0, 1.0);
        out[i] = qint16(std::clamp(std::lround(value), -32768L, 32767L));
    }
    return converted;
}

const TPcmClip &FindSoundClip(const QString &name) { return FindNamedSoundClip(name).Clip; }
