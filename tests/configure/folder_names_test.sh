#!/bin/sh
# The folders a user gives, with names that shells, CMake, Ninja, the
# dynamic loader and Windows read in their own ways, and library files that
# are no files to read: each is refused when the tree is configured, with
# its name and the reason, or the tree built in it works. Each row configures small trees of its own (ZY_BUILD_TESTS
# off) in a temporary folder. One row per run:
#   folder_names_test.sh <row> <cmake> <source dir> <work dir> <library> [<toolchain> <wine-run.sh>]
# <library>: this tree's library (for Windows its import library, with the
# DLL in the same folder). Rows, natively:
#   build_folders_refused   a build folder that CMake, Ninja or the search
#       paths of programs cannot carry
#   library_and_install_folders_refused   the same for another library's
#       prefix, file and folder, and for the install prefix
#   library_files_that_are_no_files_refused   a FIFO, a device or a link to a
#       FIFO given as another library's file, or found as one in its prefix
#       (a FIFO would hold the configure for ever at the first read); also
#       in the Windows build, for the import library and the DLL
#   launcher_works_in_an_odd_folder   a tree whose folder holds blanks,
#       quotes, "$", "*", brackets and UTF-8: the launcher dumps the script
#       it was built with, the script and the launcher put the tree's library
#       folder first on PATH and start the real program
#   launcher_works_with_odd_prefixes   the same with another library's
#       prefix and the install prefix named with UTF-8, "$(...)", backquotes
#       and quotes: the launcher also puts the install prefix's folders on
#       PATH, and no part of a name runs
# and in the Windows build (trees cross-built with <toolchain>):
#   windows_folders_refused   names a Windows program cannot use
#   wine_run_takes_folder_names_as_data   a tree whose folder holds "$(...)",
#       backquotes and quotes: its wine-run.sh runs no part of the name and
#       starts the real program with the tree's library, alone and through
#       the launcher (the tree shares the Wine prefix of <wine-run.sh>)
set -u
. "$(dirname "$0")/../support/test_lib.sh"
row=$1 cmake=$2 source=$3 work=$4 library=$5 toolchain=${6:-} wine_run=${7:-}
zy_temp_dir "$work"
tab=$(printf '\t')
line_feed='
'

configure() {  # <tree> [cmake options...]
  tree=$1
  shift
  if [ -n "$toolchain" ]; then set -- "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "$@"; fi
  "$cmake" -S "$source" -B "$tree" -G Ninja -DZY_BUILD_TESTS=OFF "$@" 2>&1
}

# expect_refused <tree> <what> <text of the message> <configure options...>:
# the configure of the fresh tree stops with the text in its message
# (compared with every run of blanks and line feeds made one blank, as CMake
# wraps its lines), or <what> is reported as accepted.
expect_refused() {
  tree=$1 what=$2 text=$3
  shift 3
  rm -rf "$tree"
  if out=$(configure "$tree" "$@"); then zy_fail "$what was accepted"; fi
  flat=$(printf '%s' "$out" | tr -s " $line_feed" '  ')
  want=$(printf '%s' "$text" | tr -s " $line_feed" '  ')
  case "$flat" in
    *"$want"*) echo "refused: $what" ;;
    *) zy_fail "$what refused without
  $want
$out" ;;
  esac
}

# refused_build_folder <name> <what the message says it holds>
refused_build_folder() {
  expect_refused "$temp_dir/$1" "the build folder [$1]" \
    "The build folder \"$temp_dir/$1\" holds $2, which"
}

# A prefix that holds nothing but this tree's library.
prefix_with_library() {  # <prefix>
  mkdir -p "$1/lib" && ln -s "$library" "$1/lib/libzyntra-7.so"
}

# run_ok <what> <wanted line> <command...>: status 0 and the line in the output.
run_ok() {
  what=$1 wanted=$2
  shift 2
  out=$("$@" 2>&1)
  status=$?
  [ "$status" = 0 ] || zy_fail "$what: status $status: $out"
  printf '%s\n' "$out" | tr -d '\r' | grep -qxF -- "$wanted" || zy_fail "$what: no line [$wanted] in: $out"
  echo "ok: $what"
}

# launcher_works <tree> <library folder> <install prefix> [configure options...]:
# the launcher of the tree, configured with the options (and the install
# prefix, unless empty) and built, dumps the script it was built with; the
# script, read into a shell, and the launcher put the library folder
# (default: the tree's own) first on PATH, the launcher then the install
# prefix's lib and bin; the dumped script starts the real program. Runs in
# $temp_dir.
launcher_works() {
  tree=$1 libdir=${2:-$1/liblib/.libs} install=$3
  shift 3
  if [ -n "$install" ]; then set -- "$@" "-DCMAKE_INSTALL_PREFIX=$install"; fi
  out=$(configure "$tree" "$@") || zy_fail "configure: $out"
  out=$("$cmake" --build "$tree" --parallel 4 --target spangrow_launcher spangrow_real 2>&1) || zy_fail "build: $out"
  cd "$temp_dir" || zy_fail "cannot enter $temp_dir"
  "$tree/zy_test/spangrow.exe" --cv-dump-script >dumped || zy_fail "the dump failed"
  cmp dumped "$tree/launcher/spangrow-wrapper.sh" || zy_fail "the dump differs from the script built"
  cp dumped "$tree/zy_test/spangrow"
  # Read into a shell with the execute marker, the script sets PATH only.
  path=$(sh -c 'file=$1; ECHO="printf %s\n"; corvant_execute_magic="%%%MAGIC variable%%%"
                . "$file"; printf "%s\n" "$PATH"' sh "$tree/zy_test/spangrow") 2>&1 ||
    zy_fail "reading the script in: $path"
  [ "${path%%:*}" = "$libdir" ] || zy_fail "the script's PATH begins otherwise: $path"
  echo "ok: the script puts the library folder first on PATH"
  run_ok "the launcher traces the library folder it puts first" \
    "spangrow.exe:./.libs/cv-spangrow:705: (cv_update_lib_path) modifying 'PATH' by prepending '$libdir;'" \
    "$tree/zy_test/spangrow.exe" --cv-debug
  if [ -n "$install" ]; then
    run_ok "the launcher traces the install prefix's folders" \
      "spangrow.exe:./.libs/cv-spangrow:684: (cv_update_exe_path) modifying 'PATH' by prepending '$libdir:$install/lib:$install/bin;'" \
      "$tree/zy_test/spangrow.exe" --cv-debug
  fi
  run_ok "the dumped script starts the real program" "spangrow: 5 records grown and read back" \
    sh "$tree/zy_test/spangrow"
}

case "$row" in
  build_folders_refused)
    refused_build_folder 'q"x' "'\"'"
    refused_build_folder 's;x' "';'"
    refused_build_folder 'h#x' "'#'"
    refused_build_folder 'l<x' "'<'"
    refused_build_folder 'p|x' "'|'"
    refused_build_folder 'c:x' "':'"
    refused_build_folder "t${tab}x" "the byte 0x09"
    expect_refused "$temp_dir/n${line_feed}x" "a build folder with a line feed" \
      "holds the byte 0x0a, which" ;;

  library_and_install_folders_refused)
    expect_refused "$temp_dir/tree" "a library prefix with a double quote" \
      "ZY_LIBRARY_PREFIX \"$temp_dir/q\"x\" holds '\"'" "-DZY_LIBRARY_PREFIX=$temp_dir/q\"x"
    expect_refused "$temp_dir/tree" "a library file with a bar" \
      "ZY_LIBRARY_FILE \"$temp_dir/p|x/libzyntra-7.so\" holds '|'" \
      "-DZY_LIBRARY_FILE=$temp_dir/p|x/libzyntra-7.so"
    prefix_with_library "$temp_dir/ok"
    expect_refused "$temp_dir/tree" "a library folder with a semicolon" \
      "ZY_LIBRARY_RUNTIME_DIR \"$temp_dir/r;x\" holds ';'" \
      "-DZY_LIBRARY_FILE=$temp_dir/ok/lib/libzyntra-7.so" "-DZY_LIBRARY_RUNTIME_DIR=$temp_dir/r;x"
    # Found, linked and then refused: the programs would not find it.
    prefix_with_library "$temp_dir/c:x"
    expect_refused "$temp_dir/tree" "a library prefix with a colon" \
      "The folder of the library (found in ZY_LIBRARY_PREFIX) \"$temp_dir/c:x/lib\" holds ':'" \
      "-DZY_LIBRARY_PREFIX=$temp_dir/c:x"
    expect_refused "$temp_dir/tree" "an install prefix with a colon" "CMAKE_INSTALL_PREFIX \"/opt/c:x\" holds ':'" \
      "-DCMAKE_INSTALL_PREFIX=/opt/c:x" ;;

  library_files_that_are_no_files_refused)
    fifos="$temp_dir/fifos"
    mkdir -p "$fifos/prefix/lib" "$fifos/prefix/bin" "$fifos/dll" || zy_fail "cannot make the folders in $fifos"
    if [ -n "$toolchain" ]; then
      link_name=libzyntra-7.dll.a
      # The real import library, the DLL it names a FIFO: in the folder
      # given for it, and in the prefix.
      mkfifo "$fifos/dll/libzyntra-7.dll" "$fifos/prefix/bin/libzyntra-7.dll" || zy_fail "cannot make the DLL FIFOs"
      cp "$library" "$fifos/prefix/lib/$link_name" || zy_fail "cannot copy $library"
      expect_refused "$temp_dir/tree" "a DLL that is a FIFO" \
        "$fifos/dll/libzyntra-7.dll is a fifo, not a regular file" \
        "-DZY_LIBRARY_FILE=$library" "-DZY_LIBRARY_RUNTIME_DIR=$fifos/dll"
      expect_refused "$temp_dir/tree" "a prefix whose DLL is a FIFO" \
        "ZY_LIBRARY_PREFIX: $fifos/prefix/bin/libzyntra-7.dll is a fifo, not a regular file" \
        "-DZY_LIBRARY_PREFIX=$fifos/prefix"
      rm "$fifos/prefix/lib/$link_name"
    else
      link_name=libzyntra-7.so
    fi
    mkfifo "$fifos/$link_name" "$fifos/prefix/lib/$link_name" || zy_fail "cannot make the library FIFOs"
    ln -s "$fifos/$link_name" "$fifos/link-$link_name" || zy_fail "cannot make the link to a FIFO"
    while IFS='|' read -r what setting value message; do
      expect_refused "$temp_dir/tree" "$what" "$message" "-D$setting=$value"
    done <<EOF
a library file that is a FIFO|ZY_LIBRARY_FILE|$fifos/$link_name|ZY_LIBRARY_FILE: $fifos/$link_name is a fifo, not a regular file
a link to a FIFO|ZY_LIBRARY_FILE|$fifos/link-$link_name|ZY_LIBRARY_FILE: $fifos/link-$link_name is a fifo, not a regular file
a device|ZY_LIBRARY_FILE|/dev/null|ZY_LIBRARY_FILE: /dev/null is a character special file, not a regular file
a prefix whose library is a FIFO|ZY_LIBRARY_PREFIX|$fifos/prefix|ZY_LIBRARY_PREFIX: $fifos/prefix/lib/$link_name is a fifo, not a regular file
EOF
    ;;

  launcher_works_in_an_odd_folder)
    launcher_works "$temp_dir/a b\$c\`d'e*f é(g)[h]{i}%j&k" "" "" ;;

  launcher_works_with_odd_prefixes)
    prefix="$temp_dir/pré \$(touch PWNED) 'q' \`touch BQ\` x"
    prefix_with_library "$prefix"
    launcher_works "$temp_dir/tree" "$prefix/lib" "/opt/é \$(touch P2) \`touch P3\` x" \
      "-DZY_LIBRARY_PREFIX=$prefix"
    for made in PWNED BQ P2 P3; do
      [ ! -e "$temp_dir/$made" ] || zy_fail "a part of a prefix's name ran: $made was made"
    done
    echo "ok: no part of the prefixes' names ran" ;;

  windows_folders_refused)
    refused_build_folder 'a*b' "'*'"
    refused_build_folder 'a?b' "'?'"
    refused_build_folder 'é' "the byte 0xc3"
    library_dir="$temp_dir/lib-é"
    mkdir "$library_dir" && cp "$library" "$(dirname "$library")/libzyntra-7.dll" "$library_dir/" ||
      zy_fail "cannot copy the library into $library_dir"
    expect_refused "$temp_dir/tree" "a library folder that is not ASCII" \
      "The folder of the library (of ZY_LIBRARY_FILE) \"$library_dir\" holds the byte 0xc3, which is not ASCII" \
      "-DZY_LIBRARY_FILE=$library_dir/$(basename "$library")"
    expect_refused "$temp_dir/tree" "an install prefix that is not ASCII" \
      "CMAKE_INSTALL_PREFIX \"/opt/é\" holds the byte 0xc3" "-DCMAKE_INSTALL_PREFIX=/opt/é" ;;

  wine_run_takes_folder_names_as_data)
    tree="$temp_dir/w\$(touch PWNED) 'q' \`touch BQ\` x"
    out=$(configure "$tree") || zy_fail "configure: $out"
    out=$("$cmake" --build "$tree" --parallel 4 --target spangrow_launcher spangrow_real 2>&1) || zy_fail "build: $out"
    # The prefix of <wine-run.sh>, made ready by it (with its own d:) first.
    cd "$temp_dir" || zy_fail "cannot enter $temp_dir"
    "$wine_run" "$tree/zy_test/.libs/spangrow.exe" >/dev/null 2>&1 || zy_fail "$wine_run does not start the program"
    ln -s "$(dirname "$wine_run")/wineprefix" "$tree/wineprefix" || zy_fail "cannot link the Wine prefix"
    run_ok "wine-run.sh puts the tree's library on the DLL search path" \
      "spangrow: 5 records grown and read back" "$tree/wine-run.sh" "$tree/zy_test/.libs/spangrow.exe"
    run_ok "the launcher puts the tree's library on PATH" "spangrow: 5 records grown and read back" \
      env ZY_WINE_NO_LIBPATH=1 "$tree/wine-run.sh" "$tree/zy_test/spangrow.exe"
    for made in PWNED BQ; do
      [ ! -e "$temp_dir/$made" ] || zy_fail "a part of the folder's name ran: $made was made"
    done
    echo "ok: no part of the folder's name ran" ;;
  *) zy_fail "unknown row $row" ;;
esac
