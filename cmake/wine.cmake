# Windows programs of this tree run under Wine, with a prefix kept inside the
# build tree and drive d: mapped to the tree's scratch folder.
# Another tree's prefix may be given (-DZY_WINE_PREFIX), as the configure
# tests do for their short-lived trees: a prefix takes about 700 MB.
if(NOT ZY_WINE_PREFIX)
  set(ZY_WINE_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
endif()
# A ready prefix of another tree (tools/test-external gives the Windows
# tree's): this tree's prefixes then share its files instead of making
# their own 700 MB (cmake/wine-run.sh.in).
set(ZY_WINE_PREFIX_TEMPLATE "" CACHE PATH
    "A ready Wine prefix of another tree whose files this tree's prefixes share (hard links)")
zy_shell_escaped("${ZY_WINE_PREFIX_TEMPLATE}" ZY_WINE_PREFIX_TEMPLATE_SH)
set(ZY_SCRATCH_ROOT "${CMAKE_BINARY_DIR}/scratch")
file(MAKE_DIRECTORY "${ZY_SCRATCH_ROOT}")
# The script holds them as shell words, whatever their folders' names.
zy_shell_escaped("${ZY_WINE_PREFIX}" ZY_WINE_PREFIX_SH)
zy_shell_escaped("${ZY_SCRATCH_ROOT}" ZY_SCRATCH_ROOT_SH)
zy_shell_escaped("${ZY_LIB_OUTPUT_DIR}" ZY_LIB_OUTPUT_DIR_SH)
configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in" "${CMAKE_BINARY_DIR}/wine-run.sh"
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
               WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run.sh")
