#!/bin/sh
# tools/fuzz in a copy of the repository, with stand-ins for tools/ensure-deps
# and cmake; the stand-in cmake's build makes stand-in fuzzing targets, which
# note their scratch folder (TMPDIR) and their process, then do what the row
# asks. One row per run:
#   fuzz_test.sh <row> <source dir> <work dir>
# Rows:
#   sigint_ends_with_its_status   Ctrl-C as a terminal sends it (SIGINT to
#       the whole process group) while a target runs: status 130
#   sigterm_ends_with_its_status   SIGTERM to the tool alone: it stops the
#       target itself; status 143
#   sighup_ends_with_its_status   SIGHUP to the tool alone: status 129
#   crash_names_its_input   the target keeps a crash input and fails:
#       status 1, FAILED, and the input named by its path
#   failure_without_input_says_so   the target fails and keeps no input:
#       status 1, FAILED, and no input named
# After a signal: no FAILED line, no input named, the target's process
# gone, and the scratch folder removed. A target that must be stopped says
# "ready" through a FIFO and waits, in its shell, on a gate the test holds
# open and never writes (as libFuzzer does, it ends with 72 on SIGINT and
# SIGTERM); the ctest timeout is the only limit.
set -u
. "$(dirname "$0")/../support/test_lib.sh"
row=$1 source=$2
zy_temp_dir "$3" zytest-fuzz
work=$temp_dir

case "$row" in
  sigint_ends_with_its_status) mode=wait signal=INT want=130 ;;
  sigterm_ends_with_its_status) mode=wait signal=TERM want=143 ;;
  sighup_ends_with_its_status) mode=wait signal=HUP want=129 ;;
  crash_names_its_input) mode=crash want=1 ;;
  failure_without_input_says_so) mode=fail want=1 ;;
  *) zy_fail "unknown row $row" ;;
esac

src=$work/src
mkdir -p "$src/tools" "$work/bin" || zy_fail "cannot make the copy in $src"
cp "$source/tools/fuzz" "$src/tools/"
printf '#!/bin/sh\nexit 0\n' >"$src/tools/ensure-deps"
mkfifo "$work/ready" "$work/gate" || zy_fail "cannot make FIFOs in $work"
exec 5<>"$work/gate"
zy_show_on_fail "$work/out" "$work/noted"
# A tool that fails to stop its target leaves no process behind the test.
zy_at_exit 'for p in $(sed -n "s/^pid //p" "$work/noted" 2>/dev/null); do kill "$p" 2>/dev/null; done'

# The target: notes its TMPDIR and its pid, then fails, crashes or waits.
cat >"$work/target" <<STANDIN
#!/bin/sh
echo "scratch \$TMPDIR" >>"$work/noted"
echo "pid \$\$" >>"$work/noted"
for arg do
  case "\$arg" in -artifact_prefix=*) prefix=\${arg#*=} ;; esac
done
case "$mode" in
  crash) echo "deadly input" >"\${prefix}crash-0123abcd"; echo "==1== ERROR: a crash"; exit 1 ;;
  fail) echo "==1== ERROR: a leak"; exit 1 ;;
esac
trap 'exit 72' INT TERM
echo ready >"$work/ready"
read -r go <"$work/gate"
exit 0
STANDIN
cat >"$work/bin/cmake" <<STANDIN
#!/bin/sh
# The build: the seed makers do nothing, the targets are the stand-in.
if [ "\$1" = --build ]; then
  mkdir -p "\$2"
  printf '#!/bin/sh\nexit 0\n' >"\$2/zy_fuzz_seeds"
  cp "\$2/zy_fuzz_seeds" "\$2/zy_ops_fuzz_seeds"
  cp "$work/target" "\$2/zy_open_fuzzer"
  cp "$work/target" "\$2/zy_ops_fuzzer"
  chmod +x "\$2"/zy_*
fi
exit 0
STANDIN
chmod +x "$src/tools/fuzz" "$src/tools/ensure-deps" "$work/bin/cmake"

# In a session of its own, as a terminal's job, SIGINT at its default.
PATH="$work/bin:$PATH" ZY_FUZZ_SECONDS=2 setsid env --default-signal=INT "$src/tools/fuzz" \
  >"$work/out" 2>&1 </dev/null &
pid=$!
if [ "$mode" = wait ]; then
  read -r said <"$work/ready" || zy_fail "the tool ended before its target was ready"
  case "$signal" in
    INT) kill -s INT -- "-$pid" ;;
    *) kill -s "$signal" "$pid" ;;
  esac
fi
wait "$pid"
status=$?
zy_expect_same "the status" "$status" "$want"

scratch=$(sed -n 's/^scratch //p' "$work/noted" | head -n 1)
[ -n "$scratch" ] || zy_fail "the target noted no scratch folder"
[ ! -e "$scratch" ] || zy_fail "the scratch folder $scratch was left"
echo "ok: the scratch folder is gone"
target=$(sed -n 's/^pid //p' "$work/noted" | tail -n 1)
! kill -0 "$target" 2>/dev/null || zy_fail "the target $target still runs"
echo "ok: no target left"

case "$mode" in
  wait)
    ! grep -q FAILED "$work/out" || zy_fail "a FAILED line after a signal"
    ! grep -q 'crash-\|input' "$work/out" || zy_fail "an input named after a signal"
    grep -q "stopped by a signal" "$work/out" || zy_fail "no word of the signal"
    echo "ok: stopped, nothing named" ;;
  crash)
    input=$src/build/fuzz/zy_open_fuzzer-crash-0123abcd
    [ -f "$input" ] || zy_fail "the target kept no input"
    grep -q FAILED "$work/out" || zy_fail "no FAILED line"
    grep -qxF "  build/fuzz/zy_open_fuzzer-crash-0123abcd" "$work/out" || zy_fail "the input is not named"
    echo "ok: the input that caused it is named" ;;
  fail)
    grep -q "FAILED.*the fuzzer kept no input" "$work/out" || zy_fail "no FAILED line saying that no input was kept"
    echo "ok: failed, no input named" ;;
esac
