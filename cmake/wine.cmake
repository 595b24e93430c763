# Windows programs of this tree run under Wine, with a prefix kept inside the
# build tree and drive d: mapped to the tree's scratch folder.
# Another tree's prefix may be given (-DZY_WINE_PREFIX), as the configure
# tests do for their short-lived trees: a prefix takes about 700 MB.
if(NOT ZY_WINE_PREFIX)
  set(ZY_WINE_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
endif()
set(ZY_SCRATCH_ROOT "${CMAKE_BINARY_DIR}/scratch")
file(MAKE_DIRECTORY "${ZY_SCRATCH_ROOT}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in" "${CMAKE_BINARY_DIR}/wine-run.sh"
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
               WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run.sh")
