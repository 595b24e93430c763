# Turns a text file into the lines of a C string table, one string literal
# per line with its line feed, for the launcher to carry in its image.
#   cmake -DINPUT=<text file> -DOUTPUT=<file to write> -P embed_lines.cmake
# The text must be printable with bare line feeds and must end in a line
# feed; anything else stops the build here rather than reaching the
# launcher's output. Printable is ASCII and the bytes from 0x80 up: those
# are the UTF-8 of the build machine's folder names, which the script must
# give byte for byte.
cmake_minimum_required(VERSION 3.21)
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "embed_lines.cmake needs -DINPUT=... and -DOUTPUT=...")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/quoting.cmake")

file(READ "${INPUT}" hex HEX)
if(hex STREQUAL "")
  message(FATAL_ERROR "${INPUT}: empty")
endif()
# Each byte as " <two hex digits>", so that a match cannot straddle two.
string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
if(bytes MATCHES " (0[0-9b-f]|1[0-9a-f]|7f)")
  set(control "${CMAKE_MATCH_1}")
  string(FIND "${bytes}" " ${control}" at)
  string(SUBSTRING "${bytes}" 0 ${at} before)
  string(REGEX MATCHALL " 0a" line_feeds "${before}")
  list(LENGTH line_feeds line_number)
  math(EXPR line_number "${line_number} + 1")
  message(FATAL_ERROR "${INPUT}:${line_number}: byte 0x${control} is a control character")
endif()
file(READ "${INPUT}" text)
if(NOT text MATCHES "\n$")
  message(FATAL_ERROR "${INPUT}: the last line has no line feed")
endif()

# Each line feed ends a string literal and a line of the table; the opening
# quote after the last one is dropped.
zy_c_escaped("${text}" escaped KEEP_LINE_FEEDS)
string(REPLACE "\n" "\\n\",\n    \"" table "    \"${escaped}")
string(REGEX REPLACE "    \"$" "" table "${table}")

set(content "// Generated from ${INPUT} at build time; do not edit.\n${table}")
# Rewrite only on a change, so that an unchanged text recompiles nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
