// Small shorthands for tests that drive the library.
#ifndef ZY_TESTS_LIB_UTIL_H
#define ZY_TESTS_LIB_UTIL_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zyntra.h"

// Asserts a library call succeeded, showing the library's text otherwise.
#define ASSERT_ZY(call)                                                    \
  do {                                                                     \
    const int zy_status_ = (call);                                         \
    ASSERT_EQ(ZY_OK, zy_status_) << #call << ": " << zy_strerror(zy_status_); \
  } while (0)

namespace zytest {

// Restores the process-wide default format when a test ends.
class DefaultFormatGuard {
 public:
  DefaultFormatGuard() { zy_set_default_format(ZY_FORMAT_CLASSIC, &saved_); }
  ~DefaultFormatGuard() { zy_set_default_format(saved_, nullptr); }

 private:
  int saved_ = ZY_FORMAT_CLASSIC;
};

}  // namespace zytest

#endif
