#!/bin/sh
# One row of the quick suite's proofs (proof_table.txt): spancheck's case
# against the planted library of the row must FAIL with the expected line,
# and (RUNS both) against the tree's own library pass.
#   proof_test.sh CASE LINE RUNS PROGRAM PLANTED_DIR NOTE [EMULATOR]
# LINE: an extended regex of what follows "FAILED  CASE: ". PLANTED_DIR
# holds the planted libzyntra-7; NOTE, if it exists, says why the patch is
# not planted. The case's file goes to a tmpfs of 64 MiB mounted for the
# row alone, so that no faulty library can write gigabytes anywhere (a
# write past what it holds fails with ENOSPC, a failure like any other);
# where mounting is refused the row is skipped with the reason. Under Wine
# (EMULATOR given) the folder is reached through drive z:.
set -u
. "$(dirname "$0")/../support/test_lib.sh"
case=$1 line=$2 runs=$3 program=$4 planted=$5 note=$6 emulator=${7:-}
[ ! -f "$note" ] || zy_fail "$(cat "$note")"
zy_temp_dir /tmp zytest-spancheck-proof
disk=$temp_dir/disk
out=$temp_dir/out
mkdir "$disk" || zy_fail "cannot make $disk"
[ "$(id -u)" = 0 ] || zy_skip "mounting the row's tmpfs needs root; running as uid $(id -u)"
why=$(mount -t tmpfs -o size=64m zytest-proof "$disk" 2>&1) || zy_skip "mount -t tmpfs refused: $why"
zy_at_exit "umount $(zy_quote "$disk") || umount -l $(zy_quote "$disk")"
folder=$disk
[ -z "$emulator" ] || folder="Z:$disk"

# A row that runs the faulty library alone has a case that writes more
# than the tmpfs holds; the faulty library writes less (that is its fault).
options=""
[ "$runs" = both ] || options=--no-free-check

run() { # expected status, what, environment...
  want=$1 what=$2
  shift 2
  env "$@" $emulator "$program" -d "$folder" $options "$case" >"$out.raw" 2>&1
  got=$?
  tr -d '\r' <"$out.raw" >"$out"
  # Short of memory (the one-call cases): no proof either way.
  [ "$got" != 3 ] || zy_skip "spancheck $case against $what: $(grep '^skipped' "$out")"
  [ "$got" = "$want" ] || zy_fail "spancheck $case against $what: status $got, expected $want; it printed:
$(cat "$out")"
}

if [ -n "$emulator" ]; then
  run 1 "the planted library $planted" ZY_WINE_NO_LIBPATH=1 "WINEPATH=Z:$(printf '%s' "$planted" | tr / '\\')"
else
  run 1 "the planted library $planted" "LD_LIBRARY_PATH=$planted${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
fi
grep -Eq -- "^FAILED  $case: ($line)" "$out" ||
  zy_fail "spancheck $case against $planted failed, but not with the line expected ($line); it printed:
$(cat "$out")"
printf 'ok: the planted library fails it: %s\n' "$(grep '^FAILED' "$out")"
[ "$runs" = both ] || exit 0
run 0 "the tree's library"
grep -q "^ok      $case: " "$out" || zy_fail "no ok line for $case; spancheck printed:
$(cat "$out")"
printf 'ok: the tree'"'"'s library passes it: %s\n' "$(grep '^ok' "$out")"
