// Watches and bends the library's positioned reads and writes from outside:
// this test program defines pread(2) and pwrite(2) itself, so the library's
// calls land here first and are passed on to the C library. Native only.
#ifndef ZY_TESTS_LIB_IO_INTERPOSE_POSIX_H
#define ZY_TESTS_LIB_IO_INTERPOSE_POSIX_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zytest {

struct IoCall {
  bool write;
  const void* buf;
  std::size_t n;
  std::uint64_t offset;
};

struct IoRules {
  bool record = true;             // keep every call in calls
  std::size_t cap = 0;            // move at most this many bytes a call (0: no cap)
  int eintr_every = 0;            // fail every k-th call with EINTR first (0: never)
  int fail_write_errno = 0;       // every write fails with this errno (0: none)
  int fail_write_after = 0;       // ...but only after this many writes succeeded
  bool write_returns_zero = false;  // writes report 0 bytes moved, without an error
  bool fake = false;              // pretend: move nothing, report full success
};

// While alive, the rules apply and calls are recorded; restores pass-through.
class IoWatch {
 public:
  explicit IoWatch(const IoRules& rules = IoRules());
  ~IoWatch();
  IoWatch(const IoWatch&) = delete;
  IoWatch& operator=(const IoWatch&) = delete;
  std::vector<IoCall> calls() const;
  std::vector<IoCall> writes() const;
  std::vector<IoCall> reads() const;
};

}  // namespace zytest

#endif
