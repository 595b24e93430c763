# spangrow.exe: the launcher that lies in <build>/zy_test in place of the
# program of that name, whose real executable is <build>/zy_test/.libs/spangrow.exe
# and needs the library of <build>/liblib before it is installed.
#
# Everything the launcher knows is fixed here, at build time: the name of the
# real program, the directories it prepends to PATH and the text of the
# wrapper script that does the same job from a shell. Included by
# launcher/CMakeLists.txt after core.cmake (spangrow_core), in a tree that
# has made its target zyntra before (liblib/ or cmake/library_choice.cmake).

set(ZY_SPANGROW_PROGRAM spangrow)
set(ZY_SPANGROW_TARGET spangrow.exe)
set(ZY_SPANGROW_TOOL corvant)
set(ZY_SPANGROW_VERSION 2.4)
set(ZY_SPANGROW_RELINK "")
set(ZY_SPANGROW_NOTINST_DEPLIBS " ../liblib/libzyntra-7.cv")
set(ZY_SPANGROW_BELONGS_IN_OBJDIR yes)

# The directories, in each of the forms that their users want.
#
# In the Windows build a path of this (Linux) build machine is what the
# programs see on drive Z: under Wine; a path that already carries a drive
# letter keeps it. Four forms:
#   DRIVE       Z:\abs\dir     letter, colon, backslashes
#   LEAD        \Z\abs\dir     letter as the first component, backslashes
#   SH_DRIVE    Z:/abs/dir     the shell's drive-letter form
#   SH_LEAD     /Z/abs/dir     the shell's form with the letter as a component
# Natively the programs use the machine's own paths, so every form is the
# plain path itself.
function(zy_path_forms path out)
  if(NOT WIN32)
    foreach(form DRIVE LEAD SH_DRIVE SH_LEAD)
      set(${out}_${form} "${path}" PARENT_SCOPE)
    endforeach()
    return()
  endif()
  # Slashes only; not file(TO_CMAKE_PATH), which would read the build
  # machine's ":" as a separator of a list of paths.
  string(REPLACE "\\" "/" path "${path}")
  if(path MATCHES "^([A-Za-z]):(/.*)$")
    set(letter "${CMAKE_MATCH_1}")
    set(rest "${CMAKE_MATCH_2}")
  elseif(path MATCHES "^/")
    set(letter Z)
    set(rest "${path}")
  else()
    message(FATAL_ERROR "spangrow: not an absolute path: ${path}")
  endif()
  string(TOUPPER "${letter}" upper)
  string(REPLACE "/" "\\" rest_bs "${rest}")
  set(${out}_DRIVE "${letter}:${rest_bs}" PARENT_SCOPE)
  set(${out}_LEAD "\\${upper}${rest_bs}" PARENT_SCOPE)
  set(${out}_SH_DRIVE "${letter}:${rest}" PARENT_SCOPE)
  set(${out}_SH_LEAD "/${upper}${rest}" PARENT_SCOPE)
endfunction()

zy_path_forms("${ZY_LIB_OUTPUT_DIR}" ZY_SPANGROW_LIBDIR)
zy_path_forms("${CMAKE_INSTALL_PREFIX}/lib" ZY_SPANGROW_PREFIX_LIB)
zy_path_forms("${CMAKE_INSTALL_PREFIX}/bin" ZY_SPANGROW_PREFIX_BIN)

# What the launcher prepends to PATH: its own library directory, then the
# three search directories, each value with its closing ";".
set(ZY_SPANGROW_LIB_DIRS_VALUE "${ZY_SPANGROW_LIBDIR_DRIVE};")
set(ZY_SPANGROW_EXE_DIRS_VALUE "${ZY_SPANGROW_LIBDIR_LEAD}:${ZY_SPANGROW_PREFIX_LIB_DRIVE}:${ZY_SPANGROW_PREFIX_BIN_DRIVE};")
# The same directories for the wrapper script.
set(ZY_SPANGROW_SH_OWN_LIB_DIR "${ZY_SPANGROW_LIBDIR_SH_LEAD}")
set(ZY_SPANGROW_SH_SEARCH_DIRS "${ZY_SPANGROW_LIBDIR_SH_LEAD}:${ZY_SPANGROW_PREFIX_LIB_SH_DRIVE}:${ZY_SPANGROW_PREFIX_BIN_SH_DRIVE}")

# Values that go inside double quotes: C string literals and shell words
# (cmake/quoting.cmake).
zy_shell_escaped("${ZY_SPANGROW_SH_OWN_LIB_DIR}" ZY_SPANGROW_SH_OWN_LIB_DIR)
zy_shell_escaped("${ZY_SPANGROW_SH_SEARCH_DIRS}" ZY_SPANGROW_SH_SEARCH_DIRS)

# The wrapper script with its values filled in, then turned into the table
# of lines that the launcher carries.
set(ZY_SPANGROW_SCRIPT "${CMAKE_CURRENT_BINARY_DIR}/spangrow-wrapper.sh")
configure_file("${CMAKE_CURRENT_LIST_DIR}/wrapper.sh.in" "${ZY_SPANGROW_SCRIPT}" @ONLY NEWLINE_STYLE UNIX)
set(ZY_SPANGROW_SCRIPT_LINES "${CMAKE_CURRENT_BINARY_DIR}/wrapper_script_lines.inc")
add_custom_command(
  OUTPUT "${ZY_SPANGROW_SCRIPT_LINES}"
  COMMAND "${CMAKE_COMMAND}" "-DINPUT=${ZY_SPANGROW_SCRIPT}" "-DOUTPUT=${ZY_SPANGROW_SCRIPT_LINES}"
          -P "${CMAKE_CURRENT_LIST_DIR}/embed_lines.cmake"
  DEPENDS "${ZY_SPANGROW_SCRIPT}" "${CMAKE_CURRENT_LIST_DIR}/embed_lines.cmake"
          "${PROJECT_SOURCE_DIR}/cmake/quoting.cmake"
  COMMENT "Embedding the spangrow wrapper script"
  VERBATIM)

zy_c_escaped("${ZY_SPANGROW_TARGET}" ZY_SPANGROW_C_TARGET_EXE_NAME)
zy_c_escaped("${ZY_SPANGROW_EXE_DIRS_VALUE}" ZY_SPANGROW_C_EXE_DIRS_VALUE)
zy_c_escaped("${ZY_SPANGROW_LIB_DIRS_VALUE}" ZY_SPANGROW_C_LIB_DIRS_VALUE)
configure_file("${CMAKE_CURRENT_LIST_DIR}/launcher_config.h.in"
               "${CMAKE_CURRENT_BINARY_DIR}/launcher_config.h" @ONLY)

add_executable(spangrow_launcher
  "${CMAKE_CURRENT_LIST_DIR}/main.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/wrapper_script.cpp"
  "${ZY_SPANGROW_SCRIPT_LINES}")
if(WIN32)
  target_sources(spangrow_launcher PRIVATE "${CMAKE_CURRENT_LIST_DIR}/wildcards_win32.cpp")
endif()
target_include_directories(spangrow_launcher PRIVATE "${CMAKE_CURRENT_BINARY_DIR}")
target_link_libraries(spangrow_launcher PRIVATE spangrow_core)
set_target_properties(spangrow_launcher PROPERTIES
  OUTPUT_NAME spangrow
  SUFFIX .exe
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/zy_test")

# The real program that the launcher starts. It is the least program that
# still needs the library: it grows a record variable by a few records and
# reads them back.
add_executable(spangrow_real "${CMAKE_CURRENT_LIST_DIR}/real_program/grow_records.cpp")
target_link_libraries(spangrow_real PRIVATE zyntra)
set_target_properties(spangrow_real PROPERTIES
  OUTPUT_NAME spangrow
  SUFFIX .exe
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/zy_test/.libs")
