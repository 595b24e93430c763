// The counted calls natively: pwrite and ftruncate; the end is SIGKILL.
#include <csignal>
#include <unistd.h>

#include "die_at_call_count.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

ssize_t counted_pwrite(int fd, const void* buf, size_t n, off_t offset) {
  if (count_changing_call(n)) {
    if (cut_in_half(n)) ::pwrite(fd, buf, n / 2, offset);
    end_process();
  }
  return ::pwrite(fd, buf, n, offset);
}

int counted_ftruncate(int fd, off_t size) {
  if (count_changing_call(0)) end_process();
  return ::ftruncate(fd, size);
}

}  // namespace

void install_counted_calls() {
  zy_test_set_syscall("pwrite", reinterpret_cast<zy_test_syscall>(&counted_pwrite));
  zy_test_set_syscall("ftruncate", reinterpret_cast<zy_test_syscall>(&counted_ftruncate));
}

void end_process() {
  ::kill(::getpid(), SIGKILL);
  ::_exit(137);  // not reached: SIGKILL cannot be caught
}

}  // namespace zytest
