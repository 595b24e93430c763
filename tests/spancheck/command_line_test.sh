#!/bin/sh
# spancheck's command line and verdicts, one row per call:
#   command_line_test.sh ROW PROGRAM SCRATCH SMALL_DIR [EMULATOR]
# ROW: lists_every_case, unknown_case_refused, missing_folder_refused,
# short_of_disk_skipped, short_of_disk_fails_when_required,
# no_free_check_runs_the_case. SMALL_DIR is the
# 64 MiB tmpfs of the full-disk fixture (its .skip file tells why it is
# not there: the row is then skipped, status 77). Natively the program runs
# in SCRATCH; under Wine (EMULATOR given) the small folder is its d:.
set -u
. "$(dirname "$0")/../support/test_lib.sh"
row=$1 program=$2 scratch=$3 small=$4 emulator=${5:-}
zy_temp_dir "$scratch" zytest-spancheck
out=$temp_dir/out

run() { # expected status, args...
  want=$1
  shift
  # Windows programs end their lines with CR LF.
  (cd "$scratch" && $emulator "$program" "$@") >"$out.raw" 2>&1
  got=$?
  tr -d '\r' <"$out.raw" >"$out"
  rm -f "$out.raw"
  [ "$got" = "$want" ] || zy_fail "spancheck $*: status $got, expected $want; it printed:
$(cat "$out")"
}

expect_line() { # extended regex
  grep -Eq -- "$1" "$out" || zy_fail "no line matching: $1; spancheck printed:
$(cat "$out")"
}

# Sets dir to the small folder as the program names it.
small_folder() {
  [ ! -f "$small.skip" ] || zy_skip "$(cat "$small.skip")"
  mountpoint -q "$small" || zy_fail "$small is not mounted: the row would write gigabytes elsewhere"
  dir=$small
  if [ -n "$emulator" ]; then
    export ZY_WINE_DRIVE_D="$small"
    dir=d:/
  fi
}

case $row in
  lists_every_case)
    run 0 --list
    expect_line '^case +writes +file +memory +proves$'
    for name in fill-end-byte positions-row-4g record-count edges-4g format1-begins one-put-4g range-4g records-4g short-file-records; do
      expect_line "^$name +[0-9.]+ [MG]B +[0-9.]+ [MG]B +[0-9.]+ [MG]B +[a-z0-9]"
    done
    ;;
  unknown_case_refused)
    run 2 fill-end-byte no-such-case
    expect_line '^spancheck: no case no-such-case \(spancheck --list names them\)$'
    ;;
  missing_folder_refused)
    run 2 -d no-such-folder positions-byte
    expect_line '^spancheck: the scratch folder no-such-folder is not there'
    ;;
  short_of_disk_skipped)
    small_folder
    ZY_REQUIRE_BIG= run 3 -d "$dir" one-put-4g
    expect_line "^skipped one-put-4g: needs 4\.36 GB free in $dir, only 0\.0[0-9] GB free$"
    expect_line '^spancheck: 0 ok, 0 FAILED, 1 skipped$'
    ;;
  short_of_disk_fails_when_required)
    small_folder
    ZY_REQUIRE_BIG=1 run 1 -d "$dir" one-put-4g
    expect_line "^FAILED  one-put-4g: needs 4\.36 GB free in $dir, only 0\.0[0-9] GB free \(ZY_REQUIRE_BIG=1: the large-data cases must run\)$"
    expect_line '^spancheck: 0 ok, 1 FAILED, 0 skipped$'
    ;;
  no_free_check_runs_the_case)
    # A fill of 4.3 GB in 64 MiB: the case runs, and its fill fails.
    small_folder
    run 1 -d "$dir" --no-free-check fill-end-byte
    expect_line '^FAILED  fill-end-byte: zy_enddef returned 28 '
    ;;
  *) zy_fail "unknown row $row" ;;
esac
