#!/bin/sh
# The real-full-disk tests' scratch: a small tmpfs on a folder of the build
# tree, mounted by the ctest fixture entry before those tests and unmounted
# by its cleanup entry after them, however they ended.
#   tmpfs_scratch.sh mount <dir> <MiB>  mounts it; where that is refused,
#                                       writes the reason to <dir>.skip
#   tmpfs_scratch.sh unmount <dir>      unmounts it if it is mounted
set -u
. "$(dirname "$0")/test_lib.sh"
what=${1:-} dir=${2:-}
case $what in
  mount)
    rm -f "$dir.skip"
    mkdir -p "$dir" || zy_fail "cannot make $dir"
    # A tmpfs left by an interrupted run is replaced by an empty one.
    if mountpoint -q "$dir"; then umount "$dir" || zy_fail "cannot unmount the tmpfs an earlier run left on $dir"; fi
    if [ "$(id -u)" != 0 ]; then
      echo "mounting a tmpfs needs root; running as uid $(id -u)" > "$dir.skip"
      exit 0
    fi
    if ! why=$(mount -t tmpfs -o "size=${3}m" zytest-full-disk "$dir" 2>&1); then
      echo "mount -t tmpfs refused: $why" > "$dir.skip"
    fi
    exit 0
    ;;
  unmount)
    if mountpoint -q "$dir"; then umount "$dir" || umount -l "$dir" || zy_fail "cannot unmount $dir"; fi
    rm -f "$dir.skip"
    exit 0
    ;;
esac
zy_fail "usage: $0 mount <dir> <MiB> | unmount <dir>"
