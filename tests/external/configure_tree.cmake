# Included by the cmake -P scripts of the configure rows: configures the
# test set (ZY_SOURCE_DIR) in the fresh folder ZY_WORK_DIR with the given
# ZY_LIBRARY_* settings and leaves the configure's exit status in
# `configure_status`, its whole output in `configure_output` and the same
# with every run of white space made one space (CMake wraps the lines of a
# message) in `configure_flat`. Before it, ZY_MAKE_FIFO names a FIFO to make
# (a library file that is none), ZY_ENV_NAME and ZY_ENV_VALUE a variable of
# the configure's environment; the work folder and the FIFO are removed.
set(args -S "${ZY_SOURCE_DIR}" -B "${ZY_WORK_DIR}" -G "${ZY_GENERATOR}")
foreach(setting CMAKE_TOOLCHAIN_FILE ZY_WINE_PREFIX ZY_LIBRARY_PREFIX ZY_LIBRARY_FILE
                ZY_LIBRARY_RUNTIME_DIR ZY_LIBRARY_EXTERNAL)
  if(DEFINED ${setting})
    list(APPEND args "-D${setting}=${${setting}}")
  endif()
endforeach()
if(DEFINED ZY_ENV_NAME)
  set(ENV{${ZY_ENV_NAME}} "${ZY_ENV_VALUE}")
endif()

file(REMOVE_RECURSE "${ZY_WORK_DIR}")
if(ZY_MAKE_FIFO)
  get_filename_component(fifo_dir "${ZY_MAKE_FIFO}" DIRECTORY)
  file(MAKE_DIRECTORY "${fifo_dir}")
  file(REMOVE "${ZY_MAKE_FIFO}")
  execute_process(COMMAND mkfifo "${ZY_MAKE_FIFO}" RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "mkfifo ${ZY_MAKE_FIFO} failed: ${made}")
  endif()
endif()
# A configure that blocks (on a FIFO, say) is a failure, not a wait.
execute_process(COMMAND "${CMAKE_COMMAND}" ${args} RESULT_VARIABLE configure_status
                OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
file(REMOVE_RECURSE "${ZY_WORK_DIR}")
if(ZY_MAKE_FIFO)
  file(REMOVE "${ZY_MAKE_FIFO}")
endif()
set(configure_output "${out}${err}")
string(REGEX REPLACE "[ \n]+" " " configure_flat "${configure_output}")
