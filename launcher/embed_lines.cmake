# Turns a text file into the lines of a C string table, one string literal
# per line with its line feed, for the launcher to carry in its image.
#   cmake -DINPUT=<text file> -DOUTPUT=<file to write> -P embed_lines.cmake
# The text must be printable with bare line feeds and must end in a line
# feed; anything else stops the build here rather than reaching the
# launcher's output. Printable is ASCII and the bytes from 0x80 up: those
# are the UTF-8 of the build machine's folder names, which the script must
# give byte for byte.
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "embed_lines.cmake needs -DINPUT=... and -DOUTPUT=...")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/quoting.cmake")

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
  message(FATAL_ERROR "${INPUT}: empty")
endif()
string(REGEX MATCHALL ".." bytes "${hex}")

set(table "")
set(line "")
set(line_number 1)
set(line_open FALSE)
foreach(byte IN LISTS bytes)
  if(byte STREQUAL "0a")
    string(APPEND table "    \"${line}\\n\",\n")
    set(line "")
    set(line_open FALSE)
    math(EXPR line_number "${line_number} + 1")
    continue()
  endif()
  set(line_open TRUE)
  math(EXPR code "0x${byte}")
  if(code LESS 32 OR code EQUAL 127)
    message(FATAL_ERROR "${INPUT}:${line_number}: byte 0x${byte} is a control character")
  endif()
  zy_c_byte(${byte} piece)
  string(APPEND line "${piece}")
endforeach()
if(line_open)
  message(FATAL_ERROR "${INPUT}: the last line has no line feed")
endif()

set(content "// Generated from ${INPUT} at build time; do not edit.\n${table}")
# Rewrite only on a change, so that an unchanged text recompiles nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
