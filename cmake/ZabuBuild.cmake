# Project-wide build settings applied per target.

set(ZABU_SANITIZE_FLAGS "")
if(ZABU_SANITIZE STREQUAL "address")
  set(ZABU_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
elseif(ZABU_SANITIZE STREQUAL "thread")
  set(ZABU_SANITIZE_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT ZABU_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ZABU_SANITIZE must be address, thread or empty")
endif()
if(ZABU_SANITIZE_FLAGS)
  add_compile_options(${ZABU_SANITIZE_FLAGS})
  add_link_options(${ZABU_SANITIZE_FLAGS})
endif()
# Coverage for every library, the player's too: the fuzzers are guided by all the code they reach.
if(ZABU_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Warnings for our own targets; errors when ZABU_WERROR is on (CI).
function(zabu_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(ZABU_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_DEPRECATED_WARNINGS_SINCE=0x050F00)
endfunction()

# A shared library of the project: sources globbed from its folder, public headers there too.
# SUBDIRS globs those subfolders of it instead, each one on the public include path, so that
# headers are still included by name alone. Each library installs the headers it builds from,
# flat.
function(zabu_library target folder)
  cmake_parse_arguments(ARG "" "" "SUBDIRS" ${ARGN})
  if(ARG_SUBDIRS)
    list(TRANSFORM ARG_SUBDIRS PREPEND ${folder}/ OUTPUT_VARIABLE _dirs)
  else()
    set(_dirs ${folder})
  endif()
  set(_src "")
  foreach(_dir ${_dirs})
    file(GLOB _dir_src CONFIGURE_DEPENDS ${_dir}/*.cpp ${_dir}/*.h ${_dir}/*.ui ${_dir}/*.qrc)
    list(APPEND _src ${_dir_src})
  endforeach()
  add_library(${target} SHARED ${_src})
  foreach(_dir ${_dirs})
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${_dir}>)
  endforeach()
  target_include_directories(${target} PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zabu>)
  set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  zabu_target_settings(${target})
  install(TARGETS ${target} EXPORT ZabuTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(_hdr ${_src})
  list(FILTER _hdr INCLUDE REGEX "\\.h$")
  install(FILES ${_hdr} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zabu)
endfunction()
