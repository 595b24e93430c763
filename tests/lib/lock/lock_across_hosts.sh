#!/bin/sh
# lock_across_hosts.sh MODE WINE_RUN WIN_SECOND NATIVE_SECOND WORK OTHER_D
# One writer at a time across processes that meet only on the host: a
# holder keeps the file open for writing (zylib_second_process ... hold) while
# second processes try it; each must be refused with ZY_ELOCKED (which the
# second process prints as it was built with it), the holder's writes and close must
# succeed, and the file must read back.
#   prefixes: holder in this build's Wine prefix, the others in a second
#             prefix (its own Wine server), which Wine meets only through
#             the host's locks
#   native:   a native holder against Windows programs in both prefixes,
#             then a Windows holder against a native program
# Skipped for native when the native build's second process is missing.
set -u
. "$(dirname "$0")/../../support/test_lib.sh"
mode=$1 wine_run=$2 win_second=$3 native_second=$4 work=$5 other_d=$6
[ "$mode" != native ] || [ -x "$native_second" ] ||
  zy_skip "no native build's second process at $native_second (configure and build preset native)"
locked=$("$wine_run" "$win_second" locked-status | tr -d '\r')
case $locked in
  -[0-9]*) ;;
  *) zy_fail "the second process gave no status for a locked file: '$locked'" ;;
esac
[ "$mode" != native ] || [ "$("$native_second" locked-status)" = "$locked" ] ||
  zy_fail "the native second process's locked status differs from the Windows one's ($locked)"
rm -rf "$work" && mkdir -p "$work" || zy_fail "cannot make $work"
# On every way out; the tree's folder too once the other mode's is gone.
zy_at_exit 'rm -rf "$work"; rmdir "${work%/*}" 2>/dev/null'
file=$work/held.zy

# A holder still running when a check fails: its input ends, what it says
# is read to its end, and it is waited for.
pid=""
stop_holder() {
  [ -n "$pid" ] || return 0
  exec 3>&-
  rest=$(tr -d '\r' <&4)
  exec 4<&-
  wait "$pid"
  status=$?
  pid=""
}
zy_at_exit stop_holder

in_wine() { "$wine_run" "$win_second" "Z:$file" "$@" | tr -d '\r'; }
in_other_prefix() { ZY_WINE_DRIVE_D=$other_d in_wine "$@"; }
native() { "$native_second" "$file" "$@"; }

# held_by HOLDER SECOND...: HOLDER (in_wine or native) holds the file while
# each SECOND tries to write it. The holder talks through two FIFOs: it says
# "holding" once it has the file and goes on when its input ends, so no
# clock decides how long anyone waits, and a holder that ends early is
# reported as such.
held_by() {
  holder=$1
  shift
  to=$work/to-holder from=$work/from-holder
  rm -f "$file" "$to" "$from"
  mkfifo "$to" "$from" || zy_fail "cannot make the holder's FIFOs in $work"
  if [ "$holder" = native ]; then
    native hold <"$to" >"$from" &
  else
    "$wine_run" "$win_second" "Z:$file" hold <"$to" >"$from" &
  fi
  pid=$!
  # In the order the holder opens them, so neither open waits forever.
  exec 3>"$to" 4<"$from"
  IFS= read -r said <&4 || said=""
  said=$(printf '%s' "$said" | tr -d '\r')
  if [ "$said" = holding ]; then
    # Without the FIFOs: a Wine server that a second process starts lives
    # on, and would keep the holder's input from ending.
    for second in "$@"; do
      zy_expect_same "$second while $holder holds it" "$($second open-write create 3>&- 4<&-)" \
        "$(printf 'open-write %s\ncreate %s' "$locked" "$locked")"
    done
  fi
  stop_holder
  [ "$said" = holding ] ||
    zy_fail "$(printf 'the %s holder ended (status %s) before it held the file; it said:\n%s' \
      "$holder" "$status" "$said${rest:+
$rest}")"
  zy_expect_same "$holder holding, writing and closing (status $status)" "$rest" "hold 0"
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
