#!/bin/sh
# lock_across_hosts.sh MODE LOCKED WINE_RUN WIN_PROBE NATIVE_PROBE WORK OTHER_D
# One writer at a time across processes that meet only on the host: a
# holder keeps the file open for writing (zylib_lock_probe ... hold) while
# second processes try it; each must be refused with LOCKED (ZY_ELOCKED),
# the holder's writes and close must succeed, and the file must read back.
#   prefixes: holder in this build's Wine prefix, the others in a second
#             prefix (its own Wine server), which Wine meets only through
#             the host's locks
#   native:   a native holder against Windows programs in both prefixes,
#             then a Windows holder against a native program
# Skipped for native when the native build's probe is missing.
set -u
. "$(dirname "$0")/../support/test_lib.sh"
mode=$1 locked=$2 wine_run=$3 win_probe=$4 native_probe=$5 work=$6 other_d=$7
[ "$mode" != native ] || [ -x "$native_probe" ] ||
  zy_skip "no native build's probe at $native_probe (configure and build preset native)"
rm -rf "$work" && mkdir -p "$work" || zy_fail "cannot make $work"
zy_at_exit 'rm -rf "$work"'
file=$work/held.zy

# A holder still running when a check fails is let go and waited for.
pid=""
stop_holder() {
  [ -n "$pid" ] || return 0
  touch "$work/stop"
  wait "$pid"
  pid=""
}
zy_at_exit stop_holder

in_wine() { "$wine_run" "$win_probe" "Z:$file" "$@" | tr -d '\r'; }
in_other_prefix() { ZY_WINE_DRIVE_D=$other_d in_wine "$@"; }
native() { "$native_probe" "$file" "$@"; }

# held_by HOLDER SECOND...: HOLDER (in_wine or native) holds the file while
# each SECOND tries to write it.
held_by() {
  holder=$1
  shift
  rm -f "$file" "$work/mark" "$work/stop" "$work/hold.out"
  if [ "$holder" = native ]; then
    native hold "$work/mark" "$work/stop" >"$work/hold.out" &
  else
    "$wine_run" "$win_probe" "Z:$file" hold "Z:$work/mark" "Z:$work/stop" >"$work/hold.out" &
  fi
  pid=$!
  # Until the holder has its file (a minute at most, should it hang).
  i=0
  while [ ! -e "$work/mark" ] && [ $i -lt 600 ] && kill -0 $pid 2>/dev/null; do
    sleep 0.1
    i=$((i + 1))
  done
  for second in "$@"; do
    zy_expect_same "$second while $holder holds it" "$($second open-write create)" \
      "$(printf 'open-write %s\ncreate %s' "$locked" "$locked")"
  done
  stop_holder
  zy_expect_same "$holder holding, writing and closing" "$(tr -d '\r' <"$work/hold.out")" "hold 0"
  zy_expect_same "the file $holder left" "$(in_wine open-read)" "open-read 0"
}

case $mode in
  prefixes) held_by in_wine in_other_prefix ;;
  native)
    held_by native in_wine in_other_prefix
    held_by in_wine native
    ;;
  *) zy_fail "unknown mode $mode" ;;
esac
