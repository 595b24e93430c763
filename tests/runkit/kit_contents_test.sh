#!/bin/sh
# The kit's contents for a library that needs a DLL of its own: made by
# make_kit.cmake with the stand-in library kit_dep_outer, whose DLL
# kit_dep_inner lies in a folder of DLL_DIRS. The kit must hold both, name
# the library in programs/library.txt, and copy no system DLL.
#   kit_contents_test.sh <source dir> <windows build> <work dir> <outer dll> <inner dll>
set -u
. "$(dirname "$0")/../support/test_lib.sh"
source=$1 build=$2 work_base=$3 outer=$4 inner=$5
zy_temp_dir "$work_base" zytest-runkit-contents
work=$temp_dir
zy_show_on_fail "$work/make.log" "$work/kit/programs"

cmake "-DKIT_ARGS=$build/run-kit-args.cmake" "-DKIT_DIR=$work/kit" "-DKIT_ZIP=$work/kit.zip" \
  "-DLIBRARY=$outer" "-DDLL_DIRS=$(dirname "$inner")" \
  -P "$source/runkit/make_kit.cmake" >"$work/make.log" 2>&1 || zy_fail "make_kit.cmake failed"
bin=$work/kit/programs
[ -f "$bin/$(basename "$outer")" ] || zy_fail "the library is not in the kit"
[ -f "$bin/$(basename "$inner")" ] || zy_fail "the DLL the library needs is not in the kit"
for dll in "$outer" "$inner"; do
  [ -f "$bin/.libs/$(basename "$dll")" ] || zy_fail "$(basename "$dll") is not beside the launcher's real program"
done
[ "$(tr -d '\r' <"$bin/library.txt")" = "$(basename "$outer")" ] || zy_fail "library.txt does not name the library"
for dll in "$bin"/*.dll "$bin"/*.DLL; do
  [ -e "$dll" ] || continue
  case $(basename "$dll") in
    "$(basename "$outer")" | "$(basename "$inner")") ;;
    *) zy_fail "a DLL the kit should not carry: $(basename "$dll")" ;;
  esac
done
# The zip holds the same folder.
unzip -l "$work/kit.zip" >"$work/zip.list" 2>/dev/null || python3 -m zipfile -l "$work/kit.zip" >"$work/zip.list"
grep -q "zyntra-span/programs/$(basename "$inner")" "$work/zip.list" || grep -q "kit/programs/$(basename "$inner")" "$work/zip.list" \
  || zy_fail "the zip lacks the needed DLL"
echo "the kit carries $(basename "$outer") and $(basename "$inner"), no system DLL"
