# Texts that the build writes into C sources and shell scripts, escaped so
# that they arrive byte for byte, whatever folder names they hold. Also runs
# on its own, printing a text as it stands in the build's C strings:
#   cmake -DZY_C_TEXT=<text> -P cmake/quoting.cmake

# One byte, given as two hex digits, as it stands in a C string literal:
# printable ASCII as it is, but for the backslash, the double quote and the
# question mark (kept apart from what follows, so that no trigraph forms),
# and every other byte as a three-digit octal escape, which no following
# character can extend and which no source character set changes.
function(zy_c_byte hex out)
  math(EXPR code "0x${hex}")
  if(code EQUAL 92)
    set(text "\\\\")
  elseif(code EQUAL 34)
    set(text "\\\"")
  elseif(code EQUAL 63)
    set(text "\\?")
  elseif(code GREATER 31 AND code LESS 127)
    string(ASCII ${code} text)
  else()
    math(EXPR high "${code} / 64")
    math(EXPR middle "${code} / 8 % 8")
    math(EXPR low "${code} % 8")
    set(text "\\${high}${middle}${low}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text as it stands between the double quotes of a C string literal.
function(zy_c_escaped text out)
  string(HEX "${text}" hex)
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(escaped "")
  foreach(byte IN LISTS bytes)
    zy_c_byte(${byte} piece)
    string(APPEND escaped "${piece}")
  endforeach()
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# The text as it stands between the double quotes of a shell word: a
# backslash before each character that keeps a meaning there.
function(zy_shell_escaped text out)
  string(REGEX REPLACE "([\\\\\"$`])" "\\\\\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zy_c_escaped("${ZY_C_TEXT}" escaped)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${escaped}")
endif()
