// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The program's sound clips as samples: decoding the WAVE files, converting
// them to the one format the output plays, and keeping them once decoded.
// Nothing here talks to a sound server.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>

enum class TSampleFormat : std::uint8_t { UInt8, Int16 };

// How the bytes of a clip are laid out: interleaved frames of Channels
// samples each, SampleRate frames a second.
struct TPcmFormat {
    int SampleRate = 0;
    int Channels = 0;
    TSampleFormat Sample = TSampleFormat::Int16;

    constexpr int BytesPerSample() const { return Sample == TSampleFormat::UInt8 ? 1 : 2; }
    constexpr int BytesPerFrame() const { return Channels * BytesPerSample(); }
    // How long the whole frames among `bytes` play; 0 for a format that has
    // no frames or no rate.
    constexpr qint64 DurationForBytes(qint64 bytes) const
    {
        if (SampleRate <= 0 || Channels <= 0 || bytes <= 0)
            return 0;
        return 1'000'000 * (bytes / BytesPerFrame()) / SampleRate;
    }
    bool operator==(const TPcmFormat &) const = default;
};

// Decoded audio, ready for the output.
struct TPcmClip {
    TPcmFormat Format; // rate, channels, UInt8 or Int16 samples
    QByteArray Pcm;    // whole frames only

    qint64 DurationUSecs() const { return Format.DurationForBytes(Pcm.size()); }
};

// Decodes a RIFF WAVE file holding PCM (8 or 16 bit) or MPEG Layer-3;
// nullopt for anything damaged or of another kind.
std::optional<TPcmClip> DecodeWave(const QByteArray &wave);

// The one format the output stream is opened in: 44.1 kHz mono 16-bit.
constexpr TPcmFormat OutputFormat() { return {44100, 1, TSampleFormat::Int16}; }

// The clip in OutputFormat(): channels mixed, samples widened, rate converted.
TPcmClip ConvertForOutput(const TPcmClip &clip);

// A clip of the program's resources, in OutputFormat().
struct TNamedClip {
    QString Name; // as the resource spells it, e.g. "MOVE"
    TPcmClip Clip;
};

// The clip ":/sounds/<name>.wav" (any case), decoded and converted once and
// then kept for good; throws QuindorError "Ресурс не найден!" when there is
// no such clip or it cannot be decoded.
const TNamedClip &FindNamedSoundClip(const QString &name);

// The same clip's samples.
const TPcmClip &FindSoundClip(const QString &name);
