// spangrow: lies in the test directory in place of the program of that name,
// whose real executable sits in .libs beside it and needs libraries of the
// build tree that are not installed yet. Finds its own file, starts the real
// program with the library directories on PATH and ends with its status.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "diagnostics.h"
#include "environment.h"
#include "launcher_config.h"
#include "lookup.h"
#include "program_name_arg.h"
#include "quoting.h"
#include "win_runtime.h"
#include "windows_limits.h"
#include "wrapper_script.h"

namespace {

const char target_exe_name[] = SPANGROW_TARGET_EXE_NAME;
const char exe_dirs_var[] = SPANGROW_EXE_DIRS_VAR;
const char exe_dirs_value[] = SPANGROW_EXE_DIRS_VALUE;
const char lib_dirs_var[] = SPANGROW_LIB_DIRS_VAR;
const char lib_dirs_value[] = SPANGROW_LIB_DIRS_VALUE;

const char option_prefix[] = "--cv-";
const char dump_option[] = "--cv-dump-script";
const char trace_option[] = "--cv-debug";

void slashes_for_backslashes(char* path) {
  for (; *path != '\0'; ++path) {
    if (*path == '\\') *path = '/';
  }
}

// Cuts ".exe" off the end of name if it is there and puts it back: the
// result always ends in ".exe" (an upper-case .EXE is no match and stays).
char* with_exe_ending(char* name) {
  cut_suffix(name, ".exe");
  char* ended = extend_string(name, ".exe", 1);
  free(name);
  return ended;
}

}  // namespace

// Stored in the image for tools that look for it; the launcher never reads it.
extern const char exe_marker[];
__attribute__((used)) const char exe_marker[] = SPANGROW_EXE_MARKER;

int main(int argc, char** argv) {
  argv = argv_with_program_name(&argc, argv);
  program_name = dup_string(path_base_name(argv[0]));

  char** newargz =
      static_cast<char**>(alloc_or_die(sizeof(char*) * (static_cast<unsigned long long>(argc) + 1)));
  int n = 0;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, dump_option) == 0) {
      // The script goes out with bare line feeds, whatever the platform.
      _setmode(1, _O_BINARY);
      dump_wrapper_script(stdout);
      return 0;
    }
    if (std::strcmp(arg, trace_option) == 0) {
      debug_enabled = 1;
      continue;
    }
    if (std::strncmp(arg, option_prefix, std::strlen(option_prefix)) == 0) {
      // 217 (like every number given to die and debug_log) is the
      // launcher's fixed line tag, not a line of this file.
      die(LAUNCHER_SOURCE, 217, "unrecognized %s option: '%s'", option_prefix, arg);
    }
    newargz[++n] = dup_string(arg);
  }
  newargz[n + 1] = nullptr;

  // After the scan, so that --cv-debug anywhere traces everything.
  debug_log(LAUNCHER_SOURCE, 227, SPANGROW_BANNER);
  debug_log(LAUNCHER_SOURCE, 228, "(main) argv[0]: %s\n", argv[0]);
  debug_log(LAUNCHER_SOURCE, 229, "(main) program_name: %s\n", program_name);

  char* found = find_executable(argv[0]);
  if (found == nullptr) {
    die(LAUNCHER_SOURCE, 233, "couldn't find %s", argv[0]);
  }
  debug_log(LAUNCHER_SOURCE, 234, "(main) found exe (before symlink chase) at: %s\n", found);
  char* self_path = resolve_links(found);
  debug_log(LAUNCHER_SOURCE, 239, "(main) found exe (after symlink chase) at: %s\n", self_path);
  free(found);

  // self_path keeps only its directory part, with the trailing separator.
  char* self_name = dup_string(path_base_name(self_path));
  cut_suffix(self_path, self_name);
  self_name = with_exe_ending(self_name);

  char* target_name = with_exe_ending(dup_string(path_base_name(target_exe_name)));
  debug_log(LAUNCHER_SOURCE, 262, "(main) corvant target name: %s\n", target_name);

  // Slot 0 names the launcher's own file inside .libs; the file started
  // names the real program there. They differ only for a renamed launcher.
  const unsigned long long slot0_size = std::strlen(self_path) + std::strlen(self_name) + 7;
  char* slot0 = static_cast<char*>(alloc_or_die(slot0_size));
  std::snprintf(slot0, slot0_size, "%s.libs/", self_path);
  char* libs_dir = dup_string(slot0);
  std::strcat(slot0, self_name);
  newargz[0] = slot0;
  char* cv_argv_zero = extend_string(libs_dir, target_name, 1);
  free(libs_dir);

  slashes_for_backslashes(newargz[0]);
  slashes_for_backslashes(cv_argv_zero);
  free(target_name);
  free(self_path);
  free(self_name);

  cv_setenv("BIN_SH", "xpg4");
  cv_setenv("DUALCASE", "1");
  cv_update_exe_path(exe_dirs_var, exe_dirs_value);
  cv_update_lib_path(lib_dirs_var, lib_dirs_value);

  debug_log(LAUNCHER_SOURCE, 305, "(main) cv_argv_zero: %s\n", text_or_null(cv_argv_zero));
  for (int i = 0; i <= n; ++i) {
    debug_log(LAUNCHER_SOURCE, 309, "(main) newargz[%d]: %s\n", i, text_or_null(newargz[i]));
  }

  newargz = quote_spawn_args(newargz);

  // A command line too long for Windows fails to start as on Windows, never
  // cut short (as Wine's runtime would cut it).
  intptr_t status = -1;
  if (spawn_command_line_fits(newargz)) {
    status = _spawnv(_P_WAIT, cv_argv_zero, newargz);
  } else {
    errno = E2BIG;
  }
  if (status != -1) {
    return static_cast<int>(status);
  }
  const char* reason = std::strerror(errno);
  debug_log(LAUNCHER_SOURCE, 319, "(main) failed to launch target \"%s\": %s\n", cv_argv_zero,
            text_or_null(reason));
  return 127;
}
