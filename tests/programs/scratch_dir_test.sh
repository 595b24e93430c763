#!/bin/sh
# ZY_SCRATCH_DIR, the scratch folder compiled into the programs: refused
# when the tree is configured if the programs cannot take it, else reaching
# them byte for byte. One row per run:
#   scratch_dir_test.sh <row> <cmake> <source dir> <work dir> [<toolchain> <wine-run.sh> <empty d:>]
# Rows, natively:
#   longest_that_fits, one_byte_too_long (the 257-character path buffer,
#       the check on its own), configure_refuses_250_bytes (a whole configure)
#   reaches_the_programs_byte_for_byte   for each value of a table, one tree
#       configured with it: spanmix's title shows "<value>/spanmix.zy" and the
#       tree holds the folder <build>/scratch/<value>
#   refused_at_configure   values the build cannot carry, or that lie outside
#       the tree's scratch folder, stop the configure with the reason
# and in the Windows build (the tree of the row cross-built with <toolchain>,
# its spanmix.exe run by this tree's <wine-run.sh> with the folder <empty d:>
# as drive d:, so that every case fails at once):
#   windows_reaches_the_programs_byte_for_byte, windows_refused_at_configure
set -u
. "$(dirname "$0")/../support/test_lib.sh"
row=$1 cmake=$2 source=$3 work=$4
toolchain=${5:-} wine_run=${6:-} empty_d=${7:-}

# A directory of n bytes, in components short enough for any file system.
dir_of() {
  awk -v n="$1" 'BEGIN { s = ""; while (length(s) < n) s = s (length(s) % 100 == 99 ? "/" : "d"); print s }'
}

expect_refused() {  # <status> <output> <length>
  [ "$1" -ne 0 ] || zy_fail "a directory of $3 bytes was accepted"
  case "$2" in
    *"ZY_SCRATCH_DIR is $3 bytes long"*"may be at most 244 bytes long"*) echo "refused: ok" ;;
    *) zy_fail "refused without the limit in the message:
$2" ;;
  esac
}

check_alone() {  # <length>
  "$cmake" -DZY_SCRATCH_DIR="$(dir_of "$1")" -P "$source/cmake/scratch_dir.cmake" 2>&1
}

# configure <tree> <value> [cmake options...]: a tree of the programs alone.
configure() {
  tree=$1 value=$2
  shift 2
  "$cmake" -S "$source" -B "$tree" -G Ninja -DZY_BUILD_TESTS=OFF "-DZY_SCRATCH_DIR=$value" "$@" 2>&1
}

# The title line spanmix prints for a value, and the folder it must find.
expect_reached() {  # <tree> <value> <title line> <scratch folder>
  [ "$3" = "*** Testing fix for 3.6.2 large file bug in $2/spanmix.zy." ] ||
    zy_fail "for [$2] spanmix printed, byte by byte:$(printf '\n'; printf '%s\n' "$3" | od -c | sed -n 1,12p)"
  [ -d "$4" ] || zy_fail "for [$2] the configure made no folder $4"
  printf 'ok: [%s]\n' "$2"
}

# expect_refused_value <configure output and status> <value> <reason>
expect_refused_value() {
  [ "$1" != 0 ] || zy_fail "[$3] was accepted"
  flat=$(printf '%s' "$2" | tr -s ' \n' '  ')
  case "$flat" in
    *"ZY_SCRATCH_DIR \"$3"*"cannot be used: $4"*) printf 'refused: [%s]\n' "$3" ;;
    *) zy_fail "[$3] refused without \"$4\":
$2" ;;
  esac
}

tab=$(printf '\t') cr=$(printf '\r') soh=$(printf '\001')
line_feed='
'

case "$row" in
  longest_that_fits)
    out=$(check_alone 244) || zy_fail "244 bytes refused:
$out"
    echo "244 bytes accepted: ok" ;;
  one_byte_too_long)
    out=$(check_alone 245); expect_refused $? "$out" 245 ;;
  configure_refuses_250_bytes)
    build="$work/scratch-dir-250"
    rm -rf "$build"
    zy_at_exit 'rm -rf "$build"'
    out=$("$cmake" -S "$source" -B "$build" -G Ninja -DZY_BUILD_TESTS=OFF \
      -DZY_SCRATCH_DIR="$(dir_of 250)" 2>&1)
    expect_refused $? "$out" 250 ;;

  reaches_the_programs_byte_for_byte)
    zy_temp_dir "$work"
    mkdir "$temp_dir/run" || zy_fail "cannot make $temp_dir/run"
    for value in 'd:\temp' 'd:"x?y' "d:/a b/\$x\`y'z*(w)" "d:/t${tab}a${cr}${soh}b" 'd:/é\u'; do
      out=$(configure "$temp_dir/tree" "$value") || zy_fail "[$value]:
$out"
      out=$("$cmake" --build "$temp_dir/tree" --parallel 4 --target spanmix 2>&1) ||
        zy_fail "building spanmix for [$value]:
$out"
      # From an empty folder: no case finds its scratch folder, each fails at once.
      title=$(cd "$temp_dir/run" && "$temp_dir/tree/zy_test/spanmix" 2>/dev/null | sed -n 2p)
      expect_reached "$temp_dir/tree" "$value" "$title" "$temp_dir/tree/scratch/$value"
    done ;;

  refused_at_configure)
    zy_temp_dir "$work"
    while IFS='|' read -r value reason; do
      out=$(configure "$temp_dir/tree" "$value"); expect_refused_value $? "$out" "$value" "$reason"
    done <<EOF
d:/x;y|CMake takes a semicolon for a list separator
/tmp/absolute|natively the programs run from the tree's scratch folder
EOF
    out=$(configure "$temp_dir/tree" "d:/a${line_feed}b")
    expect_refused_value $? "$out" "d:/a" "the CMake cache keeps no line feed" ;;

  windows_reaches_the_programs_byte_for_byte)
    zy_temp_dir "$work"
    for value in 'd:\temp' "D:/a b\\\$x\`y'z"; do
      out=$(configure "$temp_dir/tree" "$value" "-DCMAKE_TOOLCHAIN_FILE=$toolchain") || zy_fail "[$value]:
$out"
      out=$("$cmake" --build "$temp_dir/tree" --parallel 4 --target spanmix 2>&1) ||
        zy_fail "building spanmix for [$value]:
$out"
      # This tree's Wine prefix and library; its d: without the folder.
      title=$(ZY_WINE_DRIVE_D=$empty_d "$wine_run" "$temp_dir/tree/zy_test/spanmix.exe" 2>/dev/null |
        tr -d '\r' | sed -n 2p)
      folder=$(printf '%s' "$value" | cut -c3- | tr '\\' /)
      expect_reached "$temp_dir/tree" "$value" "$title" "$temp_dir/tree/scratch$folder"
    done ;;

  windows_refused_at_configure)
    zy_temp_dir "$work"
    while IFS='|' read -r value reason; do
      out=$(configure "$temp_dir/tree" "$value" "-DCMAKE_TOOLCHAIN_FILE=$toolchain")
      expect_refused_value $? "$out" "$value" "$reason"
    done <<EOF
c:/temp|in the Windows build drive d: is the tree's scratch folder
temp|in the Windows build drive d: is the tree's scratch folder
d:/a"b|a Windows file name cannot hold '"'
d:"x|a Windows file name cannot hold '"'
d:/é|it holds the byte 0xc3, which is not ASCII
d:x|without a separator after "d:" it is relative to the current folder of drive d:
d:/a*b|a Windows file name cannot hold '*'
EOF
    ;;
  *) zy_fail "unknown row $row" ;;
esac
