// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/sharedlibrary.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

// Declared for the look-up below, defined nowhere.
extern "C" int quindor_function_no_library_has(void);

namespace {

// The list macro applies F to each function name; the class made from it gets one member per name,
// as in libc->strlen below.
#define LIBC_FUNCTIONS(F) F(strlen) F(atoi)
QUINDOR_SHARED_LIBRARY(TLibc, "libc.so.6", LIBC_FUNCTIONS);

// One name exists in libc and the other does not, so this interface can only be filled in part.
#define LIBC_AND_A_MISSING_FUNCTION(F) F(strlen) F(quindor_function_no_library_has)
QUINDOR_SHARED_LIBRARY(TLibcWithAMissingFunction, "libc.so.6", LIBC_AND_A_MISSING_FUNCTION);

#define MISSING_LIBRARY_FUNCTIONS(F) F(strlen)
QUINDOR_SHARED_LIBRARY(TMissingLibrary, "libquindor-none-such.so.0", MISSING_LIBRARY_FUNCTIONS);

TEST(SharedLibrary, FindsTheFunctionsOfAnOpenLibraryAndNothingElse)
{
    const struct {
        const char *Soname;
        const char *Function;
        bool Opens;
        bool Found;
    } cases[] = {
        {"libc.so.6", "strlen", true, true},
        {"libc.so.6", "quindor_function_no_library_has", true, false},
        {"libquindor-none-such.so.0", "strlen", false, false},
    };
    for (const auto &c : cases) {
        const TSharedLibrary library(c.Soname);
        EXPECT_EQ(library.IsOpen(), c.Opens) << c.Soname;
        // The pointer starts out non-null on purpose: a Find that failed without clearing it would
        // be caught by the null check below.
        std::size_t (*function)(const char *) = &std::strlen;
        EXPECT_EQ(library.Find(c.Function, function), c.Found) << c.Soname << " " << c.Function;
        EXPECT_EQ(function != nullptr, c.Found) << "null unless found";
        // A missing function leaves null here, which must not be called. For a found one, the call
        // shows that the address is really strlen's: "Quindor" has 7 letters.
        if (function) {
            EXPECT_EQ(function("Quindor"), 7u);
        }
    }
}

TEST(SharedLibrary, AnInterfaceIsWholeOrNone)
{
    const TLibc *libc = TLibc::Get();
    ASSERT_NE(libc, nullptr);
    EXPECT_EQ(libc->strlen("knight"), 6u);
    EXPECT_EQ(libc->atoi("37"), 37);
    EXPECT_EQ(TLibc::Get(), libc) << "opened once";
    // Although strlen would be found, Get gives null, so a caller who holds an interface can use
    // all its members.
    EXPECT_EQ(TLibcWithAMissingFunction::Get(), nullptr) << "one function missing";
    EXPECT_EQ(TMissingLibrary::Get(), nullptr) << "no such library";
}

} // namespace
