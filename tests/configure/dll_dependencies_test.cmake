# cmake -DROW=<row> -DOBJDUMP=<objdump> -DUSER=<user.dll> -DOUTER_DIR=<dir>
#       -DINNER_DIR=<dir> -P dll_dependencies_test.cmake
# The walk of cmake/dll_dependencies.cmake over three DLLs of the test:
# user.dll imports outer.dll, which imports Inner.dll, a file name in mixed
# case (imported by that name, looked for in lower case by
# file(GET_RUNTIME_DEPENDENCIES)), each in a folder of its own.
cmake_policy(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/dll_dependencies.cmake")

# Both lists as expected, with the system DLLs that every one imports.
function(expect what found not_found)
  zy_dll_dependencies(got got_not OBJDUMP "${OBJDUMP}" LIBRARIES "${USER}" ${ARGN})
  list(SORT got)
  list(SORT got_not)
  list(SORT found)
  list(SORT not_found)
  if(NOT got STREQUAL found OR NOT got_not STREQUAL not_found)
    message(FATAL_ERROR "${what}:\n  found     ${got}\n  expected  ${found}\n"
                        "  not found ${got_not}\n  expected  ${not_found}")
  endif()
  message(STATUS "ok: ${what}")
endfunction()

set(system kernel32.dll msvcrt.dll)
if(ROW STREQUAL "chain_walked_to_a_name_in_another_case")
  expect("each DLL found and walked, Inner.dll by its own name" "${OUTER_DIR}/outer.dll;${INNER_DIR}/Inner.dll"
         "${system}" DIRECTORIES "${OUTER_DIR}" "${INNER_DIR}")
elseif(ROW STREQUAL "missing_named_in_lower_case")
  expect("inner.dll named, the rest found" "${OUTER_DIR}/outer.dll" "inner.dll;${system}"
         DIRECTORIES "${OUTER_DIR}")
elseif(ROW STREQUAL "system_dll_neither_walked_nor_named")
  # outer.dll is the system's here: what it imports is not looked at.
  expect("outer.dll left to the system" "" "${system}"
         SYSTEM_DIRECTORIES "${OUTER_DIR}" "${INNER_DIR}")
elseif(ROW STREQUAL "script_prints_the_names_not_found")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DOBJDUMP=${OBJDUMP}" "-DLIBRARIES=${USER}"
                          "-DDIRECTORIES=${OUTER_DIR}" "-DSYSTEM_DIRECTORIES=${INNER_DIR}"
                          -P "${CMAKE_CURRENT_LIST_DIR}/../../cmake/dll_dependencies.cmake"
                  OUTPUT_VARIABLE printed RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT printed STREQUAL "kernel32.dll\nmsvcrt.dll\n")
    message(FATAL_ERROR "the script printed (status ${status}):\n${printed}")
  endif()
  message(STATUS "ok: one name a line")
else()
  message(FATAL_ERROR "unknown row ${ROW}")
endif()
