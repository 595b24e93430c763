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
#   time_limit   spanmix hangs in its first case, and so does the launcher
#                after it: both (side by side) stop each at a time limit of
#                3 s, the launcher still started after spanmix was stopped
#                (a hang from the start: the same cases whether or not a
#                slow Wine start let the case's text out before the limit)
#   interrupted  spanmix, which has made its scratch file, hangs in its first
#                case: SIGINT to the job, and to the runner's processes (Wine
#                turns it into Ctrl-C): the case an error, the launcher not
#                run, the file removed
#   checks_named spancheck named as well (the runner only; the main job has
#                no such program): one case per verdict line, its text the
#                body of a failed one, each its own time; the line before it
#                gives the whole run's need of disk and memory from the
#                kit's real spancheck's --list
#   odd_folder   the kit copied into a folder named with a space, & and
#                parentheses and started from there, as a user would: the
#                real launcher and its real program find the kit's library
#   cjk_folder   the kit in a folder named outside the ANSI code page
#                (cjk 日本/kit): the runner reads its wide command line, makes
#                its reports there and names the folder in them
#   special_arguments  arguments holding & | < > ^ !, quoted as a user
#                quotes them in a command prompt: each a usage error,
#                status 2, none acting as a command or redirection
#   no_drive_d   no drive d: at all: the runner says so with the subst
#                lines that make one, status 1, no program started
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
. "$(dirname "$0")/../support/test_lib.sh"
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
# name); the verdict rows share one, one at a time, and so do the rows of
# the kit alone.
d_name=d-runkit-$row
case $row in
  verdict_*) d_name=d-runkit-verdicts ;;
  cjk_folder | special_arguments | no_drive_d) d_name=d-runkit-kit-alone ;;
esac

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
  grep -q '<testcase classname="kit-spangrow" name="spangrow.exe" time="[0-9.]*">' "$kit/reports/main-job.xml" ||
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
      printf 'part %s\nhang\n' "$(spanmix_title 1 1)" ;;
    time_limit:spangrow) echo hang ;;
    *:spancheck)
      # As spancheck does: the library first, then each verdict line flushed.
      printf 'out spancheck: library d:\\libzyntra-7.dll, SHA-256 0123\nflush\n'
      printf 'out ok      fill-end: 1.00 s, 4.29 GB on disk, peak 12.3 MB\nflush\n'
      printf 'out FAILED  records-2g: zy_get_vara returned -40 "bad & <worse>": expected 7, got 0\nflush\n'
      printf 'out skipped short-file: needs 8.6 GB free in d:/temp, only 1.0 GB free\nflush\n'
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

if [ "$row" = cjk_folder ]; then
  # Started from its folder, as a user would, with stand-ins that pass.
  cjk="$work/cjk 日本"
  mkdir -p "$cjk" "$work/$d_name/temp"
  mv "$kit" "$cjk/kit"
  kit=$cjk/kit
  place_standins "$kit/programs"
  (cd "$kit" && ZY_WINE_DRIVE_D=$work/$d_name ZY_WINE_NO_LIBPATH=1 "$wine_run" cmd /c run-tests.cmd spanone spangrow.exe \
    >"$work/runner.out" 2>&1 </dev/null)
  status=$?
  [ "$status" -eq 0 ] || zy_fail "the kit in $cjk: status $status"
  [ -s "$kit/reports/main-job.xml" ] && [ -s "$kit/reports/main-job.csv" ] || zy_fail "no reports in $kit/reports"
  grep -qF "run-tests summary: tree $(windows_path "$kit"), " "$work/runner.out" || zy_fail "the summary does not name the kit's folder"
  python3 - "$kit/reports/main-job.xml" "$(windows_path "$kit")" >"$work/compare.out" 2>&1 <<'EOF' || zy_fail "the report does not name the kit's folder"
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
trees = {p.get("value") for p in root.iter("property") if p.get("name") == "tree"}
print(trees, root.get("tests"), root.get("failures"))
if trees != {sys.argv[2]} or root.get("tests") != "3" or root.get("failures") != "0":
    sys.exit("not the folder %s, or not 3 cases passed" % sys.argv[2])
EOF
  echo "the kit runs from $cjk and reports there"
  exit 0
fi

if [ "$row" = special_arguments ]; then
  # Each as a user types it in a command prompt (a batch file's line): the
  # argument, quoted, arrives whole and is refused with its text. (A % in
  # it is not among them: Wine's cmd reads a % in a batch file's arguments
  # as the start of a variable again, which Windows' cmd does not.)
  mkdir -p "$work/$d_name/temp"
  place_standins "$kit/programs"
  tab=$(printf '\t')
  while IFS=$tab read -r args said; do
    printf '@"%s" %s\r\n' "$(windows_path "$kit/run-tests.cmd")" "$args" >"$work/typed.cmd"
    (cd "$work" && ZY_WINE_DRIVE_D=$work/$d_name ZY_WINE_NO_LIBPATH=1 "$wine_run" cmd /c typed.cmd \
      >"$work/runner.out" 2>&1 </dev/null)
    status=$?
    [ "$status" -eq 2 ] || zy_fail "run-tests.cmd $args: status $status, not 2"
    ! grep -q '^X' "$work/runner.out" || zy_fail "run-tests.cmd $args: a part ran as a command"
    [ ! -e "$work/made.txt" ] && [ ! -e "$kit/made.txt" ] || zy_fail "run-tests.cmd $args: a part redirected the output"
    tr -d '\r' <"$work/runner.out" | grep -qxF "run-tests: $said" || zy_fail "run-tests.cmd $args: not refused with its text ($said)"
    [ ! -e "$kit/reports" ] || zy_fail "run-tests.cmd $args: a run started"
  done <<EOF
"spangrow.exe&echo X"${tab}no program named spangrow.exe&echo X (the programs: spanone spanmix spanslow spangrow.exe spancheck)
--time-limit "5&echo X"${tab}--time-limit needs a number of seconds: 5&echo X
"spanone|echo X"${tab}no program named spanone|echo X (the programs: spanone spanmix spanslow spangrow.exe spancheck)
"spanone>made.txt"${tab}no program named spanone>made.txt (the programs: spanone spanmix spanslow spangrow.exe spancheck)
spanone "<made.txt"${tab}no program named <made.txt (the programs: spanone spanmix spanslow spangrow.exe spancheck)
"a^b"${tab}no program named a^b (the programs: spanone spanmix spanslow spangrow.exe spancheck)
"!PATH!"${tab}no program named !PATH! (the programs: spanone spanmix spanslow spangrow.exe spancheck)
EOF
  echo "each argument with & | < > ^ ! refused whole, none acting"
  exit 0
fi

if [ "$row" = no_drive_d ]; then
  # Drive d: names a folder that is not there: no such drive.
  run_runner "$work/$d_name" spanone
  status=$?
  [ "$status" -eq 1 ] || zy_fail "no drive d:: status $status, not 1"
  tr -d '\r' <"$work/runner.out" >"$work/runner.lf"
  grep -qF 'run-tests: cannot write into d:\temp: there is no drive d: on this machine.' "$work/runner.lf" ||
    zy_fail "the runner does not say that there is no drive d:"
  grep -qxF '    subst d: C:\zyntra-d' "$work/runner.lf" || zy_fail "no subst line to make drive d:"
  grep -qF '"subst d: /d" removes' "$work/runner.lf" || zy_fail "no subst line to remove it"
  ! grep -q '^== spanone:' "$work/runner.lf" || zy_fail "spanone was started"
  grep -qF 'not run: cannot write into d:\temp' "$kit/reports/main-job.xml" || zy_fail "the report does not say why"
  echo "no drive d:: the subst lines, no program started"
  exit 0
fi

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
  if [ "$row" = checks_named ]; then
    # What the kit's own spancheck says a whole run needs, for its stand-in.
    [ -f "$kit/programs/spancheck.exe" ] || zy_fail "the kit holds no spancheck.exe"
    ZY_WINE_DRIVE_D=$runner_d ZY_WINE_NO_LIBPATH=1 "$wine_run" "$kit/programs/spancheck.exe" --list \
      >"$work/list.out" 2>&1 </dev/null || zy_fail "spancheck --list: $(cat "$work/list.out")"
  fi
  place_standins "$kit/programs"
  [ "$row" != checks_named ] || tr -d '\r' <"$work/list.out" | sed 's/^/out /' >"$kit/programs/spancheck.list-script"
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
    only_job="--only spanmix,spangrow.exe --time-limit 3"
    only_runner="--time-limit 3 spanmix spangrow.exe" ;;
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
  # The line before it: the whole run's need of disk and memory, as the
  # kit's spancheck gives it (in the runner's rounding), not a stand-in figure.
  needs=$(tr -d '\r' <"$work/list.out" |
    awk '$1 == "whole" { printf "%.1f GB free in d:\\temp and %.1f GB of memory", $3 / 1e9, $(NF - 5) / 1e9 }')
  [ -n "$needs" ] || zy_fail "spancheck --list gives no whole run's need: $(cat "$work/list.out")"
  grep -qF "== spancheck: needs $needs, " "$work/runner.out" ||
    zy_fail "the line before spancheck does not give its need ($needs): $(grep '^== spancheck' "$work/runner.out")"
  python3 - "$kit/reports/main-job.xml" >"$work/compare.out" 2>&1 <<'EOF' || zy_fail "spancheck's cases are not as it printed them"
import sys
import xml.etree.ElementTree as ET
got = []
for suite in ET.parse(sys.argv[1]).getroot().iter("testsuite"):
    program = {p.get("name"): p.get("value") for p in suite.iter("property")}["program"]
    for case in suite.iter("testcase"):
        status, body = "passed", None
        for tag in ("failure", "error", "skipped"):
            if case.find(tag) is not None:
                status, body = tag, case.find(tag).text or case.find(tag).get("message")
        got.append((program, case.get("name"), status, body))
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
# Its lines come as it writes them: each case its own time, which add up to
# no more than the program's (each taking the whole would).
for suite in ET.parse(sys.argv[1]).getroot().iter("testsuite"):
    if suite.find("testcase").get("classname") == "kit-spancheck":
        times = [float(c.get("time")) for c in suite.iter("testcase")]
        if sum(times) > float(suite.get("time")) + 0.002:
            sys.exit("spancheck's cases take %s s, the program %s s" % (times, suite.get("time")))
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
  [ "$(grep -c '^run-tests summary:' "$work/runner.out")" = 1 ] || zy_fail "not one summary"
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
grep -q '^run-tests summary: tree ' "$work/runner.out" || zy_fail "the runner printed no summary"

# The job's suite is its tree's (the configure names it: windows, or
# external-windows in a tree against another library); a tree of stand-ins
# names none and takes the platform's.
job_suite=windows
[ -s "$tree/reports-suite.txt" ] && job_suite=$(head -n 1 "$tree/reports-suite.txt")
python3 - "$tree/reports/main-job.xml" "$kit/reports/main-job.xml" "$kit/reports/main-job.csv" \
  "$library" "$row" "$job_suite" >"$work/compare.out" 2>&1 <<'EOF' || zy_fail "the reports differ"
import csv, hashlib, re, sys
import xml.etree.ElementTree as ET
job_xml, runner_xml, runner_csv, dll, row, job_suite = sys.argv[1:]

def properties_of(suite):
    return {p.get("name"): p.get("value") for p in suite.iter("property")}

def cases(path):
    out = []
    for suite in ET.parse(path).getroot().iter("testsuite"):
        program = properties_of(suite)["program"]
        for case in suite.iter("testcase"):
            status, body = "passed", ""
            for tag in ("failure", "error", "skipped"):
                e = case.find(tag)
                if e is not None:
                    status, body = tag, (e.text or "")
            if status != "failure":
                body = ""
            body = re.sub(r"[0-9]+\.[0-9]+ s\b", "T s", body.replace("\r", ""))
            out.append((program, case.get("name"), status, body))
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
if [properties_of(s)["program"] for s in ET.parse(runner_xml).getroot().iter("testsuite")] != planned:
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
    # Each program stopped at the limit, not before: the launcher after
    # spanmix was started, and ran its 3 s.
    if [c[2] for c in runner] != ["failure"] + ["skipped"] * 5 + ["failure"]:
        sys.exit("not spanmix's first case and the launcher stopped: %s" % runner)
    if runner[1][3] or any(c[3] != "stopped at the time limit of 3 s, wall time T s" for c in (runner[0], runner[-1])):
        sys.exit("the stopped cases do not say the time limit: %s" % runner)
    for path in (job_xml, runner_xml):
        for suite in ET.parse(path).getroot().iter("testsuite"):
            if float(suite.get("time")) < 3:
                sys.exit("%s was stopped before its limit of 3 s: %s s" % (properties_of(suite)["program"], suite.get("time")))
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
# Reports that merge: the suites named after the tree (the job's a Windows
# tree: job_suite), the classes after suite and program without a dot, the program,
# host and library in each suite's properties, a time on each case (the
# Windows programs' lines come in blocks: each case that ran takes its
# program's time), and one line end, LF.
for path, name in ((job_xml, job_suite), (runner_xml, "kit")):
    for suite in ET.parse(path).getroot().iter("testsuite"):
        p = properties_of(suite)
        stem = p["program"][:-4] if p["program"].endswith(".exe") else p["program"]
        if suite.get("name") != name or p.get("host") != suite.get("hostname") or not p.get("library"):
            sys.exit("%s: suite %s, host %s, library %s" % (path, suite.get("name"), p.get("host"), p.get("library")))
        for case in suite.iter("testcase"):
            ran = case.find("skipped") is None
            if case.get("classname") != name + "-" + stem or "." in case.get("classname"):
                sys.exit("%s: class %s" % (path, case.get("classname")))
            if float(case.get("time")) != (float(suite.get("time")) if ran else 0):
                sys.exit("%s: case %s takes %s s, its program %s s" % (path, case.get("name"), case.get("time"), suite.get("time")))
for path in (job_xml, runner_xml, runner_csv):
    if b"\r" in open(path, "rb").read():
        sys.exit("%s holds a CR" % path)
print("same %d testcases" % len(runner))
EOF
tail -n 1 "$work/compare.out"
