#!/bin/sh
# The shell tests' library (test_lib.sh) at work in child shells, each a
# small script that sources it. This test alone judges without the library,
# so that a fault in it cannot hide its own failure. One row per run:
#   test_lib_test.sh <row> <work dir>
# Rows:
#   skip_exits_with_ctests_skip_status   zy_skip prints "skipped: REASON",
#       exits 77 and runs nothing after it
#   fail_exits_1_with_message_and_files   zy_fail prints "FAIL: MESSAGE",
#       then each file (its text) and folder (a listing) given to
#       zy_show_on_fail that exists (names with blanks and quotes too),
#       exits 1 and runs nothing after it
#   expect_checks_commands_and_values   zy_expect and zy_expect_same go on
#       when the command succeeds or the values agree, else fail with the
#       check's name (and both values)
#   cleanup_on_every_way_out   for each way a test ends (its end, exit,
#       zy_fail, zy_skip, a failed zy_expect, SIGINT, SIGTERM, SIGHUP): its
#       status, every zy_at_exit command run, the latest first, even after
#       one that fails, and its temporary folder gone
#   temp_dir_where_asked   zy_temp_dir makes a new empty folder under
#       ZY_TEST_TMPDIR with the name asked for, a fresh one each time
# A child that must be stopped by a signal says "ready" through a FIFO and
# waits, in the shell itself, on a gate the test holds open and never
# writes (a process of its own there could outlive it: one signalled as it
# forks keeps going); the ctest timeout is the only limit.
set -u
row=$1 work=$2
lib=$(cd "$(dirname "$0")" && pwd)/test_lib.sh

broken() { printf 'FAIL: %s\n' "$*"; exit 1; }

base=${ZY_TEST_TMPDIR:-}
if [ -z "$base" ]; then
  base=$work
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
fi
mkdir -p "$base" || broken "cannot make $base"
dir=$(mktemp -d "$base/zytest-test-lib.XXXXXX") || broken "cannot make a folder in $base"
trap 'exec 5>&- 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 1' INT TERM HUP

# child <script body>: runs it in a shell that sourced the library; sets
# status and out (its standard output and error).
child() {
  printf '. %s\n%s\n' "'$lib'" "$1" >"$dir/child.sh"
  out=$(cd "$dir" && ZY_TEST_TMPDIR="$dir/tmp" sh "$dir/child.sh" 2>&1)
  status=$?
}

# same <what> <got> <wanted>
same() {
  [ "$2" = "$3" ] || broken "$(printf '%s:\n%s\nwanted\n%s' "$1" "$2" "$3")"
}

case $row in
  skip_exits_with_ctests_skip_status)
    child 'zy_skip "no /dev/fuse here: it cannot be mounted"; echo after'
    same "zy_skip's status" "$status" 77
    same "zy_skip's output" "$out" "skipped: no /dev/fuse here: it cannot be mounted"
    echo "ok: zy_skip says why and exits 77" ;;

  fail_exits_1_with_message_and_files)
    printf 'what the run said\n' >"$dir/it's out"
    mkdir "$dir/a folder" && : >"$dir/a folder/made inside" || broken "cannot make $dir/a folder"
    child "zy_show_on_fail \"\$PWD/it's out\" \"\$PWD/never made\" \"\$PWD/a folder\"
zy_fail 'the report' 'lacks a case'
echo after"
    same "zy_fail's status" "$status" 1
    # The folder's listing last: its times and sizes are the machine's.
    same "zy_fail's output" "$(printf '%s\n' "$out" | sed 4q)" \
      "$(printf 'FAIL: the report lacks a case\n--- %s\nwhat the run said\n--- %s' "$dir/it's out" "$dir/a folder")"
    printf '%s\n' "$out" | sed 1,4d | grep -q ' made inside$' || broken "zy_fail's output lists no file of the folder: $out"
    printf '%s\n' "$out" | grep -q '^after$' && broken "zy_fail went on: $out"
    echo "ok: zy_fail names the fault, shows the files and exits 1" ;;

  expect_checks_commands_and_values)
    child 'zy_expect "a command that succeeds" true
zy_expect_same "equal values" "a b" "a b"
echo between
zy_expect "a command that fails" false
echo after'
    same "zy_expect after a failed command: status" "$status" 1
    same "zy_expect: output" "$out" "$(printf 'ok: equal values\nbetween\nFAIL: a command that fails')"
    child 'zy_expect_same "the line" "got this" "want that"; echo after'
    same "zy_expect_same with values that differ: status" "$status" 1
    same "zy_expect_same: output" "$out" "$(printf 'FAIL: the line gave\ngot this\nwanted\nwant that')"
    echo "ok: zy_expect and zy_expect_same go on when the check holds, fail when not" ;;

  cleanup_on_every_way_out)
    mkfifo "$dir/ready" "$dir/gate" || broken "cannot make FIFOs in $dir"
    # Opened for reading and writing: never blocks, and a reader of it waits.
    exec 5<>"$dir/gate"
    while read -r way wanted; do
      rm -f "$dir/log"
      body='zy_temp_dir "$PWD"
echo "$temp_dir" >>"$PWD/log"
: >"$temp_dir/a file"
zy_at_exit "echo first >>\"$PWD/log\"; false"
zy_at_exit "echo second >>\"$PWD/log\"; false"'
      case $way in
        end) body="$body
true" ;;
        exit) body="$body
exit 3" ;;
        fail) body="$body
zy_fail stop" ;;
        skip) body="$body
zy_skip stop" ;;
        expect) body="$body
zy_expect stop false" ;;
        SIG*) body="$body
echo ready >\"\$PWD/ready\"
read -r go <\"\$PWD/gate\"
echo \"the gate opened\"" ;;
      esac
      case $way in
        SIG*)
          printf '. %s\n%s\n' "'$lib'" "$body" >"$dir/child.sh"
          # SIGINT at its default, as from a terminal: a shell's background
          # job would start with it ignored.
          (cd "$dir" && ZY_TEST_TMPDIR="$dir/tmp" exec env --default-signal=INT sh "$dir/child.sh") &
          pid=$!
          read -r said <"$dir/ready" || broken "$way: the child ended before it was ready"
          kill -s "${way#SIG}" "$pid"
          wait "$pid"
          status=$? ;;
        *) child "$body" ;;
      esac
      made=$(sed -n 1p "$dir/log")
      same "$way: status" "$status" "$wanted"
      same "$way: the exit commands" "$(sed 1d "$dir/log")" "$(printf 'second\nfirst')"
      [ -n "$made" ] && [ ! -e "$made" ] || broken "$way: the temporary folder [$made] was left"
      echo "ok: $way ends with $wanted, cleaned up"
    done <<EOF
end 0
exit 3
fail 1
skip 77
expect 1
SIGINT 130
SIGTERM 143
SIGHUP 129
EOF
    ;;

  temp_dir_where_asked)
    child 'zy_temp_dir /nonexistent mine; first=$temp_dir
zy_temp_dir /nonexistent mine
echo "$first"; echo "$temp_dir"; ls -A "$temp_dir"'
    same "zy_temp_dir: status" "$status" 0
    first=$(printf '%s\n' "$out" | sed -n 1p) second=$(printf '%s\n' "$out" | sed -n 2p)
    case $first in "$dir/tmp/mine."??????) ;; *) broken "zy_temp_dir made [$first], not $dir/tmp/mine.XXXXXX" ;; esac
    case $second in "$dir/tmp/mine."??????) ;; *) broken "zy_temp_dir made [$second] the second time" ;; esac
    [ "$first" != "$second" ] || broken "zy_temp_dir gave the same folder twice"
    same "zy_temp_dir: what the new folder holds" "$(printf '%s\n' "$out" | sed 1,2d)" ""
    echo "ok: zy_temp_dir makes a fresh folder where asked" ;;

  *) echo "unknown row $row"; exit 2 ;;
esac
