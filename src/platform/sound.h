// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The program's sound: its clips (soundclip.h) through its one player
// (soundplayer.h).

#include <QString>
#include <functional>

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
