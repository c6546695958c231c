// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/testhooks.h"

#include "board/boardaccessible.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/sound.h"

// Forwards each hook to its process-wide setter, and when the guard ends clears the platform's
// hooks with empty values, whether or not this guard installed them. No earlier value is kept, so
// a guard ending inside another one's scope clears the outer one's hooks too. The RuntimeHooks
// destructor runs after this body.
TestHooks::~TestHooks()
{
    SetMessageResponder({});
    SetFileDialogResponder({});
    SetColorDialogResponder({});
    SetShellOpenResponder({});
    SetSoundRecorderForTests({});
    SetScreenSizeForTests(std::nullopt);
    SetAvailableScreenAreaForTests(std::nullopt);
    SetTerminateHandlerForTests({});
    SetBoardAccessibilityWatcherForTests(nullptr);
    ResetThemeForTests();
}

void TestHooks::Sounds(std::function<void(const QString &name)> recorder)
{
    SetSoundRecorderForTests(std::move(recorder));
}

void TestHooks::Screen(QSize size) { SetScreenSizeForTests(size); }

void TestHooks::AccessibilityEvents(std::function<void(QAccessibleEvent *)> watcher)
{
    SetBoardAccessibilityWatcherForTests(std::move(watcher));
}

void TestHooks::AvailableScreenArea(QRect area) { SetAvailableScreenAreaForTests(area); }

void TestHooks::Terminate(std::function<void()> handler) { SetTerminateHandlerForTests(std::move(handler)); }
