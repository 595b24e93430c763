# Texts that the build writes into C sources and shell scripts, escaped so
# that they arrive byte for byte, whatever folder names they hold. Also runs
# on its own, printing a text as it stands in the build's C strings:
#   cmake -DZY_C_TEXT=<text> -P cmake/quoting.cmake

# The text as it stands between the double quotes of a C string literal:
# printable ASCII as it is, but for the backslash, the double quote and the
# question mark (kept apart from what follows, so that no trigraph forms),
# and every other byte as a three-digit octal escape, which no following
# character can extend and which no source character set changes.
# KEEP_LINE_FEEDS leaves the line feeds as they are, for a caller that
# makes one string of each line.
function(zy_c_escaped text out)
  cmake_parse_arguments(ESCAPE "KEEP_LINE_FEEDS" "" "" ${ARGN})
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "?" "\\?" text "${text}")
  set(other_bytes "[^ -~]")
  if(ESCAPE_KEEP_LINE_FEEDS)
    set(other_bytes "[^\n -~]")
  endif()
  # Each such byte once, wherever it stands: the escapes are printable.
  string(REGEX MATCHALL "${other_bytes}" bytes "${text}")
  list(REMOVE_DUPLICATES bytes)
  foreach(byte IN LISTS bytes)
    string(HEX "${byte}" hex)
    math(EXPR code "0x${hex}")
    math(EXPR high "${code} / 64")
    math(EXPR middle "${code} / 8 % 8")
    math(EXPR low "${code} % 8")
    string(REPLACE "${byte}" "\\${high}${middle}${low}" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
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
