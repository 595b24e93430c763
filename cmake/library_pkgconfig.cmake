# A prefix without a CMake package may still describe its library in
# zyntra.pc, whose libdir need not be <prefix>/lib: lib64/, a multiarch
# folder such as lib/x86_64-linux-gnu/, or share/. pkg-config reads it.
#   zy_zyntra_pc_of(<prefix> <out>)          the prefix's zyntra.pc, or ""
#   zy_library_by_pkgconfig(<pc file> <candidate names...>)
#       sets zy_pc_link_file to the first library file of the candidate
#       names (with %s for the library name of -l) in the folders that
#       pkg-config gives, "" when there is none; stops the configure when
#       pkg-config cannot read the file or it names no zyntra library.

function(zy_zyntra_pc_of prefix out)
  set(found "")
  foreach(pattern lib lib64 "lib*" "lib/*" share)
    file(GLOB candidates LIST_DIRECTORIES false "${prefix}/${pattern}/pkgconfig/zyntra.pc")
    list(SORT candidates)
    if(candidates)
      list(GET candidates 0 found)
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

find_program(ZY_PKG_CONFIG NAMES pkg-config pkgconf DOC "pkg-config, to read a prefix's zyntra.pc")

function(_zy_pkg_config pc_file out)
  get_filename_component(pc_dir "${pc_file}" DIRECTORY)
  # This prefix's zyntra.pc before any other, and its paths as written (a
  # sysroot set for cross builds would be put in front of them).
  set(search "${pc_dir}")
  if(DEFINED ENV{PKG_CONFIG_PATH} AND NOT "$ENV{PKG_CONFIG_PATH}" STREQUAL "")
    string(APPEND search ":$ENV{PKG_CONFIG_PATH}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=PKG_CONFIG_SYSROOT_DIR "PKG_CONFIG_PATH=${search}"
            "${ZY_PKG_CONFIG}" ${ARGN} zyntra
    OUTPUT_VARIABLE answer ERROR_VARIABLE why RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    string(STRIP "${why}" why)
    message(FATAL_ERROR "ZY_LIBRARY_PREFIX: pkg-config cannot read ${pc_file}: ${why}")
  endif()
  set(${out} "${answer}" PARENT_SCOPE)
endfunction()

function(zy_library_by_pkgconfig pc_file)
  _zy_pkg_config("${pc_file}" libs --libs)
  _zy_pkg_config("${pc_file}" libdir --variable=libdir)
  # pkg-config leaves out -L of the system's own folders: libdir stands for them.
  separate_arguments(flags UNIX_COMMAND "${libs}")
  set(dirs)
  set(name "")
  foreach(flag IN LISTS flags)
    if(flag MATCHES "^-L(.+)")
      get_filename_component(dir "${CMAKE_MATCH_1}" ABSOLUTE)
      list(APPEND dirs "${dir}")
    elseif(flag MATCHES "^-l(.*zyntra.*)" AND NOT name)
      set(name "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(libdir)
    get_filename_component(libdir "${libdir}" ABSOLUTE)
    list(APPEND dirs "${libdir}")
  endif()
  list(REMOVE_DUPLICATES dirs)
  if(NOT name)
    message(FATAL_ERROR "ZY_LIBRARY_PREFIX: ${pc_file} names no zyntra library in its Libs (${libs})")
  endif()
  set(found "")
  foreach(dir IN LISTS dirs)
    foreach(pattern IN LISTS ARGN)
      string(REPLACE "%s" "${name}" file_name "${pattern}")
      if(EXISTS "${dir}/${file_name}" AND NOT found)
        set(found "${dir}/${file_name}")
      endif()
    endforeach()
  endforeach()
  set(zy_pc_link_file "${found}" PARENT_SCOPE)
  set(zy_pc_library_dirs "${dirs}" PARENT_SCOPE)
endfunction()
