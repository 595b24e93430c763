# zy_require_native_dependencies(<setting> <library>): natively, the
# libraries that <library> needs and the loader cannot find, named.
# zy_run_library_probe(): against another libzyntra-7, builds a probe that
# calls zy_strerror and runs it as this tree runs its programs (under Wine
# through wine-run.sh for Windows), so that a library that links but does
# not load stops the configure here, with one line that says why: the
# libraries it needs that the loader cannot find, named, and how to make
# them found. Uses what cmake/library_choice.cmake chose
# (ZY_LIBRARY_SETTING, ZY_LIBRARY_LINK_FILE, ZY_LIBRARY_RUNTIME_FILE).

# Where the MinGW toolchain keeps a DLL of this name, or "".
function(_zy_toolchain_dll_dir name out)
  set(dir "")
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${name}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
    get_filename_component(dir "${path}" DIRECTORY)
  else()
    foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
      foreach(sub bin lib)
        if(NOT dir AND EXISTS "${root}/${sub}/${name}")
          set(dir "${root}/${sub}")
        endif()
      endforeach()
    endforeach()
  endif()
  if(dir)
    get_filename_component(dir "${dir}" REALPATH)
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# The DLLs that the DLL loads, and those load in turn, that Wine finds in
# none of its folders: the DLL's own, WINEPATH's, the prefix's system
# folder; their names in lower case (cmake/dll_dependencies.cmake).
function(_zy_dlls_not_found dll out)
  set(${out} "" PARENT_SCOPE)
  if(NOT CMAKE_OBJDUMP)
    return()
  endif()
  set(dirs "")
  # WINEPATH separates its folders with ';', as a CMake list does.
  set(winepath_list "$ENV{WINEPATH}")
  foreach(entry IN LISTS winepath_list)
    string(REPLACE "\\" "/" entry "${entry}")
    if(entry MATCHES "^[zZ]:(/.*)")
      list(APPEND dirs "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DOBJDUMP=${CMAKE_OBJDUMP}" "-DLIBRARIES=${dll}"
                          "-DDIRECTORIES=${dirs}" "-DSYSTEM_DIRECTORIES=${ZY_WINE_PREFIX}/drive_c/windows/system32"
                          -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/dll_dependencies.cmake"
                  OUTPUT_VARIABLE listing ERROR_QUIET)
  string(REGEX MATCHALL "[^\n]+" names "${listing}")
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The libraries the native loader does not find, from its error and ldd.
function(_zy_native_libraries_not_found library run_error out)
  set(missing "")
  if(run_error MATCHES "error while loading shared libraries: ([^:]+):")
    list(APPEND missing "${CMAKE_MATCH_1}")
  endif()
  find_program(ZY_LDD ldd)
  mark_as_advanced(ZY_LDD)
  if(ZY_LDD)
    execute_process(COMMAND "${ZY_LDD}" "${library}" OUTPUT_VARIABLE listing ERROR_QUIET)
    string(REGEX MATCHALL "[^\t\n ]+ => not found" lines "${listing}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE " => not found" "" name "${line}")
      list(APPEND missing "${name}")
    endforeach()
  endif()
  list(REMOVE_DUPLICATES missing)
  set(${out} "${missing}" PARENT_SCOPE)
endfunction()

function(_zy_refuse_missing_native setting library run_error)
  _zy_native_libraries_not_found("${library}" "${run_error}" names)
  if(names)
    string(REPLACE ";" ", " listed "${names}")
    message(FATAL_ERROR "${setting}: ${library} needs ${listed}, which the loader does not find "
      "(neither in the library's RUNPATH nor on LD_LIBRARY_PATH nor in the system's folders): put "
      "the folder of each on LD_LIBRARY_PATH when you configure and test, or give the library a "
      "RUNPATH to it")
  endif()
endfunction()

# Natively before the library is linked: the linker, too, stops at a
# library whose own dependencies it cannot find, with a log that does not
# say so plainly.
function(zy_require_native_dependencies setting library)
  _zy_refuse_missing_native(${setting} "${library}" "")
endfunction()

function(_zy_refuse_missing_windows setting dll names)
  string(REPLACE ";" ", " listed "${names}")
  set(where "")
  set(folders "")
  foreach(name IN LISTS names)
    _zy_toolchain_dll_dir("${name}" dir)
    if(dir)
      string(APPEND where "${name} is in ${dir}; ")
      list(APPEND folders "${dir}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(winepath "")
  foreach(dir IN LISTS folders)
    string(REPLACE "/" "\\" dir "Z:${dir}")
    if(winepath)
      string(APPEND winepath ";")
    endif()
    string(APPEND winepath "${dir}")
  endforeach()
  if(NOT winepath)
    set(winepath "Z:\\<folder>")
  endif()
  message(FATAL_ERROR "${setting}: ${dll} needs ${listed}, which the programs' loader under Wine "
    "does not find (neither beside the DLL nor on WINEPATH nor among Wine's own DLLs): ${where}"
    "put the folder of each on WINEPATH when you configure and test (export WINEPATH='${winepath}', "
    "folders as Wine names them, separated by ';'), or copy them beside the DLL")
endfunction()

function(zy_run_library_probe)
  if(NOT ZY_EXTERNAL_LIBRARY)
    return()
  endif()
  set(setting ${ZY_LIBRARY_SETTING})
  set(dir "${CMAKE_BINARY_DIR}/CMakeFiles/zyntra-probe/run")
  set(source "${dir}/run_probe.cpp")
  file(WRITE "${source}"
    "// Loads the library and makes one call of it.\n#include <cstdio>\n#include \"zyntra.h\"\n\n"
    "int main() {\n  const char* text = zy_strerror(ZY_OK);\n"
    "  std::printf(\"zy_strerror(ZY_OK): %s\\n\", text ? text : \"(null)\");\n  return text ? 0 : 3;\n}\n")
  set(program "${dir}/run_probe${CMAKE_EXECUTABLE_SUFFIX}")
  file(REMOVE "${program}")
  try_compile(zy_run_probe_built "${dir}/build" SOURCES "${source}"
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}/include"
    LINK_LIBRARIES "${ZY_LIBRARY_LINK_FILE}"
    OUTPUT_VARIABLE log COPY_FILE "${program}")
  unset(zy_run_probe_built CACHE)
  if(NOT EXISTS "${program}")
    message(FATAL_ERROR "A program that calls zy_strerror does not build against ${ZY_LIBRARY_LINK_FILE}:\n${log}")
  endif()
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} "${program}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(status STREQUAL "0")
    return()
  endif()
  if(WIN32)
    set(names "")
    string(REGEX MATCHALL "Library [^ \n]+ \\(which is needed by" lines "${err}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^Library ([^ ]+) .*" "\\1" name "${line}")
      list(APPEND names "${name}")
    endforeach()
    if(names)
      # Wine names the first it misses; the walk the rest, in lower case.
      _zy_dlls_not_found("${ZY_LIBRARY_RUNTIME_FILE}" walked)
      string(TOLOWER "${names}" named)
      foreach(name IN LISTS walked)
        if(NOT name IN_LIST named)
          list(APPEND names "${name}")
        endif()
      endforeach()
    endif()
    # The DLL itself is not among what it needs.
    get_filename_component(self "${ZY_LIBRARY_RUNTIME_FILE}" NAME)
    list(REMOVE_ITEM names "${self}")
    list(REMOVE_DUPLICATES names)
    if(names)
      _zy_refuse_missing_windows(${setting} "${ZY_LIBRARY_RUNTIME_FILE}" "${names}")
    endif()
  else()
    _zy_refuse_missing_native(${setting} "${ZY_LIBRARY_RUNTIME_FILE}" "${err}")
  endif()
  string(STRIP "${out}${err}" said)
  string(REGEX REPLACE "[\n]+" " | " said "${said}")
  message(FATAL_ERROR "${setting}: a program that calls zy_strerror of ${ZY_LIBRARY_RUNTIME_FILE} "
    "does not run here (status ${status}): ${said}")
endfunction()
