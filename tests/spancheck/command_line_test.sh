#!/bin/sh
# spancheck's command line and verdicts, one row per call:
#   command_line_test.sh ROW PROGRAM SCRATCH SMALL_DIR [EMULATOR]
# ROW: lists_every_case, unknown_case_refused, missing_folder_refused,
# short_of_disk_skipped, short_of_disk_fails_when_required,
# no_free_check_runs_the_case, lists_a_whole_runs_needs, names_the_library.
# SMALL_DIR is the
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
  lists_a_whole_runs_needs)
    # The last line gives what a whole run needs, the runner's figures:
    # more than any case writes, and than any case's largest buffer.
    run 0 --list
    expect_line '^whole run: [0-9]+ bytes free in the scratch folder \([0-9.]+ GB; [0-9.]+ GB where the file system keeps no holes\), [0-9]+ bytes of memory \([0-9.]+ GB\)$'
    awk '
      function bytes(figure, unit) { return figure * (unit == "GB" ? 1e9 : 1e6) }
      $1 == "whole" { disk = $3 + 0; memory = $(NF - 5) + 0; next }
      NR > 1 && NF > 7 { if (bytes($2, $3) > writes) writes = bytes($2, $3); if (bytes($6, $7) > held) held = bytes($6, $7) }
      END { exit !(disk > writes && memory > held && writes > 4e9 && held > 4e9) }' "$out" ||
      zy_fail "the whole run's need is not above every case's; spancheck printed:
$(cat "$out")"
    ;;
  names_the_library)
    # Before its first case, the library it judged: the file it loaded and
    # that file's SHA-256.
    small_folder
    ZY_REQUIRE_BIG= run 3 -d "$dir" one-put-4g
    [ "$(head -n 1 "$out" | cut -c 1-19)" = "spancheck: library " ] ||
      zy_fail "the first line does not name the library: $(head -n 1 "$out")"
    line=$(head -n 1 "$out")
    library=${line#spancheck: library }
    library=${library%, SHA-256 *}
    hash=${line##*, SHA-256 }
    file=$library
    case $library in Z:*) file=$(printf '%s' "${library#Z:}" | tr '\\' /) ;; esac
    case ${file##*/} in libzyntra-7*) ;; *) zy_fail "$library is not the library" ;; esac
    [ "$(sha256sum <"$file" | cut -d ' ' -f 1)" = "$hash" ] || zy_fail "$hash is not the SHA-256 of $file"
    expect_line '^skipped one-put-4g: '
    ;;
  *) zy_fail "unknown row $row" ;;
esac
