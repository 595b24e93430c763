#!/bin/sh
# tools/ensure-deps as root with a package missing, against stand-ins for
# dpkg-query, id, sleep and apt-get. The stand-in apt-get speaks the
# language of its environment, as the real one does (the first of LC_ALL,
# LC_MESSAGES, LANG that is set names the locale; LANGUAGE comes first
# unless that locale is C): its first "update" fails as the real one does
# while another package manager holds the lock, or with another error. One
# row per run:
#   ensure_deps_test.sh <row> <source dir> <work dir>
# Rows:
#   waits_for_the_lock_in_any_language   the user's apt speaks German: the
#       tool waits (the stand-in sleep returns at once), tries again and
#       installs
#   fails_at_once_on_another_error   an error that is not the lock ends the
#       tool at once with apt's message, in any language
set -u
. "$(dirname "$0")/../support/test_lib.sh"
row=$1 source=$2 work=$3
zy_temp_dir "$work"
bin=$temp_dir/bin
log=$temp_dir/apt-calls
mkdir "$bin" || zy_fail "cannot make $bin"
zy_show_on_fail "$temp_dir/output" "$log"

case "$row" in
  waits_for_the_lock_in_any_language) failure=lock ;;
  fails_at_once_on_another_error) failure=other ;;
  *) zy_fail "unknown row $row" ;;
esac

printf '#!/bin/sh\nexit 0\n' >"$bin/dpkg-query"   # prints no status: nothing installed
printf '#!/bin/sh\necho 0\n' >"$bin/id"
printf '#!/bin/sh\nexit 0\n' >"$bin/sleep"
cat >"$bin/apt-get" <<EOF
#!/bin/sh
locale=\${LC_ALL:-\${LC_MESSAGES:-\${LANG:-C}}}
case "\$locale" in
  C|C.*|POSIX) language=en ;;
  *) language=\${LANGUAGE:-\$locale} ;;
esac
echo "\$*" >>"$log"
case "\$*" in *update*) ;; *) exit 0 ;; esac
[ "\$(grep -c update "$log")" -gt 1 ] && exit 0
case "$failure:\$language" in
  lock:de*) echo "E: Sperre /var/lib/apt/lists/lock konnte nicht erlangt werden" >&2 ;;
  lock:*) echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2 ;;
  other:de*) echo "E: Das Verzeichnis /var/lib/apt/lists/ fehlt." >&2 ;;
  other:*) echo "E: The directory /var/lib/apt/lists/ is missing." >&2 ;;
esac
exit 100
EOF
chmod +x "$bin"/*

PATH="$bin:$PATH" LC_ALL='' LC_MESSAGES='' LANG=de_DE.UTF-8 LANGUAGE=de \
  sh "$source/tools/ensure-deps" >"$temp_dir/output" 2>&1
status=$?
out=$(cat "$temp_dir/output")
updates=$(grep -c update "$log")
if [ "$failure" = lock ]; then
  [ "$status" = 0 ] || zy_fail "status $status, not 0"
  [ "$updates" = 2 ] || zy_fail "$updates updates, not 2"
  grep -q install "$log" || zy_fail "nothing installed"
  case "$out" in *"waiting for another package manager"*) ;; *) zy_fail "no word of the wait" ;; esac
  echo "ok: waited for the lock and installed"
else
  [ "$status" != 0 ] || zy_fail "status 0 after a failed update"
  [ "$updates" = 1 ] || zy_fail "$updates updates, not 1"
  ! grep -q install "$log" || zy_fail "installed after a failed update"
  case "$out" in *"/var/lib/apt/lists/"*) ;; *) zy_fail "apt's message is not shown" ;; esac
  echo "ok: stopped at once with apt's message"
fi
