// The crash tests' writer children: a library call that fails ends the
// child's work with "error <call>: <text>" on stdout, where the test reads
// every step the child completed.
#ifndef ZY_TESTS_LIB_WRITER_CHILD_TRY_H
#define ZY_TESTS_LIB_WRITER_CHILD_TRY_H

#include <cstdio>

#include "zyntra.h"

inline int writer_child_fail(const char* what, int status) {
  std::printf("error %s: %s\n", what, zy_strerror(status));
  return 1;
}

// In a function returning int: returns 1 after the report when `call` fails.
#define TRY(call)                                         \
  do {                                                    \
    const int s_ = (call);                                \
    if (s_ != ZY_OK) return writer_child_fail(#call, s_); \
  } while (0)

#endif
