// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/soundplayer.h"

#include "platform/sharedlibrary.h"

#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <cstdint>

namespace {

static_assert(OutputFormat().Sample == TSampleFormat::Int16);
constexpr pa_sample_spec OutputSpec{PA_SAMPLE_S16NE, std::uint32_t(OutputFormat().SampleRate),
                                    std::uint8_t(OutputFormat().Channels)};
// The stream's whole latency, of which the server gives the sink about half.
// Clips are written whole, so a small target cannot starve a playing clip.
constexpr pa_usec_t TargetLatencyUSecs = 10'000;
// Playback starts as soon as this much of a clip has arrived.
constexpr pa_usec_t StartUSecs = 2'000;
// While the server is away the player tries again this often.
constexpr pa_usec_t RetryUSecs = 1'000'000;
// A clip asked for while connecting is still worth playing this soon after.
constexpr pa_usec_t PendingUSecs = 300'000;

// What the output calls of libpulse, which is opened with the first sound
// instead of at the start.
#define QUINDOR_PULSE_FUNCTIONS(F)                                                                           \
    F(pa_bytes_to_usec)                                                                                      \
    F(pa_context_connect)                                                                                    \
    F(pa_context_disconnect)                                                                                 \
    F(pa_context_get_state)                                                                                  \
    F(pa_context_new)                                                                                        \
    F(pa_context_set_state_callback)                                                                         \
    F(pa_context_unref)                                                                                      \
    F(pa_gettimeofday)                                                                                       \
    F(pa_operation_get_state)                                                                                \
    F(pa_operation_unref)                                                                                    \
    F(pa_rtclock_now)                                                                                        \
    F(pa_stream_connect_playback)                                                                            \
    F(pa_stream_disconnect)                                                                                  \
    F(pa_stream_drain)                                                                                       \
    F(pa_stream_flush)                                                                                       \
    F(pa_stream_get_state)                                                                                   \
    F(pa_stream_get_timing_info)                                                                             \
    F(pa_stream_new)                                                                                         \
    F(pa_stream_set_state_callback)                                                                          \
    F(pa_stream_unref)                                                                                       \
    F(pa_stream_update_timing_info)                                                                          \
    F(pa_stream_write)                                                                                       \
    F(pa_threaded_mainloop_free)                                                                             \
    F(pa_threaded_mainloop_get_api)                                                                          \
    F(pa_threaded_mainloop_lock)                                                                             \
    F(pa_threaded_mainloop_new)                                                                              \
    F(pa_threaded_mainloop_set_name)                                                                         \
    F(pa_threaded_mainloop_signal)                                                                           \
    F(pa_threaded_mainloop_start)                                                                            \
    F(pa_threaded_mainloop_stop)                                                                             \
    F(pa_threaded_mainloop_unlock)                                                                           \
    F(pa_threaded_mainloop_wait)                                                                             \
    F(pa_timeval_add)                                                                                        \
    F(pa_usec_to_bytes)
QUINDOR_SHARED_LIBRARY(TPulse, "libpulse.so.0", QUINDOR_PULSE_FUNCTIONS);

// Where the one stream is. Only PulseAudio's callbacks and the calls below
// move it on, always under the mainloop's lock.
enum class TOutputState : std::uint8_t {
    Away,        // no stream: connecting, or waiting to try again
    Idle,        // the stream is open and silent
    Playing,     // a clip plays; the server answers its drain at its end
    PlayingNext, // a clip plays behind the drain still asked for the clip it
                 // cut off; it asks for its own once that one is answered
    Cut,         // silent after Stop; the cut clip's drain is still asked for
};

} // namespace

// Everything here runs with the mainloop's lock held: on PulseAudio's thread
// inside its callbacks, or on the caller's thread under a TLock.
class TSoundOutput {
public:
    explicit TSoundOutput(QByteArray server) : server_(std::move(server)), pulse_(TPulse::Get())
    {
        // Without libpulse the game is as silent as without a server.
        if (!pulse_)
            return;
        loop_ = pulse_->pa_threaded_mainloop_new();
        if (!loop_)
            return;
        pulse_->pa_threaded_mainloop_set_name(loop_, "QuindorSound");
        if (pulse_->pa_threaded_mainloop_start(loop_) < 0) {
            pulse_->pa_threaded_mainloop_free(loop_);
            loop_ = nullptr;
            return;
        }
        api_ = pulse_->pa_threaded_mainloop_get_api(loop_);
    }

    // The stream goes before the connection, the connection before the
    // thread stops, and nothing of ours is called after that.
    ~TSoundOutput()
    {
        if (!loop_)
            return;
        {
            const TLock lock(*this);
            closing_ = true;
            CancelRetry();
            Disconnect();
        }
        pulse_->pa_threaded_mainloop_stop(loop_);
        pulse_->pa_threaded_mainloop_free(loop_);
    }

    void Open()
    {
        if (!loop_)
            return;
        const TLock lock(*this);
        if (!context_) {
            CancelRetry();
            Connect();
        }
    }

    void Play(const QByteArray &pcm)
    {
        if (!loop_ || pcm.isEmpty())
            return;
        const TLock lock(*this);
        if (state_ != TOutputState::Away) {
            Write(pcm);
            return;
        }
        pending_ = pcm;
        pendingSince_ = pulse_->pa_rtclock_now();
        if (!context_) {
            CancelRetry();
            Connect();
        }
    }

    void Stop()
    {
        if (!loop_)
            return;
        const TLock lock(*this);
        pending_.clear();
        if (state_ == TOutputState::Away)
            return;
        Flush();
        if (state_ == TOutputState::Playing || state_ == TOutputState::PlayingNext)
            state_ = TOutputState::Cut;
    }

    bool IsReady() const { return Read(state_) != TOutputState::Away; }
    bool IsPlaying() const
    {
        const TOutputState state = Read(state_);
        return state == TOutputState::Playing || state == TOutputState::PlayingNext;
    }
    int StreamsOpened() const { return Read(streams_); }

    qint64 ProcessedUSecs() const
    {
        if (!loop_)
            return 0;
        const TLock lock(*this);
        if (state_ == TOutputState::Away)
            return 0;
        pa_stream *stream = stream_;
        pa_operation *update = pulse_->pa_stream_update_timing_info(stream, &TSoundOutput::Signal, loop_);
        if (!update)
            return 0;
        // Every state change signals too, so a server that dies meanwhile
        // does not leave this waiting.
        while (pulse_->pa_operation_get_state(update) == PA_OPERATION_RUNNING && stream_ == stream)
            pulse_->pa_threaded_mainloop_wait(loop_);
        pulse_->pa_operation_unref(update);
        if (stream_ != stream)
            return 0;
        const pa_timing_info *timing = pulse_->pa_stream_get_timing_info(stream);
        if (!timing || timing->read_index_corrupt || timing->read_index < 0)
            return 0;
        return qint64(pulse_->pa_bytes_to_usec(uint64_t(timing->read_index), &OutputSpec));
    }

private:
    class TLock {
    public:
        explicit TLock(const TSoundOutput &output) : output_(output)
        {
            output_.pulse_->pa_threaded_mainloop_lock(output_.loop_);
        }
        ~TLock() { output_.pulse_->pa_threaded_mainloop_unlock(output_.loop_); }
        TLock(const TLock &) = delete;
        TLock &operator=(const TLock &) = delete;

    private:
        const TSoundOutput &output_;
    };

    template <class T>
    T Read(const T &field) const
    {
        if (!loop_)
            return T();
        const TLock lock(*this);
        return field;
    }

    void Connect()
    {
        context_ = pulse_->pa_context_new(api_, "Quindor");
        if (!context_) {
            ScheduleRetry();
            return;
        }
        pulse_->pa_context_set_state_callback(context_, &TSoundOutput::OnContextState, this);
        // No autospawn: a missing server means silence, not a daemon of ours.
        if (pulse_->pa_context_connect(context_, server_.isEmpty() ? nullptr : server_.constData(),
                                       PA_CONTEXT_NOAUTOSPAWN, nullptr)
            < 0) {
            Disconnect();
            ScheduleRetry();
        }
    }

    void OpenStream()
    {
        stream_ = pulse_->pa_stream_new(context_, "Quindor", &OutputSpec, nullptr);
        if (!stream_) {
            Disconnect();
            ScheduleRetry();
            return;
        }
        pulse_->pa_stream_set_state_callback(stream_, &TSoundOutput::OnStreamState, this);
        pa_buffer_attr buffer;
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = uint32_t(pulse_->pa_usec_to_bytes(TargetLatencyUSecs, &OutputSpec));
        buffer.prebuf = uint32_t(pulse_->pa_usec_to_bytes(StartUSecs, &OutputSpec));
        buffer.minreq = uint32_t(-1);
        buffer.fragsize = uint32_t(-1);
        if (pulse_->pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                               nullptr)
            < 0) {
            Disconnect();
            ScheduleRetry();
        }
    }

    // Idempotent; leaves no callback of ours behind.
    void Disconnect()
    {
        state_ = TOutputState::Away;
        if (stream_) {
            pulse_->pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pulse_->pa_stream_disconnect(stream_);
            pulse_->pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pulse_->pa_context_set_state_callback(context_, nullptr, nullptr);
            pulse_->pa_context_disconnect(context_);
            pulse_->pa_context_unref(context_);
            context_ = nullptr;
        }
        pulse_->pa_threaded_mainloop_signal(loop_, 0);
    }

    void ScheduleRetry()
    {
        if (retry_ || closing_)
            return;
        retry_ = api_->time_new(api_, nullptr, &TSoundOutput::OnRetry, this);
        if (retry_) {
            timeval at{};
            api_->time_restart(retry_, pulse_->pa_timeval_add(pulse_->pa_gettimeofday(&at), RetryUSecs));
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
        if (pulse_->pa_stream_write(stream_, pcm.constData(), size_t(pcm.size()), nullptr, 0,
                                    PA_SEEK_RELATIVE)
            != 0)
            return;
        // The server answers a drain once it has played everything written
        // before it; one drain at a time, so a clip that comes meanwhile asks
        // for its own when that one is answered.
        if (state_ == TOutputState::Idle)
            Drain();
        else
            state_ = TOutputState::PlayingNext;
    }

    void Drain()
    {
        pa_operation *drain = pulse_->pa_stream_drain(stream_, &TSoundOutput::OnDrained, this);
        if (drain) {
            pulse_->pa_operation_unref(drain);
            state_ = TOutputState::Playing;
        } else {
            state_ = TOutputState::Idle;
        }
    }

    void Flush()
    {
        if (pa_operation *flush = pulse_->pa_stream_flush(stream_, nullptr, nullptr))
            pulse_->pa_operation_unref(flush);
    }

    static void OnContextState(pa_context *context, void *self)
    {
        auto *output = static_cast<TSoundOutput *>(self);
        switch (output->pulse_->pa_context_get_state(context)) {
        case PA_CONTEXT_READY: output->OpenStream(); break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            output->Disconnect();
            output->ScheduleRetry();
            break;
        default: break;
        }
        output->pulse_->pa_threaded_mainloop_signal(output->loop_, 0);
    }

    static void OnStreamState(pa_stream *stream, void *self)
    {
        auto *output = static_cast<TSoundOutput *>(self);
        switch (output->pulse_->pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            output->state_ = TOutputState::Idle;
            ++output->streams_;
            if (!output->pending_.isEmpty()
                && output->pulse_->pa_rtclock_now() - output->pendingSince_ < PendingUSecs)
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
        output->pulse_->pa_threaded_mainloop_signal(output->loop_, 0);
    }

    // An underflow notice is no end of a clip: one comes for the emptied
    // queue of a cut, ahead of the new clip's samples. A drain's answer is.
    static void OnDrained(pa_stream *stream, int, void *self)
    {
        auto *output = static_cast<TSoundOutput *>(self);
        if (stream != output->stream_)
            return;
        if (output->state_ == TOutputState::PlayingNext)
            output->Drain();
        else
            output->state_ = TOutputState::Idle;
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
        TPulse::Get()->pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0);
    }

    const QByteArray server_;
    const TPulse *const pulse_;
    pa_threaded_mainloop *loop_ = nullptr;
    pa_mainloop_api *api_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    pa_time_event *retry_ = nullptr;
    bool closing_ = false;
    TOutputState state_ = TOutputState::Away;
    int streams_ = 0;
    QByteArray pending_;
    pa_usec_t pendingSince_ = 0;
};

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
