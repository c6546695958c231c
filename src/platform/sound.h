// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAudioSink;

// Plays the named clip (":/sounds/<name>.wav", any case) in the background,
// cutting off the one still playing. Throws QuindorError "Ресурс не найден!"
// when there is no such clip; with no audio device it stays silent.
void PlaySoundClip(const QString &name);

// Tests hear nothing: while a recorder is set, PlaySoundClip looks the clip up
// as usual and then hands the recorder the clip's own name (e.g. "MOVE")
// instead of playing. An empty function restores real playback.
void SetSoundRecorderForTests(std::function<void(const QString &name)> recorder);

// Decoded audio, ready for an audio sink.
struct TPcmClip {
    QAudioFormat Format; // rate, channels, UInt8 or Int16 samples
    QByteArray Pcm;      // whole frames only

    qint64 DurationUSecs() const { return Format.durationForBytes(Pcm.size()); }
};

// Decodes a RIFF WAVE file holding PCM (8 or 16 bit) or MPEG Layer-3;
// nullopt for anything damaged or of another kind.
std::optional<TPcmClip> DecodeWave(const QByteArray &wave);

// The decoded clip for a name, decoded once and kept; throws as PlaySoundClip.
const TPcmClip &FindSoundClip(const QString &name);

// One audio sink at a time: a new clip stops the old sink before starting.
// PlaySoundClip uses one of these; tests make their own to watch playback.
class TSoundPlayer : public QObject {
public:
    explicit TSoundPlayer(QObject *parent = nullptr);
    ~TSoundPlayer() override;

    // Returns at once. Without a device, or if the sink fails, nothing plays.
    void Play(const TPcmClip &clip);
    void Stop();

    bool IsPlaying() const;
    // How far into the current clip the sink says it has played, in microseconds.
    qint64 ProcessedUSecs() const;
    // The sink playing now, for tests to watch; null when there is none.
    QAudioSink *Sink() const;

private:
    QPointer<QAudioSink> sink_; // a child, owning the buffer it reads
};
