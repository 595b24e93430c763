# The DLLs that Windows programs and DLLs load, and those load in turn,
# walked through their import tables by file(GET_RUNTIME_DEPENDENCIES): the
# run kit carries the ones it finds (runkit/make_kit.cmake), the configure
# names the ones Wine cannot find (cmake/library_run_probe.cmake). The
# command belongs to scripts (cmake -P), so a configure runs this file:
#   cmake -DOBJDUMP=<objdump> -DLIBRARIES=<dll>... [-DDIRECTORIES=<dir>...]
#         [-DSYSTEM_DIRECTORIES=<dir>...] -P cmake/dll_dependencies.cmake
# which prints the names it does not find, one a line; a script includes it
# and calls zy_dll_dependencies.
cmake_policy(VERSION 3.21)

# The file of this name in any case in one of the folders, or "".
function(_zy_file_in_any_case out name)
  string(TOLOWER "${name}" wanted)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${dir}/${name}")
      set(${out} "${dir}/${name}" PARENT_SCOPE)
      return()
    endif()
    # A folder's name is no pattern.
    string(REGEX REPLACE "([[*?])" "[\\1]" pattern "${dir}")
    file(GLOB files LIST_DIRECTORIES false "${pattern}/*")
    foreach(file IN LISTS files)
      get_filename_component(file_name "${file}" NAME)
      string(TOLOWER "${file_name}" file_name)
      if(file_name STREQUAL wanted)
        set(${out} "${file}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# zy_dll_dependencies(<found> <not_found> OBJDUMP <objdump>
#     [LIBRARIES <dll>...] [EXECUTABLES <program>...] [DIRECTORIES <dir>...]
#     [SYSTEM_DIRECTORIES <dir>...])
# <found>: the paths of the DLLs that the files load, found beside the file
# that loads them or in DIRECTORIES (and then walked in turn); <not_found>:
# the names, in lower case, of the rest. A DLL in SYSTEM_DIRECTORIES is the
# system's: neither walked nor named. The API sets (api-ms-*, ext-ms-*) are
# the loader's own names, no files.
function(zy_dll_dependencies found_var not_found_var)
  cmake_parse_arguments(WALK "" "OBJDUMP" "LIBRARIES;EXECUTABLES;DIRECTORIES;SYSTEM_DIRECTORIES" ${ARGN})
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${WALK_OBJDUMP}")
  set(found "")
  set(not_found "")
  set(folders ${WALK_DIRECTORIES})
  set(libraries ${WALK_LIBRARIES})
  set(executables ${WALK_EXECUTABLES})
  while(libraries OR executables)
    foreach(file IN LISTS libraries executables)
      get_filename_component(folder "${file}" DIRECTORY)
      list(APPEND folders "${folder}")
    endforeach()
    file(GET_RUNTIME_DEPENDENCIES
      LIBRARIES ${libraries}
      EXECUTABLES ${executables}
      DIRECTORIES ${WALK_DIRECTORIES}
      PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
      RESOLVED_DEPENDENCIES_VAR resolved
      UNRESOLVED_DEPENDENCIES_VAR unresolved)
    list(APPEND found ${resolved})
    set(libraries "")
    set(executables "")
    # The command looks for each name in lower case only; Windows, and Wine
    # on any file system, take a file of that name in any case: such a file
    # is walked in the next round.
    foreach(name IN LISTS unresolved)
      _zy_file_in_any_case(system "${name}" ${WALK_SYSTEM_DIRECTORIES})
      if(system)
        continue()
      endif()
      _zy_file_in_any_case(path "${name}" ${folders})
      if(NOT path)
        list(APPEND not_found "${name}")
      elseif(NOT path IN_LIST found)
        list(APPEND found "${path}")
        list(APPEND libraries "${path}")
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES found)
  list(REMOVE_DUPLICATES not_found)
  set(${found_var} "${found}" PARENT_SCOPE)
  set(${not_found_var} "${not_found}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zy_dll_dependencies(found not_found OBJDUMP "${OBJDUMP}" LIBRARIES ${LIBRARIES}
                      DIRECTORIES ${DIRECTORIES} SYSTEM_DIRECTORIES ${SYSTEM_DIRECTORIES})
  if(not_found)
    string(REPLACE ";" "\n" lines "${not_found}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${lines}")
  endif()
endif()
