# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quindor project

# cmake -DPROGRAM=<file> -DREADELF=<readelf> -DFORBIDDEN=<regex> -P CheckNeeded.cmake
# fails when the program names a library matching FORBIDDEN among those the
# dynamic loader loads with it.
execute_process(COMMAND "${READELF}" -d "${PROGRAM}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${READELF} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]*\\]" entries "${dynamic}")
set(needed "")
set(found "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" library "${entry}")
  list(APPEND needed "${library}")
  if(library MATCHES "${FORBIDDEN}")
    list(APPEND found "${library}")
  endif()
endforeach()
if(NOT needed)
  message(FATAL_ERROR "no libraries read from ${PROGRAM}")
endif()
if(found)
  message(FATAL_ERROR "${PROGRAM} is loaded with ${found}, which it should open only when needed")
endif()
message(STATUS "${PROGRAM} is loaded with: ${needed}")
