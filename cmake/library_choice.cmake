# Which libzyntra-7 the programs and the launcher's real program link.
#
# By default the library of liblib/, built in this tree. Another build of it:
#   -DZY_LIBRARY_PREFIX=<prefix>    installed under <prefix>: found through its
#                                   CMake package (target zyntra::zyntra), or
#                                   its zyntra.pc through pkg-config, or by its
#                                   files where it has neither
#   -DZY_LIBRARY_FILE=<file>        a build of it given by its files: the
#   -DZY_LIBRARY_RUNTIME_DIR=<dir>  shared library natively (its folder is the
#                                   default run-time folder), for Windows the
#                                   import library and the folder of the DLL
# The programs always compile against this tree's include/zyntra.h. With
# another library the target zyntra is that library, ZY_EXTERNAL_LIBRARY is
# ON and only the tests that run the programs and the launcher are built.
#
# ZY_LIB_OUTPUT_DIR is the folder the library is loaded from: the launcher
# puts it first on PATH, and under Wine it is on the DLL search path.
set(ZY_LIBRARY_PREFIX "" CACHE PATH "Test another libzyntra-7, installed in this prefix")
set(ZY_LIBRARY_FILE "" CACHE FILEPATH
    "Test another libzyntra-7 given by its shared library (Windows: import library)")
set(ZY_LIBRARY_RUNTIME_DIR "" CACHE PATH
    "Folder of the shared library or DLL of ZY_LIBRARY_FILE (default: that file's folder)")
option(ZY_LIBRARY_EXTERNAL "This tree tests another libzyntra-7: ZY_LIBRARY_PREFIX or ZY_LIBRARY_FILE is required" OFF)

include(${CMAKE_CURRENT_LIST_DIR}/library_link_probe.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/library_file_kind.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/library_pkgconfig.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/library_run_probe.cmake)

# The DLL that programs linked with this import library load.
function(_zy_dll_of import_library out)
  set(name libzyntra-7.dll)
  if(import_library MATCHES "\\.[dD][lL][lL]$")
    get_filename_component(name "${import_library}" NAME)
  elseif(CMAKE_DLLTOOL)
    execute_process(COMMAND "${CMAKE_DLLTOOL}" --identify "${import_library}"
                    OUTPUT_VARIABLE identified RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND identified MATCHES "^[^\n]+$")
      set(name "${identified}")
    endif()
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Stops the configure unless <path> is a regular file (or a link to one):
# a FIFO, device or socket is refused before anything reads it, as the link
# of the probe or dlltool would wait on a FIFO with no writer for ever. stat
# names the kind of a file without opening it.
function(_zy_require_regular_file setting path)
  execute_process(COMMAND stat -L --format=%F -- "${path}" OUTPUT_VARIABLE kind
                  RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE why)
  if(NOT status EQUAL 0)
    string(STRIP "${why}" why)
    message(FATAL_ERROR "${setting}: cannot tell what ${path} is: ${why}")
  endif()
  if(NOT kind MATCHES "^regular")
    message(FATAL_ERROR "${setting}: ${path} is a ${kind}, not a regular file: give the library file itself")
  endif()
endfunction()

# The first of the files that exists, or "".
function(_zy_first_existing out)
  foreach(file IN LISTS ARGN)
    if(EXISTS "${file}" AND NOT IS_DIRECTORY "${file}")
      set(${out} "${file}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The files of the library that the prefix's zyntra.pc (zy_pc_file) names,
# through pkg-config: its libdir may be lib64/ or a multiarch folder. Sets
# zy_link_file and zy_runtime_file.
macro(_zy_library_by_pc_file)
  if(WIN32)
    zy_library_by_pkgconfig("${zy_pc_file}" "lib%s.dll.a" "%s.lib" "lib%s.lib" "lib%s.dll")
  else()
    zy_library_by_pkgconfig("${zy_pc_file}" "lib%s.so")
  endif()
  if(NOT zy_pc_link_file)
    string(REPLACE ";" ", " zy_pc_dirs "${zy_pc_library_dirs}")
    message(FATAL_ERROR "ZY_LIBRARY_PREFIX: ${zy_pc_file} names a library that is not in its folders (${zy_pc_dirs})")
  endif()
  set(zy_link_file "${zy_pc_link_file}")
  set(zy_runtime_file "${zy_link_file}")
  if(WIN32 AND NOT zy_link_file MATCHES "\\.[dD][lL][lL]$")
    # A DLL installs to bin/, its import library to the libdir.
    _zy_dll_of("${zy_link_file}" zy_runtime_name)
    get_filename_component(zy_pc_libdir "${zy_link_file}" DIRECTORY)
    _zy_first_existing(zy_runtime_file "${ZY_LIBRARY_PREFIX}/bin/${zy_runtime_name}"
                       "${zy_pc_libdir}/${zy_runtime_name}" "${zy_pc_libdir}/../bin/${zy_runtime_name}")
    if(NOT zy_runtime_file)
      set(zy_runtime_file "${ZY_LIBRARY_PREFIX}/bin/${zy_runtime_name}")
    endif()
  endif()
  set(zy_found_by "its zyntra.pc (${zy_pc_file}) through pkg-config")
endmacro()

# The files of the library installed in the prefix: its package, or else
# the usual file names. Sets zy_link_file and zy_runtime_file.
macro(_zy_library_in_prefix)
  if(NOT IS_DIRECTORY "${ZY_LIBRARY_PREFIX}")
    message(FATAL_ERROR "ZY_LIBRARY_PREFIX: no such folder: ${ZY_LIBRARY_PREFIX}")
  endif()
  # A package found in an earlier prefix must not stand in for this one.
  unset(zyntra_DIR CACHE)
  find_package(zyntra CONFIG QUIET PATHS "${ZY_LIBRARY_PREFIX}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  set(zy_pc_file "")
  if(NOT zyntra_FOUND)
    zy_zyntra_pc_of("${ZY_LIBRARY_PREFIX}" zy_pc_file)
  endif()
  if(zyntra_FOUND)
    if(NOT TARGET zyntra::zyntra)
      message(FATAL_ERROR "The package zyntra in ${zyntra_DIR} has no target zyntra::zyntra")
    endif()
    get_target_property(zy_configs zyntra::zyntra IMPORTED_CONFIGURATIONS)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" zy_config)
    if(NOT zy_configs)
      set(zy_config "")
    elseif(NOT zy_config IN_LIST zy_configs)
      list(GET zy_configs 0 zy_config)
    endif()
    set(zy_location_property IMPORTED_LOCATION)
    set(zy_implib_property IMPORTED_IMPLIB)
    if(zy_config)
      string(APPEND zy_location_property _${zy_config})
      string(APPEND zy_implib_property _${zy_config})
    endif()
    get_target_property(zy_runtime_file zyntra::zyntra ${zy_location_property})
    get_target_property(zy_link_file zyntra::zyntra ${zy_implib_property})
    if(NOT WIN32 OR NOT zy_link_file)
      set(zy_link_file "${zy_runtime_file}")
    endif()
    if(NOT zy_runtime_file)
      message(FATAL_ERROR "The package zyntra in ${zyntra_DIR} names no library file for zyntra::zyntra")
    endif()
    set(zy_found_by "its CMake package in ${zyntra_DIR}")
  elseif(zy_pc_file AND ZY_PKG_CONFIG)
    _zy_library_by_pc_file()
  else()
    set(zy_lib "${ZY_LIBRARY_PREFIX}/lib")
    if(WIN32)
      set(zy_runtime_file "${ZY_LIBRARY_PREFIX}/bin/libzyntra-7.dll")
      set(zy_candidates "${zy_lib}/libzyntra-7.dll.a" "${zy_lib}/zyntra-7.lib" "${zy_lib}/libzyntra-7.lib")
      _zy_first_existing(zy_link_file ${zy_candidates})
      if(NOT zy_link_file AND EXISTS "${zy_runtime_file}")
        set(zy_link_file "${zy_runtime_file}")
      endif()
    else()
      set(zy_candidates "${zy_lib}/libzyntra-7.so")
      _zy_first_existing(zy_link_file ${zy_candidates})
      set(zy_runtime_file "${zy_link_file}")
    endif()
    if(NOT zy_link_file)
      string(REPLACE ";" "\n  " zy_candidates "${zy_candidates}")
      set(zy_pc_note "")
      if(zy_pc_file)
        set(zy_pc_note "\n${zy_pc_file} describes one, but pkg-config, which reads it, is not installed")
      endif()
      message(FATAL_ERROR "ZY_LIBRARY_PREFIX: ${ZY_LIBRARY_PREFIX} holds no libzyntra-7: neither "
                          "its CMake package zyntra (zyntra-config.cmake) nor a zyntra.pc nor one of\n  ${zy_candidates}${zy_pc_note}")
    endif()
    set(zy_found_by "its files in ${ZY_LIBRARY_PREFIX}")
  endif()
endmacro()

# The files of the library given by ZY_LIBRARY_FILE and ZY_LIBRARY_RUNTIME_DIR.
macro(_zy_library_from_files)
  if(NOT EXISTS "${ZY_LIBRARY_FILE}" OR IS_DIRECTORY "${ZY_LIBRARY_FILE}")
    message(FATAL_ERROR "ZY_LIBRARY_FILE: no such file: ${ZY_LIBRARY_FILE}")
  endif()
  _zy_require_regular_file(ZY_LIBRARY_FILE "${ZY_LIBRARY_FILE}")
  set(zy_link_file "${ZY_LIBRARY_FILE}")
  set(zy_runtime_dir "${ZY_LIBRARY_RUNTIME_DIR}")
  if(NOT zy_runtime_dir)
    get_filename_component(zy_runtime_dir "${zy_link_file}" DIRECTORY)
  elseif(NOT IS_DIRECTORY "${zy_runtime_dir}")
    message(FATAL_ERROR "ZY_LIBRARY_RUNTIME_DIR: no such folder: ${zy_runtime_dir}")
  endif()
  if(WIN32)
    _zy_dll_of("${zy_link_file}" zy_runtime_name)
  else()
    get_filename_component(zy_runtime_name "${zy_link_file}" NAME)
  endif()
  set(zy_runtime_file "${zy_runtime_dir}/${zy_runtime_name}")
  set(zy_found_by "ZY_LIBRARY_FILE")
  set(zy_runtime_setting ZY_LIBRARY_RUNTIME_DIR)
endmacro()

if(ZY_LIBRARY_PREFIX AND ZY_LIBRARY_FILE)
  message(FATAL_ERROR "Give ZY_LIBRARY_PREFIX or ZY_LIBRARY_FILE, not both (an empty value, "
                      "e.g. -DZY_LIBRARY_FILE=, clears the one this tree had)")
endif()
if(ZY_LIBRARY_PREFIX)
  _zy_library_in_prefix()
elseif(ZY_LIBRARY_FILE)
  _zy_library_from_files()
elseif(ZY_LIBRARY_EXTERNAL)
  message(FATAL_ERROR "This tree tests another libzyntra-7: give -DZY_LIBRARY_PREFIX=<prefix> "
                      "or -DZY_LIBRARY_FILE=<library> (with -DZY_LIBRARY_RUNTIME_DIR=<folder of the DLL> for Windows)")
else()
  set(ZY_EXTERNAL_LIBRARY OFF)
  # Where the library's shared object lands: <build>/liblib/.libs
  set(ZY_LIB_OUTPUT_DIR "${CMAKE_BINARY_DIR}/liblib/.libs")
  return()
endif()

if(ZY_LIBRARY_PREFIX)
  set(zy_setting ZY_LIBRARY_PREFIX)
else()
  set(zy_setting ZY_LIBRARY_FILE)
endif()
# What a prefix or its package names is checked here, before the probe links it.
if(ZY_LIBRARY_PREFIX)
  set(zy_runtime_setting ZY_LIBRARY_PREFIX)
  _zy_require_regular_file(ZY_LIBRARY_PREFIX "${zy_link_file}")
endif()
# Each file must be a library that this tree's programs can load: one line
# says why not.
if(NOT zy_link_file STREQUAL zy_runtime_file)
  zy_require_loadable(${zy_setting} "${zy_link_file}" LINK)
endif()
if(NOT EXISTS "${zy_runtime_file}")
  message(FATAL_ERROR "libzyntra-7: the library that programs load is not there: ${zy_runtime_file}")
endif()
_zy_require_regular_file(${zy_runtime_setting} "${zy_runtime_file}")
zy_require_loadable(${zy_setting} "${zy_runtime_file}" RUNTIME)
if(NOT WIN32)
  zy_require_native_dependencies(${zy_setting} "${zy_runtime_file}")
endif()
get_filename_component(ZY_LIB_OUTPUT_DIR "${zy_runtime_file}" DIRECTORY)
zy_link_library_probe("${zy_link_file}")
# The run of a probe follows once the tree knows how it runs its programs
# (zy_run_library_probe, cmake/library_run_probe.cmake).
set(ZY_LIBRARY_SETTING ${zy_setting})
set(ZY_LIBRARY_LINK_FILE "${zy_link_file}")
set(ZY_LIBRARY_RUNTIME_FILE "${zy_runtime_file}")

set(ZY_EXTERNAL_LIBRARY ON)
add_library(zyntra SHARED IMPORTED GLOBAL)
set_target_properties(zyntra PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/include")
if(WIN32)
  set_target_properties(zyntra PROPERTIES IMPORTED_LOCATION "${zy_runtime_file}"
                                          IMPORTED_IMPLIB "${zy_link_file}")
else()
  set_target_properties(zyntra PROPERTIES IMPORTED_LOCATION "${zy_link_file}")
endif()
message(STATUS "libzyntra-7: ${zy_link_file}, found by ${zy_found_by}; loaded from ${ZY_LIB_OUTPUT_DIR}")
