# The free space one run of each test program needs, kept in one data file
# (tests/support/scratch_needs.txt: "<program> <bytes>" a line, # comments)
# that tools/main-job reads as it is; the C++ side gets the same figures as
# the constants of the header made here (kSpanoneScratchBytes for spanone,
# kSpangrowScratchBytes for spangrow.exe...). Included by
# tests/support/CMakeLists.txt; also runs on its own:
#   cmake -DZY_SCRATCH_NEEDS=<data file> -DZY_SCRATCH_NEEDS_HEADER=<header>
#         -P cmake/scratch_needs.cmake
# A line that is not a program name and a whole number of bytes, or a name
# given twice, stops the build with the file, the line and what is wrong.

set(ZY_SCRATCH_NEEDS_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../tests/support/scratch_needs.h.in)

# kSpanoneScratchBytes for "spanone", kSpangrowScratchBytes for "spangrow.exe".
function(_zy_scratch_need_constant program out)
  string(REGEX REPLACE "\\.exe$" "" stem "${program}")
  string(SUBSTRING "${stem}" 0 1 first)
  string(SUBSTRING "${stem}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "k${first}${rest}ScratchBytes" PARENT_SCOPE)
endfunction()

# Writes <header> from <data_file>, and re-runs the configure step when the
# data file changes. The header is rewritten only when its text changes.
function(zy_scratch_needs_header data_file header)
  if(NOT EXISTS "${data_file}")
    message(FATAL_ERROR "scratch needs: no file ${data_file}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${data_file}")
  file(READ "${data_file}" text)
  # Lines as list elements: a ";" would split one, so it stands in a
  # placeholder (no figure holds one, so such a line is refused).
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(constants "")
  set(programs "")
  set(numbers "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*(#.*)?$")
      continue()
    endif()
    if(NOT line MATCHES "^([a-z][a-z0-9_]*(\\.exe)?)[ \t]+([0-9]+)[ \t]*$")
      string(REPLACE "<semicolon>" ";" line "${line}")
      message(FATAL_ERROR "scratch needs: ${data_file}:${number}: \"${line}\" is not "
        "a program name and its bytes (e.g. \"spanone 4300000000\")")
    endif()
    set(program "${CMAKE_MATCH_1}")
    set(bytes "${CMAKE_MATCH_3}")
    # (list(FIND): the -P run has no policies set for IN_LIST)
    list(FIND programs "${program}" given)
    if(NOT given EQUAL -1)
      list(GET numbers ${given} first)
      message(FATAL_ERROR "scratch needs: ${data_file}:${number}: ${program} is given "
        "twice, also on line ${first}")
    endif()
    # Larger than an unsigned 64-bit constant holds (20 digits from 10**19).
    string(REGEX REPLACE "^0+([0-9])" "\\1" bytes "${bytes}")
    string(LENGTH "${bytes}" digits)
    if(digits GREATER 20 OR (digits EQUAL 20 AND bytes STRGREATER "18446744073709551615"))
      message(FATAL_ERROR "scratch needs: ${data_file}:${number}: ${bytes} bytes do not "
        "fit in 64 bits")
    endif()
    list(APPEND programs "${program}")
    list(APPEND numbers ${number})
    _zy_scratch_need_constant("${program}" name)
    string(APPEND constants "// ${program}\nconstexpr std::uint64_t ${name} = ${bytes}ULL;\n")
  endforeach()
  if(NOT programs)
    message(FATAL_ERROR "scratch needs: ${data_file} gives no program")
  endif()
  set(ZY_SCRATCH_NEEDS_CONSTANTS "${constants}")
  configure_file("${ZY_SCRATCH_NEEDS_TEMPLATE}" "${header}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT ZY_SCRATCH_NEEDS OR NOT ZY_SCRATCH_NEEDS_HEADER)
    message(FATAL_ERROR "give -DZY_SCRATCH_NEEDS=<data file> -DZY_SCRATCH_NEEDS_HEADER=<header>")
  endif()
  zy_scratch_needs_header("${ZY_SCRATCH_NEEDS}" "${ZY_SCRATCH_NEEDS_HEADER}")
endif()
