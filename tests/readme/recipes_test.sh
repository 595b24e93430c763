#!/bin/sh
# README.md's commands as a user pastes them on a fresh clone, in the order
# written. A row runs its command in a copy of this work tree (the files a
# clone of it holds, as they are now) in a memory folder, after the
# commands that it builds on, each from the copy's top folder; each must
# end with status 0, leave the shell in that folder (pasted in order, the
# next command runs there) and print or make what shows that it worked.
# recipes.txt says, for every command of README.md's indented blocks, which
# row runs it or why none does.
#   recipes_test.sh every_command_has_a_row SOURCE WORK
#   recipes_test.sh ROW SOURCE WORK
# SOURCE is the work tree, WORK a folder for small files where the machine
# has no memory file system.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/test_lib.sh"
row=$1 source_dir=$2 work=$3
tab=$(printf '\t')
table=$here/recipes.txt
readme=$source_dir/README.md
# What make_given makes.
givens="native_library_prefix native_library_file windows_library_prefix windows_library_file
        external_native_had_file external_windows_had_file"

# README.md's commands into $temp_dir/readme: "LINE<tab>NORMAL<tab>COMMAND"
# each, from the lines of indented blocks (four blanks, after a blank line
# or another such line) and of fenced ones, a line ending in a backslash
# joined with the next; NORMAL is the command with each run of blanks one
# blank, none at its ends.
read_readme() {
  awk '
    function normal(text) { gsub(/[ \t]+/, " ", text); sub(/^ /, "", text); sub(/ $/, "", text); return text }
    function take(text) {
      if (pending == "") first = NR
      if (text ~ /\\$/) { pending = pending substr(text, 1, length(text) - 1); return }
      text = pending text
      pending = ""
      print first "\t" normal(text) "\t" text
    }
    /^[ \t]*```/ { fenced = !fenced; next }
    fenced { if ($0 !~ /^[ \t]*$/) take($0); next }
    /^[ \t]*$/ { blank = 1; next }
    /^    / && (blank || block) { block = 1; blank = 0; line = $0; sub(/^    /, "", line); take(line); next }
    { block = 0; blank = 0 }
  ' "$readme" >"$temp_dir/readme" || zy_fail "cannot read $readme"
}

# recipes.txt's stanzas into $temp_dir/table: "STANZA<tab>FIELD<tab>VALUE"
# each, a command's blanks as in NORMAL; a line that is no field has the
# stanza "-".
read_table() {
  awk '
    BEGIN { n = 1 }
    /^#/ { next }
    /^[ \t]*$/ { if (open) { n++; open = 0 } next }
    {
      at = index($0, ": ")
      if (!at) { print "-\tbad line\t" NR ": " $0; next }
      open = 1
      name = substr($0, 1, at - 1)
      value = substr($0, at + 2)
      if (name == "command") { gsub(/[ \t]+/, " ", value); sub(/^ /, "", value); sub(/ $/, "", value) }
      print n "\t" name "\t" value
    }
  ' "$table" >"$temp_dir/table" || zy_fail "cannot read $table"
}

# field STANZA NAME: the value of NAME in STANZA ("" when it has none).
field() {
  s=$1 f=$2 awk -F '\t' '$1 == ENVIRON["s"] && $2 == ENVIRON["f"] { print $3; exit }' "$temp_dir/table"
}

# stanza_of ROW: the stanza whose row is ROW.
stanza_of() {
  r=$1 awk -F '\t' '$2 == "row" { split($3, w, " "); if (w[1] == ENVIRON["r"]) { print $1; exit } }' "$temp_dir/table"
}

# readme_line NORMAL: "LINE<tab>NORMAL<tab>COMMAND" of README.md's command
# that is NORMAL ("" when README.md has none).
readme_line() {
  c=$1 awk -F '\t' '$2 == ENVIRON["c"] { print; exit }' "$temp_dir/readme"
}

# ours TEXT: TEXT with /opt/ (a word's start, or after =) and $HOME in the
# test's own folders.
ours() {
  printf '%s\n' "$1" | sed -E "s#(^|[= ])/opt/#\\1$root/opt/#g" | sed "s#\\\$HOME#$HOME#g"
}

# --- every command has a row -------------------------------------------

every_command_has_a_row() {
  problems=""
  problem() { problems="$problems
  $*"; }
  bad=$(awk -F '\t' '$1 == "-" { print $3 }' "$temp_dir/table")
  [ -z "$bad" ] || problem "recipes.txt: a line that is no field: $bad"
  [ -s "$temp_dir/readme" ] || zy_fail "README.md holds no command: $readme"
  # Each command of README.md has its stanza.
  unlisted=$(awk -F '\t' '
    FILENAME == ARGV[1] { if ($2 == "command") listed[$3] = 1; next }
    !($2 in listed) { print "README.md line " $1 ": a command that recipes.txt neither runs nor lists as not run: " $3 }
  ' "$temp_dir/table" "$temp_dir/readme")
  [ -z "$unlisted" ] || problem "$unlisted"
  # Each stanza's command is in README.md, with a row or a reason.
  for stanza in $(awk -F '\t' '$1 != "-" { print $1 }' "$temp_dir/table" | uniq); do
    command=$(field "$stanza" command)
    row_field=$(field "$stanza" row)
    reason=$(field "$stanza" "not run")
    if [ -z "$command" ]; then
      problem "recipes.txt: a stanza without a command (row '$row_field')"; continue
    fi
    where=$(readme_line "$command")
    [ -n "$where" ] || problem "recipes.txt: README.md no longer has this command: $command"
    if [ -n "$row_field" ] && [ -n "$reason" ]; then
      problem "recipes.txt: both a row and a reason not to run: $command"
    elif [ -n "$reason" ]; then
      echo "not run: $command: $reason"
    elif [ -z "$row_field" ]; then
      problem "recipes.txt: neither a row nor a reason not to run: $command"
    else
      set -- $row_field
      case ${2:-} in
        native | windows | wine) ;;
        *) problem "recipes.txt: row '$row_field' names no tree (native, windows or wine)" ;;
      esac
      for given in $(field "$stanza" given); do
        case " $(echo $givens) " in
          *" $given "*) ;;
          *) problem "recipes.txt: row $1: nothing makes the given '$given' (known: $(echo $givens))" ;;
        esac
      done
      for before in $(field "$stanza" after); do
        before_stanza=$(stanza_of "$before")
        if [ -z "$before_stanza" ]; then
          problem "recipes.txt: row $1 comes after '$before', which is no row"; continue
        fi
        before_where=$(readme_line "$(field "$before_stanza" command)")
        if [ -n "$where" ] && [ -n "$before_where" ] && [ "${before_where%%"$tab"*}" -ge "${where%%"$tab"*}" ]; then
          problem "recipes.txt: row $1 comes after $before, whose command README.md writes later"
        fi
      done
      echo "row $1 runs: $command"
    fi
  done
  [ -z "$problems" ] || zy_fail "README.md and recipes.txt disagree:$problems"
  echo "ok: every command of README.md is run by a row or listed as not run, with its reason"
}

# --- a row -----------------------------------------------------------------

# user_tree NAME [SETTING...]: our library built from the copy's sources in
# a tree of the test's own, as a user's own build stands apart from the
# copy's build/.
user_tree() {
  [ ! -e "$temp_dir/$1/build.ninja" ] || return 0
  tree=$1
  shift
  zy_show_on_fail "$temp_dir/$tree.log"
  cmake -S "$copy" -B "$temp_dir/$tree" -G Ninja -DZY_BUILD_TESTS=OFF "$@" >"$temp_dir/$tree.log" 2>&1 &&
    cmake --build "$temp_dir/$tree" --target zyntra >>"$temp_dir/$tree.log" 2>&1 ||
    zy_fail "our library does not build in $temp_dir/$tree (for the user's own library)"
}

# make_given NAME: the user's part that README.md takes as done.
made_givens=" "
make_given() {
  case $made_givens in *" $1 "*) return 0 ;; esac
  made_givens="$made_givens$1 "
  case $1 in
    native_library_prefix) # their library installed in /opt/zyntra
      user_tree user-native
      cmake --install "$temp_dir/user-native" --prefix "$root/opt/zyntra" >>"$temp_dir/user-native.log" 2>&1 ||
        zy_fail "cannot install our library into $root/opt/zyntra" ;;
    native_library_file) # their build's shared library
      user_tree user-native
      mkdir -p "$HOME/zyntra/build" &&
        cp "$temp_dir/user-native/liblib/.libs/libzyntra-7.so" "$HOME/zyntra/build/" ||
        zy_fail "cannot copy our library into $HOME/zyntra/build" ;;
    windows_library_prefix)
      user_tree user-windows "-DCMAKE_TOOLCHAIN_FILE=$copy/cmake/mingw-w64.cmake"
      cmake --install "$temp_dir/user-windows" --prefix "$root/opt/zyntra-win64" >>"$temp_dir/user-windows.log" 2>&1 ||
        zy_fail "cannot install our Windows library into $root/opt/zyntra-win64" ;;
    windows_library_file) # their build's import library and DLL
      user_tree user-windows "-DCMAKE_TOOLCHAIN_FILE=$copy/cmake/mingw-w64.cmake"
      mkdir -p "$HOME/zyntra/build-win/bin" &&
        cp "$temp_dir/user-windows/liblib/.libs/libzyntra-7.dll.a" "$HOME/zyntra/build-win/" &&
        cp "$temp_dir/user-windows/liblib/.libs/libzyntra-7.dll" "$HOME/zyntra/build-win/bin/" ||
        zy_fail "cannot copy our Windows library into $HOME/zyntra/build-win" ;;
    external_native_had_file) # the tree was given a library file before
      make_given native_library_file
      configure_before external-native "-DZY_LIBRARY_FILE=$HOME/zyntra/build/libzyntra-7.so" ;;
    external_windows_had_file)
      make_given windows_library_file
      configure_before external-windows "-DZY_LIBRARY_FILE=$HOME/zyntra/build-win/libzyntra-7.dll.a" \
        "-DZY_LIBRARY_RUNTIME_DIR=$HOME/zyntra/build-win/bin" ;;
    *) zy_fail "recipes.txt names the given '$1', which nothing makes" ;;
  esac
}

# configure_before PRESET SETTING...: the copy's tree of PRESET configured
# as a user did before the command.
configure_before() {
  zy_show_on_fail "$temp_dir/before-$1.log"
  (cd "$copy" && cmake --preset "$@") >"$temp_dir/before-$1.log" 2>&1 ||
    zy_fail "the earlier configure cmake --preset $*"
}

# run_row ROW: the rows it comes after (each once), its givens, its command.
ran_rows=" "
run_row() {
  case $ran_rows in *" $1 "*) return 0 ;; esac
  ran_rows="$ran_rows$1 "
  stanza=$(stanza_of "$1")
  [ -n "$stanza" ] || zy_fail "recipes.txt has no row $1"
  for before in $(field "$stanza" after); do run_row "$before"; done
  stanza=$(stanza_of "$1")
  for given in $(field "$stanza" given); do make_given "$given"; done
  listed=$(field "$stanza" command)
  where=$(readme_line "$listed")
  [ -n "$where" ] || zy_fail "README.md no longer has the command of row $1: $listed"
  command=$(ours "${where##*"$tab"}")
  log=$temp_dir/$1.log
  zy_show_on_fail "$log"
  # The shell's folder after the command, and its status.
  status=0
  (cd "$copy" && sh -c "$command"'
zy_status=$?; pwd -P >"$1"; exit $zy_status' sh "$temp_dir/$1.pwd") </dev/null >"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] ||
    zy_fail "README.md line ${where%%"$tab"*} ends with status $status: $command"
  [ "$(cat "$temp_dir/$1.pwd" 2>/dev/null)" = "$copy" ] ||
    zy_fail "README.md line ${where%%"$tab"*} leaves the shell in $(cat "$temp_dir/$1.pwd" 2>/dev/null), not the top folder: $command"
  prints=$(field "$stanza" prints)
  if [ -n "$prints" ]; then
    prints=$(ours "$prints")
    grep -qF -e "$prints" "$log" || zy_fail "README.md line ${where%%"$tab"*} does not print '$prints': $command"
  fi
  makes=$(field "$stanza" makes)
  if [ -n "$makes" ]; then
    makes=$(ours "$makes")
    case $makes in /*) ;; *) makes=$copy/$makes ;; esac
    [ -e "$makes" ] || zy_fail "README.md line ${where%%"$tab"*} does not make $makes: $command"
  fi
  echo "ok: README.md line ${where%%"$tab"*}: ${where##*"$tab"}"
}

# copy_work_tree: the files a clone of the work tree holds, as they are now
# (a file removed but not yet committed is left out); where it is no git
# work tree, all but its build trees.
copy_work_tree() {
  copy=$temp_dir/clone
  mkdir "$copy" && copy=$(cd "$copy" && pwd -P) || zy_fail "cannot make $temp_dir/clone"
  if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$source_dir" && pwd -P)" ]; then
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
      tar -C "$source_dir" --null -T - --ignore-failed-read -cf - 2>"$temp_dir/copy.log" | tar -C "$copy" -xf -
  else
    tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
  fi
  [ -f "$copy/README.md" ] && [ -f "$copy/CMakePresets.json" ] || zy_fail "the copy of $source_dir lacks its README.md or presets"
}

# Ends the Wine servers of the copy's prefixes, which would otherwise hold
# their files a while after the row.
end_wine_servers() {
  for prefix in "$copy"/build/*/wineprefix*; do
    [ ! -d "$prefix" ] || WINEPREFIX=$prefix wineserver -k 2>/dev/null
  done
}

zy_temp_dir "$work" "readme-$row"
read_readme
read_table
if [ "$row" = every_command_has_a_row ]; then
  every_command_has_a_row
  exit 0
fi
# A wine row's Wine prefix takes about 700 MB of the memory file system.
set -- $(field "$(stanza_of "$row")" row)
if [ "${2:-}" = wine ]; then
  need=1000000000
  free=$(df -P -k "$temp_dir" | awk 'NR == 2 { printf "%.0f\n", $4 * 1024 }')
  if [ "$free" -lt "$need" ]; then
    [ "${ZY_REQUIRE_BIG:-}" != 1 ] ||
      zy_fail "a Wine prefix needs $need bytes free in $temp_dir, $free there (ZY_REQUIRE_BIG=1: the row must run)"
    zy_skip "a Wine prefix needs $need bytes free in $temp_dir, $free there"
  fi
fi
copy_work_tree
zy_at_exit end_wine_servers
root=$temp_dir/root
export HOME="$temp_dir/home"
# The rows' builds are small: a few jobs each, beside the rest of the suite.
export CMAKE_BUILD_PARALLEL_LEVEL=2
mkdir -p "$root" "$HOME" || zy_fail "cannot make $root and $HOME"
run_row "$row"
