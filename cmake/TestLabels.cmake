# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quindor project
# CTest labels for GoogleTest programs: every test discovered from `target`
# is labelled with the folder under tests/ that holds its source file (model,
# board, platform, windows, languages...), so `ctest -L model` runs what lives
# in tests/model/ and a file that moves takes its new folder's label along.
# Call after gtest_discover_tests(target ... DISCOVERY_MODE PRE_TEST): the
# labels are set at test time, once the tests are there, from the program's
# own list of where each test is written.

set(QUINDOR_LABEL_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/LabelDiscoveredTests.cmake)

function(quindor_label_tests_by_folder target)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(LABEL_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(LABEL_TESTS_GLOB [==[${CMAKE_CURRENT_BINARY_DIR}/${target}[[]*[]]_tests.cmake]==])
set(LABEL_SOURCE_ROOT [==[${CMAKE_CURRENT_SOURCE_DIR}]==])
set(LABEL_CACHE [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake]==])
include([==[${QUINDOR_LABEL_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
