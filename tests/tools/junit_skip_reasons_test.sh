#!/bin/sh
# tools/junit-skip-reasons on a report in ctest's own form: each skipped
# case gets its reason (GoogleTest's skip message, or a shell test's
# "skipped: ..." line) in its <skipped> element, quotes and markup escaped;
# other cases and a skip without a reason stay as they were; the listing it
# prints names every skipped case with its reason, and only those.
#   junit_skip_reasons_test.sh <source dir> <work dir>
set -u
. "$(dirname "$0")/../support/test_lib.sh"
source=$1
zy_temp_dir "$2"
# The report's folder holds a blank and a backslash, which the listing gives
# as they are.
work="$temp_dir/junit-skip reasons\\n"
mkdir "$work" || zy_fail "cannot make $work"
xml=$work/ctest.xml
cat >"$xml" <<'EOF2'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="t" tests="4" failures="1" disabled="0" skipped="3" hostname="" time="0" timestamp="2026-01-01T00:00:00">
	<testcase name="gtest_skip" classname="gtest_skip" time="0.1" status="notrun">
		<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
		<system-out>Running main() from gtest_main.cc
[ RUN      ] A.B
/x/big_test.cpp:41: Skipped
needs 4.3 GB free in "d:/temp" &lt;scratch&gt; &amp; more, 1.0 GB there

[  SKIPPED ] A.B (0 ms)
</system-out>
	</testcase>
	<testcase name="shell_skip" classname="shell_skip" time="0.1" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
		<system-out>skipped: mount -t tmpfs refused: permission denied
</system-out>
	</testcase>
	<testcase name="silent_skip" classname="silent_skip" time="0.1" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
		<system-out></system-out>
	</testcase>
	<testcase name="failed" classname="failed" time="0.1" status="fail">
		<failure message=""/>
		<system-out>/x/y.cpp:3: Skipped
not a skip
</system-out>
	</testcase>
</testsuite>
EOF2
"$source/tools/junit-skip-reasons" "$xml" >"$work/listing"
zy_expect_same "tools/junit-skip-reasons' status" "$?" 0
cat >"$work/listing.expected" <<EOF2
== skipped in $xml: 3
  gtest_skip: needs 4.3 GB free in "d:/temp" <scratch> & more, 1.0 GB there
  shell_skip: mount -t tmpfs refused: permission denied
  silent_skip: SKIP_RETURN_CODE=77
EOF2
cmp -s "$work/listing.expected" "$work/listing" ||
  zy_fail "the listing differs:$(printf '\n'; diff "$work/listing.expected" "$work/listing")"
command -v python3 >/dev/null || zy_skip "python3 is needed to parse the report"
python3 - "$xml" <<'EOF2'
import sys, xml.etree.ElementTree as E
cases = {c.get("name"): c for c in E.parse(sys.argv[1]).iter("testcase")}
want = {
    "gtest_skip": ("skipped", 'needs 4.3 GB free in "d:/temp" <scratch> & more, 1.0 GB there'),
    "shell_skip": ("skipped", "mount -t tmpfs refused: permission denied"),
    "silent_skip": ("skipped", "SKIP_RETURN_CODE=77"),
    "failed": ("failure", ""),
}
bad = 0
for name, (tag, message) in want.items():
    got = cases[name].find(tag)
    if got is None or got.get("message") != message:
        print("FAIL: %s: %s message %r" % (name, tag, None if got is None else got.get("message")))
        bad = 1
sys.exit(bad)
EOF2
zy_expect_same "every case's element and message in the report" "$?" 0
