#!/bin/sh
# run-tests.cmd under Wine's cmd beside tools/main-job on the same programs:
# the one runner, spanrun, built for Windows (the kit's) and natively (the
# main job's, running the programs through the tree's wine-run.sh). Their
# reports must agree case for case (suite, case name, status and, for a
# failed case, its body with the wall times taken out), and their exit
# statuses too; each row also checks what the kit's report must hold. One
# row per run:
#   same_report_test.sh <row> <source dir> <windows build> <work dir> <stand-in>
# Rows with stand-ins (kit_standin.exe with a script per program; a kit made
# for the row, then its programs replaced; the main job given a tree of the
# same stand-ins run through Wine):
#   passing      every case of every program passes
#   failing      spanone's first case fails (its line, with & < >, is the
#                body), spanmix ends inside its second case, spanslow's error
#                line comes before its progress text, the launcher exits 2
#   not_built    spanmix is missing: an error, the rest still run
#   only_named   only spanone and the launcher are planned
#   time_limit   spanmix hangs inside its second case: both (side by side) stop it at a time
#                limit of 120 s (well above a Wine start on a loaded machine),
#                and the launcher after it still runs
#   interrupted  spanmix, which has made its scratch file, hangs in its first
#                case: SIGINT to the job, and to the runner's processes (Wine
#                turns it into Ctrl-C): the case an error, the launcher not
#                run, the file removed
#   checks_named spancheck named as well (the runner only; the main job has
#                no such program): one case per verdict line, its text the
#                body of a failed one
#   odd_folder   the kit copied into a folder named with a space, & and
#                parentheses and started from there, as a user would: the
#                real launcher and its real program find the kit's library
#   bad_usage    an unknown program and a bad time limit: status 2, no
#                report; --help prints the usage and runs nothing
# and the verdicts that must not read as a pass (status 1 for both):
#   verdict_text_before_ok  spanone's second case line has text between its
#                progress text and its "ok.": that case failed, the text
#                its body
#   verdict_exit_status_after_all_ok  spanmix prints "ok." for every case
#                and exits 1: its last case failed
#   verdict_launcher_without_success_line  spangrow.exe exits 0 without
#                its success line: its case failed
#   verdict_spancheck_bad_status  spancheck prints only "ok" lines and exits
#                3, the status of a run with skipped cases (the runner only):
#                one more case, spancheck, failed with its exit status
# The row real_programs runs the kit's own programs, 4.3 GB in the build's
# scratch folder (skipped with the figures when less is free).
set -u
. "$(dirname "$0")/../../tests/support/test_lib.sh"
row=$1 source=$2 build=$3 work_base=$4 standin=$5
wine_run=$build/wine-run.sh
# The main job's side: the runner's native build, from the native tree.
# A Windows tree configured on its own (a user's external-windows) may have
# no native tree beside it: the rows cannot compare, and say how to run them.
[ -x "${ZY_MAIN_JOB_RUNNER:-}" ] ||
  zy_skip "no native runner at '${ZY_MAIN_JOB_RUNNER:-}': build the native tree first (cmake --preset native && cmake --build --preset native --target spanrun), or configure this tree with -DZY_NATIVE_TREE=<a built native tree>"
# Both reports hold what the programs print: Wine's own lines (its desktop
# process slow to start under load) would make them differ by chance.
export ZY_WINEDEBUG=-all

case $row in
  real_programs)
    # Beside the build's scratch folder, on the disk the big runs use.
    mkdir -p "$work_base" && work=$(mktemp -d "$work_base/zytest-runkit.XXXXXX") ||
      zy_fail "cannot make a folder in $work_base"
    zy_at_exit 'rm -rf "$work"' ;;
  *)
    # Small files only: on a memory file system where there is one.
    zy_temp_dir "$work_base" zytest-runkit
    work=$temp_dir ;;
esac
zy_show_on_fail "$work/runner.out" "$work/job.out" "$work/compare.out"

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# Drive d: of the row's own Wine prefix (wine-run.sh keeps one per folder
# name: about 700 MB each); the verdict rows share one, one at a time.
d_name=d-runkit-$row
case $row in verdict_*) d_name=d-runkit-verdicts ;; esac

kit=$work/kit
cmake "-DKIT_ARGS=$build/run-kit-args.cmake" "-DKIT_DIR=$kit" "-DKIT_ZIP=$work/kit.zip" \
  -P "$source/runkit/make_kit.cmake" >"$work/make.log" 2>&1 || { cat "$work/make.log"; zy_fail "make_kit.cmake failed"; }
[ -s "$kit/programs/library.txt" ] || zy_fail "the kit does not name its library"
library=$kit/programs/$(tr -d '\r' <"$kit/programs/library.txt")
[ -f "$library" ] || zy_fail "the kit has no $library"
for file in run-tests.cmd README.txt programs/spanrun.exe \
  programs/spanone.exe programs/spanmix.exe programs/spanslow.exe programs/spangrow.exe \
  programs/.libs/spangrow.exe; do
  [ -f "$kit/$file" ] || zy_fail "the kit has no $file"
done
[ -s "$work/kit.zip" ] || zy_fail "no zip of the kit"
# cmd wants CR LF: no line of the runner may end in a bare LF.
bare=$(tr -d '\r' <"$kit/run-tests.cmd" | wc -c)
all=$(wc -c <"$kit/run-tests.cmd")
lines=$(wc -l <"$kit/run-tests.cmd")
[ $((all - bare)) -eq "$lines" ] || zy_fail "run-tests.cmd has line ends without CR"

# The runner in a Wine prefix of its own whose d: is <folder>; the kit
# without the build's library folder on the DLL search path, as on a
# machine of its own.
run_runner() {  # <folder for d:> <args...>
  d=$1
  shift
  ZY_WINE_DRIVE_D=$d ZY_WINE_NO_LIBPATH=1 "$wine_run" cmd /c "$(windows_path "$kit/run-tests.cmd")" "$@" \
    >"$work/runner.out" 2>&1 </dev/null
}

if [ "$row" = odd_folder ]; then
  odd="$work/a b & (c)"
  mkdir -p "$odd" "$work/$d_name/temp"
  mv "$kit" "$odd/kit"
  kit=$odd/kit
  (cd "$kit" && ZY_WINE_DRIVE_D=$work/$d_name ZY_WINE_NO_LIBPATH=1 "$wine_run" cmd /c run-tests.cmd spangrow.exe \
    >"$work/runner.out" 2>&1 </dev/null)
  status=$?
  [ "$status" -eq 0 ] || zy_fail "the launcher from the kit: status $status"
  grep -q '^spangrow: 5 records grown and read back' "$work/runner.out" || zy_fail "the real program did not run"
  grep -q '<testcase classname="main-job.spangrow.exe" name="spangrow.exe">' "$kit/reports/main-job.xml" ||
    zy_fail "no report in the kit's folder"
  grep -q 'failures="0" errors="0" skipped="0"' "$kit/reports/main-job.xml" || zy_fail "the report is not a pass"
  echo "the kit runs from $odd"
  exit 0
fi

if [ "$row" = bad_usage ]; then
  mkdir -p "$work/$d_name"
  run_runner "$work/$d_name" spanone nosuch
  status=$?
  [ "$status" -eq 2 ] || zy_fail "an unknown program: status $status, not 2"
  grep -q 'no program named nosuch' "$work/runner.out" || zy_fail "the unknown program is not named"
  run_runner "$work/$d_name" --time-limit soon
  status=$?
  [ "$status" -eq 2 ] || zy_fail "a bad time limit: status $status, not 2"
  grep -q 'needs a number of seconds: soon' "$work/runner.out" || zy_fail "the bad time limit is not named"
  run_runner "$work/$d_name" --help
  status=$?
  [ "$status" -eq 0 ] || zy_fail "--help: status $status"
  grep -q '^usage: run-tests.cmd' "$work/runner.out" || zy_fail "--help prints no usage"
  ! grep -q '^==' "$work/runner.out" || zy_fail "--help started a run"
  [ ! -e "$kit/reports/main-job.xml" ] || zy_fail "a report after bad usage or --help"
  echo "bad usage refused with status 2, --help only prints"
  exit 0
fi

# The stand-ins' scripts: passing output of each program, or the row's.
title1() { echo "*** testing format $1 file with byte variable with > 2**32 values..."; }
spanmix_title() {
  case $2 in
    1) echo "*** testing format $1 with a variable with 2**32 values..." ;;
    2) echo "*** testing format $1 with a byte variable with > 2**32 values..." ;;
    3) echo "*** testing format $1 with a short variable with > 2**32 values..." ;;
  esac
}
script() {  # <program> -> its script on stdout
  case $row:$1 in
    failing:spanone)
      printf 'out \nout *** Testing files with one very big variable.\n'
      printf 'part %s\nflush\nerr Sorry! Unexpected result, spanone, line: 46 & <here>\nout 1 failures\n' "$(title1 1)"
      printf 'part %s\nout ok.\nout 1 errors detected! Sorry!\nexit 2\n' "$(title1 2)" ;;
    failing:spanmix)
      printf 'out \nout *** Testing fix for 3.6.2 large file bug in d:/temp/spanmix.zy.\n'
      printf 'part %s\nout ok.\npart %s\nexit 3\n' "$(spanmix_title 1 1)" "$(spanmix_title 1 2)" ;;
    failing:spanslow)
      printf 'out \nout *** Testing large files, slowly.\npart *** Creating large file d:/temp/spanslow.zy...\n'
      printf 'err line 57 of spanslow.cpp: No space left on device <&>\nexit 1\n' ;;
    failing:spangrow) printf 'err spangrow: create: No space & <left>\nexit 2\n' ;;
    verdict_text_before_ok:spanone)
      printf 'out \nout *** Testing files with one very big variable.\n'
      printf 'part %s\nout ok.\npart %s\nout read 7, not 99 ok.\n' "$(title1 1)" "$(title1 2)"
      echo 'out *** Tests successful!' ;;
    verdict_exit_status_after_all_ok:spanmix)
      printf 'out \nout *** Testing fix for 3.6.2 large file bug in d:/temp/spanmix.zy.\n'
      for f in 1 2; do for c in 1 2 3; do printf 'part %s\nout ok.\n' "$(spanmix_title $f $c)"; done; done
      printf 'out *** Tests successful!\nexit 1\n' ;;
    verdict_launcher_without_success_line:spangrow) echo 'out spangrow: 4 records grown and read back' ;;
    verdict_spancheck_bad_status:spancheck)
      printf 'out ok      fill-end: 1.00 s, 4.29 GB on disk, peak 12.3 MB\n'
      printf 'out ok      records-2g: 0.10 s, n/a on disk, peak 8.1 MB\n'
      printf 'out spancheck: 2 ok, 0 FAILED, 0 skipped\nexit 3\n' ;;
    interrupted:spanmix)
      printf 'out \nout *** Testing fix for 3.6.2 large file bug in d:/temp/spanmix.zy.\n'
      printf 'touch d:/temp/spanmix.zy\npart %s\nhang\n' "$(spanmix_title 1 1)" ;;
    time_limit:spanmix)
      printf 'out \nout *** Testing fix for 3.6.2 large file bug in d:/temp/spanmix.zy.\n'
      printf 'part %s\nout ok.\npart %s\nhang\n' "$(spanmix_title 1 1)" "$(spanmix_title 1 2)" ;;
    *:spancheck)
      printf 'out ok      fill-end: 1.00 s, 4.29 GB on disk, peak 12.3 MB\n'
      printf 'out FAILED  records-2g: zy_get_vara returned -40 "bad & <worse>": expected 7, got 0\n'
      printf 'out skipped short-file: needs 8.6 GB free in d:/temp, only 1.0 GB free\n'
      printf 'out spancheck: 1 ok, 1 FAILED, 1 skipped\nexit 1\n' ;;
    *:spanone)
      printf 'out \nout *** Testing files with one very big variable.\n'
      for f in 1 2; do printf 'part %s\nout ok.\n' "$(title1 $f)"; done
      echo 'out *** Tests successful!' ;;
    *:spanmix)
      printf 'out \nout *** Testing fix for 3.6.2 large file bug in d:/temp/spanmix.zy.\n'
      for f in 1 2; do for c in 1 2 3; do printf 'part %s\nout ok.\n' "$(spanmix_title $f $c)"; done; done
      echo 'out *** Tests successful!' ;;
    *:spanslow)
      printf 'out \nout *** Testing large files, slowly.\n'
      printf 'part *** Creating large file d:/temp/spanslow.zy...\nout ok\n'
      printf 'part *** Reading large file d:/temp/spanslow.zy...\nout ok\nout *** Tests successful!\n' ;;
    *:spangrow) echo 'out spangrow: 5 records grown and read back' ;;
  esac
}
place_standins() {  # <folder>
  for prog in spanone spanmix spanslow spangrow spancheck; do
    cp "$standin" "$1/$prog.exe"
    script "$prog" >"$1/$prog.script"
  done
  [ "$row" != not_built ] || rm -f "$1/spanmix.exe"
}

if [ "$row" = real_programs ]; then
  # The Windows tree itself for the main job, its scratch folder as d: for both.
  tree=$build
  d=$build/scratch
  need=4300000000
  free=$(df -P -k "$d" | awk 'NR == 2 { printf "%.0f\n", $4 * 1024 }')
  if [ "$free" -lt $((need + 200000000)) ]; then
    zy_skip "the programs need $need bytes free in $d (and some room), $free there"
  fi
  job_args="--tree $tree"
  runner_d=$d
  # The build's own prefix, d: its scratch folder, for the runner too.
  run_runner() {
    shift
    ZY_WINE_NO_LIBPATH=1 "$wine_run" cmd /c "$(windows_path "$kit/run-tests.cmd")" "$@" \
      >"$work/runner.out" 2>&1 </dev/null
  }
else
  # A tree of stand-ins for the main job, run through Wine with the same d:
  # as the runner (a folder named for the row: a Wine prefix of its own).
  tree=$work/tree
  mkdir -p "$tree/zy_test" "$tree/scratch/temp"
  ln -s "$tree/scratch" "$work/$d_name"
  runner_d=$work/$d_name
  cat >"$tree/wine-run.sh" <<EOS
#!/bin/sh
ZY_WINE_DRIVE_D='$runner_d' ZY_WINE_NO_LIBPATH=1 exec '$wine_run' "\$@"
EOS
  chmod +x "$tree/wine-run.sh"
  echo "$library" >"$tree/library-under-test.txt"
  place_standins "$tree/zy_test"
  place_standins "$kit/programs"
  job_args="--tree $tree"
  # The stand-ins write nothing, but both check the programs' free space.
  free=$(df -P -k "$tree/scratch" | awk 'NR == 2 { printf "%.0f\n", $4 * 1024 }')
  if [ "$free" -lt 4300000000 ]; then
    zy_skip "both check for 4300000000 bytes free in the scratch folder $tree/scratch, $free there"
  fi
fi

only_job="" only_runner=""
case $row in
  verdict_text_before_ok) only_job="--only spanone" only_runner="spanone" ;;
  verdict_exit_status_after_all_ok) only_job="--only spanmix" only_runner="spanmix" ;;
  verdict_launcher_without_success_line) only_job="--only spangrow.exe" only_runner="spangrow.exe" ;;
  only_named) only_job="--only spanone,spangrow.exe" only_runner="spanone spangrow.exe" ;;
  interrupted) only_job="--only spanmix,spangrow.exe" only_runner="spanmix spangrow.exe" ;;
  time_limit)
    only_job="--only spanmix,spangrow.exe --time-limit 120"
    only_runner="--time-limit 120 spanmix spangrow.exe" ;;
esac

if [ "$row" = verdict_spancheck_bad_status ]; then
  run_runner "$runner_d" spancheck
  status=$?
  [ "$status" -eq 1 ] || zy_fail "spancheck ended with status 3 and no skipped case: runner status $status, not 1"
  python3 - "$kit/reports/main-job.xml" >"$work/compare.out" 2>&1 <<'EOF' || zy_fail "spancheck's bad status is not a failed case"
import sys
import xml.etree.ElementTree as ET
cases = []
for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    failure = case.find("failure")
    cases.append((case.get("name"), None if failure is None else failure.text))
for c in cases: print(c)
if [c[0] for c in cases] != ["fill-end", "records-2g", "spancheck"] or cases[0][1] or cases[1][1]:
    sys.exit("not the two cases passed and one of the run's end")
if not (cases[2][1] or "").startswith("exit status 3, wall time "):
    sys.exit("the run's end is not a failure with its exit status")
print("spancheck: the bad status is a failed case")
EOF
  tail -n 1 "$work/compare.out"
  exit 0
fi

if [ "$row" = checks_named ]; then
  run_runner "$runner_d" spanone spancheck
  status=$?
  [ "$status" -eq 1 ] || zy_fail "a failed check: status $status, not 1"
  python3 - "$kit/reports/main-job.xml" >"$work/compare.out" 2>&1 <<'EOF' || zy_fail "spancheck's cases are not as it printed them"
import sys
import xml.etree.ElementTree as ET
got = []
for suite in ET.parse(sys.argv[1]).getroot().iter("testsuite"):
    for case in suite.iter("testcase"):
        status, body = "passed", None
        for tag in ("failure", "error", "skipped"):
            if case.find(tag) is not None:
                status, body = tag, case.find(tag).text or case.find(tag).get("message")
        got.append((suite.get("name"), case.get("name"), status, body))
for line in got: print(line)
expected = [
    ("spancheck", "fill-end", "passed", None),
    ("spancheck", "records-2g", "failure", 'zy_get_vara returned -40 "bad & <worse>": expected 7, got 0'),
    ("spancheck", "short-file", "skipped", "needs 8.6 GB free in d:/temp, only 1.0 GB free"),
]
if [g for g in got if g[0] == "spancheck"] != expected:
    sys.exit("spancheck's cases differ from what it printed")
if [g[0] for g in got] != ["spanone", "spanone", "spancheck", "spancheck", "spancheck"]:
    sys.exit("not the two programs named")
print("spancheck: 3 cases as printed")
EOF
  tail -n 1 "$work/compare.out"
  exit 0
fi

# The row interrupted: once the hung case's text is out (the output file
# holds it), SIGINT to the given processes; the run's own end is the
# handshake that follows.
interrupt_when_hung() {  # <output file> <pids...>
  out=$1
  shift
  until grep -q 'with a variable with 2\*\*32 values\.\.\.' "$out" 2>/dev/null; do
    kill -0 "$1" 2>/dev/null || zy_fail "it ended before the hung case: $(cat "$out")"
    sleep 0.2
  done
  kill -INT "$@" 2>/dev/null
}
# Ctrl-C in the runner's console: it reaches the kit's spanrun, not the
# program, which runs in a process group of its own (spanrun ends it). Found
# by the kit's own (unique) folder in the command line.
kit_processes() {
  KIT=$(windows_path "$kit") ps -eo pid=,args= | KIT=$(windows_path "$kit") awk 'index($0, ENVIRON["KIT"] "\\programs\\spanrun.exe") { print $1 }'
}

if [ "$row" = interrupted ]; then
  # Both start with SIGINT at its default, as from a terminal (a shell
  # starts a background command with it ignored).
  # shellcheck disable=SC2086
  env --default-signal=INT "$source/tools/main-job" $job_args $only_job >"$work/job.out" 2>&1 </dev/null &
  job_pid=$!
  interrupt_when_hung "$work/job.out" "$job_pid"
  wait "$job_pid"
  job_status=$?
  [ "$job_status" -eq 130 ] || zy_fail "the main job ended with $job_status after SIGINT, not 130"
  # The runner ends with 1, as every run that did not pass.
  job_status=1
  [ -e "$tree/scratch/temp/spanmix.zy" ] && zy_fail "the main job left spanmix's scratch file"
  (
    run_runner() {
      ZY_WINE_DRIVE_D=$runner_d ZY_WINE_NO_LIBPATH=1 env --default-signal=INT "$wine_run" cmd /c \
        "$(windows_path "$kit/run-tests.cmd")" "$@" >"$work/runner.out" 2>&1 </dev/null
    }
    run_runner $only_runner
  ) &
  runner_pid=$!
  until grep -q 'with a variable with 2\*\*32 values\.\.\.' "$work/runner.out" 2>/dev/null; do
    kill -0 "$runner_pid" 2>/dev/null || zy_fail "the runner ended before the hung case"
    sleep 0.2
  done
  # shellcheck disable=SC2046
  kill -INT $(kit_processes) 2>/dev/null
  wait "$runner_pid"
  runner_status=$?
  [ -e "$tree/scratch/temp/spanmix.zy" ] && zy_fail "the runner left spanmix's scratch file"
  grep -q 'interrupted by Ctrl-C; stopped spanmix' "$work/runner.out" || zy_fail "the runner does not say it was interrupted"
  [ "$(grep -c '^main-job summary:' "$work/runner.out")" = 1 ] || zy_fail "not one summary"
elif [ "$row" = time_limit ]; then
  # Both wait out their limit: side by side, as they share nothing (each its
  # own tree, scratch folder and reports).
  # shellcheck disable=SC2086
  "$source/tools/main-job" $job_args $only_job >"$work/job.out" 2>&1 </dev/null &
  job_pid=$!
  run_runner "$runner_d" $only_runner
  runner_status=$?
  wait "$job_pid"
  job_status=$?
else
  # shellcheck disable=SC2086
  "$source/tools/main-job" $job_args $only_job >"$work/job.out" 2>&1 </dev/null
  job_status=$?
  run_runner "$runner_d" $only_runner
  runner_status=$?
fi
[ -s "$tree/reports/main-job.xml" ] || zy_fail "the main job wrote no report (status $job_status)"
[ -s "$kit/reports/main-job.xml" ] || zy_fail "the runner wrote no report (status $runner_status)"
[ -s "$kit/reports/main-job.csv" ] || zy_fail "the runner wrote no CSV"
[ "$job_status" = "$runner_status" ] || zy_fail "main job status $job_status, runner status $runner_status"
grep -q '^main-job summary: tree ' "$work/runner.out" || zy_fail "the runner printed no summary"

python3 - "$tree/reports/main-job.xml" "$kit/reports/main-job.xml" "$kit/reports/main-job.csv" \
  "$library" "$row" >"$work/compare.out" 2>&1 <<'EOF' || zy_fail "the reports differ"
import csv, hashlib, re, sys
import xml.etree.ElementTree as ET
job_xml, runner_xml, runner_csv, dll, row = sys.argv[1:]

def cases(path):
    out = []
    for suite in ET.parse(path).getroot().iter("testsuite"):
        for case in suite.iter("testcase"):
            status, body = "passed", ""
            for tag in ("failure", "error", "skipped"):
                e = case.find(tag)
                if e is not None:
                    status, body = tag, (e.text or "")
            if status != "failure":
                body = ""
            body = re.sub(r"[0-9]+\.[0-9]+ s\b", "T s", body.replace("\r", ""))
            out.append((suite.get("name"), case.get("name"), status, body))
    return out

job, runner = cases(job_xml), cases(runner_xml)
for line in job: print("job:   ", line)
for line in runner: print("runner:", line)
if job != runner:
    sys.exit("the testcases differ")
planned = {"only_named": ["spanone", "spangrow.exe"], "time_limit": ["spanmix", "spangrow.exe"],
           "interrupted": ["spanmix", "spangrow.exe"], "verdict_text_before_ok": ["spanone"],
           "verdict_exit_status_after_all_ok": ["spanmix"],
           "verdict_launcher_without_success_line": ["spangrow.exe"]}.get(
    row, ["spanone", "spanmix", "spanslow", "spangrow.exe"])
if [s.get("name") for s in ET.parse(runner_xml).getroot().iter("testsuite")] != planned:
    sys.exit("not every planned program is in the runner's report")
statuses = [c[2] for c in runner]
expect_pass = row in ("passing", "only_named", "real_programs")
if expect_pass and set(statuses) != {"passed"}:
    sys.exit("a case did not pass: %s" % statuses)
if row == "failing":
    body = {(c[0], c[1]): c[3] for c in runner}
    first = body[("spanone", "testing format 1 file with byte variable with > 2**32 values")]
    if first != "Sorry! Unexpected result, spanone, line: 46 & <here>":
        sys.exit("spanone's failing line is not its case's body: %r" % first)
    if "No space left on device <&>" not in body[("spanslow", "Creating large file d:/temp/spanslow.zy")]:
        sys.exit("spanslow's error line is not its first case's body")
if row == "time_limit":
    body = {(c[0], c[1]): c[3] for c in runner}
    stopped = body[("spanmix", "testing format 1 with a byte variable with > 2**32 values")]
    if not stopped.startswith("stopped at the time limit of 120 s"):
        sys.exit("the hung case is not the one stopped at the time limit: %r" % stopped)
    if runner[-1][2] != "passed":
        sys.exit("the launcher after the hung program did not run")
verdicts = {
    "verdict_text_before_ok": [("spanone", "testing format 1 file with byte variable with > 2**32 values", "passed"),
                               ("spanone", "testing format 2 file with byte variable with > 2**32 values", "failure")],
    "verdict_exit_status_after_all_ok": [("spanmix", c[1], "passed") for c in runner[:5]] +
                                        [("spanmix", "testing format 2 with a short variable with > 2**32 values", "failure")],
    "verdict_launcher_without_success_line": [("spangrow.exe", "spangrow.exe", "failure")]}
if row in verdicts:
    if [c[:3] for c in runner] != verdicts[row]:
        sys.exit("the faulty program reads as a pass: %s" % runner)
    body = runner[-1][3] if row != "verdict_text_before_ok" else runner[1][3]
    want = {"verdict_text_before_ok": "read 7, not 99 ok.",
            "verdict_exit_status_after_all_ok": "exit status 1, wall time T s after this case passed",
            "verdict_launcher_without_success_line": 'exited 0 without printing "spangrow: 5 records grown and read back"'}[row]
    if not body.startswith(want):
        sys.exit("the failed case's body is %r, not %r" % (body, want))
if row == "interrupted" and runner[0][2] != "error":
    sys.exit("the interrupted case is not an error")
if row == "not_built" and ("spanmix", "testing format 1 with a variable with 2**32 values", "error", "") not in runner:
    sys.exit("the missing spanmix is not an error")
root = ET.parse(runner_xml).getroot()
digest = hashlib.sha256(open(dll, "rb").read()).hexdigest()
props = {p.get("name"): p.get("value") for p in root.find("testsuite").iter("property")}
if props.get("library_sha256") != digest:
    sys.exit("library_sha256 %s, the kit's DLL has %s" % (props.get("library_sha256"), digest))
for suite in root.iter("testsuite"):
    if not suite.get("hostname") or not re.match(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$", suite.get("timestamp", "")):
        sys.exit("suite %s without hostname or start time" % suite.get("name"))
rows = list(csv.DictReader(open(runner_csv, newline="")))
if [r["program"] for r in rows] != planned:
    sys.exit("the CSV does not hold every planned program")
print("same %d testcases" % len(runner))
EOF
tail -n 1 "$work/compare.out"
