# Turns a text file into the lines of a C string table, one string literal
# per line with its line feed, for the launcher to carry in its image.
#   cmake -DINPUT=<text file> -DOUTPUT=<file to write> -P embed_lines.cmake
# The text must be plain printable ASCII with bare line feeds and must end
# in a line feed; anything else stops the build here rather than reaching
# the launcher's output.
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "embed_lines.cmake needs -DINPUT=... and -DOUTPUT=...")
endif()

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
  if(byte STREQUAL "5c")
    string(APPEND line "\\\\")
  elseif(byte STREQUAL "22")
    string(APPEND line "\\\"")
  elseif(byte STREQUAL "3f")
    # Kept apart from a following character so that no trigraph forms.
    string(APPEND line "\\?")
  else()
    math(EXPR code "0x${byte}")
    if(code LESS 32 OR code GREATER 126)
      message(FATAL_ERROR "${INPUT}:${line_number}: byte 0x${byte} is not printable ASCII")
    endif()
    string(ASCII ${code} char)
    string(APPEND line "${char}")
  endif()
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
