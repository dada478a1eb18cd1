# Model libraries use no Qt Widgets: velk_model_library refuses, at configure
# time, a listed source or its header that includes a Qt Widgets or Qt Print
# Support header, and the library never links those modules.

set(_velk_widget_headers "")
foreach(dir ${Qt6Widgets_INCLUDE_DIRS} ${Qt6PrintSupport_INCLUDE_DIRS})
  foreach(module QtWidgets QtPrintSupport)
    if(IS_DIRECTORY "${dir}/${module}")
      file(GLOB names RELATIVE "${dir}/${module}" "${dir}/${module}/Q*")
      list(APPEND _velk_widget_headers ${names})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _velk_widget_headers)
set(VELK_WIDGET_HEADERS ${_velk_widget_headers} CACHE INTERNAL "Qt Widgets header names")

function(velk_refuse_widgets target)
  foreach(src ${ARGN})
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(stem "${abs}" NAME_WLE)
    get_filename_component(dir "${abs}" DIRECTORY)
    set(files "${abs}")
    if(EXISTS "${dir}/${stem}.h")
      list(APPEND files "${dir}/${stem}.h")
    endif()
    foreach(f ${files})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${f}")
      file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
      foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
        if(header MATCHES "^Qt(Widgets|PrintSupport)/")
          message(FATAL_ERROR "${f}: the model library ${target} includes <${header}>")
        endif()
        if(header IN_LIST VELK_WIDGET_HEADERS)
          message(FATAL_ERROR "${f}: the model library ${target} includes <${header}> of Qt Widgets")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# The layers, from the bottom: core/, the other models (shell/, database/,
# collection/), the application object (application/), the forms (gui/),
# and on top the form registry and the entry (app/). An include may only
# point down: velk_refuse_upward_includes refuses, at configure time, a
# listed source or its header that includes a file of a layer above its own
# (or, for core/, of any other folder).
function(velk_refuse_upward_includes target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "REFUSED;SOURCES")
  # The sources, and every header of their folder (header-only ones too).
  file(GLOB files "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(src ${arg_SOURCES})
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND files "${abs}")
  endforeach()
  list(REMOVE_DUPLICATES files)
  foreach(f ${files})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${f}")
    file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      foreach(folder ${arg_REFUSED})
        if(header MATCHES "^${folder}/")
          message(FATAL_ERROR "${f}: ${target} includes \"${header}\", of a layer above its own (${folder}/)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# velk_model_library(<target> <sources>...): a static library of models:
# no Qt Widgets, no form, no registry; below the application object unless
# it is the application object; core/ includes no other folder.
function(velk_model_library target)
  velk_refuse_widgets(${target} ${ARGN})
  get_filename_component(layer "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  if(layer STREQUAL "core")
    set(refused shell database collection application gui app)
  elseif(layer STREQUAL "application")
    set(refused gui app)
  else()
    set(refused application gui app)
  endif()
  velk_refuse_upward_includes(${target} REFUSED ${refused} SOURCES ${ARGN})
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# velk_form_library(<target> <sources>...): a static library of forms, which
# never include the form registry or the entry.
function(velk_form_library target)
  velk_refuse_upward_includes(${target} REFUSED app SOURCES ${ARGN})
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
