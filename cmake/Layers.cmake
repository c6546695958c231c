# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quindor project
# Who may call whom among the folders of src/, lowest first: the one table
# that src/CMakeLists.txt links the layers' libraries by and that
# CheckLayers.cmake checks every include against. HACKING.md draws it.
#
# QUINDOR_LAYER_USES_<layer> lists what the layer may include beyond its own
# folder: a layer (any of its headers) or a single header of one. A layer's
# library links the libraries of the layers its entries name.
set(QUINDOR_LAYERS model platform widgets board windows)
set(QUINDOR_LAYER_USES_model "")
# The platform's services stand beside the model's runtime (the paths, the
# generator, the pump) and know nothing of games, records or settings.
set(QUINDOR_LAYER_USES_platform model/runtime.h)
set(QUINDOR_LAYER_USES_widgets platform)
set(QUINDOR_LAYER_USES_board platform model)
set(QUINDOR_LAYER_USES_windows board widgets platform model)
# Of Qt the model may include its Core alone: a header-only piece of Qt Gui
# would compile there, through the Qt include folder Core brings.
set(QUINDOR_LAYER_QT_model QtCore)

# quindor_layer_links(<layer> <out-var>): the layers whose libraries <layer>
# links, in the order of its entries.
function(quindor_layer_links layer out)
  set(links "")
  foreach(entry IN LISTS QUINDOR_LAYER_USES_${layer})
    string(REGEX REPLACE "/.*" "" used "${entry}")
    list(APPEND links ${used})
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()
