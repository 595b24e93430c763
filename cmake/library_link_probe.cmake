# zy_link_library_probe(<link file>): stops the configure unless a program that
# takes the address of every operation declared in include/zyntra.h links
# against <link file> (the shared library natively, its import library for
# Windows). When the whole set fails, each operation is linked alone, so
# that the message names the ones the library lacks.

# The operations, as include/zyntra.h declares them.
function(_zy_interface_operations out)
  file(STRINGS "${PROJECT_SOURCE_DIR}/include/zyntra.h" declarations
       REGEX "^ZY_API [^(]*[ *]zy_[a-z0-9_]+\\(")
  set(names)
  foreach(line IN LISTS declarations)
    string(REGEX MATCH "zy_[a-z0-9_]+\\(" name "${line}")
    string(REPLACE "(" "" name "${name}")
    list(APPEND names ${name})
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "include/zyntra.h declares no ZY_API operation")
  endif()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Links a probe that needs the given operations; ok: whether it linked.
function(_zy_probe_link ok_var log_var link_file tag)
  set(dir "${CMAKE_BINARY_DIR}/CMakeFiles/zyntra-probe/${tag}")
  set(source "${dir}/probe.cpp")
  set(text "// Needs every operation listed below from the library.\n#include \"zyntra.h\"\n\nint main() {\n  int missing = 0;\n")
  foreach(name IN LISTS ARGN)
    string(APPEND text "  {\n    decltype(&${name}) volatile kept = &${name};\n    missing += kept == nullptr;\n  }\n")
  endforeach()
  string(APPEND text "  return missing;\n}\n")
  file(WRITE "${source}" "${text}")
  try_compile(zy_probe_linked "${dir}/build" SOURCES "${source}"
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}/include"
    LINK_LIBRARIES "${link_file}"
    OUTPUT_VARIABLE log)
  set(${ok_var} ${zy_probe_linked} PARENT_SCOPE)
  # try_compile also keeps its result in the cache: not an answer to keep,
  # every configure probes again.
  unset(zy_probe_linked CACHE)
  set(${log_var} "${log}" PARENT_SCOPE)
endfunction()

function(zy_link_library_probe link_file)
  _zy_interface_operations(operations)
  _zy_probe_link(all_linked log "${link_file}" all ${operations})
  if(all_linked)
    return()
  endif()
  set(missing)
  set(found 0)
  foreach(name IN LISTS operations)
    _zy_probe_link(linked unused "${link_file}" ${name} ${name})
    if(linked)
      math(EXPR found "${found} + 1")
    else()
      string(APPEND missing "  ${name}\n")
    endif()
  endforeach()
  if(found EQUAL 0 OR NOT missing)
    # Nothing links, or each alone does and the set does not: the fault is
    # not one of missing operations.
    message(FATAL_ERROR "A program that calls libzyntra-7 does not link against ${link_file}:\n${log}")
  endif()
  message(FATAL_ERROR "The library ${link_file} lacks operations of include/zyntra.h that the "
                      "test programs call. Missing:\n${missing}")
endfunction()
