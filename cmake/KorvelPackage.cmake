# The package users take in: every library as Korvel::<name>, in the tree (for
# add_subdirectory) and installed (for find_package and pkg-config), with the
# headers under include/korvel/ so that they cannot collide with a user's own
# folders of the same names.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The headers are included as korvel/<folder>/...: in the tree that is their
# path from the root, installed the copy under include/.
set(KORVEL_INCLUDE_DIR ${PROJECT_SOURCE_DIR})

set(KORVEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Korvel)

# Makes the library name part of the package as Korvel::<name less korvel_>,
# with the include path and the language level its headers need; installs it
# with HEADERS under include/FOLDER (FOLDER is korvel/<room>).
function(korvel_package_library name)
  cmake_parse_arguments(K "" "FOLDER" "HEADERS" ${ARGN})
  string(REGEX REPLACE "^korvel_" "" short ${name})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${short})
  add_library(Korvel::${short} ALIAS ${name})
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${name} ${scope} $<BUILD_INTERFACE:${KORVEL_INCLUDE_DIR}>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${name} ${scope} cxx_std_20)
  # Only the package's own objects are fat: the tests and tools link the LTO
  # form, and their sources need no second compile.
  if(type STREQUAL "STATIC_LIBRARY" AND CMAKE_INTERPROCEDURAL_OPTIMIZATION)
    target_compile_options(${name} PRIVATE -ffat-lto-objects)
  endif()
  if(NOT KORVEL_INSTALL)
    return()
  endif()
  install(TARGETS ${name} EXPORT KorvelTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  if(K_HEADERS)
    install(FILES ${K_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${K_FOLDER})
  endif()
  # The Qt backend has a pkg-config file of its own, so the headless
  # libraries' need no Qt.
  if(type STREQUAL "STATIC_LIBRARY" AND NOT name STREQUAL "korvel_qt")
    set_property(GLOBAL APPEND PROPERTY korvel_package_archives ${name})
  endif()
endfunction()

# The CMake package (KorvelConfig.cmake, its version file, the exported
# targets) and the pkg-config files, once every library is known: korvel.pc
# for the headless libraries, korvel-qt.pc for the Qt backend over them.
function(korvel_install_package)
  if(NOT KORVEL_INSTALL)
    return()
  endif()
  install(EXPORT KorvelTargets NAMESPACE Korvel:: DESTINATION ${KORVEL_CMAKE_DIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/KorvelConfigVersion.cmake
                                   COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/KorvelConfig.cmake ${PROJECT_BINARY_DIR}/KorvelConfigVersion.cmake
                ${PROJECT_SOURCE_DIR}/cmake/KorvelDependencies.cmake
          DESTINATION ${KORVEL_CMAKE_DIR})

  # A static archive comes before the archives it stands on; each library was
  # made after the ones below it, so the reverse order of making is such an order.
  get_property(archives GLOBAL PROPERTY korvel_package_archives)
  list(REVERSE archives)
  # The data layer loads libpq itself, with the dynamic loader's library.
  list(APPEND archives ${CMAKE_DL_LIBS})
  list(TRANSFORM archives PREPEND "-l")
  list(JOIN archives " " KORVEL_PC_LIBS)
  set(KORVEL_WITH_QT FALSE)
  if(TARGET korvel_qt)
    set(KORVEL_WITH_QT TRUE)
  endif()
  list(JOIN KORVEL_PKG_MODULES " " KORVEL_PC_REQUIRES)
  list(JOIN KORVEL_PKG_HEADER_MODULES " " KORVEL_PC_REQUIRES_PRIVATE)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KorvelConfig.cmake.in
                                ${PROJECT_BINARY_DIR}/KorvelConfig.cmake INSTALL_DESTINATION ${KORVEL_CMAKE_DIR})
  # Paths relative to the file itself, so the package still holds when it is
  # installed somewhere else than configured (cmake --install --prefix).
  file(RELATIVE_PATH KORVEL_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
  file(RELATIVE_PATH KORVEL_PC_LIBDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
  file(RELATIVE_PATH KORVEL_PC_INCLUDEDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/korvel.pc.in ${PROJECT_BINARY_DIR}/korvel.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/korvel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  if(KORVEL_WITH_QT)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/korvel-qt.pc.in ${PROJECT_BINARY_DIR}/korvel-qt.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/korvel-qt.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endfunction()
