# Sources of libzyntra-7, shared by the library target and the fuzzing build.
set(ZY_LIB_COMMON_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crc32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/creation_stamp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_error_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/writer_lock.cpp
)
set(ZY_LIB_POSIX_SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_posix.cpp)
set(ZY_LIB_WIN32_SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_calls_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wine_host_locks_win32.cpp)
