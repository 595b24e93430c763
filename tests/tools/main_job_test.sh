#!/bin/sh
# tools/main-job at work on a tree of stand-in programs (ZY_MAIN_JOB_TREE),
# so that no row builds anything or writes more than a megabyte. One row per
# run:
#   main_job_test.sh <row> <source dir> <work dir> <probe>
# Rows:
#   piped_output_comes_line_by_line   a line reaches the pipe while its
#       program still runs; an unfinished last line is ended before the next
#       program; a death by signal is named; the reports parse
#   sigint_stops_program_and_removes_scratch   Ctrl-C's signal: the program
#       and its child are gone, no scratch file is left, status 130
#   sigterm_stops_program_and_removes_scratch  the same for SIGTERM, 143
#   sigint_with_reader_gone_still_removes_scratch  Ctrl-C of "main-job | cat":
#       the reader ends first, the job still cleans up
#   small_disk_stops_before_any_program   a 4 MiB tmpfs as the scratch disk:
#       no program is started, the message has both figures and the folder
#   read_only_scratch_stops_before_any_program   a read-only tmpfs as the
#       scratch folder: no program is started, the message names the folder
# Exit status 77 is a skip (ctest SKIP_RETURN_CODE), with the reason.
set -u
row=$1 source=$2 work=$3/$1 probe=$4
main_job=$source/tools/main-job
# A tmpfs that a killed run of this row left mounted.
if mountpoint -q "$work/tree/scratch" 2>/dev/null; then umount "$work/tree/scratch"; fi
rm -rf "$work"
mkdir -p "$work"

# What a failing row must still stop: the processes it started.
on_fail=":"

fail() {
  echo "FAIL: $*"
  eval "$on_fail"
  for f in "$work/out" "$work/err"; do
    [ -e "$f" ] && { echo "--- $f"; cat "$f"; }
  done
  exit 1
}

# Waits for an event the row caused, for at most a minute; the limit only
# keeps a broken job from hanging the test.
await() {  # <what> <shell test>
  tries=0
  until eval "$2"; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || fail "$1 did not happen within a minute"
    sleep 0.1
  done
}

# A tree of stand-ins: zy_test/<program> scripts with the given bodies.
make_tree() {  # <tree>
  mkdir -p "$1/zy_test"
  for prog in spanone spanmix spanslow spangrow.exe; do
    printf '#!/bin/sh\necho "%s ran" >>"%s/started"\necho "%s output"\n' \
      "$prog" "$work" "$prog" >"$1/zy_test/$prog"
    chmod +x "$1/zy_test/$prog"
  done
}

stand_in() {  # <tree> <program> <body>
  printf '#!/bin/sh\necho "%s ran" >>"%s/started"\n%s\n' "$2" "$work" "$3" >"$1/zy_test/$2"
}

has_line() { grep -qxF -- "$2" "$1"; }

check_xml() {  # <file> <python expression over the testcases by name, t>
  if ! command -v python3 >/dev/null; then
    echo "note: python3 not found; the XML report was not parsed"
    return
  fi
  python3 - "$1" "$2" <<'EOF' || fail "JUnit report $1 does not hold: $2"
import sys, xml.etree.ElementTree as E
t = {c.get("name"): c for c in E.parse(sys.argv[1]).iter("testcase")}
def kind(name):
    kids = [k.tag for k in t[name] if k.tag != "system-out"]
    return kids[0] if kids else "passed"
def message(name):
    kids = [k for k in t[name] if k.tag != "system-out"]
    return kids[0].get("message") if kids else ""
sys.exit(0 if eval(sys.argv[2]) else 1)
EOF
}

case $row in
  piped_output_comes_line_by_line)
    tree=$work/tree
    make_tree "$tree"
    mkfifo "$work/gate"
    # A stdio program that prints a line and then waits: through a pipe its
    # line arrives only if the job makes its output line-buffered.
    stand_in "$tree" spanone "exec '$probe' await-line <>'$work/gate'"
    stand_in "$tree" spanmix 'echo "spanmix output"; kill -KILL $$'
    stand_in "$tree" spanslow 'echo "spanslow output"; exit 1'
    { ZY_MAIN_JOB_TREE=$tree "$main_job"; echo $? >"$work/status"; } 2>&1 | cat >"$work/out" &
    on_fail='echo go >"$work/gate"; wait'
    await "the line printed before the wait reaching the pipe" 'has_line "$work/out" "before the wait"'
    echo go >"$work/gate"
    wait
    [ "$(cat "$work/status")" = 1 ] || fail "status $(cat "$work/status"), not 1"
    free_line=$(grep -n '^== spanone: needs 4.3 GB free in '"$tree"'/scratch/d:/temp, .* free there$' "$work/out") ||
      fail "no line with spanone's need and the free space before it"
    grep -A1 -xF "unfinished" "$work/out" | grep -q '^== spanmix: needs 4.3 GB' ||
      fail "spanone's unfinished line was not ended before spanmix's"
    has_line "$work/out" "spanmix output" || fail "spanmix's output missing"
    grep -q '^spanmix: killed by signal 9 (SIGKILL), shell status 137, wall time' "$work/out" ||
      fail "spanmix's death by signal is not named"
    grep -q '^spanslow: exit status 1, wall time' "$work/out" || fail "spanslow's status missing"
    csv=$tree/reports/main-job.csv
    head -1 "$csv" | grep -qxF "program,result,exit_status,signal,wall_seconds,needed_bytes,free_bytes,message" ||
      fail "CSV header"
    grep -q '^spanmix,failed,137,SIGKILL,' "$csv" || fail "CSV row of spanmix"
    grep -q '^spangrow.exe,passed,0,,' "$csv" || fail "CSV row of spangrow.exe"
    check_xml "$tree/reports/main-job.xml" \
      'kind("spanone") == "passed" and "before the wait" in t["spanone"].find("system-out").text and kind("spanmix") == "failure" and "SIGKILL" in message("spanmix") and kind("spanslow") == "failure" and kind("spangrow.exe") == "passed"'
    echo "ok: ${free_line#*:}"
    ;;

  sigint_stops_program_and_removes_scratch | sigterm_stops_program_and_removes_scratch | \
    sigint_with_reader_gone_still_removes_scratch)
    case $row in sigint*) sig=INT code=130 ;; *) sig=TERM code=143 ;; esac
    tree=$work/tree
    make_tree "$tree"
    # Makes its scratch file and a child, as spanmix and the launcher do,
    # then waits to be stopped.
    stand_in "$tree" spanone "head -c 1000000 /dev/zero >d:/temp/spanone.zy
sleep 600 &
echo \$! >'$work/grandchild'
echo \$\$ >'$work/child'
printf 'spanone at work...'
: >'$work/ready'
exec sleep 600"
    # The job starts with SIGINT at its default, as from a terminal (a
    # shell's background command would ignore it).
    if [ "$row" = sigint_with_reader_gone_still_removes_scratch ]; then
      mkfifo "$work/pipe"
      cat <"$work/pipe" >"$work/out" &
      reader=$!
      ZY_MAIN_JOB_TREE=$tree env --default-signal=INT "$main_job" >"$work/pipe" 2>"$work/err" &
      job=$!
    else
      reader=""
      ZY_MAIN_JOB_TREE=$tree env --default-signal=INT "$main_job" >"$work/out" 2>"$work/err" &
      job=$!
    fi
    on_fail='kill "$job" $(cat "$work/child" "$work/grandchild" 2>/dev/null) 2>/dev/null'
    await "spanone's start" '[ -e "$work/ready" ]'
    if [ -n "$reader" ]; then kill "$reader"; wait "$reader"; fi
    kill -s "$sig" "$job"
    wait "$job"
    status=$?
    [ "$status" = "$code" ] || fail "status $status after SIG$sig, not $code"
    gone() { ! kill -0 "$1" 2>/dev/null || grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
    await "the end of the stopped program" 'gone "$(cat "$work/child")"'
    await "the end of the stopped program's child" 'gone "$(cat "$work/grandchild")"'
    left=$(ls -A "$tree/scratch/d:/temp")
    [ -z "$left" ] || fail "scratch files left: $left"
    grep -qxF "main-job: removed scratch file $tree/scratch/d:/temp/spanone.zy (1000000 bytes)" "$work/err" ||
      fail "the removal is not reported"
    if [ -z "$reader" ]; then
      grep -q "^spanone: interrupted by SIG$sig after" "$work/out" || fail "no summary line for spanone"
      grep -qxF "spanmix: not run: interrupted by SIG$sig" "$work/out" || fail "no summary line for spanmix"
    fi
    grep -q "spanmix ran" "$work/started" && fail "spanmix started after the interrupt"
    check_xml "$tree/reports/main-job.xml" \
      'kind("spanone") == "error" and "SIG'"$sig"'" in message("spanone") and kind("spanmix") == "skipped"'
    echo "ok: status $status, nothing left"
    ;;

  small_disk_stops_before_any_program | read_only_scratch_stops_before_any_program)
    tree=$work/tree
    make_tree "$tree"
    disk=$tree/scratch
    mkdir -p "$disk"
    if [ "$(id -u)" != 0 ]; then
      echo "skipped: mounting a tmpfs needs root; running as uid $(id -u)"
      exit 77
    fi
    if ! why=$(mount -t tmpfs -o size=4m zytest-main-job "$disk" 2>&1); then
      echo "skipped: mount -t tmpfs refused: $why"
      exit 77
    fi
    trap 'umount "$disk" 2>/dev/null || umount -l "$disk"' EXIT
    trap 'exit 1' INT TERM HUP
    if [ "$row" = read_only_scratch_stops_before_any_program ]; then
      mount -o remount,ro "$disk" || fail "the tmpfs could not be made read-only"
    fi
    ZY_MAIN_JOB_TREE=$tree "$main_job" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" = 1 ] || fail "status $status, not 1"
    [ ! -e "$work/started" ] || fail "started: $(cat "$work/started")"
    if [ "$row" = read_only_scratch_stops_before_any_program ]; then
      grep -qxF "main-job: cannot write into $tree/scratch/d:/temp. The scratch folder is $tree/scratch:" "$work/err" ||
        fail "no message naming the folder"
      grep -q 'natively the programs. "d:/temp" is relative to the folder they run from' "$work/err" ||
        fail "the message does not say d:/temp is relative"
      grep -qxF "spanone: not run: cannot write into $tree/scratch/d:/temp" "$work/out" ||
        fail "no summary line"
      echo "ok: stopped before spanone"
      exit 0
    fi
    grep -q "^== spanone: needs 4.3 GB free in $tree/scratch/d:/temp, [0-9.]* MB free there$" "$work/out" ||
      fail "no line with both figures"
    grep -q "^main-job: spanone needs 4.3 GB (4300000000 bytes) free in its scratch folder, but only$" "$work/err" ||
      fail "no message with the need"
    grep -q "The scratch folder is $tree/scratch:$" "$work/err" || fail "the message does not name the folder"
    grep -q 'natively the programs. "d:/temp" is relative to the folder they run from' "$work/err" ||
      fail "the message does not say d:/temp is relative"
    check_xml "$tree/reports/main-job.xml" \
      'kind("spanone") == "skipped" and "4.3 GB" in message("spanone") and kind("spangrow.exe") == "skipped"'
    echo "ok: stopped before spanone"
    ;;

  *) echo "unknown row $row"; exit 2 ;;
esac
