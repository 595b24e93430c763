// zybench_baseline at its process boundary: the bytes it reports are the
// bytes it moved, it never leaves its file behind on the shared disk, and a
// plan it cannot carry out is refused rather than timed.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/process.h"
#include "support/row_name.h"
#include "support/scratch.h"

namespace {

const char* const kFile = "zybench_baseline_test.dat";

zytest::ProcessResult run_baseline(const std::vector<std::string>& steps) {
  zytest::ProcessRequest request;
  request.program = ZYBENCH_BASELINE;
  request.argv = {ZYBENCH_BASELINE, std::string("d:/temp/") + kFile};
  request.argv.insert(request.argv.end(), steps.begin(), steps.end());
  request.cwd = zytest::child_cwd();
  return zytest::run_process(request);
}

struct Case {
  const char* name;
  std::vector<std::string> steps;
  int status;
  const char* out;  // what stdout says, for status 0
  const char* err;  // part of stderr, for a refusal
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class Baseline : public ::testing::TestWithParam<Case> {};

TEST_P(Baseline, MovesWhatItSaysAndLeavesNoFile) {
  const Case& c = GetParam();
  const std::string path = zytest::scratch_path(kFile);
  std::remove(path.c_str());
  const zytest::ProcessResult r = run_baseline(c.steps);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.status, c.status) << r.err;
  if (c.status == 0) {
    EXPECT_EQ(r.out, zytest::as_text_stream(c.out));
  } else {
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  EXPECT_FALSE(zytest::path_exists(path)) << "left behind: " << path;
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Plans, Baseline,
    ::testing::Values(
        Case{"WriteReopenRead", {"create", "w1000x3", "w7x1", "open", "r1000x3", "r7x1", "remove"},
             0, "wrote 3007 bytes, read 3007 bytes\n", ""},
        Case{"TwoFilesInTurn", {"create", "w4096x2", "remove", "create", "w1x1", "open", "r1x1", "remove"},
             0, "wrote 8193 bytes, read 1 bytes\n", ""},
        Case{"ReadPastTheEnd", {"create", "w10x1", "open", "r10x2", "remove"}, 1, "", "ends early"},
        Case{"WriteToReadOnly", {"create", "open", "w10x1", "remove"}, 1, "", "write failed"},
        Case{"TransferBeforeCreate", {"w10x1"}, 1, "", "no file open"},
        Case{"ZeroSize", {"create", "w0x5"}, 2, "", "bad step"},
        Case{"MissingCount", {"create", "w12"}, 2, "", "bad step"},
        Case{"UnknownStep", {"create", "truncate"}, 2, "", "bad step"},
        Case{"TrailingText", {"create", "r5x2k"}, 2, "", "bad step"}),
    zytest::RowName());

// Without a final removal the file stays with exactly the bytes written, so
// the transfers really reach the file (and the test removes it).
TEST(Baseline, WritesReachTheFile) {
  const std::string path = zytest::scratch_path(kFile);
  std::remove(path.c_str());
  const zytest::ProcessResult r = run_baseline({"create", "w2097153x3"});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(zytest::file_size(path), 3 * 2097153ULL);
  std::remove(path.c_str());
}

}  // namespace
