# The launcher's operations as a static library, linked by spangrow and by
# the tests. Natively the Windows runtime calls come from the stand-in in
# msvcrt_standin/; the Windows build uses msvcrt and compiles none of it.
add_library(spangrow_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/diagnostics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/environment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_name_arg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quoting.cpp
)
target_include_directories(spangrow_core PUBLIC
  ${CMAKE_CURRENT_LIST_DIR}
  ${PROJECT_SOURCE_DIR}/msvcrt_standin
)
if(NOT WIN32)
  add_subdirectory(${PROJECT_SOURCE_DIR}/msvcrt_standin ${CMAKE_BINARY_DIR}/msvcrt_standin)
  target_link_libraries(spangrow_core PUBLIC win_runtime_standin)
endif()
