# cmake -P: configures the test set as configure_tree.cmake does, and fails
# unless that configure stops with a message that holds ZY_EXPECT_TEXT, or
# whose list of missing operations is exactly ZY_EXPECT_MISSING.
include(${CMAKE_CURRENT_LIST_DIR}/configure_tree.cmake)

if(configure_status STREQUAL "0")
  message(FATAL_ERROR "the configure went through:\n${configure_output}")
endif()
if(NOT configure_status MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the configure did not end by itself (${configure_status}):\n${configure_output}")
endif()
if(DEFINED ZY_EXPECT_TEXT)
  string(FIND "${configure_flat}" "${ZY_EXPECT_TEXT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the configure stopped without naming \"${ZY_EXPECT_TEXT}\":\n${configure_output}")
  endif()
endif()
if(DEFINED ZY_EXPECT_MISSING)
  # The names of the missing operations follow "Missing:".
  if(NOT configure_flat MATCHES "Missing: (zy_[a-z0-9_]+( zy_[a-z0-9_]+)*)")
    message(FATAL_ERROR "the configure stopped without listing missing operations:\n${configure_output}")
  endif()
  string(REPLACE " " ";" listed "${CMAKE_MATCH_1}")
  if(NOT listed STREQUAL ZY_EXPECT_MISSING)
    message(FATAL_ERROR "missing operations listed: ${listed}; expected: ${ZY_EXPECT_MISSING}\n${configure_output}")
  endif()
endif()
# What the user reads: the first error's text, one line.
string(REGEX MATCH "CMake Error at [^\n]*\n(.*)" error "${configure_output}")
string(REGEX REPLACE "\n(Call Stack|-- ).*" "" error "${CMAKE_MATCH_1}")
string(REGEX REPLACE "[ \n]+" " " error "${error}")
message(STATUS "refused as expected:${error}")
