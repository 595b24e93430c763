// The scratch folder: a file made at scratch_path(name) is the one a test
// program reaches as d:/temp/<name> from child_cwd().
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "support/files.h"
#include "support/process.h"
#include "support/scratch.h"

namespace {

TEST(Scratch, ChildReachesScratchFileThroughItsFixedPath) {
  const std::string name = "zytest-scratch-marker";
  const std::string path = zytest::scratch_path(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fclose(f);
  EXPECT_TRUE(zytest::path_exists(path));

  zytest::ProcessRequest request;
  request.program = ZYTEST_CHILD;
  request.argv = {"zytest_child", "cwd-has", std::string(ZY_SCRATCH_DIR) + "/" + name};
  request.cwd = zytest::child_cwd();
  zytest::ProcessResult r = zytest::run_process(request);
  std::remove(path.c_str());
  EXPECT_EQ(r.out, zytest::as_text_stream("found\n"));
  EXPECT_FALSE(zytest::path_exists(path));
}

TEST(Scratch, ShortageNamesBothFigures) {
  EXPECT_GT(zytest::free_scratch_bytes(), 0u);
  EXPECT_EQ(zytest::scratch_shortage(0), "");
  const std::string msg = zytest::scratch_shortage(UINT64_C(1) << 62);
  const std::string needs = "needs 4611686018.43 GB free in " + zytest::scratch_dir() + ", only ";
  ASSERT_EQ(msg.compare(0, needs.size(), needs), 0) << msg;
  // The free figure moves as other processes write; its form does not, and
  // it is short of what is needed.
  const std::string free_part = msg.substr(needs.size());
  ASSERT_TRUE(std::regex_match(free_part, std::regex("[0-9]+\\.[0-9]{2} GB free"))) << msg;
  EXPECT_LT(std::stod(free_part), 4611686018.43) << msg;
}

}  // namespace
