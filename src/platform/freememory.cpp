// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/freememory.h"

#include <QPixmapCache>
#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReleaseDialogMemory()
{
    // The style's pictures of the dialog's controls, drawn at the screen's
    // ratio; the windows still shown draw theirs again when next painted.
    QPixmapCache::clear();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
