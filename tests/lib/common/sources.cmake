# The lib tests' shared fixtures, included as "common/<name>.h" from
# include/ (library zylib_common, tests/lib/CMakeLists.txt). The builder of
# file bytes needs neither the library nor GoogleTest, so that the fuzz
# project (tests/fuzz/) builds it too.
set(ZY_LIB_FIXTURES_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR}/include)
set(ZY_HEADER_BUILDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/header_builder.cpp)
