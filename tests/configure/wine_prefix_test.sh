#!/bin/sh
# The prefix that wine-run.sh makes for ZY_WINE_DRIVE_D: a copy of the
# tree's own prefix that shares its files (hard links, not another 700 MB),
# with its own registry, whose d: is the folder given, while the tree's own
# d: stays its scratch folder. The copy is made anew (its server stopped and
# its folder removed first), and a program run in it writes to d:.
#   wine_prefix_test.sh <wine-run.sh> <folder for d:>
set -u
. "$(dirname "$0")/../support/test_lib.sh"
wine_run=$1 drive_d=$2
tree=$(cd "$(dirname "$wine_run")" && pwd)
tree_prefix=$tree/wineprefix
prefix=$tree_prefix-d-$(basename "$drive_d")
zy_show_on_fail "$prefix" "$prefix/dosdevices"

# The tree's own prefix, made ready by a first program.
"$wine_run" cmd /c exit 0 >/dev/null 2>&1 || zy_fail "no program runs in the tree's prefix"
if [ -e "$prefix" ]; then
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  rm -rf "$prefix" || zy_fail "cannot remove the old $prefix"
fi
rm -rf "$drive_d" && mkdir -p "$drive_d" || zy_fail "cannot make $drive_d"
ZY_WINE_DRIVE_D=$drive_d "$wine_run" cmd /c "echo made in d> d:\\marker.txt" >/dev/null 2>&1 ||
  zy_fail "no program runs in the prefix of d: $drive_d"

zy_expect_same "what the program wrote to d:" "$(tr -d '\r' <"$drive_d/marker.txt" 2>/dev/null)" "made in d"
zy_expect_same "the new prefix's d:" "$(readlink "$prefix/dosdevices/d:")" "$drive_d"
zy_expect_same "the tree's d:" "$(readlink "$tree_prefix/dosdevices/d:")" "$tree/scratch"
for file in drive_c/windows/system32/kernel32.dll drive_c/windows/system32/ntdll.dll; do
  zy_expect_same "the file $file shared" "$(stat -c %i "$prefix/$file")" "$(stat -c %i "$tree_prefix/$file")"
done
[ "$(stat -c %i "$prefix/system.reg")" != "$(stat -c %i "$tree_prefix/system.reg")" ] ||
  zy_fail "the registry is shared"
echo "ok: the registry is the prefix's own"
own_kib=$(du -sk "$tree_prefix" "$prefix" | sed -n 2p | cut -f1)
echo "the new prefix takes $own_kib KiB of its own"
[ "$own_kib" -lt 65536 ] || zy_fail "the new prefix takes $own_kib KiB of its own"
