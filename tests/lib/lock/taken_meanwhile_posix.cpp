// The move natively: the library's lock requests are fcntl(F_OFD_SETLK);
// its request for the writer lock is a write lock on the byte at 2**63 - 1.
#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "bystander_lock.h"
#include "support/files.h"
#include "syscall_hooks.h"
#include "taken_meanwhile.h"

namespace zytest {
namespace {

// Filled by arm_meanwhile, used up by the hook and cleared by end_meanwhile. It is global because
// the hook has the signature of fcntl, which leaves no place to pass it.
struct Armed {
  bool armed = false;
  Meanwhile move = Meanwhile::shared_lock;
  std::string path;
  std::vector<unsigned char> other;
  std::unique_ptr<BystanderLock> lock;
};
Armed g_armed;

bool asks_for_the_writer_lock(int cmd, const struct flock* lock) {
  return cmd == F_OFD_SETLK && lock && lock->l_type == F_WRLCK &&
         lock->l_start == 0x7fffffffffffffffLL && lock->l_len == 1;
}

// Returns -1 with errno set when the move is the lock call's answer.
int make_the_move() {
  // Disarmed first, so the move happens once: a second request for the writer lock goes straight
  // to the system.
  g_armed.armed = false;
  switch (g_armed.move) {
    case Meanwhile::shared_lock:
    case Meanwhile::exclusive_lock:
      g_armed.lock = std::make_unique<BystanderLock>(g_armed.path, F_OFD_SETLK,
                                                     g_armed.move == Meanwhile::shared_lock
                                                         ? BystanderMode::shared
                                                         : BystanderMode::exclusive);
      // Zero lets the real fcntl run next, so the library's own request then meets the lock just
      // taken.
      return 0;
    case Meanwhile::other_file:
      // Removing the name and writing it again makes a new file, while the library's descriptor
      // stays on the old one. errno is set after both steps, since either may change it.
      unlink(g_armed.path.c_str());
      write_bytes(g_armed.path, g_armed.other);
      errno = EOPNOTSUPP;
      return -1;
  }
  return 0;
}

int meanwhile_fcntl(int fd, int cmd, ...) {
  va_list ap;
  va_start(ap, cmd);
  // These two commands take no third argument, and fetching an absent one with va_arg is
  // undefined, so they leave before the fetch.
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
  if (g_armed.armed && asks_for_the_writer_lock(cmd, lock) && make_the_move() != 0) return -1;
  return ::fcntl(fd, cmd, lock);
}

}  // namespace

void arm_meanwhile(Meanwhile move, const std::string& path,
                   const std::vector<unsigned char>& other) {
  g_armed.armed = true;
  g_armed.move = move;
  g_armed.path = path;
  g_armed.other = other;
  zy_test_set_syscall("fcntl", reinterpret_cast<zy_test_syscall>(&meanwhile_fcntl));
}

void end_meanwhile() {
  zy_test_reset_syscalls();
  g_armed.armed = false;
  g_armed.lock.reset();
}

}  // namespace zytest
