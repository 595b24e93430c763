// spanslow run whole: what a successful run prints and leaves behind, and how
// much memory it needs while it moves 4.3 GB through its two slab buffers.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "support/disk_skip.h"
#include "support/files.h"
#include "support/process.h"
#include "support/scratch.h"
#include "support/programs/spanslow_program.h"
#include "support/scratch_needs.h"

namespace {

using zytest::kSpanslowScratchBytes;

// One slab buffer: 1023 x 1023 bytes; the program has one for each pass.
constexpr long kSlabBytes = 1023L * 1023L;

// A figure of the runner, which gives -1 when it cannot tell.
std::string kib_text(long kib) { return kib < 0 ? std::string("unknown") : std::to_string(kib) + " KiB"; }

// One whole run serves every test of the suite: it takes about as long as
// writing and reading the file once with dd.
class SpanslowWholeRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    zytest::remove_spanslow_file();
    skip_reason_ = new std::string(zytest::scratch_shortage(kSpanslowScratchBytes));
    if (!skip_reason_->empty()) return;
    result_ = new zytest::ProcessResult(zytest::run_spanslow());
    file_left_ = zytest::path_exists(zytest::spanslow_scratch_file());
    zytest::remove_spanslow_file();
  }

  static void TearDownTestSuite() {
    delete result_;
    result_ = nullptr;
    delete skip_reason_;
    skip_reason_ = nullptr;
  }

  void SetUp() override {
    ZYTEST_SKIP_WHEN_SHORT(*skip_reason_);
  }

  static const zytest::ProcessResult& result() { return *result_; }

  static std::string* skip_reason_;
  static zytest::ProcessResult* result_;
  static bool file_left_;
};

std::string* SpanslowWholeRun::skip_reason_ = nullptr;
zytest::ProcessResult* SpanslowWholeRun::result_ = nullptr;
bool SpanslowWholeRun::file_left_ = false;

TEST_F(SpanslowWholeRun, PrintsItsFiveLinesAndRemovesItsFile) {
  ASSERT_TRUE(result().started);
  std::cout << "spanslow whole run: " << result().wall_seconds << " s\n";
  EXPECT_EQ(result().status, 0);
  EXPECT_EQ(result().out, zytest::as_text_stream(zytest::spanslow_success_text()));
  EXPECT_EQ(result().err, "");
  EXPECT_FALSE(file_left_) << zytest::spanslow_scratch_file() << " is still there";
}

// A run that ends at its first library call (the scratch file's name is
// taken by a folder) has loaded everything but touched neither slab: the
// whole run may exceed it by the two slabs and a few MiB, never by the file.
TEST_F(SpanslowWholeRun, PeakMemoryStaysNearItsTwoSlabs) {
  ASSERT_TRUE(result().started);
  ASSERT_EQ(result().status, 0) << result().err;

  ASSERT_TRUE(zytest::block_spanslow_path()) << zytest::spanslow_scratch_file();
  const zytest::ProcessResult baseline = zytest::run_spanslow();
  zytest::remove_spanslow_file();
  ASSERT_TRUE(baseline.started);
  ASSERT_EQ(baseline.status, 1) << baseline.out << baseline.err;
  ASSERT_EQ(baseline.err.rfind("line 81 of spanslow: ", 0), 0u) << baseline.err;

  const bool known = result().peak_rss_kib >= 0 && baseline.peak_rss_kib >= 0;
  const long grown_kib = known ? result().peak_rss_kib - baseline.peak_rss_kib : -1;
  std::cout << "spanslow peak RSS: whole run " << kib_text(result().peak_rss_kib)
            << ", run ended at its first call " << kib_text(baseline.peak_rss_kib) << ", grown "
            << kib_text(grown_kib) << " (two slabs are " << 2 * kSlabBytes / 1024 << " KiB)\n";
  RecordProperty("peak_rss_kib", std::to_string(result().peak_rss_kib));
  RecordProperty("baseline_peak_rss_kib", std::to_string(baseline.peak_rss_kib));
  if (!ZY_PEAK_RSS_CHECKED) return;  // the figure is only informational here

  ASSERT_GT(result().peak_rss_kib, 0);
  ASSERT_GT(baseline.peak_rss_kib, 0);
  EXPECT_LT(grown_kib, (2 * kSlabBytes + 8L * 1024 * 1024) / 1024);
}

}  // namespace
