// A file system that has no locks, as the library meets it through the
// test build's table of system calls: every attempt at the writer lock
// fails with one of the platform's "not supported" errors.
#ifndef ZY_TESTS_LIB_LOCKLESS_H
#define ZY_TESTS_LIB_LOCKLESS_H

#include <vector>

#include "common/io_watch.h"

namespace zytest {

struct NoLockError {
  const char* name;
  SystemError code;
};

// The ways this platform says a file system has no locks.
std::vector<NoLockError> no_lock_errors();

// Until zy_test_reset_syscalls, the writer lock fails with `code`.
void make_locks_fail(SystemError code);

}  // namespace zytest

#endif
