// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Plays the named clip (":/sounds/<name>.wav", any case) in the background,
// cutting off the one still playing. Throws QuindorError "Ресурс не найден!"
// when there is no such clip; with no sound server it stays silent.
void PlaySoundClip(const QString &name);

// Opens the program's sound output in the background, so that the first
// clip does not wait for the stream to start. Returns at once.
void PrepareSound();

// Stops whatever plays and closes the program's output; the application
// object calls it before it goes away. PlaySoundClip opens it again.
void ShutDownSound();

// Tests hear nothing: while a recorder is set, PlaySoundClip looks the clip up
// as usual and then hands the recorder the clip's own name (e.g. "MOVE")
// instead of playing. An empty function restores real playback.
void SetSoundRecorderForTests(std::function<void(const QString &name)> recorder);

// Decoded audio, ready for the output.
struct TPcmClip {
    QAudioFormat Format; // rate, channels, UInt8 or Int16 samples
    QByteArray Pcm;      // whole frames only

    qint64 DurationUSecs() const { return Format.durationForBytes(Pcm.size()); }
};

// Decodes a RIFF WAVE file holding PCM (8 or 16 bit) or MPEG Layer-3;
// nullopt for anything damaged or of another kind.
std::optional<TPcmClip> DecodeWave(const QByteArray &wave);

// The one format the output stream is opened in: 44.1 kHz mono 16-bit.
QAudioFormat OutputFormat();

// The clip in OutputFormat(): channels mixed, samples widened, rate converted.
TPcmClip ConvertForOutput(const TPcmClip &clip);

// The clip for a name in OutputFormat(), decoded and converted once and
// kept; throws as PlaySoundClip.
const TPcmClip &FindSoundClip(const QString &name);

class TSoundOutput;

// One PulseAudio stream, opened once and kept: a clip is written into it
// whole, and a new clip drops what is left of the one before. The stream
// lives on PulseAudio's own thread, so nothing here waits on the server.
// When the server goes away the player is silent and keeps trying to get
// back; once it is there again the next clip plays.
class TSoundPlayer : public QObject {
public:
    // server: a PulseAudio address such as "unix:/run/x/native"; empty for
    // the usual one.
    explicit TSoundPlayer(QObject *parent = nullptr, const QString &server = {});
    // Stops the sound and closes the stream and the connection, in order.
    ~TSoundPlayer() override;

    // Starts connecting, if not connected yet; returns at once.
    void Open();
    // Returns at once. Without a server, nothing plays.
    void Play(const TPcmClip &clip);
    void Stop();

    // The stream is open and a clip would start now.
    bool IsReady() const;
    // A clip was written and the server has not yet run out of it.
    bool IsPlaying() const;
    // How much sound the server has taken from the stream since it was
    // opened, in microseconds; asks the server, so tests only.
    qint64 ProcessedUSecs() const;
    // Streams opened so far: one, plus one for each return of the server.
    int StreamsOpened() const;

private:
    std::unique_ptr<TSoundOutput> output_;
};
