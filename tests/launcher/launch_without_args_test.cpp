// The launcher started with no arguments at all (argc 0, argv[0] null): it
// takes its own module path as its name, as the Windows runtime gives one,
// and starts its target like a launcher started by its full path.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launch_fixture.h"

namespace zytest {
namespace {

TEST(LauncherWithoutArguments, TakesItsModulePathAndStartsTheTarget) {
  LaunchFixture f;
  const std::string self = f.path("spangrow.exe");
  std::filesystem::copy_file(ZYTEST_HOST_DRIVE ZYTEST_WITHOUT_ARGS_EXE, self);
  f.add_child();
  const LaunchOutcome run = f.run(self, {self});
  ASSERT_TRUE(run.proc.started) << run.proc.error;
  EXPECT_EQ(run.proc.term_signal, 0);
  EXPECT_EQ(run.proc.status, 0);
  EXPECT_EQ(run.proc.err, "");
  ASSERT_TRUE(run.report.present);
  EXPECT_EQ(run.report.argv, (std::vector<std::string>{f.dir() + "/.libs/spangrow.exe"}));
}

}  // namespace
}  // namespace zytest
