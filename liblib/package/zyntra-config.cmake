# find_package(zyntra CONFIG): the imported target zyntra::zyntra, the shared
# library libzyntra-7 with zyntra.h on its include path.
include("${CMAKE_CURRENT_LIST_DIR}/zyntra-targets.cmake")
