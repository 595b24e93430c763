# The one library of the shell tests, sourced first by each of them:
#   . "$(dirname "$0")/../support/test_lib.sh"
# It gives
#   zy_fail MESSAGE...         "FAIL: MESSAGE", the files (their text) and
#                              folders (a listing) named by zy_show_on_fail,
#                              exit 1
#   zy_expect WHAT COMMAND...  COMMAND must succeed, else zy_fail "WHAT"
#   zy_expect_same WHAT GOT WANTED
#                              "ok: WHAT" when GOT is WANTED, else
#                              zy_fail with both
#   zy_skip REASON...          "skipped: REASON" (tools/junit-skip-reasons
#                              reads that line), exit 77: ctest's
#                              SKIP_RETURN_CODE of every shell test
#   zy_show_on_fail PATH...    files and folders a failure shows after its
#                              message (those that exist by then)
#   zy_temp_dir WORK [NAME]    sets temp_dir to a new empty folder for small
#                              files and trees: under $ZY_TEST_TMPDIR when it
#                              is set, else in memory (/dev/shm) where the
#                              machine has it, apart from the disk the big
#                              tests fill, else under WORK
#   zy_at_exit COMMAND         COMMAND (one line) runs as the shell ends,
#                              whichever way: the end of the script, exit,
#                              zy_fail, zy_skip, SIGINT, SIGTERM or SIGHUP
#                              (130, 143, 129); the latest first, temp_dir
#                              removed last
# Every test prints "ok: ..." or "FAIL: ..." lines, so that its log says
# what held.

zy_skip_status=77
zy_exit_commands=""
zy_shown_files=""
temp_dir=""

# zy_quote WORD: WORD in single quotes, for eval.
zy_quote() {
  printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}

zy_fail() {
  printf 'FAIL: %s\n' "$*"
  eval "set -- $zy_shown_files"
  for zy_file do
    if [ -d "$zy_file" ]; then
      printf -- '--- %s\n' "$zy_file"; ls -la "$zy_file"
    elif [ -e "$zy_file" ]; then
      printf -- '--- %s\n' "$zy_file"; cat "$zy_file"
    fi
  done
  exit 1
}

zy_expect() {
  zy_what=$1
  shift
  "$@" || zy_fail "$zy_what"
}

zy_expect_same() {
  if [ "$2" = "$3" ]; then
    printf 'ok: %s\n' "$1"
  else
    zy_fail "$(printf '%s gave\n%s\nwanted\n%s' "$1" "$2" "$3")"
  fi
}

zy_skip() {
  printf 'skipped: %s\n' "$*"
  exit "$zy_skip_status"
}

zy_show_on_fail() {
  for zy_file do zy_shown_files="$zy_shown_files $(zy_quote "$zy_file")"; done
}

zy_at_exit() {
  zy_exit_commands="$1
$zy_exit_commands"
}

zy_temp_dir() {
  zy_temp_parent=${ZY_TEST_TMPDIR:-}
  if [ -z "$zy_temp_parent" ]; then
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then zy_temp_parent=/dev/shm; else zy_temp_parent=$1; fi
  fi
  mkdir -p "$zy_temp_parent" &&
    temp_dir=$(mktemp -d "$zy_temp_parent/${2:-zytest}.XXXXXX") ||
    zy_fail "cannot make a temporary folder in $zy_temp_parent"
}

# The exit trap: each command in its own eval, so that one that fails
# still lets the others run; the status the shell exits with is kept.
zy_run_exit_commands() {
  zy_status=$?
  trap - EXIT
  zy_pending=$zy_exit_commands
  zy_exit_commands=""
  while [ -n "$zy_pending" ]; do
    zy_command=${zy_pending%%"
"*}
    zy_pending=${zy_pending#*"
"}
    [ -z "$zy_command" ] || eval "$zy_command"
  done
  [ -z "$temp_dir" ] || rm -rf "$temp_dir"
  exit "$zy_status"
}
trap zy_run_exit_commands EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
