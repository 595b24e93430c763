# cmake -P: configures the test set as configure_tree.cmake does, and fails
# unless that configure goes through and says how it found the library:
# its line "libzyntra-7: ..." holds ZY_EXPECT_TEXT.
include(${CMAKE_CURRENT_LIST_DIR}/configure_tree.cmake)

if(NOT configure_status STREQUAL "0")
  message(FATAL_ERROR "the configure stopped (${configure_status}):\n${configure_output}")
endif()
if(NOT configure_output MATCHES "-- libzyntra-7: ([^\n]*)")
  message(FATAL_ERROR "the configure did not say which library it took:\n${configure_output}")
endif()
set(line "${CMAKE_MATCH_1}")
string(FIND "${line}" "${ZY_EXPECT_TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the library was not found as expected (\"${ZY_EXPECT_TEXT}\"): ${line}")
endif()
message(STATUS "found as expected: ${line}")
