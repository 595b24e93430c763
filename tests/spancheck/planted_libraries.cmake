# The planted libraries of the quick suite's proofs (proof_table.txt): for
# each patch the table names, a copy of libzyntra-7 built from this tree's
# liblib/ with that one patch of tests/external/planted applied, as
# planted/<patch>/libzyntra-7.so (.dll), which a run of spancheck loads in
# place of the tree's library (LD_LIBRARY_PATH natively, WINEPATH under
# Wine). The files a patch leaves alone are compiled once for all of them
# (zyplanted_objects_<file>); where a patch touches a header, every file is
# compiled from the patched copy. Patched at build time, so a change of
# liblib/ is taken up without a configure.
set(zy_planted_patches ${PROJECT_SOURCE_DIR}/tests/external/planted)
set(zy_liblib ${PROJECT_SOURCE_DIR}/liblib)
include(${zy_liblib}/sources.cmake)
string(TOUPPER "${ZY_PLATFORM}" zy_planted_platform)
set(zy_planted_sources ${ZY_LIB_COMMON_SOURCES} ${ZY_LIB_${zy_planted_platform}_SOURCES})
file(GLOB zy_liblib_files RELATIVE ${zy_liblib} ${zy_liblib}/*.cpp ${zy_liblib}/*.h)

# What every build of the library's sources gets (liblib/CMakeLists.txt);
# warnings off: the faults are written to be wrong.
function(zy_planted_settings target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/include)
  target_compile_definitions(${target} PRIVATE ZYNTRA_BUILDING_LIBRARY)
  target_compile_options(${target} PRIVATE -w)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON POSITION_INDEPENDENT_CODE ON)
endfunction()

# One object library per source, so that a planted library takes the
# objects of the files its patch leaves alone.
foreach(source IN LISTS zy_planted_sources)
  get_filename_component(name ${source} NAME_WE)
  add_library(zyplanted_objects_${name} OBJECT ${source})
  zy_planted_settings(zyplanted_objects_${name})
endforeach()

# The planted library of one patch (made once), its target's name in
# <target_var>; a patch that no longer applies leaves
# planted/<patch>.not-planted, which says why.
function(zy_planted_library patch target_var)
  set(target zyplanted_${patch})
  string(REPLACE "-" "_" target ${target})
  set(${target_var} ${target} PARENT_SCOPE)
  if(TARGET ${target})
    return()
  endif()
  set(patch_file ${zy_planted_patches}/${patch}.patch)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/planted-src/${patch})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/planted/${patch})
  set(note ${CMAKE_CURRENT_BINARY_DIR}/planted/${patch}.not-planted)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patch_file})
  file(STRINGS ${patch_file} touched REGEX "^\\+\\+\\+ b/liblib/")
  list(TRANSFORM touched REPLACE "^\\+\\+\\+ b/liblib/([^ \t]+).*" "\\1")
  set(files ${touched})
  list(FILTER touched INCLUDE REGEX "\\.h$")
  if(touched)
    set(files ${zy_liblib_files})  # a header: every file from the copy
  endif()
  list(TRANSFORM files PREPEND ${out}/liblib/ OUTPUT_VARIABLE outputs)
  list(TRANSFORM files PREPEND ${zy_liblib}/ OUTPUT_VARIABLE inputs)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -DZY_PATCH=${patch_file} -DZY_LIBLIB=${zy_liblib} -DZY_OUT=${out}
            -DZY_NOTE=${note} "-DZY_FILES=${files}" -P ${CMAKE_CURRENT_SOURCE_DIR}/apply_planted_patch.cmake
    DEPENDS ${inputs} ${patch_file} ${CMAKE_CURRENT_SOURCE_DIR}/apply_planted_patch.cmake
    COMMENT "Planting ${patch}" VERBATIM)
  # Compiled from the copy: its sources among the library's; the rest from
  # the objects shared by all.
  set(own)
  set(shared)
  foreach(source IN LISTS zy_planted_sources)
    get_filename_component(name ${source} NAME)
    get_filename_component(stem ${source} NAME_WE)
    if(name IN_LIST files)
      list(APPEND own ${out}/liblib/${name})
    else()
      list(APPEND shared $<TARGET_OBJECTS:zyplanted_objects_${stem}>)
    endif()
  endforeach()
  add_library(${target} SHARED ${own} ${shared})
  zy_planted_settings(${target})
  # A copy's own headers come first; the library's others after them.
  target_include_directories(${target} BEFORE PRIVATE ${out}/liblib)
  target_include_directories(${target} PRIVATE ${zy_liblib})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME zyntra-7 PREFIX lib IMPORT_PREFIX lib
    LIBRARY_OUTPUT_DIRECTORY ${dir} RUNTIME_OUTPUT_DIRECTORY ${dir}
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/planted-import/${patch})
  if(NOT WIN32)
    target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,--version-script=${zy_liblib}/exports.map)
  endif()
endfunction()
