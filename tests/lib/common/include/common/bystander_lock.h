// A program that is no writer of the library and locks the file: a reader's
// shared lock on the byte at 2**63 - 1, where the library's writers take
// theirs, through a read-only handle of its own; or, with write access, an
// exclusive lock there, which the library cannot tell from a writer's.
#ifndef ZY_TESTS_LIB_BYSTANDER_LOCK_H
#define ZY_TESTS_LIB_BYSTANDER_LOCK_H

#include <string>
#include <vector>

namespace zytest {

// The kinds of shared lock this platform offers a reader.
struct BystanderKind {
  const char* name;
  int kind;
};
std::vector<BystanderKind> bystander_kinds();

enum class BystanderMode { shared, exclusive };

// Holds such a lock on path while it lives; locked() tells whether it got it.
class BystanderLock {
 public:
  BystanderLock(const std::string& path, int kind,
                BystanderMode mode = BystanderMode::shared);
  ~BystanderLock();
  BystanderLock(const BystanderLock&) = delete;
  BystanderLock& operator=(const BystanderLock&) = delete;
  bool locked() const { return locked_; }
  // Lets go of the lock and the handle.
  void release();

 private:
  long long handle_ = -1;  // the reader: a child process natively, a handle on Windows
  int hold_end_ = -1;      // natively: the pipe whose close lets the child go
  bool locked_ = false;
};

}  // namespace zytest

#endif
