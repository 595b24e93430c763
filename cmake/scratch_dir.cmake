# ZY_SCRATCH_DIR, the scratch folder compiled into the test programs: what
# they can take, the text that reaches their sources and its folder in the
# build tree. Included by the top-level CMakeLists.txt; the checks also run
# on their own (with the native build's rules) as
#   cmake -DZY_SCRATCH_DIR=<dir> -P cmake/scratch_dir.cmake
#
# The test programs format their scratch path "<ZY_SCRATCH_DIR>/<file name>"
# into a buffer of 257 characters (256 and the terminator). A directory too
# long for that buffer would overrun it at run time, so the build refuses it
# here.
set(ZY_SCRATCH_PATH_BUFFER 257)
# The file names the programs append (zy_test/*.cpp).
set(ZY_SCRATCH_FILE_NAMES spanone.zy spanmix.zy spanslow.zy)

include(${CMAKE_CURRENT_LIST_DIR}/quoting.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/folder_checks.cmake)

function(_zy_check_scratch_dir_length dir)
  set(longest "")
  foreach(name IN LISTS ZY_SCRATCH_FILE_NAMES)
    string(LENGTH "${name}" length)
    string(LENGTH "${longest}" longest_length)
    if(length GREATER longest_length)
      set(longest "${name}")
    endif()
  endforeach()
  string(LENGTH "${longest}" longest_length)
  # The "/" between directory and name, and the terminator.
  math(EXPR limit "${ZY_SCRATCH_PATH_BUFFER} - ${longest_length} - 2")
  # string(LENGTH) counts bytes, as the buffer does.
  string(LENGTH "${dir}" dir_length)
  if(dir_length GREATER limit)
    math(EXPR characters "${ZY_SCRATCH_PATH_BUFFER} - 1")
    message(FATAL_ERROR
      "ZY_SCRATCH_DIR is ${dir_length} bytes long; the test programs build their "
      "scratch path in a buffer of ${characters} characters and the terminator, so with "
      "\"/${longest}\" appended the directory may be at most ${limit} bytes long.")
  endif()
endfunction()

# The reason comes in pieces, joined.
function(_zy_refuse_scratch_dir dir)
  string(CONCAT why ${ARGN})
  message(FATAL_ERROR "ZY_SCRATCH_DIR \"${dir}\" cannot be used: ${why}.")
endfunction()

# The value reaches the programs as a C string literal, escaped, so that
# every byte arrives as it is; but CMake reads a semicolon as a list
# separator, and its cache keeps nothing of a value from a line feed on.
function(_zy_check_scratch_dir_text dir)
  string(FIND "${dir}" ";" semicolon)
  if(NOT semicolon EQUAL -1)
    _zy_refuse_scratch_dir("${dir}" "CMake takes a semicolon for a list separator")
  endif()
  string(FIND "${dir}" "\n" line_feed)
  if(NOT line_feed EQUAL -1)
    _zy_refuse_scratch_dir("${dir}" "the CMake cache keeps no line feed, nor anything after it")
  endif()
endfunction()

# Natively "d:/temp" is relative: the programs run from <build>/scratch,
# where the tests and tools/main-job look for the programs' files. In the
# Windows build drive d: is <build>/scratch, so the folder must be on d:.
function(_zy_check_scratch_dir_place dir)
  if(NOT WIN32)
    if(dir MATCHES "^/")
      _zy_refuse_scratch_dir("${dir}" "natively the programs run from the tree's scratch "
        "folder, where the tests look for their files, so the folder must be relative to it "
        "(like \"d:/temp\"), not absolute")
    endif()
    return()
  endif()
  if(NOT dir MATCHES "^[dD]:")
    _zy_refuse_scratch_dir("${dir}" "in the Windows build drive d: is the tree's scratch "
      "folder, so the folder must be on it (like \"d:/temp\" or \"d:\\temp\")")
  endif()
  string(SUBSTRING "${dir}" 2 -1 rest)
  if(rest MATCHES "([*?\"<>|:])")
    _zy_refuse_scratch_dir("${dir}" "a Windows file name cannot hold '${CMAKE_MATCH_1}'")
  endif()
  # The folder is made with the value's UTF-8 name, but the programs open
  # it through the narrow file calls, which read the bytes in the ANSI code
  # page of the machine they run on: under Wine a folder of another name.
  _zy_first_refused_byte(found "${rest}" "" NON_ASCII)
  if(found)
    _zy_refuse_scratch_dir("${dir}" "it holds ${found}, which is not ASCII: the programs "
      "carry the folder as narrow text, which Windows reads in the ANSI code page of the "
      "machine it runs on, not as UTF-8")
  endif()
  if(NOT rest MATCHES "^[/\\]")
    _zy_refuse_scratch_dir("${dir}" "without a separator after \"d:\" it is relative to "
      "the current folder of drive d:, which depends on how a program is started; give it "
      "from the root of d: (like \"d:/temp\")")
  endif()
endfunction()

function(zy_check_scratch_dir dir)
  _zy_check_scratch_dir_length("${dir}")
  _zy_check_scratch_dir_text("${dir}")
  _zy_check_scratch_dir_place("${dir}")
endfunction()

# ZY_SCRATCH_DIR_C: the value as it stands in the programs' C string literal.
macro(zy_scratch_dir_for_c)
  zy_c_escaped("${ZY_SCRATCH_DIR}" ZY_SCRATCH_DIR_C)
endmacro()

# The folder in the tree, byte for byte: natively a backslash is part of a
# name, not a separator, so CMake's own file(MAKE_DIRECTORY), which would
# take it for one, is not used; for Windows it is one, as for the programs.
function(zy_make_scratch_dir root)
  if(WIN32)
    string(SUBSTRING "${ZY_SCRATCH_DIR}" 2 -1 rest)
    string(REPLACE "\\" "/" rest "${rest}")
    file(MAKE_DIRECTORY "${root}/${rest}")
    return()
  endif()
  execute_process(COMMAND mkdir -p -- "${root}/${ZY_SCRATCH_DIR}"
                  RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot make the scratch folder ${root}/${ZY_SCRATCH_DIR}: ${error}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zy_check_scratch_dir("${ZY_SCRATCH_DIR}")
endif()
