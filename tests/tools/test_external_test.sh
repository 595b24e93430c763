#!/bin/sh
# tools/test-external in a copy of the repository whose folder holds blanks
# and a "$", with stand-ins for cmake and ctest that record every call (a
# real configure and build of both platforms would take many minutes): the
# toolchain file reaches the outside project's configure as one argument.
# The stand-in cmake makes the installed files each platform checks for
# and runs the real cmake for scripts (-P).
#   test_external_test.sh <source dir> <work dir> <cmake>
set -u
. "$(dirname "$0")/../support/test_lib.sh"
source=$1 work=$2 real_cmake=$3
zy_temp_dir "$work"

repo="$temp_dir/a repo \$x"
mkdir -p "$repo/tools" "$repo/cmake" "$repo/tests/external/consumer" "$temp_dir/bin" || zy_fail "cannot make the copy in $repo"
cp "$source/tools/test-external" "$repo/tools/"
cp "$source/cmake/quoting.cmake" "$source/cmake/mingw-w64.cmake" "$repo/cmake/"
printf '#!/bin/sh\nexit 0\n' >"$repo/tools/ensure-deps"
calls="$temp_dir/calls"
zy_show_on_fail "$calls"
# Each call: its arguments one a line, then a line "--".
cat >"$temp_dir/bin/cmake" <<EOF
#!/bin/sh
for arg do printf '%s\n' "\$arg"; done >>"$calls"
echo -- >>"$calls"
case " \$* " in
  *" -P "*) exec "$real_cmake" "\$@" ;;
  *" --install "*)
    prefix=\$4
    for file in lib/libzyntra-7.so bin/libzyntra-7.dll lib/libzyntra-7.dll.a include/zyntra.h \\
                lib/cmake/zyntra/zyntra-config.cmake lib/pkgconfig/zyntra.pc; do
      mkdir -p "\$(dirname "\$prefix/\$file")" && : >"\$prefix/\$file"
    done ;;
esac
exit 0
EOF
printf '#!/bin/sh\nexit 0\n' >"$temp_dir/bin/ctest"
chmod +x "$repo/tools/test-external" "$repo/tools/ensure-deps" "$temp_dir/bin/cmake" "$temp_dir/bin/ctest"

PATH="$temp_dir/bin:$PATH" "$repo/tools/test-external" -j 1 >"$temp_dir/out" 2>&1
# The configure of the outside project for Windows, among the calls.
found=$(awk -v want="-DCMAKE_TOOLCHAIN_FILE=$repo/cmake/mingw-w64.cmake" '
  $0 == "--" { if (consumer && toolchain) found = 1; consumer = toolchain = 0; next }
  $0 == "tests/external/consumer" { consumer = 1 }
  $0 == want { toolchain = 1 }
  END { print found ? "yes" : "no" }' "$calls")
[ "$found" = yes ] || zy_fail "no configure of the outside project with the toolchain as one argument; calls:"
echo "ok: the toolchain file is one argument"
