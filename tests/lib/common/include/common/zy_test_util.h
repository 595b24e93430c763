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

// The status of an open of `path` in `mode`; what it opened is closed at
// once. The handle it gave, -1 where it was refused, in *id when given.
inline int open_status(const std::string& path, int mode = ZY_MODE_READONLY, int* id = nullptr) {
  int handle = -1;
  const int status = zy_open(path.c_str(), mode, &handle);
  if (status == ZY_OK) zy_close(handle);
  if (id) *id = handle;
  return status;
}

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
