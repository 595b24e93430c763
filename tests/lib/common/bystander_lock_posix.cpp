// Natively a reader can take either kind of record lock on a read-only
// descriptor: an open-file-description lock or a process lock (an
// exclusive one needs a descriptor open for writing). The holder is a child
// process of its own: a process lock of this process would go with the
// first descriptor of the file that the library closes here.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/bystander_lock.h"

namespace zytest {
namespace {

// In the child: locks, reports whether it could, and holds the lock until
// the parent closes its end of `hold`.
[[noreturn]] void hold_lock(const std::string& path, int kind, BystanderMode mode, int report,
                            int hold) {
  char locked = 0;
  const bool exclusive = mode == BystanderMode::exclusive;
  const int fd = open(path.c_str(), exclusive ? O_RDWR : O_RDONLY);
  if (fd >= 0) {
    struct flock lock = {};
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x7fffffffffffffffLL;
    lock.l_len = 1;
    locked = fcntl(fd, kind, &lock) == 0;
  }
  if (write(report, &locked, 1) != 1) _exit(1);
  char byte;
  while (read(hold, &byte, 1) > 0) {
  }
  _exit(0);
}

}  // namespace

std::vector<BystanderKind> bystander_kinds() {
  return {{"OpenFileDescriptionLock", F_OFD_SETLK}, {"ProcessLock", F_SETLK}};
}

BystanderLock::BystanderLock(const std::string& path, int kind, BystanderMode mode) {
  int report[2], hold[2];
  if (pipe(report) != 0) return;
  if (pipe(hold) != 0) {
    close(report[0]);
    close(report[1]);
    return;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(report[0]);
    close(hold[1]);
    hold_lock(path, kind, mode, report[1], hold[0]);
  }
  close(report[1]);
  close(hold[0]);
  if (pid < 0) {
    close(report[0]);
    close(hold[1]);
    return;
  }
  handle_ = pid;
  hold_end_ = hold[1];
  char locked = 0;
  locked_ = read(report[0], &locked, 1) == 1 && locked;
  close(report[0]);
}

BystanderLock::~BystanderLock() { release(); }

void BystanderLock::release() {
  if (handle_ < 0) return;
  close(hold_end_);
  int status;
  waitpid(static_cast<pid_t>(handle_), &status, 0);
  handle_ = -1;
  locked_ = false;
}

}  // namespace zytest
