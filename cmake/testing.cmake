# zy_add_gtests(<target> TIMEOUT <seconds> [BIG] [EXTRA_ARGS <arg>...]
#               [PROPERTIES <name> <value>...]
#               [APART <gtest-filter> APART_TIMEOUT <seconds> [APART_BIG]
#                      [APART_PROPERTIES <name> <value>...]])
#
# Makes one ctest entry of every case in a GoogleTest executable, named
# <folder>.<Suite>.<Case> (folder: the test folder, tests/<folder>),
# exactly as GoogleTest names the case. The cases are listed by the executable itself right
# after it is linked (under Wine in the Windows build, through
# CMAKE_CROSSCOMPILING_EMULATOR), so a new case always runs, and a test run
# starts no program before its first case.
#  - TIMEOUT: of each case.
#  - BIG: the cases write gigabytes into the scratch folder; they run one at
#    a time (RESOURCE_LOCK scratch_disk) so that the disk never holds two of
#    them, and carry the label big, which the quick test presets leave out.
#  - EXTRA_ARGS: given to every case, after the filter.
#  - APART: the cases that match this positive filter get the APART_*
#    settings instead; the rest get the others. Both lists come from the
#    filter and its negation, so every case is in exactly one of them.
# A case that calls GTEST_SKIP() is reported by ctest as skipped.
include(GoogleTest)

function(zy_add_gtests target)
  cmake_parse_arguments(ZY "BIG;APART_BIG" "TIMEOUT;APART;APART_TIMEOUT"
                        "EXTRA_ARGS;PROPERTIES;APART_PROPERTIES" ${ARGN})
  if(NOT ZY_TIMEOUT)
    message(FATAL_ERROR "zy_add_gtests(${target}): TIMEOUT is required")
  endif()
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  if(ZY_APART)
    if(ZY_APART MATCHES "-" OR NOT ZY_APART_TIMEOUT)
      message(FATAL_ERROR "zy_add_gtests(${target}): APART needs a positive filter and APART_TIMEOUT")
    endif()
    _zy_discover(${target} ${folder} "-${ZY_APART}" ${ZY_TIMEOUT} "${ZY_BIG}"
                 "${ZY_EXTRA_ARGS}" "${ZY_PROPERTIES}")
    _zy_discover(${target} ${folder} "${ZY_APART}" ${ZY_APART_TIMEOUT} "${ZY_APART_BIG}"
                 "${ZY_EXTRA_ARGS}" "${ZY_APART_PROPERTIES}")
  else()
    _zy_discover(${target} ${folder} "" ${ZY_TIMEOUT} "${ZY_BIG}" "${ZY_EXTRA_ARGS}"
                 "${ZY_PROPERTIES}")
  endif()
endfunction()

function(_zy_discover target folder filter timeout big extra_args properties)
  # One label at most: a list of them does not survive the way to the
  # generated set_tests_properties. The folder is in the name instead.
  set(big_properties)
  if(big)
    set(big_properties LABELS big RESOURCE_LOCK scratch_disk)
  endif()
  set(filter_option)
  if(filter)
    set(filter_option TEST_FILTER "${filter}")
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${folder}."
    NO_PRETTY_TYPES NO_PRETTY_VALUES
    ${filter_option}
    EXTRA_ARGS ${extra_args}
    # A Wine start on a loaded host can take minutes; the build waits for
    # it as for a slow compiler, and gives up only on a start that hangs.
    DISCOVERY_MODE POST_BUILD
    DISCOVERY_TIMEOUT 900
    PROPERTIES TIMEOUT ${timeout} ${big_properties} ${properties})
endfunction()
