# zy_add_gtest(<test-name> <target> [FILTER <gtest-filter>] [BIG] [ARGS ...])
#
# Registers one ctest entry that runs a GoogleTest executable (under Wine in
# the Windows build, through CMAKE_CROSSCOMPILING_EMULATOR).
#  - FILTER: runs only the matching tests, so that one executable can be
#    split into several entries that ctest runs in parallel.
#  - BIG: the test writes gigabytes into the scratch folder; such tests run
#    one at a time (RESOURCE_LOCK) so that the disk never holds two of them.
# A test that calls GTEST_SKIP() is reported by ctest as skipped, not passed.
function(zy_add_gtest name target)
  cmake_parse_arguments(ZY "BIG" "FILTER;TIMEOUT" "ARGS" ${ARGN})
  # The bare target name (not its file) makes ctest run it through the
  # target's CROSSCOMPILING_EMULATOR, which is Wine in the Windows build.
  set(cmd ${target})
  if(ZY_FILTER)
    list(APPEND cmd "--gtest_filter=${ZY_FILTER}")
  endif()
  add_test(NAME ${name} COMMAND ${cmd} ${ZY_ARGS})
  set(props SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  if(ZY_BIG)
    list(APPEND props RESOURCE_LOCK scratch_disk LABELS big)
  endif()
  if(ZY_TIMEOUT)
    list(APPEND props TIMEOUT ${ZY_TIMEOUT})
  else()
    list(APPEND props TIMEOUT 1500)
  endif()
  set_tests_properties(${name} PROPERTIES ${props})
endfunction()
