#!/bin/sh
# --help of tools/main-job and tools/bench prints the tool's own usage and
# does nothing else: a copy of the tool runs with stand-ins for
# tools/ensure-deps, cmake and apt-get first on PATH, which note any call.
#   help_test.sh <tool> <source dir> <work dir>
set -u
. "$(dirname "$0")/../support/test_lib.sh"
tool=$1 source=$2
zy_temp_dir "$3" zytest-help
work=$temp_dir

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
zy_show_on_fail "$work/out" "$work/err" "$work/calls"
zy_expect_same "the status" "$status" 0
head -n 1 "$work/out" | grep -q "^usage: tools/$tool " || zy_fail "no usage of tools/$tool first"
grep -q -- "--help" "$work/out" || zy_fail "the usage does not list --help"
[ ! -e "$work/calls" ] || zy_fail "it did more: $(cat "$work/calls")"
[ ! -e "$src/build" ] || zy_fail "it made $src/build"
echo "ok: the usage of tools/$tool, nothing else"
