// What only the Windows runner does: build-tree paths in their Z: form.
#include <gtest/gtest.h>

#include "support/process.h"

namespace {

TEST(RunProcessWin32, UnixPathOfTheBuildTreeAsWorkingDirectory) {
  zytest::ProcessSpec spec;
  spec.program = ZYTEST_PROBE;
  spec.argv = {"zytest_probe", "cwd-has", "CMakeLists.txt"};
  spec.cwd = ZYTEST_SOURCE_DIR;
  zytest::ProcessResult r = zytest::run_process(spec);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.out, "found\r\n");
}

}  // namespace
