# Refuses every include that runs from a lower folder to a higher one.
#
# The folders, lowest first:
#   platform < core < printing < ledgers < jobs < billing < payments
#            < summaries < shell < app
# A file may include its own folder and any lower one. Within every folder,
# widget code lives in folders named "ui": a file outside a "ui" folder never
# includes one (the data layer builds without Qt Widgets).
# tests/, bench/ and tools/ stand above everything and are not checked.
#
#   cmake -DROOT=<source dir> [-DSTAMP=<file>] -P check_layers.cmake
# Exits with an error that lists each wrong-way include.

set(DOVRA_LAYERS platform core printing ledgers jobs billing payments summaries shell app)

if(NOT ROOT)
  message(FATAL_ERROR "check_layers: ROOT is not set")
endif()

set(_faults "")
foreach(_layer IN LISTS DOVRA_LAYERS)
  list(FIND DOVRA_LAYERS ${_layer} _rank)
  file(GLOB_RECURSE _files RELATIVE ${ROOT} ${ROOT}/${_layer}/*.h ${ROOT}/${_layer}/*.cpp)
  foreach(_file IN LISTS _files)
    set(_from_ui FALSE)
    if(_file MATCHES "(^|/)ui/" OR _layer STREQUAL "shell" OR _layer STREQUAL "app")
      set(_from_ui TRUE)
    endif()
    file(STRINGS ${ROOT}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" _target "${_line}")
      if(NOT _target MATCHES "/")
        continue()
      endif()
      string(REGEX REPLACE "/.*" "" _top "${_target}")
      list(FIND DOVRA_LAYERS ${_top} _target_rank)
      if(_target_rank LESS 0)
        if(_top STREQUAL "tests" OR _top STREQUAL "bench")
          list(APPEND _faults "${_file}: ${_target} (the program never includes tests or benchmarks)")
        endif()
        continue()
      endif()
      if(_target_rank GREATER _rank)
        list(APPEND _faults "${_file}: ${_target} (${_layer} is below ${_top})")
      elseif(NOT _from_ui AND _target MATCHES "(^|/)ui/")
        list(APPEND _faults "${_file}: ${_target} (widget code from outside a ui folder)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(LENGTH _faults _count)
  string(REPLACE ";" "\n  " _text "${_faults}")
  message(FATAL_ERROR "${_count} include(s) run the wrong way:\n  ${_text}\n"
                      "Move the code beside what it includes, or hand it plain rows from above "
                      "(docs/adding-screens.md, \"Layers\").")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
