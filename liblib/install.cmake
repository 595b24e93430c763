# What cmake --install puts under the prefix: the shared library (for Windows
# the DLL in bin/, its import library in lib/), zyntra.h, the CMake package
# zyntra (find_package(zyntra CONFIG), target zyntra::zyntra) and zyntra.pc.
# The test build libzyntra-7-testing has no install rule.
include(GNUInstallDirs)
set(ZY_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/zyntra")
set(ZY_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

target_include_directories(zyntra INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
install(TARGETS zyntra EXPORT zyntra-targets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/include/zyntra.h" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

install(EXPORT zyntra-targets NAMESPACE zyntra:: DESTINATION "${ZY_PACKAGE_DIR}")
include(CMakePackageConfigHelpers)
# The 7 of libzyntra-7 is the version of its interface.
set(ZY_INTERFACE_VERSION 7)
write_basic_package_version_file("${CMAKE_CURRENT_BINARY_DIR}/zyntra-config-version.cmake"
  VERSION ${ZY_INTERFACE_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/package/zyntra-config.cmake"
              "${CMAKE_CURRENT_BINARY_DIR}/zyntra-config-version.cmake"
        DESTINATION "${ZY_PACKAGE_DIR}")

# zyntra.pc finds the prefix from its own place, so that the tree installs
# into any --prefix.
file(RELATIVE_PATH ZY_PC_TO_PREFIX "/prefix/${ZY_PKGCONFIG_DIR}" "/prefix")
string(REGEX REPLACE "/$" "" ZY_PC_TO_PREFIX "${ZY_PC_TO_PREFIX}")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/package/zyntra.pc.in" "${CMAKE_CURRENT_BINARY_DIR}/zyntra.pc" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/zyntra.pc" DESTINATION "${ZY_PKGCONFIG_DIR}")
