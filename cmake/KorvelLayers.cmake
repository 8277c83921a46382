# The layers: a library's sources may include headers only from its own folder
# and from the folders of the libraries it stands on, so an upward include
# stops the configuration instead of quietly tying the layers in a knot.

# Records the folders that name's sources may include from: folder (when
# given) and everything its DEPS may include from.
function(korvel_layer name)
  cmake_parse_arguments(K "" "FOLDER" "DEPS" ${ARGN})
  set(allowed ${K_FOLDER})
  foreach(dep ${K_DEPS})
    get_property(below GLOBAL PROPERTY korvel_layer_${dep})
    list(APPEND allowed ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY korvel_layer_${name} "${allowed}")
endfunction()

# Stops the configuration when one of files includes a project header from a
# folder that name does not stand on.
function(korvel_check_includes name)
  get_property(allowed GLOBAL PROPERTY korvel_layer_${name})
  foreach(file ${ARGN})
    file(STRINGS ${file} includes REGEX "^#include \"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      get_filename_component(folder ${header} DIRECTORY)
      if(NOT folder OR NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
        continue()
      endif()
      if(NOT folder IN_LIST allowed)
        file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
        message(FATAL_ERROR "${shown} includes ${header}, but ${name} does not stand on ${folder}")
      endif()
    endforeach()
  endforeach()
endfunction()
