# The system libraries Korvel's libraries stand on, each a pkg-config module
# found as the imported target PkgConfig::<PREFIX>. The build includes this
# file, and so does the installed package, so a consumer finds them the same
# way. A module given HEADERS is one whose headers alone are used: it is also
# KorvelHeaders::<PREFIX>, which carries its include path and links nothing.
# Afterwards KORVEL_PKG_MODULES names every module whose library is linked
# (the pkg-config file requires them), KORVEL_PKG_HEADER_MODULES the HEADERS
# ones (its private requirements, for their include paths), and
# KORVEL_PKG_MISSING those not found.

set(KORVEL_PKG_MODULES "")
set(KORVEL_PKG_HEADER_MODULES "")
set(KORVEL_PKG_MISSING "")
find_package(PkgConfig QUIET)

macro(korvel_pkg_module prefix module)
  if("${ARGN}" STREQUAL "HEADERS")
    list(APPEND KORVEL_PKG_HEADER_MODULES ${module})
  else()
    list(APPEND KORVEL_PKG_MODULES ${module})
  endif()
  if(NOT TARGET PkgConfig::${prefix})
    if(PKG_CONFIG_FOUND)
      pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
    endif()
    if(NOT ${prefix}_FOUND)
      list(APPEND KORVEL_PKG_MISSING ${module})
    endif()
  endif()
  if("${ARGN}" STREQUAL "HEADERS" AND TARGET PkgConfig::${prefix} AND NOT TARGET KorvelHeaders::${prefix})
    add_library(KorvelHeaders::${prefix} INTERFACE IMPORTED)
    get_target_property(korvel_header_dirs PkgConfig::${prefix} INTERFACE_INCLUDE_DIRECTORIES)
    if(korvel_header_dirs)
      set_target_properties(KorvelHeaders::${prefix} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${korvel_header_dirs}")
    endif()
  endif()
endmacro()

korvel_pkg_module(SQLITE3 sqlite3)          # the database layer
korvel_pkg_module(LIBPQ libpq HEADERS)      # its PostgreSQL client, loaded at the first connection
korvel_pkg_module(FREETYPE freetype2)       # the headless backend's text measure
korvel_pkg_module(FONTCONFIG fontconfig)    # the face it measures in
korvel_pkg_module(XLSXWRITER xlsxwriter)    # the .xlsx export's writer
