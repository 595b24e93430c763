#!/bin/sh
# launcher/embed_lines.cmake, the build step that turns the wrapper script
# into the launcher's table of string literals. One row per run:
#   embed_lines_test.sh <row> <cmake> <source dir> <work dir> <c++ compiler>
# Rows:
#   strings_arrive_byte_for_byte   a text of quotes, backslashes, "??=",
#       "$", backquotes, UTF-8 and empty lines, embedded and compiled: the
#       table's lines, written out, are the text
#   refused_with_the_line_and_byte   a control byte (NUL included), a last
#       line without its line feed, an empty file: the step stops, naming
#       the line and the byte, and writes nothing
#   rewritten_only_on_a_change   the table of an unchanged text is left as
#       it was (so nothing recompiles); a changed text rewrites it
set -u
. "$(dirname "$0")/../support/test_lib.sh"
row=$1 cmake=$2 source=$3 work=$4 cxx=$5
zy_temp_dir "$work"
embed="$source/launcher/embed_lines.cmake"

embed() {  # <input> <output>
  "$cmake" "-DINPUT=$1" "-DOUTPUT=$2" -P "$embed" 2>&1
}

case "$row" in
  strings_arrive_byte_for_byte)
    text="$temp_dir/text"
    printf '%s\n' '#! /bin/sh' 'say "hi" \ \\" $x `q` ??= ??/' '' 'é/ü: ‹a› ;b' '' '' 'end\' >"$text"
    out=$(embed "$text" "$temp_dir/lines.inc") || zy_fail "the step refused the text: $out"
    cat >"$temp_dir/print.cpp" <<EOF
#include <cstdio>
const char* const lines[] = {
#include "lines.inc"
};
int main() {
  for (const char* line : lines) std::fputs(line, stdout);
}
EOF
    out=$("$cxx" -std=c++17 -Wall -Werror -o "$temp_dir/print" "$temp_dir/print.cpp" 2>&1) ||
      zy_fail "the table does not compile: $out"
    "$temp_dir/print" >"$temp_dir/printed" || zy_fail "the printer failed"
    zy_show_on_fail "$temp_dir/lines.inc"
    cmp "$temp_dir/printed" "$text" || zy_fail "the lines written out differ from the text"
    echo "ok: the table's lines are the text, byte for byte" ;;

  refused_with_the_line_and_byte)
    # what|printf format of the text|the message after the file's name
    while IFS='|' read -r what format message; do
      input="$temp_dir/in" output="$temp_dir/out.inc"
      rm -f "$output"
      # shellcheck disable=SC2059 # the format is the row's text
      printf "$format" >"$input"
      if out=$(embed "$input" "$output"); then zy_fail "$what was embedded"; fi
      [ ! -e "$output" ] || zy_fail "$what: a table was written"
      flat=$(printf '%s' "$out" | tr -s ' \n' '  ')
      case "$flat" in
        *"$input$message"*) echo "refused: $what" ;;
        *) zy_fail "$what refused without [$input$message]: $out" ;;
      esac
    done <<'EOF'
a tab on line 2|a\nb\tc\n|:2: byte 0x09 is a control character
a carriage return on line 1|a\r\nb\n|:1: byte 0x0d is a control character
an escape on line 3|a\n\nb\033\n|:3: byte 0x1b is a control character
a delete on line 2|a\n\177\n|:2: byte 0x7f is a control character
a NUL on line 3|a\nb\n\000c\n|:3: byte 0x00 is a control character
a control byte first|\001\n|:1: byte 0x01 is a control character
a last line without its line feed|a\nb|: the last line has no line feed
an empty file||: empty
EOF
    ;;

  rewritten_only_on_a_change)
    input="$temp_dir/in" output="$temp_dir/out.inc"
    printf 'a\nb\n' >"$input"
    out=$(embed "$input" "$output") || zy_fail "first run: $out"
    # A time long past, which any write would replace.
    touch -d @1000000000 "$output"
    out=$(embed "$input" "$output") || zy_fail "second run: $out"
    zy_expect_same "the table of an unchanged text kept" "$(stat -c %Y "$output")" 1000000000
    printf 'a\nc\n' >"$input"
    out=$(embed "$input" "$output") || zy_fail "third run: $out"
    [ "$(stat -c %Y "$output")" != 1000000000 ] || zy_fail "the table of a changed text was kept"
    grep -qF '"c\n",' "$output" || zy_fail "the changed line is not in the table"
    echo "ok: the table of a changed text rewritten" ;;

  *) zy_fail "unknown row $row" ;;
esac
