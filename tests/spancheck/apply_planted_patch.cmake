# Build step of one planted library (planted_libraries.cmake): copies the
# library's files that the patch touches (or all of them, ZY_ALL) from
# ZY_LIBLIB into ZY_OUT and applies the patch there. A patch that no longer
# applies leaves the files as they are, and its reason in ZY_NOTE, which
# the proof entries of that row report: the build goes on.
#   cmake -DZY_PATCH=... -DZY_LIBLIB=... -DZY_OUT=... -DZY_NOTE=... -DZY_FILES=a;b -P apply_planted_patch.cmake
file(REMOVE "${ZY_NOTE}")
file(MAKE_DIRECTORY "${ZY_OUT}/liblib")
foreach(f IN LISTS ZY_FILES)
  file(COPY_FILE "${ZY_LIBLIB}/${f}" "${ZY_OUT}/liblib/${f}")
endforeach()
execute_process(COMMAND patch -s -p1 --no-backup-if-mismatch -r - -d "${ZY_OUT}" -i "${ZY_PATCH}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  foreach(f IN LISTS ZY_FILES)
    file(COPY_FILE "${ZY_LIBLIB}/${f}" "${ZY_OUT}/liblib/${f}")
  endforeach()
  file(WRITE "${ZY_NOTE}" "${ZY_PATCH} no longer applies to liblib/ (refresh it): ${out}")
endif()
# Every output is newer than its inputs, patched or not.
foreach(f IN LISTS ZY_FILES)
  file(TOUCH_NOCREATE "${ZY_OUT}/liblib/${f}")
endforeach()
