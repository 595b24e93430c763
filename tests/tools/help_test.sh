#!/bin/sh
# The command line of every tool in tools/: --help prints the tool's own
# usage and exits 0; an unknown option, a missing value or a bad one gives
# a line on stderr and exit 2. Either way the tool does nothing else: a copy
# of it runs beside stand-ins for the other tools, with stand-ins for
# cmake, ctest, apt-get, dpkg-query and gnuplot first on PATH, which note
# any call. The rows are in usage_rows.txt; one row per run:
#   help_test.sh <row> <source dir> <work dir>
# The row every_tool_has_rows checks that each tool in tools/ has a row
# for --help and one for bad usage.
set -u
. "$(dirname "$0")/../support/test_lib.sh"
row=$1 source=$2
rows=$(dirname "$0")/usage_rows.txt
zy_temp_dir "$3" zytest-help
work=$temp_dir

if [ "$row" = every_tool_has_rows ]; then
  for path in "$source"/tools/*; do
    [ -f "$path" ] && [ -x "$path" ] || continue
    tool=${path##*/}
    awk -v t="$tool" '$2 == t && $3 == 0 { help = 1 } $2 == t && $3 == 2 { bad = 1 }
      END { exit !(help && bad) }' "$rows" || zy_fail "tools/$tool lacks a --help row or a bad-usage row in $rows"
    echo "ok: tools/$tool has its rows"
  done
  exit 0
fi

line=$(awk -v r="$row" '$1 == r' "$rows")
[ -n "$line" ] || zy_fail "no row $row in $rows"
set -f
# shellcheck disable=SC2086
set -- $line
set +f
tool=$2 want_status=$3 want_lines=$4 want_text=$(printf '%s' "$5" | tr _ ' ')
shift 5

src=$work/src
mkdir -p "$src/tools" "$work/bin"
for name in ensure-deps fuzz junit-label junit-skip-reasons test-external main-job bench test \
            bin/cmake bin/ctest bin/apt-get bin/dpkg-query bin/gnuplot; do
  case "$name" in bin/*) file=$work/$name ;; *) file=$src/tools/$name ;; esac
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "${name#bin/}" "$work" >"$file"
  chmod +x "$file"
done
cp "$source/tools/$tool" "$src/tools/"
[ ! -d "$source/tools/$tool.d" ] || cp -R "$source/tools/$tool.d" "$src/tools/"

PATH=$work/bin:$PATH "$src/tools/$tool" "$@" >"$work/out" 2>"$work/err" </dev/null
status=$?
zy_show_on_fail "$work/out" "$work/err" "$work/calls"
zy_expect_same "the status of tools/$tool $*" "$status" "$want_status"
if [ "$want_status" = 0 ]; then
  head -n 1 "$work/out" | grep -q "^usage: tools/$tool\( \|$\)" || zy_fail "no usage of tools/$tool first"
  grep -q -- "--help" "$work/out" || zy_fail "the usage does not list --help"
else
  [ ! -s "$work/out" ] || zy_fail "it printed on stdout"
  zy_expect_same "the lines on stderr" "$(wc -l <"$work/err" | tr -d ' ')" "$want_lines"
  head -n 1 "$work/err" | grep -qF -- "$want_text" || zy_fail "the first line on stderr does not say '$want_text'"
fi
[ ! -e "$work/calls" ] || zy_fail "it did more: $(cat "$work/calls")"
[ ! -e "$src/build" ] || zy_fail "it made $src/build"
echo "ok: tools/$tool $* answered and did nothing else"
