# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quindor project
# Fails when two units of a folder include each other: a unit is a file's
# name without its extension (foo.h and foo.cpp are the unit foo), and unit A
# includes unit B when A.h or A.cpp includes "FOLDER/B.h". One-way use is the
# rule: a window that needs its user reaches it through a small interface.
#
#   cmake -DDIR=<src/windows> -DPREFIX=windows -P CheckNoMutualIncludes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED DIR OR NOT DEFINED PREFIX)
  message(FATAL_ERROR "DIR and PREFIX must be given")
endif()
file(GLOB files "${DIR}/*.h" "${DIR}/*.cpp")
set(units)
foreach(file IN LISTS files)
  get_filename_component(unit "${file}" NAME_WE)
  list(APPEND units ${unit})
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${PREFIX}/[A-Za-z0-9_]+\\.h\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ".*\"${PREFIX}/([A-Za-z0-9_]+)\\.h\".*" "\\1" used "${line}")
    if(NOT used STREQUAL unit)
      list(APPEND uses_${unit} ${used})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES units)
set(found 0)
foreach(a IN LISTS units)
  foreach(b IN LISTS uses_${a})
    if(a STRLESS b AND b IN_LIST units)
      if(a IN_LIST uses_${b})
        message(SEND_ERROR "${PREFIX}/${a} and ${PREFIX}/${b} include each other")
        math(EXPR found "${found} + 1")
      endif()
    endif()
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} pair(s) of ${PREFIX}/ include each other")
endif()
