# cmake -P: configures the test set (ZY_SOURCE_DIR) in the fresh folder
# ZY_WORK_DIR with the given ZY_LIBRARY_* settings, and fails unless that
# configure stops with a message that holds ZY_EXPECT_TEXT, or whose list of
# missing operations is exactly ZY_EXPECT_MISSING. The folder is removed.
set(args -S "${ZY_SOURCE_DIR}" -B "${ZY_WORK_DIR}" -G "${ZY_GENERATOR}")
if(ZY_TOOLCHAIN)
  list(APPEND args "-DCMAKE_TOOLCHAIN_FILE=${ZY_TOOLCHAIN}")
endif()
foreach(setting ZY_LIBRARY_PREFIX ZY_LIBRARY_FILE ZY_LIBRARY_RUNTIME_DIR ZY_LIBRARY_EXTERNAL)
  if(DEFINED ${setting})
    list(APPEND args "-D${setting}=${${setting}}")
  endif()
endforeach()

file(REMOVE_RECURSE "${ZY_WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" ${args} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${ZY_WORK_DIR}")
set(output "${out}${err}")

if(status EQUAL 0)
  message(FATAL_ERROR "the configure went through:\n${output}")
endif()
# CMake wraps the lines of a message: texts are compared with every run of
# white space made one space.
string(REGEX REPLACE "[ \n]+" " " flat "${output}")
if(DEFINED ZY_EXPECT_TEXT)
  string(FIND "${flat}" "${ZY_EXPECT_TEXT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the configure stopped without naming \"${ZY_EXPECT_TEXT}\":\n${output}")
  endif()
endif()
if(DEFINED ZY_EXPECT_MISSING)
  # The names of the missing operations follow "Missing:".
  if(NOT flat MATCHES "Missing: (zy_[a-z0-9_]+( zy_[a-z0-9_]+)*)")
    message(FATAL_ERROR "the configure stopped without listing missing operations:\n${output}")
  endif()
  string(REPLACE " " ";" listed "${CMAKE_MATCH_1}")
  if(NOT listed STREQUAL ZY_EXPECT_MISSING)
    message(FATAL_ERROR "missing operations listed: ${listed}; expected: ${ZY_EXPECT_MISSING}\n${output}")
  endif()
endif()
message(STATUS "refused as expected")
