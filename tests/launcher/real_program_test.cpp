// The launcher and the real program of the build tree: the program needs the
// library at load time and finds it, under Windows, only on the PATH that the
// launcher prepares.
#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "launcher_config.h"
#include "launcher_platform.h"

namespace zytest {
namespace {

const std::string done_line = "spangrow: 5 records grown and read back\n";

// The program's temporary file goes into the fixture folder, which must be
// empty again afterwards.
zytest::ProcessResult run_in(const LaunchFixture& f, const std::string& program) {
  zytest::ProcessRequest request;
  request.program = program;
  request.argv = {program};
  request.cwd = f.dir();
  for (const char* name : {"TMPDIR", "TEMP", "TMP"}) request.env_set.emplace_back(name, f.dir());
  return zytest::run_process(request);
}

bool empty_folder(const std::string& dir) {
  return std::filesystem::directory_iterator(dir) == std::filesystem::directory_iterator();
}

TEST(RealProgram, RunsThroughTheLauncher) {
  LaunchFixture f;
  const zytest::ProcessResult run = run_in(f, real_launcher());
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, zytest::as_text_stream(done_line));
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(empty_folder(f.dir()));
}

TEST(RealProgram, StartsAloneOnlyWhereItFindsTheLibrary) {
  LaunchFixture f;
  if (!real_program_starts_alone()) {
    std::string lib_dir = SPANGROW_LIB_DIRS_VALUE;
    lib_dir.pop_back();
    const char* path = std::getenv("PATH");
    ASSERT_EQ(std::string(path != nullptr ? path : "").find(lib_dir), std::string::npos)
        << "the library's folder is on PATH already: run this test with ZY_WINE_NO_LIBPATH=1";
  }
  const zytest::ProcessResult run = run_in(f, real_program());
  if (real_program_starts_alone()) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, zytest::as_text_stream(done_line));
  } else {
    EXPECT_NE(run.status, 0) << "started without the library";
    EXPECT_EQ(run.out, "") << "status " << run.status;
  }
  EXPECT_TRUE(empty_folder(f.dir()));
}

}  // namespace
}  // namespace zytest
