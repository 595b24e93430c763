# The main job's record of a run and its reports: the summary on standard
# output, <tree>/reports/main-job.xml (JUnit) and main-job.csv. Sourced by
# tools/main-job; the layout is in docs/MAIN-JOB-REPORTS.md.
#
# $work/programs holds one line per program, in run order, fields apart by
# the unit separator (unlike a tab, read does not merge empty fields):
#   program, result, exit status, signal, wall seconds, needed bytes,
#   bytes a failing run can hold, free bytes, start time, message
# $work/<program>.cases one line per case (cases.awk), <program>.body.<n>
# the body of case n when it did not pass, <program>.out its output.

sep=$(printf '\037')

# The progress text of each case, in run order; none for the launcher,
# whose one case is its whole run.
case_titles() {  # <program>
  case $1 in
    spanone)
      for format in 1 2; do
        echo "*** testing format $format file with byte variable with > 2**32 values..."
      done ;;
    spanmix)
      for format in 1 2; do
        echo "*** testing format $format with a variable with 2**32 values..."
        echo "*** testing format $format with a byte variable with > 2**32 values..."
        echo "*** testing format $format with a short variable with > 2**32 values..."
      done ;;
    spanslow)
      echo "*** Creating large file d:/temp/spanslow.zy..."
      echo "*** Reading large file d:/temp/spanslow.zy..." ;;
  esac
}

# The line the launcher's real program prints when it passed.
launcher_success="spangrow: 5 records grown and read back"

# Records one program and its cases, from its output when it ran.
# <how the cases take its end: failed, error or skipped> <exited 0: 1 or 0>
# <text for the case that takes its end> <text for the cases after it>
# then the program's fields as in $work/programs, message last.
record_program() {
  stop_result=$1 exited_ok=$2 end_message=$3 not_run=$4
  shift 4
  prog=$1
  out=$work/$prog.out
  [ -e "$out" ] || out=/dev/null
  case_titles "$prog" >"$work/$prog.titles"
  single=""
  [ -s "$work/$prog.titles" ] || single=$prog
  verdict="ok."
  [ "$prog" != spanslow ] || verdict="ok"
  awk -f "$parts/cases.awk" -v titles="$work/$prog.titles" -v single="$single" \
    -v verdict="$verdict" -v success="$launcher_success" -v exited_ok="$exited_ok" \
    -v stop_result="$stop_result" -v end_message="$end_message" -v not_run="$not_run" \
    -v bodies="$work/$prog.body." "$out" >"$work/$prog.cases"
  # The program's result: that of its worst case.
  result=passed
  for kind in skipped failed error; do
    [ "$(count_cases "$prog" "$kind")" = 0 ] || result=$kind
  done
  shift
  line=$prog$sep$result
  for field do line=$line$sep$field; done
  printf '%s\n' "$line" >>"$work/programs"
}

# A program that did not run: <result of its first case> <message>.
record_not_run() {  # <program> <result> <message>
  rm -f "$work/$1.out"
  record_program "$2" 0 "$3" "$3" "$1" "" "" 0 "${need:-}" "${hold:-}" "${free:-}" "$(timestamp)" "$3"
}

recorded() { cut -d "$sep" -f 1 "$work/programs" | grep -qxF -- "$1"; }

timestamp() { date -u +%Y-%m-%dT%H:%M:%S; }

count_cases() {  # <program> <result>
  awk -F "$sep" -v r="$2" '$2 == r { n++ } END { print n + 0 }' "$work/$1.cases"
}

xml_text() {
  LC_ALL=C tr -c '\011\012\015\040-\176' '?' |
    sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'
}

xml_attr() { printf '%s' "$1" | tr '\011\012\015' '   ' | xml_text; }

csv_text() { printf '"%s"' "$(printf '%s' "$1" | sed 's/"/""/g')"; }

write_csv() {
  {
    echo "program,result,exit_status,signal,wall_seconds,needed_bytes,failing_run_bytes,free_bytes,cases_passed,cases_failed,cases_error,cases_skipped,started_at,host,library,library_sha256,message"
    while IFS=$sep read -r prog result status sig secs need hold free started message; do
      printf '%s,%s,%s,%s,%s,%s,%s,%s,' "$prog" "$result" "$status" "$sig" "$secs" "$need" "$hold" "$free"
      for r in passed failed error skipped; do printf '%s,' "$(count_cases "$prog" "$r")"; done
      printf '%s,%s,%s,%s,%s\n' "$started" "$(csv_text "$host")" "$(csv_text "$library")" \
        "$library_sha256" "$(csv_text "$message")"
    done <"$work/programs"
  } >"$reports/main-job.csv"
}

write_junit() {
  tests=0 failures=0 errors=0 skipped=0
  for prog in $(cut -d "$sep" -f 1 "$work/programs"); do
    tests=$((tests + $(wc -l <"$work/$prog.cases")))
    failures=$((failures + $(count_cases "$prog" failed)))
    errors=$((errors + $(count_cases "$prog" error)))
    skipped=$((skipped + $(count_cases "$prog" skipped)))
  done
  total=$(awk -F "$sep" '{ t += $5 } END { printf "%.3f", t }' "$work/programs")
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo "<testsuites name=\"main-job\" tests=\"$tests\" failures=\"$failures\" errors=\"$errors\" skipped=\"$skipped\" time=\"$total\" timestamp=\"$job_started\">"
    while IFS=$sep read -r prog result status sig secs need hold free started message; do
      echo "  <testsuite name=\"$prog\" tests=\"$(wc -l <"$work/$prog.cases" | tr -d ' ')\" failures=\"$(count_cases "$prog" failed)\" errors=\"$(count_cases "$prog" error)\" skipped=\"$(count_cases "$prog" skipped)\" time=\"$secs\" timestamp=\"$started\" hostname=\"$(xml_attr "$host")\">"
      echo "    <properties>"
      for property in "result=$result" "exit_status=$status" "signal=$sig" "message=$message" \
        "needed_bytes=$need" "failing_run_bytes=$hold" "free_bytes=$free" "tree=$tree" \
        "library=$library" "library_sha256=$library_sha256"; do
        echo "      <property name=\"${property%%=*}\" value=\"$(xml_attr "${property#*=}")\"/>"
      done
      echo "    </properties>"
      n=0
      while IFS=$sep read -r name case_result case_message; do
        n=$((n + 1))
        echo "    <testcase classname=\"main-job.$prog\" name=\"$(xml_attr "$name")\">"
        case $case_result in
          failed | error)
            tag=failure
            [ "$case_result" = failed ] || tag=error
            printf '      <%s message="%s" type="%s">' "$tag" "$(xml_attr "$case_message")" "$case_result"
            xml_text <"$work/$prog.body.$n"
            echo "</$tag>" ;;
          skipped) echo "      <skipped message=\"$(xml_attr "$case_message")\"/>" ;;
        esac
        echo "    </testcase>"
      done <"$work/$prog.cases"
      if [ -s "$work/$prog.out" ]; then
        printf '    <system-out>'
        xml_text <"$work/$prog.out"
        echo '</system-out>'
      fi
      echo "  </testsuite>"
    done <"$work/programs"
    echo "</testsuites>"
  } >"$reports/main-job.xml"
}

# One line per program: its message and, when it ran, how its cases went.
print_summary() {
  echo
  echo "main-job summary: tree $tree, library $library${library_sha256:+ (sha256 $library_sha256)}, host $host, started $job_started UTC"
  while IFS=$sep read -r prog result status sig secs need hold free started message; do
    counts=""
    for r in passed failed error; do
      c=$(count_cases "$prog" "$r")
      [ "$c" = 0 ] || counts="$counts${counts:+, }$c $r"
    done
    c=$(count_cases "$prog" skipped)
    [ "$c" = 0 ] || [ -z "$counts" ] || counts="$counts, $c not run"
    echo "$prog: $message${counts:+ (cases: $counts)}"
  done <"$work/programs"
  echo "reports: $reports/main-job.xml, $reports/main-job.csv"
}
