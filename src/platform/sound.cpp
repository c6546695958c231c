// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/sound.h"

#include "platform/application.h"

#include <QAudioSink>
#include <QBuffer>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSysInfo>
#include <QtEndian>

#include <mpg123.h>

#include <map>

namespace {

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

std::optional<TPcmClip> MakeClip(int rate, int channels, QAudioFormat::SampleFormat sampleFormat,
                                 QByteArrayView samples)
{
    TPcmClip clip;
    clip.Format.setSampleRate(rate);
    clip.Format.setChannelCount(channels);
    clip.Format.setSampleFormat(sampleFormat);
    // A partial frame at the end cannot be played.
    const qsizetype frameBytes = clip.Format.bytesPerFrame();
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
    auto clip = MakeClip(int(rate), channels, bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16, data);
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
#if MPG123_API_VERSION < 46
    static const int initialised = mpg123_init();
    if (initialised != MPG123_OK)
        return std::nullopt;
#endif
    int error = MPG123_OK;
    const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle(mpg123_new(nullptr, &error),
                                                                          &mpg123_delete);
    mpg123_handle *decoder = handle.get();
    if (!decoder)
        return std::nullopt;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Signed 16-bit at the stream's own rate: a format every sink takes as is.
    mpg123_format_none(decoder);
    const long *rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg123_open_feed(decoder) != MPG123_OK
        || mpg123_feed(decoder, reinterpret_cast<const unsigned char *>(data.data()), size_t(data.size()))
               != MPG123_OK)
        return std::nullopt;

    QByteArray pcm;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    unsigned char chunk[16384];
    for (;;) {
        size_t done = 0;
        const int result = mpg123_read(decoder, chunk, sizeof chunk, &done);
        pcm.append(reinterpret_cast<const char *>(chunk), qsizetype(done));
        if (result == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int newChannels = 0;
            mpg123_getformat(decoder, &newRate, &newChannels, &encoding);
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
    return MakeClip(int(rate), channels, QAudioFormat::Int16, pcm);
}

struct TNamedClip {
    QString Name; // as the resource spells it
    TPcmClip Clip;
};

const TNamedClip &LookUp(const QString &name)
{
    // Keyed by the case-folded name; decoding happens once per clip. A map,
    // because callers keep references to clips while others are added.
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
            return cache.try_emplace(key, TNamedClip{entry.completeBaseName(), std::move(*clip)})
                .first->second;
        break;
    }
    throw QuindorError(QCoreApplication::translate("PlaySoundClip", "Ресурс не найден!"));
}

std::function<void(const QString &)> &Recorder()
{
    static std::function<void(const QString &)> recorder;
    return recorder;
}

// The program's player belongs to the application object, so its sink is
// gone before the audio backend is torn down.
TSoundPlayer *ProgramPlayer()
{
    static QPointer<TSoundPlayer> player;
    if (!player && QCoreApplication::instance())
        player = new TSoundPlayer(QCoreApplication::instance());
    return player;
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

const TPcmClip &FindSoundClip(const QString &name) { return LookUp(name).Clip; }

void PlaySoundClip(const QString &name)
{
    const TNamedClip &clip = LookUp(name);
    if (const auto recorder = Recorder()) {
        recorder(clip.Name);
        return;
    }
    if (TSoundPlayer *player = ProgramPlayer())
        player->Play(clip.Clip);
}

void SetSoundRecorderForTests(std::function<void(const QString &name)> recorder)
{
    Recorder() = std::move(recorder);
}

TSoundPlayer::TSoundPlayer(QObject *parent) : QObject(parent) {}

TSoundPlayer::~TSoundPlayer() { Stop(); }

void TSoundPlayer::Play(const TPcmClip &clip)
{
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || clip.Pcm.isEmpty())
        return;
    sink_ = new QAudioSink(device, clip.Format, this);
    auto *buffer = new QBuffer(sink_);
    buffer->setData(clip.Pcm); // shares the cached bytes, no copy
    buffer->open(QIODevice::ReadOnly);
    // The sink pulls from the buffer on its own; if it fails it just stops,
    // and the game carries on without sound.
    sink_->start(buffer);
}

void TSoundPlayer::Stop()
{
    if (!sink_)
        return;
    sink_->stop();
    // Deleting a sink runs the event loop (Qt's PulseAudio backend does), which
    // must not happen inside the game's own event handlers.
    sink_->deleteLater();
    sink_ = nullptr;
}

bool TSoundPlayer::IsPlaying() const { return sink_ && sink_->state() == QAudio::ActiveState; }

qint64 TSoundPlayer::ProcessedUSecs() const { return sink_ ? sink_->processedUSecs() : 0; }

QAudioSink *TSoundPlayer::Sink() const { return sink_; }
