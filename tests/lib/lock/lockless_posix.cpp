// The lockless file system natively: fcntl's F_OFD_SETLK fails.
#include <cerrno>
#include <cstdarg>
#include <fcntl.h>

#include "lockless.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

SystemError g_code = 0;

int lockless_fcntl(int fd, int cmd, ...) {
  // Only the calls that set an open-file-description lock fail, in fcntl's own way: errno and -1.
  if (cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW) {
    errno = static_cast<int>(g_code);
    return -1;
  }
  // F_GETFL comes without a third argument, and va_arg must not read one that was not passed.
  if (cmd == F_GETFL) return ::fcntl(fd, cmd);
  va_list ap;
  va_start(ap, cmd);
  const int arg = va_arg(ap, int);
  va_end(ap);
  return ::fcntl(fd, cmd, arg);
}

}  // namespace

std::vector<NoLockError> no_lock_errors() {
  return {{"ENOLCK", ENOLCK}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EINVAL", EINVAL}};
}

void make_locks_fail(SystemError code) {
  // Stored first, so the hook never reports an older code.
  g_code = code;
  zy_test_set_syscall("fcntl", reinterpret_cast<zy_test_syscall>(&lockless_fcntl));
}

}  // namespace zytest
