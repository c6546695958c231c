// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The sound output: one PulseAudio stream and the thread it lives on.

#include "platform/soundclip.h"

#include <QObject>
#include <QString>
#include <memory>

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
