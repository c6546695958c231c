// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/fontwarmup.h"

#include <fontconfig/fontconfig.h>

// fontconfig keeps the configuration it reads as its current one, and Qt's
// font database asks for that one (FcInit again, which then returns at once).
TFontWarmUp::TFontWarmUp() : thread_([] { FcInit(); }) {}

TFontWarmUp::~TFontWarmUp() { Wait(); }

void TFontWarmUp::Wait()
{
    if (thread_.joinable())
        thread_.join();
}
