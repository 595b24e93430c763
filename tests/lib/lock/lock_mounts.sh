#!/bin/sh
# The lock tests' own file systems, mounted by a ctest fixture entry before
# those tests and unmounted by its cleanup entry after them, however they
# ended. Each mount gets a file .mounted at its top; where a mount is
# refused, the reason goes to <dir>/<name>.skip instead.
#   lock_mounts.sh lockless <dir> <lockless_fs>
#       <dir>/ENOLCK and <dir>/EOPNOTSUPP: the FUSE passthrough lockless_fs of
#       <dir>/root-<name>, whose lock calls fail with that error
#   lock_mounts.sh tmpfs-pair <dir>
#       <dir>/a and <dir>/b: two small fresh tmpfs mounts
#   lock_mounts.sh unmount <dir>
#       unmounts whatever of these is mounted below <dir> and removes <dir>
set -u
. "$(dirname "$0")/../../support/test_lib.sh"
what=${1:-} dir=${2:-}

# By /proc/mounts: a FUSE mount whose server is gone cannot even be stat'ed.
is_mounted() { awk -v m="$1" '$2 == m { found = 1 } END { exit !found }' /proc/mounts; }

unmount_all() {
  for name in ENOLCK EOPNOTSUPP a b; do
    m=$dir/$name
    if is_mounted "$m"; then umount "$m" 2>/dev/null || umount -l "$m" || return 1; fi
  done
  return 0
}

# refuse NAME REASON: the tests of mount NAME are skipped with REASON.
refuse() { echo "$2" >"$dir/$1.skip"; }

case $what in
  lockless | tmpfs-pair)
    mkdir -p "$dir" || zy_fail "cannot make $dir"
    # Mounts an interrupted run left are replaced by fresh ones.
    unmount_all || zy_fail "cannot unmount what an earlier run left below $dir"
    rm -rf "$dir"/* || zy_fail "cannot empty $dir"
    if [ "$what" = lockless ]; then names="ENOLCK EOPNOTSUPP"; else names="a b"; fi
    for name in $names; do
      mkdir -p "$dir/$name"
      if [ "$what" = tmpfs-pair ]; then
        if [ "$(id -u)" != 0 ]; then
          refuse $name "mounting a tmpfs needs root; running as uid $(id -u)"
        elif ! why=$(mount -t tmpfs -o size=1m zytest-lock "$dir/$name" 2>&1); then
          refuse $name "mount -t tmpfs refused: $why"
        fi
      else
        fs=$3
        if [ ! -c /dev/fuse ]; then
          refuse $name "no /dev/fuse on this machine: FUSE file systems cannot be mounted"
        elif [ ! -x "$fs" ]; then
          refuse $name "no FUSE passthrough at $fs: it is built with fuse3 (tools/ensure-deps fuse, then configure and build the native tree again)"
        else
          mkdir -p "$dir/root-$name"
          # It returns once the mount is up, and serves it from the background.
          if ! why=$("$fs" "$dir/root-$name" "$dir/$name" --lock-error=$name 2>&1); then
            refuse $name "lockless_fs refused to mount: $why"
          fi
        fi
      fi
      [ -e "$dir/$name.skip" ] || : >"$dir/$name/.mounted" || refuse $name "cannot write on the mount"
    done
    exit 0
    ;;
  unmount)
    [ -d "$dir" ] || exit 0
    unmount_all || zy_fail "cannot unmount what is mounted below $dir"
    rm -rf "$dir"
    exit 0
    ;;
esac
zy_fail "usage: $0 lockless <dir> <lockless_fs> | tmpfs-pair <dir> | unmount <dir>"
