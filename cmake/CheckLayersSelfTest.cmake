# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quindor project

# cmake -DSCRATCH=<folder> -P CheckLayersSelfTest.cmake
# plants small trees of layers under SCRATCH, each with includes that keep to
# the rules of Layers.cmake or cross them, runs CheckLayers.cmake over each
# and fails unless it fails exactly on those that cross, saying where, what
# and which rule, and touches its stamp only on those that do not.
cmake_minimum_required(VERSION 3.25)
if(NOT SCRATCH)
  message(FATAL_ERROR "usage: cmake -DSCRATCH=<folder> -P CheckLayersSelfTest.cmake")
endif()
set(checker ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
set(wrong "")

# expect(<case> PLANT <file> <text> [<file> <text>...] [SAYS <fragment>...])
# plants the files under SCRATCH/<case>/src ({semicolon} stands for ";"); with SAYS the check must fail
# and print every fragment, without it the check must pass.
function(expect name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PLANT;SAYS")
  set(root ${SCRATCH}/${name}/src)
  file(REMOVE_RECURSE ${SCRATCH}/${name})
  while(arg_PLANT)
    list(POP_FRONT arg_PLANT file text)
    # A semicolon would split the text as it goes through the argument list.
    string(REPLACE "{semicolon}" ";" text "${text}")
    file(WRITE ${root}/${file} "${text}")
  endwhile()
  set(stamp ${SCRATCH}/${name}/checked)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DSTAMP=${stamp} -P ${checker}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  set(problems "")
  if(arg_SAYS)
    if(NOT failed)
      list(APPEND problems "passed")
    endif()
    if(EXISTS ${stamp})
      list(APPEND problems "touched its stamp")
    endif()
    foreach(fragment IN LISTS arg_SAYS)
      string(FIND "${said}" "${fragment}" at)
      if(at EQUAL -1)
        list(APPEND problems "did not say: ${fragment}")
      endif()
    endforeach()
  else()
    if(failed)
      list(APPEND problems "failed")
    endif()
    if(NOT EXISTS ${stamp})
      list(APPEND problems "left its stamp untouched")
    endif()
  endif()
  if(problems)
    list(JOIN problems "\n    " problems)
    set(wrong "${wrong}  ${name}:\n    ${problems}\n  what the check said:\n${said}\n" PARENT_SCOPE)
  endif()
endfunction()

set(platform_rule "platform may include only its own headers and model/runtime.h")
set(widgets_rule "widgets may include only its own headers and those of platform/")
set(board_rule "board may include only its own headers and those of platform/, model/")
set(model_rule "model may include only its own headers (of Qt, only QtCore/)")

# Crossing the rules. The lines before the include hold what CMake's lists
# would split a line at, and an empty line: the line number must still be
# the file's.
expect(platform_reaches_past_the_runtime
  PLANT platform/sound.cpp "// cells[0]{semicolon} a \\ b\n\n#include \"model/settings.h\"\n"
  SAYS "src/platform/sound.cpp:3: includes \"model/settings.h\", but ${platform_rule}")
expect(widgets_reach_the_board_by_angle_brackets
  PLANT widgets/updown.h "  #  include <board/quindorpan.h>\n"
  SAYS "src/widgets/updown.h:1: includes <board/quindorpan.h>, but ${widgets_rule}")
# The platform links the model, but the widgets may not use it.
expect(widgets_reach_the_model_through_no_layer
  PLANT widgets/statusbar.cpp "#include \"model/types.h\"\n"
  SAYS "src/widgets/statusbar.cpp:1: includes \"model/types.h\", but ${widgets_rule}")
expect(board_calls_a_window
  PLANT board/quindorpan.cpp "#include \"board/quindorpan.h\"\n#include \"windows/mainform.h\"\n"
  SAYS "src/board/quindorpan.cpp:2: includes \"windows/mainform.h\", but ${board_rule}")
expect(model_calls_the_platform
  PLANT model/quindorgame.cpp "#include \"platform/sound.h\"\n"
  SAYS "src/model/quindorgame.cpp:1: includes \"platform/sound.h\", but ${model_rule}")
expect(model_includes_qt_gui
  PLANT model/types.h "#include <QtCore/QString>\n#include <QtGui/qrgb.h>\n"
  SAYS "src/model/types.h:2: includes <QtGui/qrgb.h>, but ${model_rule}")
expect(platform_climbs_out_of_its_folder
  PLANT platform/cursors.cpp "#include \"../board/quindorpan.h\"\n"
  SAYS "src/platform/cursors.cpp:1: includes \"../board/quindorpan.h\" (board/quindorpan.h), but ${platform_rule}")
expect(form_names_a_header_above_its_layer
  PLANT widgets/panel.ui "<ui version=\"4.0\">\n <customwidgets>\n  <customwidget>\n   <header>board/quindorpan.h</header>\n  </customwidget>\n </customwidgets>\n</ui>\n"
  SAYS "src/widgets/panel.ui:4: includes <board/quindorpan.h>, but ${widgets_rule}")
expect(every_crossing_is_named
  PLANT platform/a.cpp "#include \"windows/mainform.h\"\n"
        board/b.cpp "#include \"model/types.h\"\n#include \"widgets/updown.h\"\n"
  SAYS "src/platform/a.cpp:1: includes \"windows/mainform.h\""
       "src/board/b.cpp:2: includes \"widgets/updown.h\""
       "2 include(s) across the layers")

# Keeping to them.
expect(windows_use_every_layer_below
  PLANT windows/mainform.h "#include \"board/quindorpan.h\"\n#include \"model/records.h\"\n#include \"platform/dialogs.h\"\n#include \"ui_mainform.h\"\n#include \"widgets/updown.h\"\n#include \"windows/waitform.h\"\n#include <QMainWindow>\n#include <vector>\n"
        windows/mainform.ui "<header>widgets/statusbar.h</header>\n<header>board/quindorpan.h</header>\n")
expect(platform_uses_the_runtime_and_any_of_qt
  PLANT platform/endrequests.cpp "#include \"model/runtime.h\"\n#include <QtGui/qguiapplication_platform.h>\n")
expect(own_headers_by_any_name
  PLANT board/contrast.h "#pragma once\n"
        board/numberglyphs.cpp "#include \"contrast.h\"\n#include \"./contrast.h\"\n#include <board/contrast.h>\n"
        model/solver.cpp "#include \"model/types.h\"\n#include <QtCore/QString>\n#include <QtGlobal>\n")
expect(includes_that_are_not_code_are_left_alone
  PLANT board/boardkeys.cpp "// #include \"windows/mainform.h\"\nconst char *text = \"#include <windows/mainform.h>\"{semicolon}\n")

if(wrong)
  message(FATAL_ERROR "CheckLayers.cmake went wrong:\n${wrong}")
endif()
message(STATUS "CheckLayers.cmake failed on every planted crossing and passed the rest")
