// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/sharedlibrary.h"

#include <dlfcn.h>

// Lazy binding: only the functions called are resolved. Local: the
// library's names do not join the program's.
TSharedLibrary::TSharedLibrary(const char *soname) : handle_(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)) {}

void *TSharedLibrary::Symbol(const char *name) const
{
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}
