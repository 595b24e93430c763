#!/bin/sh
# tools/test-external in a copy of the repository whose folder holds blanks
# and a "$", with stand-ins for cmake and ctest that record every call (a
# real configure and build of both platforms would take many minutes). The
# stand-in cmake makes the installed files each platform checks for (a
# library of a few bytes) and a configured tree's library-under-test.txt,
# and runs the real cmake for scripts (-P); the stand-in ctest writes a
# report in ctest's own form, one case passed and one skipped. One row per
# run:
#   test_external_test.sh <row> <source dir> <work dir> <cmake>
# Rows:
#   toolchain_path_stays_one_argument   the toolchain file reaches the
#       outside project's configure as one argument
#   users_trees_left_alone   the presets' own trees, build/external-native
#       and build/external-windows, set up by the user for a library of
#       theirs, are the same after the run, and no call names them nor
#       the main job's build/native and build/windows: the tool configures,
#       builds and tests trees of its own
#   reports_name_suite_and_library   each of its ctest runs writes JUnit,
#       whose suite is named external-native or external-windows, whose
#       cases' classnames carry that name, whose <properties> give the
#       library it judged (path and SHA-256), and whose skipped case has
#       its reason; the output lists that skip
set -u
. "$(dirname "$0")/../support/test_lib.sh"
row=$1 source=$2 work=$3 real_cmake=$4
zy_temp_dir "$work"

repo="$temp_dir/a repo \$x"
mkdir -p "$repo/tools" "$repo/cmake" "$repo/tests/external/consumer" "$temp_dir/bin" || zy_fail "cannot make the copy in $repo"
cp "$source/tools/test-external" "$source/tools/junit-label" "$source/tools/junit-skip-reasons" "$repo/tools/"
cp "$source/cmake/quoting.cmake" "$source/cmake/mingw-w64.cmake" "$repo/cmake/"
printf '#!/bin/sh\nexit 0\n' >"$repo/tools/ensure-deps"
calls="$temp_dir/calls"
zy_show_on_fail "$calls" "$temp_dir/out"
# The user's own trees, as a configure against their library left them.
for platform in native windows; do
  mkdir -p "$repo/build/external-$platform/reports"
  echo "/home/user/zyntra/libzyntra-7-$platform" >"$repo/build/external-$platform/library-under-test.txt"
  echo "ZY_LIBRARY_FILE:FILEPATH=/home/user/zyntra/libzyntra-7-$platform" >"$repo/build/external-$platform/CMakeCache.txt"
  echo '<testsuite name="(empty)">' >"$repo/build/external-$platform/reports/ctest.xml"
done
users_trees() {
  (cd "$repo/build" && find external-native external-windows -exec ls -ld --time-style=full-iso {} + &&
    cat external-*/library-under-test.txt external-*/CMakeCache.txt external-*/reports/ctest.xml)
}
users_trees >"$temp_dir/users-before"

# Each call: its arguments one a line, then a line "--".
cat >"$temp_dir/bin/cmake" <<STANDIN
#!/bin/sh
for arg do printf '%s\n' "\$arg"; done >>"$calls"
echo -- >>"$calls"
case " \$* " in
  *" -P "*) exec "$real_cmake" "\$@" ;;
  *" --install "*)
    prefix=\$4
    for file in lib/libzyntra-7.so bin/libzyntra-7.dll lib/libzyntra-7.dll.a include/zyntra.h \\
                lib/cmake/zyntra/zyntra-config.cmake lib/pkgconfig/zyntra.pc; do
      mkdir -p "\$(dirname "\$prefix/\$file")" && echo "\$file of \$prefix" >"\$prefix/\$file"
    done ;;
  *" --preset external-"*)
    # A configure: the tree after -B, else the preset's; its library in
    # the prefix given.
    tree="" prefix=""
    while [ \$# -gt 0 ]; do
      case "\$1" in
        --preset) tree=\${tree:-build/\$2}; shift ;;
        -B) tree=\$2; shift ;;
        -DZY_LIBRARY_PREFIX=*) prefix=\${1#*=} ;;
      esac
      shift
    done
    mkdir -p "\$tree"
    case "\$tree" in
      *windows) echo "\$prefix/bin/libzyntra-7.dll" ;;
      *) echo "\$prefix/lib/libzyntra-7.so" ;;
    esac >"\$tree/library-under-test.txt" ;;
esac
exit 0
STANDIN
cat >"$temp_dir/bin/ctest" <<STANDIN
#!/bin/sh
for arg do printf '%s\n' "\$arg"; done >>"$calls"
echo -- >>"$calls"
dir=.
while [ \$# -gt 0 ]; do
  case "\$1" in --test-dir) dir=\$2; shift ;; esac
  shift
done
mkdir -p "\$dir/reports"
cat >"\$dir/reports/ctest.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="(empty)"
	tests="2"
	failures="0"
	disabled="0"
	skipped="1"
	hostname=""
	time="0"
	timestamp="2026-01-01T00:00:00"
	>
	<testcase name="programs.WholeRun.Spanone" classname="programs.WholeRun.Spanone" time="1" status="run">
		<system-out></system-out>
	</testcase>
	<testcase name="spancheck.fill-end-byte" classname="spancheck.fill-end-byte" time="0.1" status="notrun">
		<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
		<system-out>x.cpp:1: Skipped
needs 4.3 GB free, 1.0 GB there
</system-out>
	</testcase>
</testsuite>
XML
exit 0
STANDIN
chmod +x "$repo/tools/test-external" "$repo/tools/ensure-deps" "$temp_dir/bin/cmake" "$temp_dir/bin/ctest"

PATH="$temp_dir/bin:$PATH" "$repo/tools/test-external" -j 1 >"$temp_dir/out" 2>&1

case "$row" in
  toolchain_path_stays_one_argument)
    # The configure of the outside project for Windows, among the calls.
    found=$(awk -v want="-DCMAKE_TOOLCHAIN_FILE=$repo/cmake/mingw-w64.cmake" '
      $0 == "--" { if (consumer && toolchain) found = 1; consumer = toolchain = 0; next }
      $0 == "tests/external/consumer" { consumer = 1 }
      $0 == want { toolchain = 1 }
      END { print found ? "yes" : "no" }' "$calls")
    [ "$found" = yes ] || zy_fail "no configure of the outside project with the toolchain as one argument; calls:"
    echo "ok: the toolchain file is one argument" ;;
  users_trees_left_alone)
    users_trees >"$temp_dir/users-after"
    cmp -s "$temp_dir/users-before" "$temp_dir/users-after" ||
      zy_fail "the user's trees changed:$(printf '\n'; diff "$temp_dir/users-before" "$temp_dir/users-after")"
    echo "ok: the user's trees are as they were"
    ! grep -n 'build/external-\|build/native/\|build/windows/' "$calls" ||
      zy_fail "a call names the user's trees or the main job's"
    echo "ok: no call names them, nor the main job's build/native and build/windows"
    for platform in native windows; do
      grep -qx "build/test-external-$platform" "$calls" || zy_fail "no call names build/test-external-$platform"
    done
    echo "ok: the tool's own trees were used" ;;
  reports_name_suite_and_library)
    command -v python3 >/dev/null || zy_skip "python3 is needed to parse the reports"
    for platform in native windows; do
      report="$repo/build/test-external-$platform/reports/ctest.xml"
      zy_show_on_fail "$report"
      case "$platform" in
        windows) library="$repo/build/windows-ci/zyntra-prefix/bin/libzyntra-7.dll" ;;
        *) library="$repo/build/native-ci/zyntra-prefix/lib/libzyntra-7.so" ;;
      esac
      [ -f "$library" ] || zy_fail "no library $library installed"
      hash=$(sha256sum <"$library")
      python3 - "$report" "external-$platform" "$library" "${hash%% *}" <<'PY'
import sys, xml.etree.ElementTree as E
report, suite, library, sha = sys.argv[1:]
root = E.parse(report).getroot()
bad = []
if root.get("name") != suite:
    bad.append("suite %r, not %r" % (root.get("name"), suite))
properties = {p.get("name"): p.get("value") for p in root.iter("property")}
if properties != {"library": library, "library_sha256": sha}:
    bad.append("properties %r" % properties)
for case in root.iter("testcase"):
    if case.get("classname") != suite + "." + case.get("name"):
        bad.append("classname %r" % case.get("classname"))
skipped = [c.find("skipped").get("message") for c in root.iter("testcase") if c.find("skipped") is not None]
if skipped != ["needs 4.3 GB free, 1.0 GB there"]:
    bad.append("skipped %r" % skipped)
for line in bad:
    print("FAIL: %s: %s" % (report, line))
sys.exit(1 if bad else 0)
PY
      zy_expect_same "the report of external-$platform" "$?" 0
      grep -qF "== skipped in build/test-external-$platform/reports/ctest.xml: 1" "$temp_dir/out" ||
        zy_fail "the output does not list the skip of external-$platform"
    done ;;
  *) zy_fail "unknown row $row" ;;
esac
