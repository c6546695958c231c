// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/sound.h"

#include "platform/application.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtEndian>

#include <mpg123.h>
#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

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

std::function<void(const QString &)> &Recorder()
{
    static std::function<void(const QString &)> recorder;
    return recorder;
}

// The program's player. ShutDownSound ends it before the application object
// goes away; this static is only the last resort of a program that never
// called it.
std::unique_ptr<TSoundPlayer> &ProgramPlayerSlot()
{
    static std::unique_ptr<TSoundPlayer> player;
    return player;
}

TSoundPlayer &ProgramPlayer()
{
    std::unique_ptr<TSoundPlayer> &player = ProgramPlayerSlot();
    if (!player)
        player = std::make_unique<TSoundPlayer>();
    return *player;
}

constexpr int OutputRate = 44100;
constexpr pa_sample_spec OutputSpec{PA_SAMPLE_S16NE, OutputRate, 1};
// The stream's whole latency, of which the server gives the sink about half.
// Clips are written whole, so a small target cannot starve a playing clip.
constexpr pa_usec_t TargetLatencyUSecs = 10'000;
// Playback starts as soon as this much of a clip has arrived.
constexpr pa_usec_t StartUSecs = 2'000;
// While the server is away the player tries again this often.
constexpr pa_usec_t RetryUSecs = 1'000'000;
// A clip asked for while connecting is still worth playing this soon after.
constexpr pa_usec_t PendingUSecs = 300'000;

} // namespace

// Everything here runs with the mainloop's lock held: on PulseAudio's thread
// inside its callbacks, or on the caller's thread under a TLock.
class TSoundOutput {
public:
    explicit TSoundOutput(QByteArray server) : server_(std::move(server))
    {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_)
            return;
        pa_threaded_mainloop_set_name(loop_, "QuindorSound");
        if (pa_threaded_mainloop_start(loop_) < 0) {
            pa_threaded_mainloop_free(loop_);
            loop_ = nullptr;
            return;
        }
        api_ = pa_threaded_mainloop_get_api(loop_);
    }

    // The stream goes before the connection, the connection before the
    // thread stops, and nothing of ours is called after that.
    ~TSoundOutput()
    {
        if (!loop_)
            return;
        {
            const TLock lock(loop_);
            closing_ = true;
            CancelRetry();
            Disconnect();
        }
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }

    void Open()
    {
        if (!loop_)
            return;
        const TLock lock(loop_);
        if (!context_) {
            CancelRetry();
            Connect();
        }
    }

    void Play(const QByteArray &pcm)
    {
        if (!loop_ || pcm.isEmpty())
            return;
        const TLock lock(loop_);
        if (ready_) {
            Write(pcm);
            return;
        }
        pending_ = pcm;
        pendingSince_ = pa_rtclock_now();
        if (!context_) {
            CancelRetry();
            Connect();
        }
    }

    void Stop()
    {
        if (!loop_)
            return;
        const TLock lock(loop_);
        pending_.clear();
        if (ready_)
            Flush();
        playing_ = false;
        redrain_ = false;
    }

    bool IsReady() const { return Read(ready_); }
    bool IsPlaying() const { return Read(playing_); }
    int StreamsOpened() const { return Read(streams_); }

    qint64 ProcessedUSecs() const
    {
        if (!loop_)
            return 0;
        const TLock lock(loop_);
        if (!ready_)
            return 0;
        pa_stream *stream = stream_;
        pa_operation *update = pa_stream_update_timing_info(stream, &TSoundOutput::Signal, loop_);
        if (!update)
            return 0;
        // Every state change signals too, so a server that dies meanwhile
        // does not leave this waiting.
        while (pa_operation_get_state(update) == PA_OPERATION_RUNNING && stream_ == stream)
            pa_threaded_mainloop_wait(loop_);
        pa_operation_unref(update);
        if (stream_ != stream)
            return 0;
        const pa_timing_info *timing = pa_stream_get_timing_info(stream);
        if (!timing || timing->read_index_corrupt || timing->read_index < 0)
            return 0;
        return qint64(pa_bytes_to_usec(uint64_t(timing->read_index), &OutputSpec));
    }

private:
    class TLock {
    public:
        explicit TLock(pa_threaded_mainloop *loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
        ~TLock() { pa_threaded_mainloop_unlock(loop_); }
        TLock(const TLock &) = delete;
        TLock &operator=(const TLock &) = delete;

    private:
        pa_threaded_mainloop *loop_;
    };

    template <class T>
    T Read(const T &field) const
    {
        if (!loop_)
            return T();
        const TLock lock(loop_);
        return field;
    }

    void Connect()
    {
        context_ = pa_context_new(api_, "Quindor");
        if (!context_) {
            ScheduleRetry();
            return;
        }
        pa_context_set_state_callback(context_, &TSoundOutput::OnContextState, this);
        // No autospawn: a missing server means silence, not a daemon of ours.
        if (pa_context_connect(context_, server_.isEmpty() ? nullptr : server_.constData(),
                               PA_CONTEXT_NOAUTOSPAWN, nullptr)
            < 0) {
            Disconnect();
            ScheduleRetry();
        }
    }

    void OpenStream()
    {
        stream_ = pa_stream_new(context_, "Quindor", &OutputSpec, nullptr);
        if (!stream_) {
            Disconnect();
            ScheduleRetry();
            return;
        }
        pa_stream_set_state_callback(stream_, &TSoundOutput::OnStreamState, this);
        pa_buffer_attr buffer;
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = uint32_t(pa_usec_to_bytes(TargetLatencyUSecs, &OutputSpec));
        buffer.prebuf = uint32_t(pa_usec_to_bytes(StartUSecs, &OutputSpec));
        buffer.minreq = uint32_t(-1);
        buffer.fragsize = uint32_t(-1);
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr)
            < 0) {
            Disconnect();
            ScheduleRetry();
        }
    }

    // Idempotent; leaves no callback of ours behind.
    void Disconnect()
    {
        ready_ = false;
        playing_ = false;
        draining_ = false;
        redrain_ = false;
        if (stream_) {
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
        pa_threaded_mainloop_signal(loop_, 0);
    }

    void ScheduleRetry()
    {
        if (retry_ || closing_)
            return;
        retry_ = api_->time_new(api_, nullptr, &TSoundOutput::OnRetry, this);
        if (retry_) {
            timeval at{};
            api_->time_restart(retry_, pa_timeval_add(pa_gettimeofday(&at), RetryUSecs));
        }
    }

    void CancelRetry()
    {
        if (!retry_)
            return;
        api_->time_free(retry_);
        retry_ = nullptr;
    }

    // The new clip starts where the server reads now: what is left of the
    // one before is dropped first.
    void Write(const QByteArray &pcm)
    {
        Flush();
        if (pa_stream_write(stream_, pcm.constData(), size_t(pcm.size()), nullptr, 0, PA_SEEK_RELATIVE) != 0)
            return;
        playing_ = true;
        // The server answers a drain once it has played everything written
        // before it; one drain at a time, so a clip that comes meanwhile asks
        // for its own when that one is answered.
        if (draining_)
            redrain_ = true;
        else
            Drain();
    }

    void Drain()
    {
        pa_operation *drain = pa_stream_drain(stream_, &TSoundOutput::OnDrained, this);
        draining_ = drain != nullptr;
        if (drain)
            pa_operation_unref(drain);
        else
            playing_ = false;
    }

    void Flush()
    {
        if (pa_operation *flush = pa_stream_flush(stream_, nullptr, nullptr))
            pa_operation_unref(flush);
    }

    static void OnContextState(pa_context *context, void *self)
    {
        auto *output = static_cast<TSoundOutput *>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY: output->OpenStream(); break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            output->Disconnect();
            output->ScheduleRetry();
            break;
        default: break;
        }
        pa_threaded_mainloop_signal(output->loop_, 0);
    }

    static void OnStreamState(pa_stream *stream, void *self)
    {
        auto *output = static_cast<TSoundOutput *>(self);
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            output->ready_ = true;
            ++output->streams_;
            if (!output->pending_.isEmpty() && pa_rtclock_now() - output->pendingSince_ < PendingUSecs)
                output->Write(output->pending_);
            output->pending_.clear();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            // The sink went away under us; start over with a new connection.
            output->Disconnect();
            output->ScheduleRetry();
            break;
        default: break;
        }
        pa_threaded_mainloop_signal(output->loop_, 0);
    }

    // An underflow notice is no end of a clip: one comes for the emptied
    // queue of a cut, ahead of the new clip's samples. A drain's answer is.
    static void OnDrained(pa_stream *stream, int, void *self)
    {
        auto *output = static_cast<TSoundOutput *>(self);
        if (stream != output->stream_)
            return;
        output->draining_ = false;
        if (output->redrain_) {
            output->redrain_ = false;
            output->Drain();
        } else {
            output->playing_ = false;
        }
    }

    static void OnRetry(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *self)
    {
        auto *output = static_cast<TSoundOutput *>(self);
        api->time_free(event);
        output->retry_ = nullptr;
        if (!output->context_)
            output->Connect();
    }

    static void Signal(pa_stream *, int, void *loop)
    {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0);
    }

    const QByteArray server_;
    pa_threaded_mainloop *loop_ = nullptr;
    pa_mainloop_api *api_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    pa_time_event *retry_ = nullptr;
    bool closing_ = false;
    bool ready_ = false;
    bool playing_ = false;
    bool draining_ = false;
    bool redrain_ = false;
    int streams_ = 0;
    QByteArray pending_;
    pa_usec_t pendingSince_ = 0;
};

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

QAudioFormat OutputFormat()
{
    QAudioFormat format;
    format.setSampleRate(OutputRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

TPcmClip ConvertForOutput(const TPcmClip &clip)
{
    TPcmClip converted;
    converted.Format = OutputFormat();
    const int channels = clip.Format.channelCount();
    const int bytesPerSample = clip.Format.bytesPerSample();
    const bool wide = clip.Format.sampleFormat() == QAudioFormat::Int16;
    if (channels < 1 || clip.Format.sampleRate() < 1
        || (!wide && clip.Format.sampleFormat() != QAudioFormat::UInt8))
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
    const double step = double(clip.Format.sampleRate()) / OutputRate;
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

const TPcmClip &FindSoundClip(const QString &name) { return LookUp(name).Clip; }

void PlaySoundClip(const QString &name)
{
    const TNamedClip &clip = LookUp(name);
    if (const auto recorder = Recorder()) {
        recorder(clip.Name);
        return;
    }
    ProgramPlayer().Play(clip.Clip);
}

void PrepareSound()
{
    if (!Recorder())
        ProgramPlayer().Open();
}

void ShutDownSound() { ProgramPlayerSlot().reset(); }

void SetSoundRecorderForTests(std::function<void(const QString &name)> recorder)
{
    Recorder() = std::move(recorder);
}

TSoundPlayer::TSoundPlayer(QObject *parent, const QString &server)
    : QObject(parent),
      output_(std::make_unique<TSoundOutput>(server.toLocal8Bit()))
{}

TSoundPlayer::~TSoundPlayer() = default;

void TSoundPlayer::Open() { output_->Open(); }

void TSoundPlayer::Play(const TPcmClip &clip)
{
    if (clip.Format == OutputFormat())
        output_->Play(clip.Pcm);
    else
        output_->Play(ConvertForOutput(clip).Pcm);
}

void TSoundPlayer::Stop() { output_->Stop(); }

bool TSoundPlayer::IsReady() const { return output_->IsReady(); }

bool TSoundPlayer::IsPlaying() const { return output_->IsPlaying(); }

qint64 TSoundPlayer::ProcessedUSecs() const { return output_->ProcessedUSecs(); }

int TSoundPlayer::StreamsOpened() const { return output_->StreamsOpened(); }
