# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quindor project

# cmake -DTARGET=<name> -DLINKS=<a|b|...> -DFORBIDDEN=<a|b|...> -P CheckLinks.cmake
# fails when a forbidden library is among the links.
string(REPLACE "|" ";" LINKS "${LINKS}")
string(REPLACE "|" ";" FORBIDDEN "${FORBIDDEN}")
set(found "")
foreach(forbidden IN LISTS FORBIDDEN)
  # Qt names each module twice: Qt6::Gui and the versionless Qt::Gui.
  string(REGEX REPLACE "^Qt6::" "Qt::" versionless "${forbidden}")
  foreach(link IN LISTS LINKS)
    string(FIND "${link}" "${forbidden}" at)
    string(FIND "${link}" "${versionless}" versionlessAt)
    if(NOT at EQUAL -1 OR NOT versionlessAt EQUAL -1)
      list(APPEND found "${link}")
    endif()
  endforeach()
endforeach()
if(found)
  list(REMOVE_DUPLICATES found)
  message(FATAL_ERROR "${TARGET} must link Qt Core only, but it links: ${found}")
endif()
message(STATUS "${TARGET} links: ${LINKS}")
