// Two spanslow runs on one scratch file: while one has the file open for
// writing, the other's create is refused with the library's text at line 81
// and leaves the file alone; once the first has closed, a run succeeds.
#include <gtest/gtest.h>

#include <string>

#include "support/disk_skip.h"
#include "support/files.h"
#include "support/process.h"
#include "support/programs/spanslow_program.h"
#include "support/scratch.h"
#include "support/scratch_needs.h"
#include "zyntra.h"

namespace {

class SpanslowOverlap : public ::testing::Test {
 protected:
  void SetUp() override { zytest::remove_spanslow_file(); }
  void TearDown() override {
    if (id_ >= 0) zy_close(id_);
    zytest::remove_spanslow_file();
  }

  // This process writes the scratch file, as a first run would.
  void hold_scratch_file() {
    int dim, var;
    ASSERT_EQ(ZY_OK,
              zy_create(zytest::spanslow_scratch_file().c_str(), ZY_MODE_64BIT_OFFSET, &id_));
    ASSERT_EQ(ZY_OK, zy_def_dim(id_, "rec", ZY_UNLIMITED, &dim));
    ASSERT_EQ(ZY_OK, zy_def_var(id_, "var1", ZY_TYPE_BYTE, 1, &dim, &var));
    ASSERT_EQ(ZY_OK, zy_enddef(id_));
    const std::size_t at = 3;
    const signed char v = 42;
    ASSERT_EQ(ZY_OK, zy_put_var1_schar(id_, var, &at, &v));
  }

  int id_ = -1;
};

TEST_F(SpanslowOverlap, ASecondRunIsRefusedAtItsCreateAndTheFirstGoesOn) {
  ASSERT_NO_FATAL_FAILURE(hold_scratch_file());
  const std::string before = zytest::read_file(zytest::spanslow_scratch_file());
  const zytest::ProcessResult r = zytest::run_spanslow();
  ASSERT_TRUE(r.started);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(zytest::as_text_stream(zytest::spanslow_creating_text()), r.out);
  EXPECT_EQ(
      zytest::as_text_stream(std::string("line 81 of spanslow: ") + zy_strerror(ZY_ELOCKED) + "\n"),
      r.err);
  EXPECT_EQ(before, zytest::read_file(zytest::spanslow_scratch_file()))
      << "the refused run truncated nothing";
  ASSERT_EQ(ZY_OK, zy_close(id_));
  id_ = -1;

  const std::string shortage = zytest::scratch_shortage(zytest::kSpanslowScratchBytes);
  ZYTEST_SKIP_WHEN_SHORT(shortage.empty() ? shortage : "the run after the close: " + shortage);
  const zytest::ProcessResult after = zytest::run_spanslow();
  EXPECT_EQ(0, after.status) << after.err;
  EXPECT_EQ(zytest::as_text_stream(zytest::spanslow_success_text()), after.out);
}

}  // namespace
