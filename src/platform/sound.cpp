// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/sound.h"

#include "platform/soundclip.h"
#include "platform/soundplayer.h"

#include <memory>

namespace {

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

} // namespace

void PlaySoundClip(const QString &name)
{
    const TNamedClip &clip = FindNamedSoundClip(name);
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
