# Run by ctest before a tree's tests (CTestCustom.cmake, written by
# tests/CMakeLists.txt), so that every run's output names the library that
# its programs load, as the file is at that moment: its path and SHA-256.
#   cmake -DZY_LIBRARY_LIST=<tree>/library-under-test.txt -P print_library_under_test.cmake
# It never fails: ctest would then run no test at all.
if(EXISTS "${ZY_LIBRARY_LIST}")
  file(STRINGS "${ZY_LIBRARY_LIST}" library LIMIT_COUNT 1)
endif()
if(NOT library)
  message("library under test: not known (no ${ZY_LIBRARY_LIST})")
elseif(EXISTS "${library}" AND NOT IS_DIRECTORY "${library}")
  file(SHA256 "${library}" hash)
  message("library under test: ${library}, SHA-256 ${hash}")
else()
  message("library under test: ${library}, which is not there")
endif()
