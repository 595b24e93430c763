# The test programs format their scratch path "<ZY_SCRATCH_DIR>/<file name>"
# into a buffer of 257 characters (256 and the terminator). A directory too
# long for that buffer would overrun it at run time, so the build refuses it
# here. Included by the top-level CMakeLists.txt; also runs on its own as
#   cmake -DZY_SCRATCH_DIR=<dir> -P cmake/scratch_dir_limit.cmake
set(ZY_SCRATCH_PATH_BUFFER 257)
# The file names the programs append (zy_test/*.cpp).
set(ZY_SCRATCH_FILE_NAMES spanone.zy spanmix.zy spanslow.zy)

function(zy_check_scratch_dir dir)
  set(longest "")
  foreach(name IN LISTS ZY_SCRATCH_FILE_NAMES)
    string(LENGTH "${name}" length)
    string(LENGTH "${longest}" longest_length)
    if(length GREATER longest_length)
      set(longest "${name}")
    endif()
  endforeach()
  string(LENGTH "${longest}" longest_length)
  # The "/" between directory and name, and the terminator.
  math(EXPR limit "${ZY_SCRATCH_PATH_BUFFER} - ${longest_length} - 2")
  # string(LENGTH) counts bytes, as the buffer does.
  string(LENGTH "${dir}" dir_length)
  if(dir_length GREATER limit)
    math(EXPR characters "${ZY_SCRATCH_PATH_BUFFER} - 1")
    message(FATAL_ERROR
      "ZY_SCRATCH_DIR is ${dir_length} bytes long; the test programs build their "
      "scratch path in a buffer of ${characters} characters and the terminator, so with "
      "\"/${longest}\" appended the directory may be at most ${limit} bytes long.")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zy_check_scratch_dir("${ZY_SCRATCH_DIR}")
endif()
