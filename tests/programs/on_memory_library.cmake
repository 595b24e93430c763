# The failure tables once more, in the quick suite: behind the fault layer
# the library that keeps every value in memory (tests/support/memory_library),
# so that every run reaches the programs' compare and clean-up code while
# writing a few bytes. Their scratch folder lies on a memory file system:
# natively the programs' working folder (ZYTEST_SCRATCH_ROOT), under Wine the
# d: of a prefix of its own (ZY_WINE_DRIVE_D). They run one at a time, since
# spanslow's scratch file (and under Wine all of d:) is shared.
string(MD5 tree_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${tree_hash}" 0 12 tree_hash)
set(memory_scratch /dev/shm/zy-memory-scratch-${tree_hash})
if(WIN32)
  set(memory_temp ${memory_scratch}/temp)
  set(memory_environment "ZY_FAULT_BEHIND=Z:$<TARGET_FILE:zymemory>;ZY_WINE_DRIVE_D=${memory_scratch}")
else()
  set(memory_temp ${memory_scratch}/${ZY_SCRATCH_DIR})
  set(memory_environment "ZY_FAULT_BEHIND=$<TARGET_FILE:zymemory>;ZYTEST_SCRATCH_ROOT=${memory_scratch}")
endif()
add_test(NAME programs.memory_scratch_setup COMMAND ${CMAKE_COMMAND} -E make_directory ${memory_temp})
add_test(NAME programs.memory_scratch_cleanup COMMAND ${CMAKE_COMMAND} -E rm -rf ${memory_scratch})
set_tests_properties(programs.memory_scratch_setup PROPERTIES FIXTURES_SETUP memory_scratch TIMEOUT 60)
set_tests_properties(programs.memory_scratch_cleanup PROPERTIES FIXTURES_CLEANUP memory_scratch TIMEOUT 60)

# The cases of <target> that match <filter>, named programs.memory_library.<Suite>.<Case>.
set(memory_test_lists)
function(zy_add_memory_gtests target filter timeout)
  add_dependencies(${target} zymemory)
  gtest_discover_tests(${target}
    TEST_PREFIX "programs.memory_library."
    NO_PRETTY_TYPES NO_PRETTY_VALUES
    TEST_FILTER "${filter}"
    TEST_LIST zy_memory_${target}
    # At build time, with the long timeout of every test executable
    # (cmake/testing.cmake): a slow Wine start never fails a test run.
    DISCOVERY_MODE POST_BUILD
    DISCOVERY_TIMEOUT 900
    PROPERTIES TIMEOUT ${timeout} RESOURCE_LOCK memory_scratch FIXTURES_REQUIRED memory_scratch)
  set(memory_test_lists ${memory_test_lists} zy_memory_${target} PARENT_SCOPE)
endfunction()

zy_add_memory_gtests(spanone_fault_tests "*SpanoneFault*:SpanonePaths.Merged*" 300)
zy_add_memory_gtests(spanmix_fault_tests "*SpanmixEveryCaseFails*:*SpanmixOneCaseFails*" 300)
zy_add_memory_gtests(spanslow_fault_tests "*SpanslowFault*" 300)

add_executable(span_library_calls_tests library_calls_test.cpp)
target_link_libraries(span_library_calls_tests PRIVATE zytest_fault_table gtest_main)
zy_add_memory_gtests(span_library_calls_tests "*" 300)

# Two variables in one ENVIRONMENT do not survive the way through
# gtest_discover_tests, so they are set once the cases are known.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/memory_library_environment.cmake CONTENT "
foreach(list ${memory_test_lists})
  if(\${list})
    set_tests_properties(\${\${list}} PROPERTIES ENVIRONMENT \"${memory_environment}\")
  endif()
endforeach()
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/memory_library_environment.cmake)
