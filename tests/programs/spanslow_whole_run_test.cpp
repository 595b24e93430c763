// spanslow run whole: what a successful run prints and leaves behind, and how
// much memory it needs of its own while it moves 4.3 GB through its two slab
// buffers, apart from what its library takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "support/disk_skip.h"
#include "support/files.h"
#include "support/process.h"
#include "support/scratch.h"
#include "support/programs/failure_notes.h"
#include "support/programs/spanslow_program.h"
#include "support/scratch_needs.h"
#include "zyntra.h"

namespace {

using zytest::kSpanslowScratchBytes;

// One slab buffer: 1023 x 1023 bytes; the program has one for each pass.
constexpr long kSlabBytes = 1023L * 1023L;

// A figure, -1 when it was not measured.
std::string kib_text(long kib) { return kib < 0 ? std::string("not measured") : std::to_string(kib) + " KiB"; }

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
  EXPECT_EQ(result().status, 0) << zytest::explain_spanslow_failure(result().out, result().err, zy_strerror);
  EXPECT_EQ(result().out, zytest::as_text_stream(zytest::spanslow_success_text()));
  EXPECT_EQ(result().err, "");
  EXPECT_FALSE(file_left_) << zytest::spanslow_scratch_file() << " is still there";
}

// A run's peak memory less that of a run of the same program ended at its
// first library call (the file's name taken by a folder): such a run has
// loaded everything and touched neither slab.
struct Growth {
  long whole_kib = -1;
  long at_first_call_kib = -1;
  long grown_kib() const {
    return whole_kib >= 0 && at_first_call_kib >= 0 ? whole_kib - at_first_call_kib : -1;
  }
};

// The share program's file, beside spanslow's: its name as that program is given it,
// and as this process reaches it.
const char* const kShareFile = "spanslow_library_share.zy";

zytest::ProcessResult run_library_share(int slabs) {
  zytest::ProcessRequest request;
  request.program = ZY_SPANSLOW_LIBRARY_SHARE;
  request.argv = {"spanslow_library_share", zytest::printed_scratch_path(kShareFile),
                  std::to_string(slabs)};
  request.cwd = zytest::child_cwd();
  return zytest::run_process(request);
}

// The share program's peak: the runner's figure where it has one, else its
// own, measured before it ended (its last line, "peak <KiB>").
long share_peak_kib(const zytest::ProcessResult& share) {
  if (share.peak_rss_kib >= 0) return share.peak_rss_kib;
  const std::size_t at = share.out.rfind("peak ");
  return at == std::string::npos ? -1 : std::strtol(share.out.c_str() + at + 5, nullptr, 10);
}

// The library's share of spanslow's memory is what the same calls take in a
// program of its own (spanslow_library_share, linked with the same library) that makes
// them on the first slabs of the same variable, through two slab buffers of
// its own as spanslow has: 256 slabs each way, more than any buffer of a
// library that holds less than the file fills. Whatever a correct library
// allocates, at create or at its first write, both grow by it; what spanslow
// grows beyond it is the program's own share: its two slabs and a few MiB,
// never the file.
TEST_F(SpanslowWholeRun, PeakMemoryStaysNearItsTwoSlabs) {
  ASSERT_TRUE(result().started);
  ASSERT_EQ(result().status, 0) << result().err
                                << zytest::explain_spanslow_failure(result().out, result().err, zy_strerror);
  constexpr int kShareSlabs = 256;
  const long two_slabs_kib = 2 * kSlabBytes / 1024;

  ASSERT_TRUE(zytest::block_spanslow_path()) << zytest::spanslow_scratch_file();
  const zytest::ProcessResult spanslow_at_first_call = zytest::run_spanslow();
  zytest::remove_spanslow_file();
  ASSERT_TRUE(spanslow_at_first_call.started);
  ASSERT_EQ(spanslow_at_first_call.status, 1) << spanslow_at_first_call.out << spanslow_at_first_call.err;
  ASSERT_EQ(spanslow_at_first_call.err.rfind("line 81 of spanslow: ", 0), 0u) << spanslow_at_first_call.err;
  const Growth spanslow{result().peak_rss_kib, spanslow_at_first_call.peak_rss_kib};

  const std::string share_file = zytest::scratch_path(kShareFile);
  std::filesystem::remove_all(share_file);
  const zytest::ProcessResult share_whole = run_library_share(kShareSlabs);
  std::filesystem::remove_all(share_file);
  ASSERT_TRUE(share_whole.started) << share_whole.error;
  ASSERT_EQ(share_whole.status, 0) << share_whole.err;
  ASSERT_TRUE(std::filesystem::create_directory(share_file)) << share_file;
  const zytest::ProcessResult share_at_first_call = run_library_share(kShareSlabs);
  std::filesystem::remove_all(share_file);
  ASSERT_EQ(share_at_first_call.status, 1) << share_at_first_call.err;
  ASSERT_EQ(share_at_first_call.err.rfind("zy_create: ", 0), 0u) << share_at_first_call.err;
  const Growth share{share_peak_kib(share_whole), share_peak_kib(share_at_first_call)};

  // The share program may grow by less than its two slabs (pages it never needed):
  // then the library took nothing of its own.
  const long library_kib =
      share.grown_kib() >= 0 ? std::max(0L, share.grown_kib() - two_slabs_kib) : -1;
  const bool known = spanslow.grown_kib() >= 0 && library_kib >= 0;
  const long own_kib = known ? spanslow.grown_kib() - library_kib : -1;
  const long limit_kib = two_slabs_kib + 8L * 1024;
  std::ostringstream figures;
  figures << "spanslow peak RSS: whole run " << kib_text(spanslow.whole_kib)
          << ", ended at its first call " << kib_text(spanslow.at_first_call_kib) << ": grown "
          << kib_text(spanslow.grown_kib()) << "; the same calls on " << kShareSlabs
          << " slabs grew spanslow_library_share by " << kib_text(share.grown_kib())
          << " with its two slabs: the library's share " << kib_text(library_kib)
          << "; spanslow's own share " << kib_text(own_kib) << " (two slabs are " << two_slabs_kib
          << " KiB, the limit " << limit_kib << " KiB)";
  if (spanslow.whole_kib < 0 || spanslow.at_first_call_kib < 0) {
    figures << "; spanslow's peak is not measured: the runner got no figure for the program once it had "
               "ended (Wine gives none for a process that has ended), and spanslow prints none itself";
  }
  std::cout << figures.str() << "\n";
  RecordProperty("peak_rss_kib", std::to_string(spanslow.whole_kib));
  RecordProperty("baseline_peak_rss_kib", std::to_string(spanslow.at_first_call_kib));
  RecordProperty("library_share_kib", std::to_string(library_kib));
  if (!ZY_PEAK_RSS_CHECKED) {
    GTEST_SKIP() << "peak memory is judged only where the kernel accounts for each process (wait4, "
                    "the native build); under Wine the figures are reported, not judged: "
                 << figures.str();
  }

  ASSERT_TRUE(known) << figures.str();
  EXPECT_LT(own_kib, limit_kib) << figures.str();
}

}  // namespace
