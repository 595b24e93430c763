// spanone's failure table: a failing call at every line tag and a wrong value
// at the comparison, in each format; a missing scratch directory; the order
// of the streams in one file; and the layer's own refusal of bad rules.
#include <gtest/gtest.h>

#include "support/fault/fault_table.h"
#include "support/programs/span_programs.h"
#include "support/row_name.h"
#include "support/scratch.h"

namespace {

using zytest::FaultRow;

const zytest::ProgramModel& model() { return zytest::spanone_calls(); }

std::vector<FaultRow> every_tag_in_both_formats() {
  std::vector<FaultRow> rows = zytest::rows_for(model(), 0, 1, 1);
  for (const FaultRow& row : zytest::rows_for(model(), 0, 1, 2)) rows.push_back(row);
  return rows;
}

class SpanoneFault : public ::testing::TestWithParam<FaultRow> {};

TEST_P(SpanoneFault, ReportsTheTagOnceAndRunsOn) {
  ZYTEST_SKIP_WHEN_SCRATCH_SHORT(zytest::spanone(), zytest::spanone().case_scratch_bytes);
  const FaultRow& row = GetParam();
  zytest::expect_faulted_run(model(), row, zytest::run_with_faults(zytest::spanone(), row.rule));
}

INSTANTIATE_TEST_SUITE_P(EveryTag, SpanoneFault, ::testing::ValuesIn(every_tag_in_both_formats()),
                         zytest::RowName());

TEST(SpanonePaths, MissingScratchDirectoryFailsEveryCreate) {
  zytest::expect_missing_scratch_run(zytest::spanone(), {46, 46});
}

// The report stands right after its case's progress text, the count on the
// next line: standard output is flushed before the report.
TEST(SpanonePaths, MergedStreamsKeepTheReportAfterItsProgressText) {
  ZYTEST_SKIP_WHEN_SCRATCH_SHORT(zytest::spanone(), zytest::spanone().case_scratch_bytes);
  for (const FaultRow& row : every_tag_in_both_formats()) {
    if (row.tag != 54 && row.tag != 62) continue;
    SCOPED_TRACE(row.name);
    zytest::RunOptions options;
    options.merge_stderr = true;
    zytest::FaultedRun run = zytest::run_with_faults(zytest::spanone(), row.rule, options);
    EXPECT_EQ(run.result.status, 2);
    const zytest::Outcome outcome = zytest::one_failure(zytest::spanone(), row.case_index, row.tag);
    EXPECT_EQ(run.result.out, zytest::as_text_stream(zytest::expected_merged(zytest::spanone(), outcome)));
  }
}

TEST(FaultLayer, SeveralRulesInOneSetting) {
  zytest::FaultedRun run =
      zytest::run_with_faults(zytest::spanone(), "zy_create:1:status=-1;;zy_create:2:status=-2;");
  EXPECT_EQ(run.result.status, 2);
  EXPECT_EQ(run.result.out,
            zytest::as_text_stream(zytest::expected_stdout(zytest::spanone(), {46, 46})));
  EXPECT_EQ(run.result.err,
            zytest::as_text_stream(zytest::expected_stderr(zytest::spanone(), {46, 46})));
}

TEST(FaultLayer, MalformedRulesStopTheProgramBeforeItStarts) {
  const char* const bad[] = {
      "zy_nothing:1:status=1",        "zy_close:0:status=1",         "zy_close:x:status=1",
      "zy_close:1",                   "zy_close:1:status=",          "zy_close:1:status=1x",
      "zy_close:1:status=4294967296", "zy_close:1:bogus=1",          "zy_close:1:value=5",
      "zy_strerror:1:status=1",       "zy_get_var1_int:1:byte@0=1",  "zy_get_vara_schar:1:byte@-1=1",
      "zy_get_vara_schar:1:byte@=1",  "zy_create:1:status=-1;junk",
  };
  for (const char* rules : bad) {
    SCOPED_TRACE(rules);
    zytest::FaultedRun run = zytest::run_with_faults(zytest::spanone(), rules);
    EXPECT_EQ(run.result.status, 125);
    EXPECT_EQ(run.result.out, "");
    EXPECT_EQ(run.result.err.rfind("zyfault: ZY_FAULT: bad rule '", 0), 0u) << run.result.err;
    EXPECT_TRUE(run.trace.empty());
  }
}

}  // namespace
