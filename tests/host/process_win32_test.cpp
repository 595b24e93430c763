// What only the Windows runner does: build-tree paths in their Z: form.
#include <gtest/gtest.h>

#include "host/process.h"
#include "support/process.h"

namespace {

TEST(RunProcessWin32, UnixPathOfTheBuildTreeAsWorkingDirectory) {
  zyhost::ProcessRequest request;
  request.program = ZYTEST_CHILD;
  request.argv = {"zytest_child", "cwd-has", "CMakeLists.txt"};
  request.cwd = ZYTEST_SOURCE_DIR;
  zyhost::ProcessResult r = zytest::run_process(request);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.out, "found\r\n");
}

}  // namespace
