// The watched pread, pwrite, ftruncate and fstat of the native build.
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "common/io_watch.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

// Carries out a verdict for a transfer; the system call is made only for pass.
template <typename Transfer>
ssize_t carry_out(const IoVerdict& v, bool write, Transfer transfer) {
  switch (v.action) {
    case IoVerdict::fail: errno = static_cast<int>(v.error); return -1;
    case IoVerdict::interrupt: errno = EINTR; return -1;
    case IoVerdict::zero: return 0;
    case IoVerdict::pretend: return static_cast<ssize_t>(v.n);
    case IoVerdict::pass: break;
  }
  // v.n may be smaller than the caller's count after a cap or limit, so the caller sees an
  // ordinary short transfer.
  const ssize_t done = transfer(v.n);
  // Only writes that moved bytes count towards fail_write_after: with 2, the third write fails if
  // the first two each moved something.
  if (write && done > 0) watch_write_done();
  return done;
}

ssize_t watched_pread(int fd, void* buf, size_t n, off_t offset) {
  const IoVerdict v = watch_transfer(false, buf, n, static_cast<std::uint64_t>(offset));
  const ssize_t got = carry_out(v, false, [&](size_t m) { return ::pread(fd, buf, m, offset); });
  // A pretended read also returns a positive count but leaves buf unfilled, so the hook runs only
  // for bytes the system delivered.
  if (v.action == IoVerdict::pass && got > 0)
    watch_read_done(buf, static_cast<std::size_t>(got), static_cast<std::uint64_t>(offset));
  return got;
}

ssize_t watched_pwrite(int fd, const void* buf, size_t n, off_t offset) {
  const IoVerdict v = watch_transfer(true, buf, n, static_cast<std::uint64_t>(offset));
  return carry_out(v, true, [&](size_t m) { return ::pwrite(fd, buf, m, offset); });
}

// A pretended change returns 0 without touching the file; watch_set_size has by then noted the
// length that watched_fstat will report.
int watched_ftruncate(int fd, off_t size) {
  const IoVerdict v = watch_set_size(static_cast<std::uint64_t>(size));
  if (v.action == IoVerdict::fail) {
    errno = static_cast<int>(v.error);
    return -1;
  }
  if (v.action == IoVerdict::pretend) return 0;
  return ::ftruncate(fd, size);
}

int watched_fstat(int fd, struct stat* st) {
  const int rc = ::fstat(fd, st);
  std::uint64_t pretended = 0;
  // Only the length is replaced, and only after a successful call; the other fields stay those of
  // the real file.
  if (rc == 0 && watch_pretended_length(&pretended)) st->st_size = static_cast<off_t>(pretended);
  return rc;
}

}  // namespace

SystemError disk_full_error() { return ENOSPC; }
SystemError io_error() { return EIO; }
std::vector<NoRoomError> no_room_errors() { return {{"ENOSPC", ENOSPC}}; }

// The table holds one generic function pointer type, and the casts silence the compiler: each
// function's signature must match the one the library calls it by.
void install_io_watch() {
  zy_test_set_syscall("pread", reinterpret_cast<zy_test_syscall>(&watched_pread));
  zy_test_set_syscall("pwrite", reinterpret_cast<zy_test_syscall>(&watched_pwrite));
  zy_test_set_syscall("ftruncate", reinterpret_cast<zy_test_syscall>(&watched_ftruncate));
  zy_test_set_syscall("fstat", reinterpret_cast<zy_test_syscall>(&watched_fstat));
}

}  // namespace zytest
