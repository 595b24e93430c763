// spanmix's failure table: a failing call at every line tag of its three test
// functions and a wrong value at each comparison, the rows alternating
// between the formats, and the row loop failing at its last row too; a missing scratch directory; the order of the streams
// in one file. Most rows write the other cases' 12 GB or more, so the
// entries are BIG and split by test function.
#include <gtest/gtest.h>

#include "fault_table.h"
#include "span_programs.h"
#include "support/scratch.h"

namespace {

using faulttest::FaultRow;

enum Function { big_var, large_byte_var, large_short_var };

const faulttest::ProgramModel& model() {
  static const faulttest::ProgramModel m = {
      &spantest::spanmix(),
      {
          {
              {"zy_create", 46},
              {"zy_set_fill", 47},
              {"zy_def_dim", 48},
              {"zy_def_dim", 49},
              {"zy_def_var", 50},
              {"zy_enddef", 51},
              {"zy_put_var1_schar", 56},
              {"zy_close", 57},
              {"zy_open", 60},
              {"zy_inq_varid", 61},
              // 355 is 99 in its low byte: the check compares ints
              {"zy_get_var1_int", 62, 1, 64, 355},
              {"zy_close", 65},
          },
          {
              {"zy_create", 80},
              {"zy_set_fill", 81},
              {"zy_def_dim", 82},
              {"zy_def_dim", 83},
              {"zy_def_var", 84},
              {"zy_enddef", 85},
              {"zy_put_vara_schar", 96, 2048},
              {"zy_close", 101},
              {"zy_open", 102},
              {"zy_inq_varid", 103},
              {"zy_get_var1_schar", 104, 1, 106, 98},
              {"zy_close", 107},
          },
          {
              {"zy_create", 118},
              {"zy_def_dim", 119},
              {"zy_def_dim", 120},
              {"zy_def_var", 121},
              {"zy_enddef", 122},
              {"zy_put_var1_int", 125},
              {"zy_close", 126},
              {"zy_open", 127},
              {"zy_inq_varid", 128},
              {"zy_get_var1_int", 129, 1, 131, 100},
              // the fill value read as unsigned 16 bits
              {"zy_get_var1_int", 135, 1, 137, 32769},
              {"zy_close", 139},
          },
      }};
  return m;
}

// The row loop fails at a middle row in one row, and at the last row, the one
// past 2**32, in format 2 in another.
std::vector<FaultRow> byte_var_rows() {
  std::vector<FaultRow> rows = faulttest::rows_for(model(), large_byte_var, 1001);
  for (const FaultRow& row : faulttest::rows_for(model(), large_byte_var, 2048, 2)) {
    if (row.tag == 96) {
      rows.push_back(row);
      rows.back().name += "_last_row";
    }
  }
  return rows;
}

void skip_when_short_of_space() {
  const std::string shortage = zytest::scratch_shortage(spantest::kCaseBytes);
  if (!shortage.empty()) GTEST_SKIP() << shortage;
}

class SpanmixFault : public ::testing::TestWithParam<FaultRow> {};

TEST_P(SpanmixFault, ReportsTheTagOnceAndRunsOn) {
  skip_when_short_of_space();
  const FaultRow& row = GetParam();
  faulttest::expect_faulted_run(model(), row, faulttest::run_with_faults(spantest::spanmix(), row.rule));
}

std::string row_name(const ::testing::TestParamInfo<FaultRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(BigVar, SpanmixFault, ::testing::ValuesIn(faulttest::rows_for(model(), big_var, 1)),
                         row_name);
INSTANTIATE_TEST_SUITE_P(ByteVar, SpanmixFault, ::testing::ValuesIn(byte_var_rows()), row_name);
INSTANTIATE_TEST_SUITE_P(ShortVar, SpanmixFault,
                         ::testing::ValuesIn(faulttest::rows_for(model(), large_short_var, 1)), row_name);

TEST(SpanmixPaths, MissingScratchDirectoryFailsEveryCreate) {
  faulttest::EmptyDir dir;
  ASSERT_FALSE(dir.path().empty());
  spantest::RunOptions options;
  options.cwd = dir.path();
  const spantest::Outcome outcome = {46, 80, 118, 46, 80, 118};

  zytest::ProcessResult apart = spantest::run(spantest::spanmix(), options);
  EXPECT_EQ(apart.status, 2);
  EXPECT_EQ(apart.out, spantest::expected_stdout(spantest::spanmix(), outcome));
  EXPECT_EQ(apart.err, spantest::expected_stderr(spantest::spanmix(), outcome));

  options.merge_stderr = true;
  zytest::ProcessResult merged = spantest::run(spantest::spanmix(), options);
  EXPECT_EQ(merged.status, 2);
  EXPECT_EQ(merged.out, spantest::expected_merged(spantest::spanmix(), outcome));
  EXPECT_TRUE(dir.entries().empty());
}

// A late failure, after all rows were written, with both streams in one file:
// the report stands right after the case's progress text.
TEST(SpanmixPaths, MergedStreamsKeepTheReportAfterItsProgressText) {
  skip_when_short_of_space();
  for (const FaultRow& row : faulttest::rows_for(model(), large_byte_var, 1, 1)) {
    if (row.tag != 107) continue;
    spantest::RunOptions options;
    options.merge_stderr = true;
    faulttest::FaultedRun run = faulttest::run_with_faults(spantest::spanmix(), row.rule, options);
    EXPECT_EQ(run.result.status, 2);
    EXPECT_EQ(run.result.out,
              spantest::expected_merged(spantest::spanmix(),
                                        faulttest::one_failure(spantest::spanmix(), row.case_index, row.tag)));
    EXPECT_FALSE(zytest::file_exists(spantest::spanmix().scratch_file));
  }
}

}  // namespace
