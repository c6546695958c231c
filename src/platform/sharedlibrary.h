// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <optional>

// A C library that only part of the program's work needs (the sound output,
// the MPEG decoder), opened the first time that work comes instead of being
// linked: the dynamic loader would otherwise find, map and relocate it and
// every library it needs before the program's first line, which for
// libpulse and its codecs is milliseconds of every start. Opened once and
// never closed; a library that cannot be opened leaves that part of the work
// undone, as its callers decide.
class TSharedLibrary {
public:
    // soname: the name the library is installed under, "libpulse.so.0".
    explicit TSharedLibrary(const char *soname);

    bool IsOpen() const { return handle_ != nullptr; }

    // Points `function` at the library's function `name`; false, leaving it
    // null, when the library is not open or has no such function.
    template <class Function>
    bool Find(const char *name, Function *&function) const
    {
        function = reinterpret_cast<Function *>(Symbol(name));
        return function != nullptr;
    }

private:
    void *Symbol(const char *name) const;

    void *handle_;
};

// The functions a caller uses of one library, as a struct of pointers named
// as the functions are and declared by the library's own header:
//
//   #define DECODER_FUNCTIONS(F) F(decoder_new) F(decoder_read)
//   QUINDOR_SHARED_LIBRARY(TDecoderLibrary, "libdecoder.so.1", DECODER_FUNCTIONS)
//   ... if (const TDecoderLibrary *decoder = TDecoderLibrary::Get()) decoder->decoder_new();
//
// Get() opens the library at its first call (safely from any thread) and
// gives null from then on when it could not be opened or lacks a function.
#define QUINDOR_SHARED_LIBRARY(Api, soname, FUNCTIONS)                                                       \
    struct Api {                                                                                             \
        FUNCTIONS(QUINDOR_SHARED_LIBRARY_POINTER)                                                            \
        static const Api *Get()                                                                              \
        {                                                                                                    \
            static const std::optional<Api> api = []() -> std::optional<Api> {                               \
                const TSharedLibrary library(soname);                                                        \
                Api found;                                                                                   \
                if (library.IsOpen() FUNCTIONS(QUINDOR_SHARED_LIBRARY_FIND))                                 \
                    return found;                                                                            \
                return std::nullopt;                                                                         \
            }();                                                                                             \
            return api ? &*api : nullptr;                                                                    \
        }                                                                                                    \
    }

#define QUINDOR_SHARED_LIBRARY_POINTER(function) decltype(&::function) function = nullptr;
// The name goes through one more macro so that a header's renaming of a
// function (as for large files) reaches the name looked up.
#define QUINDOR_SHARED_LIBRARY_FIND(function)                                                                \
    &&library.Find(QUINDOR_SHARED_LIBRARY_NAME(function), found.function)
#define QUINDOR_SHARED_LIBRARY_NAME(function) #function
