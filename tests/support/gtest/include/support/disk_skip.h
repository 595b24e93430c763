// How a test that finds too little free disk ends: skipped, with the
// figures in its message; or, where ZY_REQUIRE_BIG=1 is set (CI), failed,
// since a run that skips the large-variable cases proves nothing about them.
#ifndef ZY_TESTS_SUPPORT_DISK_SKIP_H
#define ZY_TESTS_SUPPORT_DISK_SKIP_H

#include <gtest/gtest.h>

#include <string>

namespace zytest {

// True when ZY_REQUIRE_BIG is "1".
bool big_cases_required();

}  // namespace zytest

// `shortage` is empty when enough is free (shortage(), scratch_shortage()).
// A macro, since a skip or failure inside a helper would end the helper alone.
#define ZYTEST_SKIP_WHEN_SHORT(shortage)                                              \
  do {                                                                                \
    const std::string zy_shortage_ = (shortage);                                      \
    if (!zy_shortage_.empty()) {                                                      \
      if (zytest::big_cases_required())                                               \
        FAIL() << zy_shortage_ << " (ZY_REQUIRE_BIG=1: the large-variable cases must run)"; \
      else                                                                            \
        GTEST_SKIP() << zy_shortage_;                                                 \
    }                                                                                 \
  } while (0)

#endif
