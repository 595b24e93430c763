// The move natively: the library's lock requests are fcntl(F_OFD_SETLK);
// its request for the writer lock is a write lock on the byte at 2**63 - 1.
// A file open elsewhere can be removed: the other file takes the name at
// once.
#include <cerrno>
#include <cstdarg>
#include <fcntl.h>

#include "syscall_hooks.h"
#include "common/taken_meanwhile.h"

namespace zytest {
namespace {

bool asks_for_the_writer_lock(int cmd, const struct flock* lock) {
  return cmd == F_OFD_SETLK && lock && lock->l_type == F_WRLCK &&
         lock->l_start == 0x7fffffffffffffffLL && lock->l_len == 1;
}

int meanwhile_fcntl(int fd, int cmd, ...) {
  va_list ap;
  va_start(ap, cmd);
  if (cmd == F_GETFL || cmd == F_GETFD) {
    va_end(ap);
    return ::fcntl(fd, cmd);
  }
  if (cmd == F_SETFL || cmd == F_SETFD) {
    const int arg = va_arg(ap, int);
    va_end(ap);
    return ::fcntl(fd, cmd, arg);
  }
  struct flock* lock = va_arg(ap, struct flock*);
  va_end(ap);
  Meanwhile move;
  if (asks_for_the_writer_lock(cmd, lock) && take_armed_move(&move)) {
    if (move == Meanwhile::other_file) {
      put_other_programs_file();
      errno = EOPNOTSUPP;
      return -1;
    }
    take_other_programs_lock(move, F_OFD_SETLK);
  }
  return ::fcntl(fd, cmd, lock);
}

}  // namespace

void install_meanwhile_watch() {
  zy_test_set_syscall("fcntl", reinterpret_cast<zy_test_syscall>(&meanwhile_fcntl));
}

}  // namespace zytest
