# What a library file given to this tree is, told from its first bytes, and
# the refusal of one that the programs of this tree cannot load (only ever
# called on a regular file: cmake/library_choice.cmake checks that first,
# as a FIFO would block the first read):
#   zy_require_loadable(<setting> <path> <role>)  role LINK (what the
#       programs link) or RUNTIME (what they load): a build for the other
#       platform, a static archive where the header imports from a DLL, or
#       a file that is no library at all is refused, with a few words on
#       what the file is
# The header is read by the program in library_kind/; CMake only says what
# each kind means for this tree.
set(ZY_LIBRARY_KIND_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/library_kind")

# The program that reads a file's header (library_kind/), built for this
# machine once per tree and again when its sources change. In a cross build
# the tree's compiler makes programs for the other platform, so the host's
# own C++ compiler builds it.
function(_zy_library_kind_program out)
  set(dir "${ZY_LIBRARY_KIND_SOURCE_DIR}")
  set(sources "${dir}/main.cpp" "${dir}/kind.cpp")
  set(program "${CMAKE_BINARY_DIR}/CMakeFiles/zy-library-kind/library_kind")
  set(${out} "${program}" PARENT_SCOPE)
  # IS_NEWER_THAN also holds when the program is not there yet.
  set(stale FALSE)
  foreach(file IN LISTS sources ITEMS "${dir}/kind.h")
    if("${file}" IS_NEWER_THAN "${program}")
      set(stale TRUE)
    endif()
  endforeach()
  if(NOT stale)
    return()
  endif()
  if(CMAKE_CROSSCOMPILING)
    find_program(ZY_HOST_CXX NAMES c++ g++ clang++ DOC "This machine's C++ compiler, for the configure's own helper")
    if(NOT ZY_HOST_CXX)
      message(FATAL_ERROR "A C++ compiler for this machine (c++, g++ or clang++) is needed to tell what "
                          "a library file is; tools/ensure-deps installs one")
    endif()
    set(compiler "${ZY_HOST_CXX}")
  else()
    set(compiler "${CMAKE_CXX_COMPILER}")
  endif()
  get_filename_component(program_dir "${program}" DIRECTORY)
  file(MAKE_DIRECTORY "${program_dir}")
  execute_process(COMMAND "${compiler}" -std=c++17 -o "${program}" ${sources}
                  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    file(REMOVE "${program}")
    message(FATAL_ERROR "The configure's helper ${program} does not build with ${compiler}:\n${log}")
  endif()
endfunction()

# <out>_KIND: elf-shared, elf-other, pe-dll, pe-other, archive or unknown;
# <out>_MACHINE: the processor an ELF or PE file is for.
function(_zy_file_kind path out)
  _zy_library_kind_program(program)
  execute_process(COMMAND "${program}" "${path}" RESULT_VARIABLE status OUTPUT_VARIABLE kind
                  ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT kind MATCHES "^([a-z-]+) ?(.*)$")
    message(FATAL_ERROR "cannot tell what ${path} is: ${error}")
  endif()
  set(${out}_KIND "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(${out}_MACHINE "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# The format of the objects in an archive as objdump names it ("" when it
# cannot tell): pe-x86-64 for Windows objects and import entries.
function(_zy_archive_object_format path out)
  set(format "")
  if(CMAKE_OBJDUMP)
    execute_process(COMMAND "${CMAKE_OBJDUMP}" -f "${path}" OUTPUT_VARIABLE listing
                    RESULT_VARIABLE status ERROR_QUIET)
    if(listing MATCHES "file format ([^\n ]+)")
      set(format "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${out} "${format}" PARENT_SCOPE)
endfunction()

# Whether an archive is the import library of a DLL (else a static archive).
function(_zy_is_import_library path out)
  set(answer OFF)
  if(CMAKE_DLLTOOL)
    execute_process(COMMAND "${CMAKE_DLLTOOL}" --identify "${path}" RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      set(answer ON)
    endif()
  endif()
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

# What _zy_file_kind sets, and <out>_TEXT: a few words on what the file is.
function(_zy_describe_file path out)
  _zy_file_kind("${path}" file)
  if(file_KIND STREQUAL "elf-shared")
    set(text "an ELF shared library (${file_MACHINE}), a build for Linux")
  elseif(file_KIND STREQUAL "elf-other")
    set(text "an ELF file (${file_MACHINE}) that is not a shared library")
  elseif(file_KIND STREQUAL "pe-dll")
    set(text "a Windows DLL (${file_MACHINE})")
  elseif(file_KIND STREQUAL "pe-other")
    set(text "a Windows program (${file_MACHINE}), not a DLL")
  elseif(file_KIND STREQUAL "archive")
    _zy_archive_object_format("${path}" format)
    set(objects "")
    if(format)
      set(objects " of ${format} objects")
    endif()
    if(format MATCHES "^pe-" AND NOT CMAKE_DLLTOOL)
      set(text "an archive${objects} (an import library or a static archive), a build for Windows")
    elseif(format MATCHES "^pe-")
      _zy_is_import_library("${path}" import)
      if(import)
        set(text "the import library of a Windows DLL")
      else()
        set(text "a static archive${objects}, a build for Windows")
      endif()
    else()
      set(text "a static archive${objects}")
    endif()
  else()
    set(text "no library: neither an ELF nor a PE file nor an archive")
  endif()
  set(${out}_KIND "${file_KIND}" PARENT_SCOPE)
  set(${out}_MACHINE "${file_MACHINE}" PARENT_SCOPE)
  set(${out}_TEXT "${text}" PARENT_SCOPE)
endfunction()

function(zy_require_loadable setting path role)
  _zy_describe_file("${path}" file)
  set(text "${file_TEXT}")
  set(refusal "")
  if(WIN32)
    string(CONCAT other "this tree makes 64-bit Windows programs: give the Windows build of "
                        "libzyntra-7 (its DLL and import library), or test this one with the preset external-native")
    if(file_KIND MATCHES "^elf")
      set(refusal "${text}; ${other}")
    elseif(file_KIND STREQUAL "archive" AND role STREQUAL "LINK")
      _zy_is_import_library("${path}" import)
      if(NOT import)
        # include/zyntra.h declares every operation dllimport under Windows:
        # the calls go through the DLL's import table, which a static archive
        # does not provide.
        string(CONCAT refusal "${text}; under Windows include/zyntra.h imports the operations from "
                              "libzyntra-7.dll, so only the DLL or its import library (libzyntra-7.dll.a) can serve")
      endif()
    elseif(file_KIND STREQUAL "archive" OR file_KIND STREQUAL "pe-other")
      set(refusal "${text}, where the programs need the DLL that they load")
    elseif(file_KIND STREQUAL "pe-dll" AND NOT file_MACHINE STREQUAL "x86-64")
      set(refusal "${text}; the programs are 64-bit (x86-64) and cannot load it")
    elseif(file_KIND STREQUAL "unknown")
      set(refusal "${text}")
    endif()
  else()
    string(CONCAT other "this tree makes Linux programs: give a native build of libzyntra-7 "
                        "(libzyntra-7.so), or test this one with the preset external-windows")
    if(file_KIND MATCHES "^pe" OR text MATCHES "Windows")
      set(refusal "${text}; ${other}")
    elseif(file_KIND STREQUAL "elf-other" OR file_KIND STREQUAL "unknown")
      set(refusal "${text}")
    endif()
  endif()
  if(refusal)
    message(FATAL_ERROR "${setting}: ${path} is ${refusal}")
  endif()
endfunction()
