# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quindor project
# The Debian package: `cpack -G DEB` in a Release build tree (scripts/package).
# The libraries' packages come from dpkg-shlibdeps; what the program needs but
# does not link is listed by hand.

set(CPACK_PACKAGE_NAME quindor)
set(CPACK_PACKAGE_VENDOR "The Quindor project")
set(CPACK_PACKAGE_CONTACT "The Quindor project <quindor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "knight's tour puzzle game")
# One quoted argument, no semicolons: CMake would read them as list separators.
set(CPACK_PACKAGE_DESCRIPTION "\
Walk a chess knight over every cell of a square board, from 5 x 5 to
100 x 100, exactly once, by clicking the target cell of each move. A
built-in solver finishes the tour at once or move by move, or suggests
one move, and games can be saved and loaded. The program speaks Russian.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quindor.example.org/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every window and the board are drawn in Liberation Sans; without it the
# fixed layouts clip their captions.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Qt's own dialogs (files, colours) in Russian; in English without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
