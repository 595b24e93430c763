# Sourced by the shell tests. zy_temp_dir <work dir> sets temp_dir to a new
# empty folder for a test's small files and trees, removed when the shell
# exits: under $ZY_TEST_TMPDIR when it is set, else in memory (/dev/shm)
# where the machine has it, apart from the disk that the big tests fill,
# else under <work dir>.
zy_temp_dir() {
  zy_temp_parent=${ZY_TEST_TMPDIR:-}
  if [ -z "$zy_temp_parent" ]; then
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then zy_temp_parent=/dev/shm; else zy_temp_parent=$1; fi
  fi
  mkdir -p "$zy_temp_parent" &&
    temp_dir=$(mktemp -d "$zy_temp_parent/zytest.XXXXXX") || exit 1
  trap 'rm -rf "$temp_dir"' EXIT
  trap 'exit 143' TERM
  trap 'exit 130' INT
}
