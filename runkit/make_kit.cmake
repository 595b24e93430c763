# Makes the run kit (cmake -DKIT_ARGS=<build>/run-kit-args.cmake -P, with
# -DKIT_DIR=<folder> -DKIT_ZIP=<file> to make it elsewhere):
#   KIT_DIR/run-tests.cmd, README.txt
#   KIT_DIR/programs/    the programs, spanrun, the library and its DLLs,
#                        library.txt (the library's file name)
#   KIT_DIR/programs/.libs/spangrow.exe   the launcher's real program, with
#                        the library and its DLLs
# and KIT_ZIP, the same folder as a zip. A kit made earlier is replaced.
if(KIT_ARGS)
  include("${KIT_ARGS}")
endif()
foreach(value KIT_DIR KIT_ZIP PROGRAMS REAL_PROGRAM LIBRARY RUNNER KIT_README)
  if(NOT ${value})
    message(FATAL_ERROR "make_kit.cmake: ${value} not given")
  endif()
endforeach()

file(REMOVE_RECURSE "${KIT_DIR}")
file(REMOVE "${KIT_ZIP}")
set(bin "${KIT_DIR}/programs")
file(MAKE_DIRECTORY "${bin}/.libs")
file(COPY ${PROGRAMS} "${LIBRARY}" DESTINATION "${bin}")
# The real program gets the library beside it too: a program's own folder
# comes first in the DLL search, before the folders the launcher puts on
# PATH (the build machine's, which may name another library).
file(COPY "${REAL_PROGRAM}" "${LIBRARY}" DESTINATION "${bin}/.libs")
# The runner names the library in its reports by this file.
get_filename_component(library_name "${LIBRARY}" NAME)
file(WRITE "${bin}/library.txt" "${library_name}\r\n")

# The DLLs that the library and the programs load, found in DLL_DIRS; what
# is not found there is a system DLL (KERNEL32.dll, msvcrt.dll...).
if(OBJDUMP)
  include("${CMAKE_CURRENT_LIST_DIR}/../cmake/dll_dependencies.cmake")
  zy_dll_dependencies(needed system OBJDUMP "${OBJDUMP}" LIBRARIES "${LIBRARY}"
                      EXECUTABLES ${PROGRAMS} "${REAL_PROGRAM}" DIRECTORIES ${DLL_DIRS})
  foreach(dll IN LISTS needed)
    get_filename_component(name "${dll}" NAME)
    if(NOT name STREQUAL library_name)
      file(COPY "${dll}" DESTINATION "${bin}")
      file(COPY "${dll}" DESTINATION "${bin}/.libs")
      message(STATUS "run kit: ${name} (needed, from ${dll})")
    endif()
  endforeach()
endif()

# cmd reads its scripts with CR LF line ends, whatever this checkout has.
foreach(pair "${RUNNER}|run-tests.cmd" "${KIT_README}|README.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  file(READ "${from}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${KIT_DIR}/${to}" "${text}")
endforeach()

get_filename_component(parent "${KIT_DIR}" DIRECTORY)
get_filename_component(folder "${KIT_DIR}" NAME)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${KIT_ZIP}" --format=zip "${folder}"
                WORKING_DIRECTORY "${parent}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "run kit: could not make ${KIT_ZIP}")
endif()
message(STATUS "run kit: ${KIT_DIR} and ${KIT_ZIP}")
