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
one move, and games can be saved and loaded. The program speaks English
and Russian, as the desktop's language asks.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quindor.example.org/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every window and the board are drawn in Liberation Sans; without it the
# fixed layouts clip their captions. The sound output and the MPEG decoder
# open libpulse and libmpg123 when the first sound needs them, so that
# dpkg-shlibdeps does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libpulse0, libmpg123-0")
# Qt's own dialogs (files, colours) in Russian, in English without it; and
# Qt's Wayland platform, so that the game runs natively there rather than
# through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")

# What Debian asks of every package: the licence in machine-readable form,
# the changelog and the manual page, compressed as lintian wants them.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(packaging_dir ${PROJECT_BINARY_DIR}/packaging)
foreach(page changelog quindor.6)
  add_custom_command(OUTPUT ${packaging_dir}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_dir}
    COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/${page} > ${packaging_dir}/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${page})
endforeach()
add_custom_target(packaging_pages ALL DEPENDS ${packaging_dir}/changelog.gz ${packaging_dir}/quindor.6.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quindor)
install(FILES ${packaging_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quindor RENAME changelog.Debian.gz)
install(FILES ${packaging_dir}/quindor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quindor)

include(CPack)
