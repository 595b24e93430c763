// _spawnv for POSIX systems: the child receives its arguments as a Windows
// child would, through one joined command line split again by the runtime's
// rules, so the launcher's quoting is exercised natively as well.
#include "win_runtime.h"

#include <errno.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "windows_limits.h"

extern char** environ;

// Windows reports the exit code of a process that ended abnormally; the
// nearest POSIX equivalent is the shells' 128 + signal number.
static intptr_t status_of(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 128;
}

intptr_t _spawnv(int mode, const char* cmdname, const char* const* argv) {
  if (mode != _P_WAIT || cmdname == nullptr || argv == nullptr) {
    errno = EINVAL;
    return -1;
  }
  if (!spawn_command_line_fits(argv)) {
    errno = E2BIG;  // Windows starts nothing rather than cut the line
    return -1;
  }
  std::vector<std::string> args = split_command_line(join_command_line(argv));
  std::vector<char*> child_argv;
  for (std::string& arg : args) child_argv.push_back(&arg[0]);
  child_argv.push_back(nullptr);

  // posix_spawn reports a failed exec as its result, so a child that cannot
  // be started is never mistaken for one that ran.
  pid_t pid = 0;
  int error = posix_spawn(&pid, cmdname, nullptr, nullptr, child_argv.data(), environ);
  if (error != 0) {
    errno = error;
    return -1;
  }
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) == -1) {
    if (errno != EINTR) return -1;
  }
  return status_of(wait_status);
}
