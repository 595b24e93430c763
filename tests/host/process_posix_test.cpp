// What only the POSIX runner reports: signals and the child's peak memory.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "host/process.h"
#include "support/process.h"

namespace {

zyhost::ProcessRequest child(const std::vector<std::string>& args) {
  zyhost::ProcessRequest request;
  request.program = ZYTEST_CHILD;
  request.argv = {"zytest_child"};
  request.argv.insert(request.argv.end(), args.begin(), args.end());
  return request;
}

TEST(RunProcessPosix, TerminatingSignal) {
  zyhost::ProcessResult r = zytest::run_process(child({"abort"}));
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.term_signal, SIGABRT);
  EXPECT_EQ(r.status, -1);
}

// Linux counts the memory a spawned child starts in (its parent's) into the
// child's peak, so the figure is at least the parent's resident size; above
// that it follows what the child itself touched.
TEST(RunProcessPosix, PeakMemoryFollowsTheChild) {
  zyhost::ProcessResult small = zytest::run_process(child({"alloc", "1"}));
  zyhost::ProcessResult large = zytest::run_process(child({"alloc", "96"}));
  EXPECT_GT(small.peak_rss_kib, 0);
  EXPECT_LT(small.peak_rss_kib, 32L * 1024);
  EXPECT_GE(large.peak_rss_kib, 96L * 1024);
  EXPECT_LT(large.peak_rss_kib, 128L * 1024);
}

}  // namespace
