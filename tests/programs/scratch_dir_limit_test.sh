#!/bin/sh
# A ZY_SCRATCH_DIR too long for the programs' 257-character scratch path
# buffer is refused when the tree is configured. One row per run:
#   scratch_dir_limit_test.sh <row> <cmake> <source dir> <work dir>
# Rows: longest_that_fits, one_byte_too_long (the check on its own) and
# configure_refuses_250_bytes (a whole configure of the tree).
set -u
row=$1 cmake=$2 source=$3 work=$4

# A directory of n bytes, in components short enough for any file system.
dir_of() {
  awk -v n="$1" 'BEGIN { s = ""; while (length(s) < n) s = s (length(s) % 100 == 99 ? "/" : "d"); print s }'
}

expect_refused() {  # <status> <output> <length>
  if [ "$1" -eq 0 ]; then
    echo "FAIL: a directory of $3 bytes was accepted"; exit 1
  fi
  case "$2" in
    *"ZY_SCRATCH_DIR is $3 bytes long"*"may be at most 244 bytes long"*) echo "refused: ok" ;;
    *) printf 'FAIL: refused without the limit in the message:\n%s\n' "$2"; exit 1 ;;
  esac
}

check_alone() {  # <length>
  "$cmake" -DZY_SCRATCH_DIR="$(dir_of "$1")" -P "$source/cmake/scratch_dir_limit.cmake" 2>&1
}

case "$row" in
  longest_that_fits)
    out=$(check_alone 244) || { printf 'FAIL: 244 bytes refused:\n%s\n' "$out"; exit 1; }
    echo "244 bytes accepted: ok" ;;
  one_byte_too_long)
    out=$(check_alone 245); expect_refused $? "$out" 245 ;;
  configure_refuses_250_bytes)
    build="$work/scratch-dir-250"
    rm -rf "$build"
    trap 'rm -rf "$build"' EXIT
    out=$("$cmake" -S "$source" -B "$build" -G Ninja -DZY_BUILD_TESTS=OFF \
      -DZY_SCRATCH_DIR="$(dir_of 250)" 2>&1)
    expect_refused $? "$out" 250 ;;
  *) echo "unknown row $row"; exit 2 ;;
esac
