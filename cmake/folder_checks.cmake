# The folders a user gives (the build folder, another library's prefix,
# file and folder, the install prefix), refused at configure time when the
# build or its programs cannot use them, with the folder's name and why,
# rather than failing later in the build, in a generated script or when a
# program runs. CMake itself turns every backslash of a path setting into a
# "/", so no such folder reaches this file with one.

# The first byte of <text> among <characters>, or a control byte with
# CONTROL, or a byte from 0x80 up with NON_ASCII, named for a message
# ("'*'" or "the byte 0x09"); empty when there is none. <characters>
# cannot hold a ";", which would split the arguments.
function(_zy_first_refused_byte out text characters)
  cmake_parse_arguments(RULE "CONTROL;NON_ASCII" "" "" ${ARGN})
  string(HEX "${characters}" refused_hex)
  string(REGEX MATCHALL ".." refused "${refused_hex}")
  string(HEX "${text}" text_hex)
  string(REGEX MATCHALL ".." bytes "${text_hex}")
  foreach(byte IN LISTS bytes)
    math(EXPR code "0x${byte}")
    if(byte IN_LIST refused)
      string(ASCII ${code} character)
      set(${out} "'${character}'" PARENT_SCOPE)
      return()
    endif()
    if((RULE_CONTROL AND (code LESS 32 OR code EQUAL 127)) OR (RULE_NON_ASCII AND code GREATER 127))
      set(${out} "the byte 0x${byte}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The reason comes in pieces, joined.
function(_zy_refuse what path found)
  string(CONCAT why ${ARGN})
  message(FATAL_ERROR "${what} \"${path}\" holds ${found}, which ${why}. Choose a folder whose "
                      "name does not hold it.")
endfunction()

# What every folder of the build must do without: what CMake's own files
# and the generator cannot carry. QUOTES: the folder also reaches CMake's
# own compiler checks (the build folder, the library that is linked).
function(_zy_refuse_what_cmake_cannot_carry what path)
  cmake_parse_arguments(RULE "QUOTES" "" "" ${ARGN})
  string(FIND "${path}" ";" at)
  if(NOT at EQUAL -1)
    _zy_refuse("${what}" "${path}" "';'" "CMake takes for a list separator")
  endif()
  _zy_first_refused_byte(found "${path}" "" CONTROL)
  if(found)
    _zy_refuse("${what}" "${path}" "${found}" "the build's generated files and scripts cannot carry")
  endif()
  if(RULE_QUOTES)
    _zy_first_refused_byte(found "${path}" "\"")
    if(found)
      _zy_refuse("${what}" "${path}" "${found}"
                 "breaks the files CMake writes for its own compiler checks")
    endif()
  endif()
  if(RULE_QUOTES AND CMAKE_GENERATOR MATCHES "Ninja")
    _zy_first_refused_byte(found "${path}" "|")
    if(found)
      _zy_refuse("${what}" "${path}" "${found}" "Ninja reads as a separator in its build files")
    endif()
  endif()
endfunction()

# Before project(): the build folder, which CMake's own compiler checks use
# first. The tests name the tree's files in C string literals, which a
# double quote would end.
function(zy_check_build_folder)
  set(what "The build folder")
  _zy_refuse_what_cmake_cannot_carry("${what}" "${CMAKE_BINARY_DIR}" QUOTES)
  _zy_first_refused_byte(found "${CMAKE_BINARY_DIR}" "#<>")
  if(found)
    _zy_refuse("${what}" "${CMAKE_BINARY_DIR}" "${found}"
               "CMake refuses in the names of the files that build steps make")
  endif()
endfunction()

# Before the library is chosen: the settings that name another library. The
# prefix and the file reach the compiler check that links the library.
function(zy_check_library_settings)
  foreach(setting ZY_LIBRARY_PREFIX ZY_LIBRARY_FILE)
    _zy_refuse_what_cmake_cannot_carry("${setting}" "${${setting}}" QUOTES)
  endforeach()
  _zy_refuse_what_cmake_cannot_carry(ZY_LIBRARY_RUNTIME_DIR "${ZY_LIBRARY_RUNTIME_DIR}")
endfunction()

# The folders the programs use when they run. Natively the folder of the
# library is on the programs' search path for libraries (RUNPATH), and the
# launcher puts it and the install prefix's lib and bin on PATH: both lists
# separate folders with ":". The Windows build's programs reach the build
# folder, the library's folder and the install prefix as Windows paths.
function(_zy_check_folder_for_programs what path)
  if(NOT WIN32)
    _zy_first_refused_byte(found "${path}" ":")
    if(found)
      _zy_refuse("${what}" "${path}" "${found}"
                 "separates folders in the search paths of programs and libraries (PATH, RUNPATH)")
    endif()
    return()
  endif()
  _zy_first_refused_byte(found "${path}" "*?\"<>|")
  if(found)
    _zy_refuse("${what}" "${path}" "${found}"
               "a Windows file name cannot hold (Wine does not open such a file)")
  endif()
  _zy_first_refused_byte(found "${path}" "" NON_ASCII)
  if(found)
    _zy_refuse("${what}" "${path}" "${found}"
               "is not ASCII: the Windows launcher carries its folders as narrow text, which "
               "Windows reads in the ANSI code page of the machine it runs on, not as UTF-8")
  endif()
endfunction()

# After the library is chosen (ZY_LIB_OUTPUT_DIR, and what it came from).
function(zy_check_folders_for_programs library_origin)
  _zy_check_folder_for_programs("The build folder" "${CMAKE_BINARY_DIR}")
  _zy_check_folder_for_programs("The folder of the library (${library_origin})" "${ZY_LIB_OUTPUT_DIR}")
  _zy_refuse_what_cmake_cannot_carry(CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
  _zy_check_folder_for_programs(CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
endfunction()
