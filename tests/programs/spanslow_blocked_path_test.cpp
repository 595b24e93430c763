// spanslow when its scratch file cannot be created (a folder has the name):
// it ends at its first call, the way every library error ends it.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/process.h"
#include "support/scratch.h"
#include "support/programs/spanslow_program.h"

namespace {

class SpanslowBlockedPath : public ::testing::Test {
 protected:
  void SetUp() override {
    zytest::remove_spanslow_file();
    ASSERT_TRUE(zytest::block_spanslow_path()) << zytest::spanslow_scratch_file();
  }
  void TearDown() override { zytest::remove_spanslow_file(); }
};

const char kErrorStart[] = "line 81 of spanslow: ";

TEST_F(SpanslowBlockedPath, ReportsTheCreateAndLeavesTheCreatingLineOpen) {
  const zytest::ProcessResult r = zytest::run_spanslow();
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, zytest::as_text_stream(zytest::spanslow_creating_text()));
  // One line: the tag, the source name and the library's text for its status.
  const std::string end = zytest::text_line_end();
  ASSERT_EQ(r.err.rfind(kErrorStart, 0), 0u) << r.err;
  ASSERT_GT(r.err.size(), sizeof kErrorStart - 1 + end.size()) << "no library text: " << r.err;
  EXPECT_EQ(r.err.find(end), r.err.size() - end.size()) << r.err;
  EXPECT_TRUE(zytest::path_exists(zytest::spanslow_scratch_file()));
}

// Standard output is not flushed before the error line: in one file, the
// creating line (still in the stream's buffer, having no line end) comes
// after the error line. How much of the text before it the runtime has
// already written out is the runtime's own choice.
TEST_F(SpanslowBlockedPath, ErrorLineGoesOutBeforeTheBufferedProgressText) {
  const zytest::ProcessResult separate = zytest::run_spanslow();
  ASSERT_EQ(separate.status, 1);
  const zytest::ProcessResult merged = zytest::run_spanslow({}, true);
  ASSERT_TRUE(merged.started);
  EXPECT_EQ(merged.status, 1);

  const std::string& all = merged.out;
  const size_t at = all.find(separate.err);
  ASSERT_NE(at, std::string::npos) << all;
  EXPECT_EQ(all.substr(0, at) + all.substr(at + separate.err.size()), separate.out);
  const std::string text = zytest::spanslow_creating_text();
  const std::string creating_line = text.substr(text.rfind('\n') + 1);
  EXPECT_GE(all.size() - (at + separate.err.size()), creating_line.size())
      << "the creating line was written out before the error line:\n" << all;
}

}  // namespace
