#!/bin/sh
# The one file of the programs' scratch needs (tests/support/scratch_needs.txt)
# as the build reads it (cmake/scratch_needs.cmake, run on its own with -P)
# and as tools/main-job reads it. One row per run:
#   scratch_needs_test.sh <row> <cmake> <source dir> <work dir>
# Rows:
#   project_figures_reach_the_header   every program of the project's file
#       is one constant of the header with the file's bytes, and main-job
#       reads the same figure for each (its name: spangrow.exe's is
#       kSpangrowScratchBytes); comments, blank lines and CR LF line ends
#       are no figures
#   bad_lines_refused   each malformed line, a name given twice, a figure
#       over 64 bits, a file without a program and a missing file stop the
#       build with the file, the line's number and what is wrong, and leave
#       no header; leading zeros are no octal figure
#   header_kept_when_figures_stay   a second run over the same figures does
#       not rewrite the header (nothing is rebuilt); a changed figure does
set -u
. "$(dirname "$0")/../support/test_lib.sh"
row=$1 cmake=$2 source=$3 work=$4
zy_temp_dir "$work" scratch-needs
script=$source/cmake/scratch_needs.cmake
header=$temp_dir/include/support/scratch_needs.h
zy_show_on_fail "$temp_dir/out" "$header"

make_header() {  # <data file>
  "$cmake" -DZY_SCRATCH_NEEDS="$1" -DZY_SCRATCH_NEEDS_HEADER="$header" -P "$script" \
    >"$temp_dir/out" 2>&1
}

# The value of a constant in the header, without its ULL.
constant() {  # <name>
  sed -n "s/^constexpr std::uint64_t $1 = \([0-9]*\)ULL;\$/\1/p" "$header"
}

# main-job's figure for <program> from <data file>: its needed_bytes
# function, taken out of the script and run on a source tree of that file.
main_job_figure() {  # <program> <data file>
  mkdir -p "$temp_dir/src/tests/support"
  cp "$2" "$temp_dir/src/tests/support/scratch_needs.txt"
  sed -n '/^needed_bytes() {$/,/^}$/p' "$source/tools/main-job" >"$temp_dir/needed_bytes.sh"
  [ -s "$temp_dir/needed_bytes.sh" ] || zy_fail "no needed_bytes function in tools/main-job"
  (source_dir=$temp_dir/src && . "$temp_dir/needed_bytes.sh" && needed_bytes "$1")
}

case $row in
  project_figures_reach_the_header)
    data=$source/tests/support/scratch_needs.txt
    zy_expect "the project's figures were refused" make_header "$data"
    programs=$(awk '$1 !~ /^#/ && NF > 0 { print $1 }' "$data")
    [ -n "$programs" ] || zy_fail "no program in $data"
    count=0
    for program in $programs; do
      bytes=$(awk -v p="$program" '$1 == p { print $2 }' "$data")
      stem=${program%.exe}
      name=k$(printf '%s' "$stem" | cut -c1 | tr a-z A-Z)$(printf '%s' "$stem" | cut -c2-)ScratchBytes
      zy_expect_same "$name" "$(constant "$name")" "$bytes"
      zy_expect_same "main-job's figure for $program" "$(main_job_figure "$program" "$data")" "$bytes"
      count=$((count + 1))
    done
    zy_expect_same "constants in the header" "$(grep -c '^constexpr' "$header")" "$count"
    # The programs that tools/main-job and the tests run: a figure each.
    for program in spanone spanmix spanslow spangrow.exe; do
      printf '%s\n' $programs | grep -qxF "$program" || zy_fail "no figure for $program in $data"
    done

    # What is no figure: comments (also after blanks), blank lines, CR LF.
    printf '# a comment\r\n\r\n   # indented\r\nspanone 12\r\n\t\r\nspangrow.exe 34 \r\n' \
      >"$temp_dir/crlf.txt"
    zy_expect "a file with comments and CR LF was refused" make_header "$temp_dir/crlf.txt"
    zy_expect_same "spanone from CR LF lines" "$(constant kSpanoneScratchBytes)" 12
    zy_expect_same "spangrow.exe from CR LF lines" "$(constant kSpangrowScratchBytes)" 34
    zy_expect_same "constants from CR LF lines" "$(grep -c '^constexpr' "$header")" 2
    ;;

  bad_lines_refused)
    # <line 2 of the file> | <the message from the line's number on>
    while IFS='|' read -r line message; do
      data=$temp_dir/bad.txt
      rm -f "$header"
      printf '# the needs\n%s\nspanslow 3\n' "$line" >"$data"
      if make_header "$data"; then zy_fail "\"$line\" was accepted"; fi
      flat=$(tr -s ' \n' '  ' <"$temp_dir/out")
      case "$flat" in
        *"$data:$message"*) echo "ok: refused: $line" ;;
        *) zy_fail "\"$line\" refused without \"$data:$message\"" ;;
      esac
      [ ! -e "$header" ] || zy_fail "\"$line\" left a header"
    done <<'EOF'
spanone|2: "spanone" is not a program name and its bytes
spanone 4.3e9|2: "spanone 4.3e9" is not a program name and its bytes
spanone 12 34|2: "spanone 12 34" is not a program name and its bytes
Spanone 12|2: "Spanone 12" is not a program name and its bytes
spanone -12|2: "spanone -12" is not a program name and its bytes
spanone 12 # figure|2: "spanone 12 # figure" is not a program name and its bytes
spanone 1;2|2: "spanone 1;2" is not a program name and its bytes
spanone 18446744073709551616|2: 18446744073709551616 bytes do not fit in 64 bits
spanone 123456789012345678901|2: 123456789012345678901 bytes do not fit in 64 bits
spanslow 4|3: spanslow is given twice, also on line 2
EOF
    printf 'spanone 00018446744073709551615\n' >"$temp_dir/largest.txt"
    zy_expect "the largest 64-bit figure was refused" make_header "$temp_dir/largest.txt"
    zy_expect_same "the largest 64-bit figure" "$(constant kSpanoneScratchBytes)" 18446744073709551615

    rm -f "$header"
    printf '# only comments\n\n' >"$temp_dir/none.txt"
    if make_header "$temp_dir/none.txt"; then zy_fail "a file without a program was accepted"; fi
    grep -qF "$temp_dir/none.txt gives no program" "$temp_dir/out" ||
      zy_fail "a file without a program refused without saying so"
    [ ! -e "$header" ] || zy_fail "a file without a program left a header"
    if make_header "$temp_dir/missing.txt"; then zy_fail "a missing file was accepted"; fi
    grep -qF "no file $temp_dir/missing.txt" "$temp_dir/out" ||
      zy_fail "a missing file refused without its name"
    echo "ok: every bad file refused"
    ;;

  header_kept_when_figures_stay)
    data=$temp_dir/needs.txt
    printf 'spanone 12\n' >"$data"
    zy_expect "the first run failed" make_header "$data"
    touch -t 200001010000 "$header"
    printf '# the same figure, now with a comment\nspanone 12\n' >"$data"
    zy_expect "the second run failed" make_header "$data"
    [ -z "$(find "$header" -newermt 2000-01-02)" ] ||
      zy_fail "the header was rewritten although its figures stayed"
    echo "ok: kept"
    printf 'spanone 13\n' >"$data"
    zy_expect "the third run failed" make_header "$data"
    [ -n "$(find "$header" -newermt 2000-01-02)" ] || zy_fail "a changed figure left the header as it was"
    zy_expect_same "the changed figure" "$(constant kSpanoneScratchBytes)" 13
    ;;

  *) zy_fail "unknown row $row" ;;
esac
