#!/bin/sh
# --help of tools/main-job and tools/bench prints the tool's own usage and
# does nothing else: a copy of the tool runs with stand-ins for
# tools/ensure-deps, cmake and apt-get first on PATH, which note any call.
#   help_test.sh <tool> <source dir> <work dir>
set -u
tool=$1 source=$2
base=${ZY_TEST_TMPDIR:-}
if [ -z "$base" ]; then
  base=$3
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
fi
mkdir -p "$base"
work=$(mktemp -d "$base/zytest-help.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP

src=$work/src
mkdir -p "$src/tools" "$work/bin"
cp "$source/tools/$tool" "$src/tools/"
[ ! -d "$source/tools/$tool.d" ] || cp -R "$source/tools/$tool.d" "$src/tools/"
for name in tools/ensure-deps bin/cmake bin/apt-get bin/gnuplot; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "${name#*/}" "$work" >"$work/${name#tools/}"
  chmod +x "$work/${name#tools/}"
done
mv "$work/ensure-deps" "$src/tools/ensure-deps"

PATH=$work/bin:$PATH "$src/tools/$tool" --help >"$work/out" 2>"$work/err"
status=$?
fail() {
  echo "FAIL: $*"
  for f in "$work/out" "$work/err" "$work/calls"; do [ -e "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}
[ "$status" = 0 ] || fail "status $status, not 0"
head -n 1 "$work/out" | grep -q "^usage: tools/$tool " || fail "no usage of tools/$tool first"
grep -q -- "--help" "$work/out" || fail "the usage does not list --help"
[ ! -e "$work/calls" ] || fail "it did more: $(cat "$work/calls")"
[ ! -e "$src/build" ] || fail "it made $src/build"
echo "ok: the usage of tools/$tool, nothing else"
