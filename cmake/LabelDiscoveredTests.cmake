# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quindor project
# Run by CTest (see TestLabels.cmake) after the tests of LABEL_PROGRAM are
# discovered: labels each with the folder of its source file under
# LABEL_SOURCE_ROOT. The labels are worked out again only when the program
# is newer than the last list of them.

if(NOT EXISTS "${LABEL_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${LABEL_CACHE}" OR "${LABEL_PROGRAM}" IS_NEWER_THAN "${LABEL_CACHE}")
  # Where every test is written, by its full GoogleTest name.
  set(listing "${LABEL_CACHE}.json")
  execute_process(COMMAND "${LABEL_PROGRAM}" --gtest_list_tests "--gtest_output=json:${listing}"
                  OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
  if(NOT EXISTS "${listing}")
    message(WARNING "${LABEL_PROGRAM} gave no list of its tests; they stay without labels")
    return()
  endif()
  file(READ "${listing}" json)
  file(REMOVE "${listing}")
  string(JSON suites LENGTH "${json}" testsuites)
  math(EXPR last_suite "${suites} - 1")
  foreach(s RANGE ${last_suite})
    string(JSON suite_json GET "${json}" testsuites ${s})
    string(JSON suite GET "${suite_json}" name)
    string(JSON tests LENGTH "${suite_json}" testsuite)
    math(EXPR last_test "${tests} - 1")
    foreach(t RANGE ${last_test})
      string(JSON test GET "${suite_json}" testsuite ${t} name)
      string(JSON source GET "${suite_json}" testsuite ${t} file)
      file(RELATIVE_PATH relative "${LABEL_SOURCE_ROOT}" "${source}")
      string(REGEX MATCH "^[^/]+/" folder "${relative}")
      string(REGEX REPLACE "/$" "" folder "${folder}")
      if(folder AND NOT folder MATCHES "^\\.\\.")
        set("folder_of_${suite}.${test}" "${folder}")
      endif()
    endforeach()
  endforeach()

  # The names CTest knows the tests by, with the filter each one runs.
  file(GLOB discovered "${LABEL_TESTS_GLOB}")
  set(labels "")
  foreach(tests_file IN LISTS discovered)
    file(STRINGS "${tests_file}" added REGEX "^add_test\\(")
    foreach(line IN LISTS added)
      if(line MATCHES "^add_test\\(\\[=\\[(.+)\\]=\\] .*--gtest_filter=([^]]+)\\]==\\]")
        set(name "${CMAKE_MATCH_1}")
        set(filter "${CMAKE_MATCH_2}")
        if(DEFINED "folder_of_${filter}")
          string(APPEND labels "set_tests_properties([==[${name}]==] PROPERTIES LABELS ${folder_of_${filter}})\n")
        endif()
      endif()
    endforeach()
  endforeach()
  file(WRITE "${LABEL_CACHE}" "${labels}")
endif()
include("${LABEL_CACHE}")
