# A complete stub libzyntra-7 built for the other platform by that
# platform's compiler, installed as a build of it would be: natively a
# Windows DLL with its import library, for Windows a Linux shared library,
# each in a prefix with a CMake package that names the files. This tree's
# programs cannot load either, though the package is found, and a linker
# may even take the files.
set(prefix ${prefixes_dir}/other_platform)
set(stub_source ${CMAKE_CURRENT_SOURCE_DIR}/stub_library.cpp)
if(WIN32)
  find_program(ZY_OTHER_PLATFORM_CXX NAMES c++ g++ DOC "The host's C++ compiler, for the native stub library")
  set(runtime_file ${prefix}/lib/libzyntra-7.so)
  set(link_file ${runtime_file})
  set(outputs ${runtime_file})
  set(build_command ${ZY_OTHER_PLATFORM_CXX} -shared -fPIC -DZYNTRA_BUILDING_LIBRARY
      -I${PROJECT_SOURCE_DIR}/include ${stub_source} -o ${runtime_file})
  set(package_files "IMPORTED_LOCATION \"\${_prefix}/lib/libzyntra-7.so\"")
  set(rows native_build_prefix native_shared_library)
  set(prefix_text "is an ELF shared library (x86-64), a build for Linux; this tree makes 64-bit Windows programs")
  set(file_text "${prefix_text}")
else()
  find_program(ZY_OTHER_PLATFORM_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++
               DOC "The MinGW-w64 C++ compiler, for the Windows stub library")
  set(runtime_file ${prefix}/bin/libzyntra-7.dll)
  set(link_file ${prefix}/lib/libzyntra-7.dll.a)
  set(outputs ${runtime_file} ${link_file})
  set(build_command ${ZY_OTHER_PLATFORM_CXX} -shared -static -DZYNTRA_BUILDING_LIBRARY
      -I${PROJECT_SOURCE_DIR}/include ${stub_source} -o ${runtime_file} -Wl,--out-implib,${link_file})
  set(package_files "IMPORTED_LOCATION \"\${_prefix}/bin/libzyntra-7.dll\"\n  IMPORTED_IMPLIB \"\${_prefix}/lib/libzyntra-7.dll.a\"")
  set(rows windows_build_prefix windows_import_library)
  set(prefix_text "is a Windows DLL (x86-64); this tree makes Linux programs")
  set(file_text "is an archive of pe-x86-64 objects (an import library or a static archive), a build for Windows; this tree makes Linux programs")
endif()
list(GET rows 0 prefix_row)
list(GET rows 1 file_row)

if(NOT ZY_OTHER_PLATFORM_CXX)
  foreach(row IN LISTS rows)
    zy_skipped_row(refused ${row} "no compiler for the other platform's stub library")
  endforeach()
  return()
endif()

get_filename_component(runtime_dir ${runtime_file} DIRECTORY)
get_filename_component(link_dir ${link_file} DIRECTORY)
add_custom_command(OUTPUT ${outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${runtime_dir} ${link_dir}
  COMMAND ${build_command}
  DEPENDS ${stub_source} ${PROJECT_SOURCE_DIR}/include/zyntra.h VERBATIM)
add_custom_target(zystub_other_platform ALL DEPENDS ${outputs})
file(WRITE ${prefix}/lib/cmake/zyntra/zyntra-config.cmake
  "# The package of a stub libzyntra-7 built for the other platform.\n"
  "get_filename_component(_prefix \"\${CMAKE_CURRENT_LIST_DIR}/../../..\" ABSOLUTE)\n"
  "if(NOT TARGET zyntra::zyntra)\n"
  "  add_library(zyntra::zyntra SHARED IMPORTED)\n"
  "  set_target_properties(zyntra::zyntra PROPERTIES\n  ${package_files})\n"
  "endif()\n")

zy_configure_row(refused ${prefix_row} -DZY_LIBRARY_PREFIX=${prefix}
  "-DZY_EXPECT_TEXT=ZY_LIBRARY_PREFIX: ${runtime_file} ${prefix_text}")
zy_configure_row(refused ${file_row} -DZY_LIBRARY_FILE=${link_file}
  "-DZY_EXPECT_TEXT=ZY_LIBRARY_FILE: ${link_file} ${file_text}")
