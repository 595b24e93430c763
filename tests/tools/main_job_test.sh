#!/bin/sh
# tools/main-job at work on stand-in programs: a copy of the job in a folder
# of its own (its source) handing over to the runner the tree built
# (ZY_MAIN_JOB_RUNNER, which ctest sets), stand-in trees (--tree), and
# stand-in cmake, ldd or stdbuf first on PATH where a row needs to hold the
# job at one step, so that no row builds anything or writes more than a
# megabyte. One row per run:
#   main_job_test.sh <row> <source dir> <work dir> <child>
# Rows:
#   piped_output_comes_line_by_line   a line reaches the pipe while its
#       program still runs; an unfinished last line is ended before the next
#       program; a program that exits 0 without its case lines fails them
#   reports_hold_every_case   each case line is a testcase, the failing line
#       its failure's body (spanslow's too, which comes before its progress
#       text); start time, host and the library (path, sha256) in the
#       summary and the reports
#   statuses_are_signals_only_when_killed   exit 255 and 129 are statuses,
#       a death by SIGKILL is named
#   scratch_cleanup_removes_only_noted_names   a TMPDIR with a space, a
#       wildcard or a line break: SIGTERM removes the launcher's new file
#       there and nothing else
#   sigint_stops_program_and_removes_scratch   Ctrl-C's signal: the program
#       and its child are gone, no scratch file is left, status 130
#   sigterm_stops_program_and_removes_scratch  the same for SIGTERM, 143
#   sigint_with_reader_gone_still_removes_scratch  Ctrl-C of "main-job | cat":
#       the reader ends first, the job still cleans up
#   sigterm_during_the_build   the build stopped, every program in the
#       report as not run, 143
#   sigterm_between_programs   after spanone, before spanmix (strace sends
#       it as the job first looks at spanmix's file): 143, spanmix an error,
#       never started
#   sigterm_while_a_program_starts   while its stdbuf runs: stopped, 143
#   sigterm_as_the_program_is_forked   as the job forks the process that
#       runs spanone (strace sends it at that fork): stopped, 143, spanone
#       never started
#   sigterm_before_run_program_takes_it   after spanone's process is made,
#       before the job lets it start the program (strace sends it as the
#       job unblocks its signals after the fork): spanone never starts
#   reader_gone_leaves_a_complete_report   "main-job | head": 141, every
#       program in the report, no error text from the job
#   build_failure_leaves_complete_reports   no report of an earlier run left,
#       every program an error or not run
#   reports_name_tree_platform_and_library   the suites named after the
#       tree (its platform, or its reports-suite.txt), the classes after
#       suite and program without a dot, the program, host and library in
#       each suite's properties, each case's own time
#   reports_keep_one_line_end   CR LF and a CR alone in a program's output:
#       LF alone in the reports, the CR as a reference; UTF-8 kept
#   time_limit_stops_a_hung_program   the next programs still run
#   only_runs_the_given_programs   --only, and a name it does not know
#   windows_tree_runs_through_wine_run_sh   a tree with wine-run.sh: its
#       programs through it, d: as the scratch folder, CR LF line ends (LF
#       in the report), the suite "windows", each case the program's time
#   short_space_stops_after_first_failed_case   free space for a passing run
#       but not for what a failing one holds
#   verdict_text_before_ok   a case line with text between its progress
#       text and its "ok.": that case failed, the text its body
#   verdict_exit_status_after_all_ok   spanmix prints "ok." for every case
#       and exits 1: its last case failed, with the program's end
#   verdict_launcher_without_success_line   spangrow.exe exits 0 without
#       "spangrow: 5 records grown and read back": its case failed
#   small_disk_stops_before_any_program   a 4 MiB tmpfs as the scratch disk:
#       no program is started, the message has both figures and the folder
#   read_only_scratch_stops_before_any_program   a read-only tmpfs as the
#       scratch folder: no program is started, the message names the folder
# Every wait is a handshake: a stand-in says "ready" on file descriptor 3,
# which only the job's processes hold, so the test's read of it ends when
# they are all gone; stand-ins that must be stopped wait on a gate that the
# test opens at the end, and note that they survived. The ctest timeout is
# the only limit.
set -u
. "$(dirname "$0")/../support/test_lib.sh"
row=$1 source=$2 build_work=$3 child=$4
real_df=$(command -v df)
real_stdbuf=$(command -v stdbuf)
real_ldd=$(command -v ldd)
[ -x "${ZY_MAIN_JOB_RUNNER:-}" ] || zy_fail "ZY_MAIN_JOB_RUNNER names no runner: '${ZY_MAIN_JOB_RUNNER:-}'"

case $row in
  small_disk_* | read_only_*)
    # These mount a tmpfs: a fixed folder, so that a killed run's mount is found.
    work=$build_work/$row
    if mountpoint -q "$work/tree/scratch" 2>/dev/null; then umount "$work/tree/scratch"; fi
    rm -rf "$work"
    mkdir -p "$work" ;;
  *)
    # Small files only: on a memory file system where there is one.
    zy_temp_dir "$build_work" zytest-main-job
    work=$temp_dir ;;
esac
mounted="" job_pid=""

cleanup() {
  # Stand-ins still waiting at the gate go on and say so; nothing waits here.
  [ ! -e "$work/gate" ] || printf 'go\ngo\ngo\ngo\ngo\ngo\ngo\ngo\n' >&5 2>/dev/null
  [ -z "$job_pid" ] || kill "$job_pid" 2>/dev/null
  [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || umount -l "$mounted"
}
zy_at_exit cleanup
zy_show_on_fail "$work/out" "$work/err" "$work/survivors"

# The gate: stand-ins that are to be stopped wait here. The test holds it
# open for reading and writing, so that opening it never blocks and a line
# written to it never waits for a reader. A new one for each run of the
# job: lines a stopped stand-in never read would let the next one through.
new_gate() {
  exec 5>&-
  rm -f "$work/gate"
  mkfifo "$work/gate"
  exec 5<>"$work/gate"
}
new_gate

# What every stand-in can use: passing output of each program, hang (wait at
# the gate until the end of the row, then say it survived) and ready.
cat >"$work/programs.sh" <<'EOF'
gate=$work/gate
hang() { read -r go <"$gate"; echo "$1 survived" >>"$work/survivors"; }
ready() { echo "$1" >&3; }
spanone_passes() {
  printf '\n*** Testing files with one very big variable.\n'
  for f in 1 2; do printf '*** testing format %s file with byte variable with > 2**32 values...ok.\n' $f; done
  echo '*** Tests successful!'
}
spanmix_case() { printf '*** testing format %s with %s...' "$1" "$2"; }
spanmix_cases="a variable with 2**32 values|a byte variable with > 2**32 values|a short variable with > 2**32 values"
spanmix_passes() {
  printf '\n*** Testing fix for 3.6.2 large file bug in d:/temp/spanmix.zy.\n'
  for f in 1 2; do
    spanmix_case $f 'a variable with 2**32 values'; echo ok.
    spanmix_case $f 'a byte variable with > 2**32 values'; echo ok.
    spanmix_case $f 'a short variable with > 2**32 values'; echo ok.
  done
  echo '*** Tests successful!'
}
spanslow_passes() {
  printf '\n*** Testing large files, slowly.\n'
  printf '*** Creating large file d:/temp/spanslow.zy...ok\n'
  printf '*** Reading large file d:/temp/spanslow.zy...ok\n'
  echo '*** Tests successful!'
}
spangrow_passes() { echo 'spangrow: 5 records grown and read back'; }
EOF

# A copy of the job to run, with the need of every program in its scratch
# figures ("real": those of the project).
make_source() {  # [real]
  src=$work/src
  mkdir -p "$src/tools" "$src/tests/support"
  cp "$source/tools/main-job" "$src/tools/"
  printf '#!/bin/sh\necho "ensure-deps $*" >>"%s/calls"\n' "$work" >"$src/tools/ensure-deps"
  chmod +x "$src/tools/ensure-deps"
  if [ "${1:-}" = real ]; then
    cp "$source/tests/support/scratch_needs.txt" "$src/tests/support/"
  else
    set_need 1000 1000 1000 1000
  fi
  job=$src/tools/main-job
}

set_need() {  # <spanone> <spanmix> <spanslow> <spangrow> bytes
  {
    echo "# needs of the stand-ins"
    echo "spanone $1"
    echo "spanmix $2"
    echo "spanslow $3"
    echo "spangrow.exe $4"
  } >"$src/tests/support/scratch_needs.txt"
}

# A tree of stand-ins that pass, and the library it names.
make_tree() {  # <tree> [exe suffix]
  mkdir -p "$1/zy_test" "$1/scratch"
  for prog in spanone spanmix spanslow spangrow; do
    body="${prog}_passes"
    name=$prog
    [ "$prog" != spangrow ] || name=spangrow.exe
    stand_in "$1" "$name" "$body" "${2:-}"
  done
  printf 'the library under test\n' >"$work/libzyntra-7.so"
  echo "$work/libzyntra-7.so" >"$1/library-under-test.txt"
}

stand_in() {  # <tree> <program> <body> [exe suffix]
  file=$1/zy_test/${2%.exe}${4:-}
  [ -n "${4:-}" ] || file=$1/zy_test/$2
  printf '#!/bin/sh\nwork=%s\n. "$work/programs.sh"\necho "%s ran" >>"$work/started"\n%s\n' \
    "'$work'" "$2" "$3" >"$file"
  chmod +x "$file"
}

# A command of that name first on PATH, with the given body, then the real one.
stand_in_command() {  # <name> <body>
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nwork=%s\n. "$work/programs.sh"\n%s\n' "'$work'" "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
with_stand_ins() { env "PATH=$work/bin:$PATH" "$@"; }

# Starts the job in the background: stdout $work/out, stderr $work/err, and
# file descriptor 3 on the ready channel, which the test reads as 4.
start_job() {  # <command...>
  new_gate
  mkfifo "$work/ready"
  "$@" >"$work/out" 2>"$work/err" 3>"$work/ready" &
  job_pid=$!
  exec 4<"$work/ready"
}

await_ready() {  # <what>
  IFS= read -r said <&4 || zy_fail "$1: the job and all it started ended first"
}

# Waits for the job, opens the gate, and waits until every process that
# holds the ready channel (everything the job started) has ended.
end_job() {
  wait "$job_pid"
  status=$?
  job_pid=""
  printf 'go\ngo\ngo\ngo\ngo\ngo\ngo\ngo\n' >&5
  echo "waiting for every process the job started to end (one it left holds this)"
  while IFS= read -r said <&4; do :; done
  exec 4<&-
  [ ! -s "$work/survivors" ] || zy_fail "left running by the job: $(cat "$work/survivors")"
}

run_job() {  # <command...>: in the foreground, no ready channel
  "$@" >"$work/out" 2>"$work/err" 3>/dev/null
  status=$?
}

has_line() { grep -qxF -- "$2" "$1"; }
started() { [ -e "$work/started" ] && grep -qxF "$1 ran" "$work/started"; }

# <file> <python expression>: cases(p) lists (name, kind, message, body) of
# program p's testcases, kinds(p) their kinds, prop(p, name) a property,
# suites[p] its testsuite element.
check_xml() {
  if ! command -v python3 >/dev/null; then
    # The checks above this one held; the report's own were not made.
    zy_skip "python3 is needed to read the JUnit report $1 (tools/ensure-deps shells installs it)"
  fi
  python3 - "$1" "$2" <<'EOF' || zy_fail "JUnit report $1 does not hold: $2"
import sys, xml.etree.ElementTree as E
root = E.parse(sys.argv[1]).getroot()
# Each program's suite, by its property "program" (the suites are named
# after the tree).
suites = {[q.get("value") for q in s.iter("property") if q.get("name") == "program"][0]: s
          for s in root.iter("testsuite")}
def cases(p):
    out = []
    for c in suites[p].iter("testcase"):
        kids = [k for k in c if k.tag in ("failure", "error", "skipped")]
        k = kids[0] if kids else None
        out.append((c.get("name"), "passed" if k is None else k.tag,
                    "" if k is None else k.get("message"), "" if k is None else (k.text or "")))
    return out
def kinds(p): return [c[1] for c in cases(p)]
def prop(p, n): return {q.get("name"): q.get("value") for q in suites[p].iter("property")}[n]
ok = eval("(" + sys.argv[2] + ")")
if not ok: print(E.tostring(root, encoding="unicode")[:6000])
sys.exit(0 if ok else 1)
EOF
}

all_not_run_after() {  # <xml> <program> <reason>: every program after it skipped with it
  check_xml "$1" "all(k == 'skipped' for p in list(suites)[list(suites).index('$2') + 1:] for k in kinds(p)) and all(c[2] == \"not run: $3\" for p in list(suites)[list(suites).index('$2') + 1:] for c in cases(p))"
}

case $row in
  piped_output_comes_line_by_line)
    make_source
    tree=$work/tree
    make_tree "$tree"
    # A stdio program that prints a line and then waits: through a pipe its
    # line arrives only if the job makes its output line-buffered.
    # Its status is noted, so that a child that died is told apart from a
    # job that held its line back.
    stand_in "$tree" spanone "'$child' await-line <\"\$gate\"; echo \$? >\"\$work/child-status\""
    stand_in "$tree" spanmix 'echo "spanmix output"; kill -KILL $$'
    stand_in "$tree" spanslow 'echo "spanslow output"; exit 1'
    mkfifo "$work/pipe"
    "$job" --tree "$tree" >"$work/pipe" 2>&1 &
    job_pid=$!
    exec 6<"$work/pipe"
    : >"$work/out"
    while IFS= read -r line <&6; do
      printf '%s\n' "$line" >>"$work/out"
      [ "$line" != "before the wait" ] || break
    done
    if ! has_line "$work/out" "before the wait"; then
      [ ! -e "$work/child-status" ] ||
        zy_fail "the child ended with status $(cat "$work/child-status") before its line: the child, not the job, failed"
      zy_fail "the line printed before the wait did not reach the pipe while its program ran"
    fi
    echo go >&5
    cat <&6 >>"$work/out"
    child_status=$(cat "$work/child-status" 2>/dev/null)
    [ "$child_status" = 0 ] ||
      zy_fail "the child ended with status ${child_status:-unknown} after its line: the child, not the job, failed"
    wait "$job_pid"
    status=$?
    job_pid=""
    [ "$status" = 1 ] || zy_fail "status $status, not 1"
    free_line=$(grep -n '^== spanone: needs 1 KB free in '"$tree"'/scratch/d:/temp (a failing run can hold 2 KB), .* free there$' "$work/out") ||
      zy_fail "no line with spanone's need and the free space before it"
    grep -A1 -xF "unfinished" "$work/out" | grep -q '^== spanmix: needs 1 KB' ||
      zy_fail "spanone's unfinished line was not ended before spanmix's"
    has_line "$work/out" "spanmix output" || zy_fail "spanmix's output missing"
    check_xml "$tree/reports/main-job.xml" \
      "kinds('spanone') == ['failure'] * 2 and all('exited 0 without printing this case' in c[3] for c in cases('spanone')) and 'before the wait' in suites['spanone'].find('system-out').text"
    echo "ok: ${free_line#*:}"
    ;;

  reports_hold_every_case)
    make_source
    tree=$work/tree
    make_tree "$tree"
    # As the real programs print failures: spanone and spanmix flush the
    # progress text, then the failure line on stderr, then the verdict;
    # spanslow's error line comes before its unflushed progress text.
    stand_in "$tree" spanone "printf '\n*** Testing files with one very big variable.\n'
printf '*** testing format 1 file with byte variable with > 2**32 values...ok.\n'
printf '*** testing format 2 file with byte variable with > 2**32 values...'
echo 'Sorry! Unexpected result, spanone, line: 46' >&2
echo '1 failures'; echo '1 errors detected! Sorry!'; exit 2"
    stand_in "$tree" spanmix "printf '\n*** Testing fix for 3.6.2 large file bug in d:/temp/spanmix.zy.\n'
for f in 1 2; do
  spanmix_case \$f 'a variable with 2**32 values'; echo ok.
  spanmix_case \$f 'a byte variable with > 2**32 values'
  if [ \$f = 2 ]; then echo 'Sorry! Unexpected result, spanmix, line: 99' >&2; echo '1 failures'; else echo ok.; fi
  spanmix_case \$f 'a short variable with > 2**32 values'; echo ok.
done
echo '1 errors detected! Sorry!'; exit 2"
    stand_in "$tree" spanslow "printf '\n*** Testing large files, slowly.\n'
echo 'line 81 of spanslow: Permission denied' >&2
printf '*** Creating large file d:/temp/spanslow.zy...'; exit 1"
    before=$(date -u +%Y-%m-%dT%H:%M:%S)
    run_job "$job" --tree "$tree"
    [ "$status" = 1 ] || zy_fail "status $status, not 1"
    sha=$(sha256sum <"$work/libzyntra-7.so" | cut -d ' ' -f 1)
    grep -q "^main-job summary: tree $tree, library $work/libzyntra-7.so (sha256 $sha), host $(uname -n), started " "$work/out" ||
      zy_fail "the summary does not name the tree, the library and its hash, the host"
    has_line "$work/out" "spanone: exit status 2, wall time $(grep '^spanone,' "$tree/reports/main-job.csv" | cut -d , -f 5) s (cases: 1 passed, 1 failed)" ||
      zy_fail "spanone's summary line"
    grep -q '^spanmix: exit status 2, wall time .* (cases: 5 passed, 1 failed)$' "$work/out" || zy_fail "spanmix's summary line"
    grep -q '^spanslow: exit status 1, wall time .* (cases: 1 failed, 1 not run)$' "$work/out" || zy_fail "spanslow's summary line"
    check_xml "$tree/reports/main-job.xml" "
      cases('spanone') == [('testing format 1 file with byte variable with > 2**32 values', 'passed', '', ''),
                           ('testing format 2 file with byte variable with > 2**32 values', 'failure',
                            'Sorry! Unexpected result, spanone, line: 46', 'Sorry! Unexpected result, spanone, line: 46')]
      and kinds('spanmix') == ['passed'] * 4 + ['failure', 'passed']
      and cases('spanmix')[4][0] == 'testing format 2 with a byte variable with > 2**32 values'
      and cases('spanmix')[4][3] == 'Sorry! Unexpected result, spanmix, line: 99'
      and cases('spanslow') == [('Creating large file d:/temp/spanslow.zy', 'failure',
                                 'line 81 of spanslow: Permission denied', 'line 81 of spanslow: Permission denied'),
                                ('Reading large file d:/temp/spanslow.zy', 'skipped', 'not run: spanslow ended before this case', '')]
      and kinds('spangrow.exe') == ['passed']
      and (root.get('tests'), root.get('failures'), root.get('errors'), root.get('skipped')) == ('11', '3', '0', '1')
      and all(s.get('hostname') == '$(uname -n)' and '$before' <= root.get('timestamp') <= s.get('timestamp') for s in suites.values())
      and prop('spanmix', 'library') == '$work/libzyntra-7.so' and prop('spanmix', 'library_sha256') == '$sha'
      and prop('spanslow', 'exit_status') == '1' and prop('spanslow', 'result') == 'failed'"
    csv=$tree/reports/main-job.csv
    head -1 "$csv" | grep -qxF "program,result,exit_status,signal,wall_seconds,needed_bytes,failing_run_bytes,free_bytes,cases_passed,cases_failed,cases_error,cases_skipped,started_at,host,library,library_sha256,message" ||
      zy_fail "CSV header"
    grep -q "^spanmix,failed,2,,[0-9.]*,1000,6000,[0-9]*,5,1,0,0,[0-9T:-]*,\"$(uname -n)\",\"$work/libzyntra-7.so\",$sha,\"exit status 2, wall time [0-9.]* s\"$" "$csv" ||
      zy_fail "CSV row of spanmix"
    echo "ok: every case line a testcase, failing lines as bodies"
    ;;

  statuses_are_signals_only_when_killed)
    make_source
    tree=$work/tree
    make_tree "$tree"
    stand_in "$tree" spanone 'exit 255'
    stand_in "$tree" spanmix 'exit 129'
    stand_in "$tree" spanslow 'kill -KILL $$'
    run_job "$job" --tree "$tree"
    [ "$status" = 1 ] || zy_fail "status $status, not 1"
    grep -q '^spanone: exit status 255, wall time' "$work/out" || zy_fail "exit 255 is not reported as a status"
    grep -q '^spanmix: exit status 129, wall time' "$work/out" || zy_fail "exit 129 is not reported as a status"
    grep -q '^spanslow: killed by signal 9 (SIGKILL), shell status 137, wall time' "$work/out" ||
      zy_fail "a death by SIGKILL is not named"
    ! grep -q 'kill' "$work/err" || zy_fail "stderr: $(grep kill "$work/err")"
    grep -q '^spanone,failed,255,,' "$tree/reports/main-job.csv" || zy_fail "CSV row of spanone"
    grep -q '^spanslow,failed,137,SIGKILL,' "$tree/reports/main-job.csv" || zy_fail "CSV row of spanslow"
    check_xml "$tree/reports/main-job.xml" \
      "kinds('spanslow') == ['failure', 'skipped'] and cases('spanslow')[0][3].startswith('killed by signal 9 (SIGKILL)')"
    echo "ok: statuses and signals apart"
    ;;

  scratch_cleanup_removes_only_noted_names)
    make_source
    tree=$work/tree
    make_tree "$tree"
    # Makes its file in TMPDIR as the real program does, beside one that an
    # earlier run left there, then waits to be stopped.
    stand_in "$tree" spangrow.exe 'head -c 1000 /dev/zero >"$TMPDIR/spangrow-1.zy"; ready spangrow; hang spangrow'
    nl='
'
    for tmp in "data important" "g*" "line${nl}break"; do
      rm -rf "$work/t" "$src/important" "$work/out" "$work/err" "$work/ready"
      mkdir -p "$work/t/$tmp" "$work/t/gx" "$src/important"
      # What a name split at its blanks or widened as a pattern would reach.
      : >"$work/t/data"
      : >"$work/t/line"
      : >"$src/important/spangrow-1.zy"
      : >"$work/t/gx/spangrow-1.zy"
      : >"$work/t/$tmp/spangrow-0.zy"
      TMPDIR=$work/t/$tmp start_job "$job" --tree "$tree" --only spangrow.exe
      await_ready "spangrow.exe's start"
      kill -TERM "$job_pid"
      end_job
      [ "$status" = 143 ] || zy_fail "TMPDIR '$tmp': status $status, not 143"
      [ ! -e "$work/t/$tmp/spangrow-1.zy" ] || zy_fail "TMPDIR '$tmp': the launcher's file was left"
      for kept in "$work/t/data" "$work/t/line" "$src/important/spangrow-1.zy" "$work/t/gx/spangrow-1.zy" \
        "$work/t/$tmp/spangrow-0.zy"; do
        [ -e "$kept" ] || zy_fail "TMPDIR '$tmp': removed $kept, which the job did not make"
      done
      grep -qxF "main-job: removed scratch file $work/t/$tmp/spangrow-1.zy (1000 bytes)" "$work/err" ||
        zy_fail "TMPDIR '$tmp': the removal is not reported"
    done
    echo "ok: only the noted file removed"
    ;;

  sigint_stops_program_and_removes_scratch | sigterm_stops_program_and_removes_scratch | \
    sigint_with_reader_gone_still_removes_scratch)
    case $row in sigint*) sig=INT code=130 ;; *) sig=TERM code=143 ;; esac
    make_source
    tree=$work/tree
    make_tree "$tree"
    # Makes its scratch file and a child, as spanmix and the launcher do,
    # then waits to be stopped.
    stand_in "$tree" spanone "head -c 1000000 /dev/zero >d:/temp/spanone.zy
(hang spanone-child) &
printf 'spanone at work...'
ready spanone
hang spanone"
    # The job starts with SIGINT at its default, as from a terminal (a
    # shell's background command would ignore it).
    if [ "$row" = sigint_with_reader_gone_still_removes_scratch ]; then
      mkfifo "$work/pipe"
      cat <"$work/pipe" >"$work/piped" &
      reader=$!
      mkfifo "$work/ready"
      env --default-signal=INT "$job" --tree "$tree" >"$work/pipe" 2>"$work/err" 3>"$work/ready" &
      job_pid=$!
      exec 4<"$work/ready"
    else
      reader=""
      start_job env --default-signal=INT "$job" --tree "$tree"
    fi
    await_ready "spanone's start"
    if [ -n "$reader" ]; then kill "$reader"; wait "$reader"; fi
    kill -s "$sig" "$job_pid"
    end_job
    [ "$status" = "$code" ] || zy_fail "status $status after SIG$sig, not $code"
    left=$(ls -A "$tree/scratch/d:/temp")
    [ -z "$left" ] || zy_fail "scratch files left: $left"
    grep -qxF "main-job: removed scratch file $tree/scratch/d:/temp/spanone.zy (1000000 bytes)" "$work/err" ||
      zy_fail "the removal is not reported"
    if [ -z "$reader" ]; then
      grep -q "^spanone: interrupted by SIG$sig after" "$work/out" || zy_fail "no summary line for spanone"
      grep -qxF "spanmix: not run: interrupted by SIG$sig" "$work/out" ||
        zy_fail "no summary line for spanmix"
    fi
    ! started spanmix || zy_fail "spanmix started after the interrupt"
    check_xml "$tree/reports/main-job.xml" \
      "kinds('spanone') == ['error', 'skipped'] and 'SIG$sig' in cases('spanone')[0][2] and len(suites) == 4"
    all_not_run_after "$tree/reports/main-job.xml" spanone "interrupted by SIG$sig"
    echo "ok: status $status, nothing left"
    ;;

  sigterm_during_the_build | sigterm_while_a_program_starts)
    make_source
    case $row in
      sigterm_during_the_build)
        # The job's own tree, whose configure waits to be stopped, and the
        # reports of an earlier run there.
        stand_in_command cmake 'ready cmake; hang cmake'
        tree=$src/build/native
        mkdir -p "$tree/reports"
        echo "an earlier run" >"$tree/reports/main-job.xml"
        echo "an earlier run" >"$tree/reports/main-job.csv"
        set -- "$job" ;;
      sigterm_while_a_program_starts)
        tree=$work/tree
        make_tree "$tree"
        # spanone's process is there, the program not started yet.
        stand_in_command stdbuf "ready stdbuf; hang stdbuf; exec '$real_stdbuf' \"\$@\""
        set -- "$job" --tree "$tree" ;;
    esac
    start_job env "PATH=$work/bin:$PATH" "$@"
    await_ready "the step to interrupt"
    for report in "$tree/reports/main-job.xml" "$tree/reports/main-job.csv"; do
      [ ! -e "$report" ] || zy_fail "the report of an earlier run is there while the job runs: $report"
    done
    kill -TERM "$job_pid"
    end_job
    [ "$status" = 143 ] || zy_fail "status $status, not 143"
    xml=$tree/reports/main-job.xml
    case $row in
      sigterm_during_the_build)
        ! started spanone || zy_fail "a program started"
        grep -qxF "main-job: interrupted by SIGTERM during the build; no program was started" "$work/err" ||
          zy_fail "the message does not say the build was interrupted"
        check_xml "$xml" "kinds('spanone') == ['error', 'skipped'] and cases('spanone')[0][2] == 'not run: interrupted by SIGTERM during the build'"
        all_not_run_after "$xml" spanone "interrupted by SIGTERM" ;;
      sigterm_while_a_program_starts)
        ! started spanone || zy_fail "spanone started after the interrupt"
        check_xml "$xml" "kinds('spanone') == ['error', 'skipped'] and cases('spanone')[0][2].startswith('interrupted by SIGTERM after')"
        all_not_run_after "$xml" spanone "interrupted by SIGTERM" ;;
    esac
    echo "ok: status 143, a complete report, nothing left"
    ;;

  sigterm_between_programs | sigterm_as_the_program_is_forked | sigterm_before_run_program_takes_it)
    # strace sends SIGTERM to the job at one system call of its own:
    #   between: the first that names spanmix's file (the job checks it is
    #     there once spanone has ended, before anything of spanmix's start);
    #   forked: the fork of the process that runs spanone, while the job
    #     holds its stop signals;
    #   before_run_program: the second change of its signal mask from the
    #     held library lookup on, the one that lets them in again after that
    #     fork, before the job has let the new process start the program.
    # The last two attach to the job while its library lookup (ldd, its
    # last step before spanone's start) is held; the first runs the job.
    if ! command -v strace >/dev/null; then
      zy_skip "strace is needed to send a signal at a system call (apt-get install strace)"
    fi
    make_source
    tree=$work/tree
    make_tree "$tree"
    stand_in "$tree" spanone 'ready spanone; hang spanone'
    [ "$row" != sigterm_between_programs ] || stand_in "$tree" spanone 'spanone_passes'
    mkfifo "$work/strace-said"
    case $row in
      sigterm_between_programs)
        start_job strace -o "$work/strace.log" -P "$tree/zy_test/spanmix" -e trace=%file \
          -e inject=%file:signal=TERM:when=1 "$job" --tree "$tree" ;;
      *)
        calls=clone,clone3,fork,vfork when=1
        [ "$row" != sigterm_before_run_program_takes_it ] || calls=rt_sigprocmask when=2
        stand_in_command ldd "ready ldd; read -r go <\"\$gate\"; exec '$real_ldd' \"\$@\""
        start_job env "PATH=$work/bin:$PATH" "$job" --tree "$tree"
        await_ready "the job's library lookup before spanone's start"
        strace -p "$job_pid" -o "$work/strace.log" -e trace=$calls \
          -e inject=$calls:signal=TERM:when=$when 2>"$work/strace-said" &
        strace_pid=$!
        exec 7<"$work/strace-said"
        IFS= read -r said <&7 || zy_fail "strace ended before it attached to the job"
        case $said in
          *attached*) ;;
          *) zy_skip "strace could not attach to the job: $said" ;;
        esac
        echo go >&5 ;;
    esac
    end_job
    if [ "$row" != sigterm_between_programs ]; then
      wait "$strace_pid"
      exec 7<&-
    fi
    grep -q 'SIGTERM' "$work/strace.log" || zy_fail "strace did not send SIGTERM: $(cat "$work/strace.log")"
    [ "$status" = 143 ] || zy_fail "status $status, not 143"
    xml=$tree/reports/main-job.xml
    if [ "$row" = sigterm_between_programs ]; then
      started spanone || zy_fail "spanone did not run"
      ! started spanmix || zy_fail "spanmix started after the interrupt"
      check_xml "$xml" "kinds('spanone') == ['passed'] * 2 and kinds('spanmix') == ['error'] + ['skipped'] * 5 and cases('spanmix')[0][2] == 'not run: interrupted by SIGTERM before it started'"
      all_not_run_after "$xml" spanmix "interrupted by SIGTERM"
    else
      ! started spanone || zy_fail "spanone started after the job had the signal"
      check_xml "$xml" "kinds('spanone') == ['error', 'skipped'] and cases('spanone')[0][2].startswith('interrupted by SIGTERM after') and len(suites) == 4"
      all_not_run_after "$xml" spanone "interrupted by SIGTERM"
    fi
    echo "ok: status 143, the program the signal came before never started"
    ;;

  reader_gone_leaves_a_complete_report)
    make_source
    tree=$work/tree
    make_tree "$tree"
    # Three lines for the reader, then more after it has gone.
    stand_in "$tree" spanone 'echo one; echo two; echo three; ready spanone; read -r go <"$gate"; echo four; echo five'
    mkfifo "$work/pipe" "$work/ready"
    "$job" --tree "$tree" >"$work/pipe" 2>"$work/err" 3>"$work/ready" &
    job_pid=$!
    # As "main-job | head" does, the reader ends after a line; it ends right
    # after "three", after which nothing comes until the gate opens (its
    # count of lines would also take the job's own lines, which come first).
    sed '/^three$/q' <"$work/pipe" >"$work/out" &
    reader=$!
    exec 4<"$work/ready"
    await_ready "spanone's start"
    wait "$reader"
    echo go >&5
    end_job
    [ "$status" = 141 ] || zy_fail "status $status, not 141"
    xml=$tree/reports/main-job.xml
    check_xml "$xml" "kinds('spanone') == ['error', 'skipped'] and 'SIGPIPE' in cases('spanone')[0][2] and len(suites) == 4 and root.get('tests') == '11'"
    all_not_run_after "$xml" spanone "interrupted by SIGPIPE (the reader of the job's output went away)"
    ! started spanmix || zy_fail "spanmix started after the reader went away"
    # The job says why it stopped, and nothing else: no write error of its own.
    [ "$(grep -cv '^main-job: ' "$work/err")" = 0 ] || zy_fail "error text from the job: $(grep -v '^main-job: ' "$work/err")"
    echo "ok: status 141, every program in the report"
    ;;

  build_failure_leaves_complete_reports)
    make_source
    stand_in_command cmake 'echo "cmake $*" >>"$work/cmake-calls"
case " $* " in *" --build "*) echo "FAILED: liblib/zyntra.o"; exit 1 ;; esac'
    tree=$src/build/native
    mkdir -p "$tree/reports"
    echo "<testsuites tests=\"1\"/>" >"$tree/reports/main-job.xml"
    echo "an earlier run" >"$tree/reports/main-job.csv"
    run_job with_stand_ins "$job"
    [ "$status" = 1 ] || zy_fail "status $status, not 1"
    has_line "$work/out" "FAILED: liblib/zyntra.o" || zy_fail "the build's output is not shown"
    # Only what the job runs is built: the library, the programs, the
    # launcher and its real program.
    grep -q -- "--build --preset native -j [0-9]* --target zyntra spanone spanmix spanslow spangrow_launcher spangrow_real$" "$work/cmake-calls" ||
      zy_fail "the build is not of the job's targets only: $(cat "$work/cmake-calls")"
    ! grep -q "an earlier run" "$tree/reports/main-job.csv" || zy_fail "the earlier run's CSV is left"
    check_xml "$tree/reports/main-job.xml" "kinds('spanone') == ['error', 'skipped'] and cases('spanone')[0][2] == 'not run: the build failed (build: exit 1)' and root.get('tests') == '11'"
    all_not_run_after "$tree/reports/main-job.xml" spanone "the build failed"
    echo "ok: the build's failure in the reports"
    ;;

  reports_name_tree_platform_and_library)
    # The reports of several trees merge: each suite is named after the
    # tree (here by its platform; by reports-suite.txt where the tree has
    # one that is a name), each class after the suite and the program,
    # without a dot, and
    # each case has its own time: the cases' times add up to no more than
    # the program's (each taking the whole would).
    make_source
    tree=$work/tree
    make_tree "$tree"
    stand_in "$tree" spanslow "printf '\n*** Testing large files, slowly.\n'
printf '*** Creating large file d:/temp/spanslow.zy...'; exit 1"
    sha=$(sha256sum <"$work/libzyntra-7.so" | cut -d ' ' -f 1)
    # The tree's file, and the suite it gives: none, a name, one with a dot.
    for named in :native external-native:external-native odd.name:native; do
      suite=${named#*:}
      [ -z "${named%%:*}" ] || echo "${named%%:*}" >"$tree/reports-suite.txt"
      run_job "$job" --tree "$tree"
      [ "$status" = 1 ] || zy_fail "status $status, not 1"
      check_xml "$tree/reports/main-job.xml" "
        all(s.get('name') == '$suite' for s in suites.values())
        and [c.get('classname') for c in root.iter('testcase')] ==
            ['$suite-spanone'] * 2 + ['$suite-spanmix'] * 6 + ['$suite-spanslow'] * 2 + ['$suite-spangrow']
        and all(prop(p, 'program') == p and prop(p, 'host') == '$(uname -n)'
                and prop(p, 'library') == '$work/libzyntra-7.so' and prop(p, 'library_sha256') == '$sha'
                for p in suites)
        and all(__import__('re').fullmatch(r'[0-9]+\.[0-9]{3}', c.get('time') or '') for c in root.iter('testcase'))
        and [c.get('time') for c in suites['spanslow'].iter('testcase')][1] == '0.000'
        and all(sum(float(c.get('time')) for c in s.iter('testcase')) <= float(s.get('time')) + 0.002
                for s in suites.values())
        and [c.get('time') for c in suites['spangrow.exe'].iter('testcase')] == [suites['spangrow.exe'].get('time')]"
    done
    echo "ok: suites named after the tree, classes without dots, each case its time"
    ;;

  reports_keep_one_line_end)
    # A program's lines may end in CR LF, or hold a CR of their own, and
    # text that is UTF-8 or not: the XML has LF alone, the CR kept as a
    # reference, the UTF-8 as it is and any other byte as "?".
    make_source
    tree=$work/tree
    make_tree "$tree"
    stand_in "$tree" spanone "printf '\r\n*** Testing files with one very big variable.\r\n'
printf '*** testing format 1 file with byte variable with > 2**32 values...'
printf 'half\rway \303\251 \377\r\nnext\r\n' >&2; printf '1 failures\r\n'
printf '*** testing format 2 file with byte variable with > 2**32 values...ok.\r\n'; exit 2"
    run_job "$job" --tree "$tree"
    [ "$status" = 1 ] || zy_fail "status $status, not 1"
    for report in "$tree/reports/main-job.xml" "$tree/reports/main-job.csv"; do
      ! grep -q "$(printf '\r')" "$report" || zy_fail "$report holds a CR"
    done
    grep -qF 'half&#13;way' "$tree/reports/main-job.xml" || zy_fail "the CR of its own is not kept as a reference"
    check_xml "$tree/reports/main-job.xml" "
      cases('spanone')[0][3] == 'half\rway \u00e9 ?\nnext' and kinds('spanone') == ['failure', 'passed']
      and '\r' not in suites['spanone'].find('system-out').text.replace('half\rway', '')"
    echo "ok: one line end in the reports, UTF-8 kept"
    ;;

  time_limit_stops_a_hung_program)
    make_source
    tree=$work/tree
    make_tree "$tree"
    stand_in "$tree" spanmix 'date -u +%Y-%m-%dT%H:%M:%S >"$work/spanmix-start"; hang spanmix'
    start_job "$job" --tree "$tree" --time-limit 1
    end_job
    [ "$status" = 1 ] || zy_fail "status $status, not 1"
    grep -q '^spanmix: stopped at the time limit of 1 s, wall time' "$work/out" || zy_fail "no summary line for spanmix"
    started spangrow.exe || zy_fail "the programs after spanmix did not run"
    check_xml "$tree/reports/main-job.xml" "kinds('spanmix') == ['failure'] + ['skipped'] * 5 and cases('spanmix')[0][2].startswith('stopped at the time limit of 1 s') and cases('spanmix')[1][2] == 'not run: spanmix was stopped at the time limit' and kinds('spanslow') == ['passed'] * 2"
    # It ran for a second at least: the report's time is its start.
    check_xml "$tree/reports/main-job.xml" "suites['spanmix'].get('timestamp') <= '$(cat "$work/spanmix-start")'"
    echo "ok: stopped at its limit, the rest ran"
    ;;

  only_runs_the_given_programs)
    make_source
    tree=$work/tree
    make_tree "$tree"
    run_job "$job" --tree "$tree" --only spanslow,spangrow.exe
    [ "$status" = 0 ] || zy_fail "status $status, not 0"
    [ "$(cat "$work/started")" = "spanslow ran
spangrow.exe ran" ] || zy_fail "started: $(cat "$work/started")"
    check_xml "$tree/reports/main-job.xml" "list(suites) == ['spanslow', 'spangrow.exe']"
    rm -f "$work/started"
    run_job "$job" --tree "$tree" --only spanone,spanfour
    [ "$status" = 2 ] || zy_fail "an unknown name: status $status, not 2"
    has_line "$work/err" "main-job: --only: no program named spanfour (the programs: spanone spanmix spanslow spangrow.exe)" ||
      zy_fail "an unknown name is not refused by name"
    [ ! -e "$work/started" ] || zy_fail "started with an unknown name: $(cat "$work/started")"
    echo "ok: the given programs only"
    ;;

  windows_tree_runs_through_wine_run_sh)
    make_source
    tree=$work/tree
    make_tree "$tree" .exe
    # The launcher's real program makes its file in the prefix's TEMP.
    mkdir -p "$tree/wineprefix/drive_c/users/$(id -un)/Temp"
    # The tree's runner: how the job must start each program, and where.
    printf '#!/bin/sh\necho "$*" >>"%s/through-wine-run"\n[ -z "${ZY_WINE_DRIVE_D:-}" ] || echo "ZY_WINE_DRIVE_D reached it" >>"%s/through-wine-run"\nexec "$@" | sed "s/\\$/\\r/"\n' \
      "$work" "$work" >"$tree/wine-run.sh"
    chmod +x "$tree/wine-run.sh"
    ZY_WINE_DRIVE_D=/elsewhere run_job "$job" --tree "$tree"
    [ "$status" = 0 ] || zy_fail "status $status, not 0"
    [ "$(cat "$work/through-wine-run")" = "$tree/zy_test/spanone.exe
$tree/zy_test/spanmix.exe
$tree/zy_test/spanslow.exe
$tree/zy_test/spangrow.exe" ] || zy_fail "not each program through wine-run.sh, alone: $(cat "$work/through-wine-run")"
    grep -q "^== spanmix: needs 1 KB free in $tree/scratch/temp, .* free there$" "$work/out" ||
      zy_fail "the scratch folder is not d: of the tree (with no failing run's hold)"
    check_xml "$tree/reports/main-job.xml" "all(k == 'passed' for p in suites for k in kinds(p)) and root.get('tests') == '11'"
    # A Windows tree's suite; its programs' lines came in CR LF, the report's
    # in LF; where lines come in blocks each case takes the program's time.
    check_xml "$tree/reports/main-job.xml" "all(s.get('name') == 'windows' for s in suites.values())
      and all(c.get('time') == s.get('time') for s in suites.values() for c in s.iter('testcase'))"
    ! grep -q "$(printf '\r')" "$tree/reports/main-job.xml" || zy_fail "the report holds a CR"
    echo "ok: every case passed through wine-run.sh"
    ;;

  verdict_text_before_ok | verdict_exit_status_after_all_ok | verdict_launcher_without_success_line)
    # One program whose output reads almost as a pass; the job must not
    # count it as one: status 1, that case failed with the body it shows.
    make_source
    tree=$work/tree
    make_tree "$tree"
    case $row in
      verdict_text_before_ok)
        program=spanone
        stand_in "$tree" spanone "printf '\n*** Testing files with one very big variable.\n'
printf '*** testing format 1 file with byte variable with > 2**32 values...ok.\n'
printf '*** testing format 2 file with byte variable with > 2**32 values...read 7, not 99 ok.\n'
echo '*** Tests successful!'"
        expected="cases('spanone')[0][1] == 'passed' and cases('spanone')[1][1:3] == ('failure', 'read 7, not 99 ok.') and cases('spanone')[1][3].startswith('read 7, not 99 ok.')"
        summary='^spanone: exit status 0, wall time [0-9.]* s (cases: 1 passed, 1 failed)$' ;;
      verdict_exit_status_after_all_ok)
        program=spanmix
        stand_in "$tree" spanmix 'spanmix_passes; exit 1'
        expected="kinds('spanmix') == ['passed'] * 5 + ['failure'] and cases('spanmix')[5][3].startswith('exit status 1, wall time ') and cases('spanmix')[5][3].endswith(' s after this case passed')"
        summary='^spanmix: exit status 1, wall time [0-9.]* s (cases: 5 passed, 1 failed)$' ;;
      verdict_launcher_without_success_line)
        program=spangrow.exe
        stand_in "$tree" spangrow.exe 'echo "spangrow: 4 records grown and read back"'
        expected="cases('spangrow.exe') == [('spangrow.exe', 'failure', 'exited 0 without printing \"spangrow: 5 records grown and read back\"', 'exited 0 without printing \"spangrow: 5 records grown and read back\"')]"
        summary='^spangrow.exe: exit status 0, wall time [0-9.]* s (cases: 1 failed)$' ;;
    esac
    run_job "$job" --tree "$tree" --only "$program"
    [ "$status" = 1 ] || zy_fail "status $status, not 1: the job took $program for a pass"
    grep -q "$summary" "$work/out" || zy_fail "no summary line $summary"
    check_xml "$tree/reports/main-job.xml" "$expected and prop('$program', 'result') == 'failed'"
    grep -q "^$program,failed," "$tree/reports/main-job.csv" || zy_fail "the CSV does not say $program failed"
    echo "ok: $program did not pass"
    ;;

  short_space_stops_after_first_failed_case)
    make_source
    tree=$work/tree
    make_tree "$tree"
    # A need that fits the free space, a failing run's hold (six cases) that
    # does not.
    free=$("$real_df" -P -k "$tree/scratch" | awk 'NR == 2 { printf "%.0f", $4 * 1024 / 3 }')
    set_need 1000 "$free" 1000 1000
    stand_in "$tree" spanmix "printf '\n*** Testing fix for 3.6.2 large file bug in d:/temp/spanmix.zy.\n'
spanmix_case 1 'a variable with 2**32 values'; echo ok.
spanmix_case 1 'a byte variable with > 2**32 values'
echo 'Sorry! Unexpected result, spanmix, line: 77' >&2; echo '1 failures'
spanmix_case 1 'a short variable with > 2**32 values'
hang spanmix"
    start_job "$job" --tree "$tree"
    end_job
    [ "$status" = 1 ] || zy_fail "status $status, not 1"
    grep -q '^== spanmix: less than .* free: stopped after its first failed case$' "$work/out" ||
      zy_fail "the job does not say it stops spanmix after its first failed case"
    grep -q '^spanmix: stopped after its first failed case (a failing run can hold .*), wall time .* (cases: 1 passed, 1 failed, 4 not run)$' "$work/out" ||
      zy_fail "the summary does not say spanmix was stopped after its first failed case"
    started spangrow.exe || zy_fail "the programs after spanmix did not run"
    check_xml "$tree/reports/main-job.xml" "kinds('spanmix') == ['passed', 'failure'] + ['skipped'] * 4 and cases('spanmix')[1][3] == 'Sorry! Unexpected result, spanmix, line: 77' and cases('spanmix')[2][2].startswith('not run: spanmix was stopped after its first failed case')"
    echo "ok: stopped after the first failed case"
    ;;

  small_disk_stops_before_any_program | read_only_scratch_stops_before_any_program)
    make_source real
    tree=$work/tree
    make_tree "$tree"
    disk=$tree/scratch
    if [ "$(id -u)" != 0 ]; then
      zy_skip "mounting a tmpfs needs root; running as uid $(id -u)"
    fi
    if ! why=$(mount -t tmpfs -o size=4m zytest-main-job "$disk" 2>&1); then
      zy_skip "mount -t tmpfs refused: $why"
    fi
    mounted=$disk
    if [ "$row" = read_only_scratch_stops_before_any_program ]; then
      mount -o remount,ro "$disk" || zy_fail "the tmpfs could not be made read-only"
    fi
    run_job "$job" --tree "$tree"
    [ "$status" = 1 ] || zy_fail "status $status, not 1"
    [ ! -e "$work/started" ] || zy_fail "started: $(cat "$work/started")"
    xml=$tree/reports/main-job.xml
    if [ "$row" = read_only_scratch_stops_before_any_program ]; then
      grep -qxF "main-job: cannot write into $tree/scratch/d:/temp. The scratch folder is $tree/scratch:" "$work/err" ||
        zy_fail "no message naming the folder"
      grep -q 'natively the programs. "d:/temp" is relative to the folder they run from' "$work/err" ||
        zy_fail "the message does not say d:/temp is relative"
      grep -qxF "spanone: not run: cannot write into $tree/scratch/d:/temp (cases: 1 error, 1 not run)" "$work/out" ||
        zy_fail "no summary line"
      all_not_run_after "$xml" spanone "cannot write into $tree/scratch/d:/temp"
      echo "ok: stopped before spanone"
      exit 0
    fi
    grep -q "^== spanone: needs 4.3 GB free in $tree/scratch/d:/temp (a failing run can hold 8.6 GB), [0-9.]* MB free there$" "$work/out" ||
      zy_fail "no line with both figures"
    grep -q "^main-job: spanone needs 4.3 GB (4300000000 bytes) free in its scratch folder, but only$" "$work/err" ||
      zy_fail "no message with the need"
    grep -q "The scratch folder is $tree/scratch:$" "$work/err" || zy_fail "the message does not name the folder"
    check_xml "$xml" "kinds('spanone') == ['error', 'skipped'] and '4.3 GB' in cases('spanone')[0][2]"
    all_not_run_after "$xml" spanone "not enough free space for spanone"
    echo "ok: stopped before spanone"
    ;;

  *) zy_fail "unknown row $row" ;;
esac
