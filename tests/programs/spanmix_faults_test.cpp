// spanmix's failure table. Most of its cost is the data its cases write, so
// the table fails every case in every run, each early or late: eight runs
// together fail every line tag of the three test functions (the row loop at
// its first, a middle and its last row) and every comparison through a wrong
// value, each run with both streams in one file, so that each report must
// stand right after its own case's progress text. A few runs fail a single
// case, streams apart, the other five passing; a missing scratch directory
// fails every create.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "support/fault/fault_table.h"
#include "support/programs/span_programs.h"
#include "support/row_name.h"

namespace {

using zytest::CaseFault;
using zytest::FaultPlan;
using zytest::Left;

enum Function { big_var, large_byte_var, large_short_var };
constexpr int kRows = zytest::kSpanmixRows;

const zytest::ProgramModel& model() { return zytest::spanmix_calls(); }

// Each run fails all six cases: test_big_var, test_large_byte_var and
// test_large_short_var in format 1, then in format 2. {96, r}: the write of
// row r fails. The tags that leave a written file open (the byte case from
// its row loop on, the short case from its first write on, but their
// zy_open) are spread so that no run holds more than one such file while
// another case writes: the disk then never needs room for more than two
// cases' data.
const std::vector<FaultPlan>& every_tag_runs() {
  static const std::vector<FaultPlan> runs = {
      // format 1: big, byte, short     format 2: big, byte, short
      {{46}, {96, 1001}, {118},         {65}, {80}, {125}},
      {{47}, {96, kRows}, {119},        {64}, {81}, {126}},
      {{48}, {101}, {131},              {62}, {82}, {120}},
      {{49}, {103}, {137},              {61}, {83}, {121}},
      {{50}, {84}, {127},               {60}, {104}, {128}},
      {{51}, {85}, {122},               {57}, {106}, {129}},
      {{56}, {102}, {135},              {56}, {107}, {118}},
      {{57}, {96, 1}, {139},            {46}, {96, 1}, {122}},
  };
  return runs;
}

// "f1_46_96row1001_118_f2_65_80_125": the tags of format 1's cases, then of
// format 2's; the row whose write fails after the row loop's tag.
std::string plan_name(const FaultPlan& plan) {
  std::ostringstream name;
  for (size_t i = 0; i < plan.size(); ++i) {
    if (i % 3 == 0) name << (i ? "_" : "") << "f" << i / 3 + 1;
    name << "_" << plan[i].tag;
    if (i % 3 == large_byte_var && plan[i].tag == 96) name << "row" << plan[i].call;
  }
  return name.str();
}

// The table, read against the model before anything runs: each run fails
// all six cases at tags their steps have, and needs room for two cases' data
// at most; every tag of every step and comparison fails in some run, the row
// loop at its last row and at a middle one.
TEST(SpanmixTable, FailsEveryTagAndHoldsTwoCasesAtMost) {
  std::map<int, std::set<int>> failed;  // tag: the calls of its step that failed
  for (const FaultPlan& plan : every_tag_runs()) {
    const zytest::PlannedRun planned = zytest::plan_run(model(), plan);
    EXPECT_EQ(planned.error, "") << plan_name(plan);
    EXPECT_LE(planned.scratch_bytes, 2 * zytest::spanmix().case_scratch_bytes) << plan_name(plan);
    for (const CaseFault& fault : plan) {
      EXPECT_NE(fault.tag, 0) << plan_name(plan) << ": a case runs through";
      failed[fault.tag].insert(fault.call);
    }
  }
  for (const zytest::TestFunction& steps : model().functions) {
    for (const zytest::Step& s : steps) {
      for (int tag : {s.tag, s.compare_tag}) {
        if (!tag) continue;
        EXPECT_EQ(failed.count(tag), 1u) << "tag " << tag << " never fails";
      }
      if (s.calls == 1) continue;
      const std::set<int>& calls = failed[s.tag];
      EXPECT_EQ(calls.count(s.calls), 1u) << "tag " << s.tag << " never fails at its last call";
      EXPECT_TRUE(calls.lower_bound(2) != calls.lower_bound(s.calls))
          << "tag " << s.tag << " never fails at a middle call";
    }
  }
}

class SpanmixEveryCaseFails : public ::testing::TestWithParam<FaultPlan> {};

TEST_P(SpanmixEveryCaseFails, EachReportFollowsItsProgressText) {
  const zytest::PlannedRun planned = zytest::plan_run(model(), GetParam());
  ASSERT_EQ(planned.error, "");
  ZYTEST_SKIP_WHEN_SCRATCH_SHORT(zytest::spanmix(), planned.scratch_bytes);
  zytest::RunOptions merged;
  merged.merge_stderr = true;
  zytest::expect_planned_run(zytest::spanmix(), planned,
                                zytest::run_with_faults(zytest::spanmix(), planned.rules, merged), true);
}

std::string run_name(const ::testing::TestParamInfo<FaultPlan>& info) { return plan_name(info.param); }

INSTANTIATE_TEST_SUITE_P(EveryTag, SpanmixEveryCaseFails, ::testing::ValuesIn(every_tag_runs()), run_name);

// One case fails, the other five pass; streams apart.
struct OneFault {
  std::string name;
  size_t case_index;
  CaseFault fault;
};

void PrintTo(const OneFault& row, std::ostream* os) { *os << row.name; }

class SpanmixOneCaseFails : public ::testing::TestWithParam<OneFault> {};

TEST_P(SpanmixOneCaseFails, OnlyThatCaseReports) {
  const OneFault& row = GetParam();
  const zytest::PlannedRun planned =
      zytest::plan_run(model(), zytest::one_fault(model(), row.case_index, row.fault));
  ASSERT_EQ(planned.error, "");
  ZYTEST_SKIP_WHEN_SCRATCH_SHORT(zytest::spanmix(), planned.scratch_bytes);
  zytest::expect_planned_run(zytest::spanmix(), planned,
                                zytest::run_with_faults(zytest::spanmix(), planned.rules), false);
}

INSTANTIATE_TEST_SUITE_P(
    OneFault, SpanmixOneCaseFails,
    ::testing::Values(OneFault{"first_create_format1_tag46", 0, {46}},
                      OneFault{"last_row_format1_tag96", 1, {96, kRows}},
                      OneFault{"fill_value_format2_tag137", 5, {137}}),
    zytest::RowName());

TEST(SpanmixPaths, MissingScratchDirectoryFailsEveryCreate) {
  zytest::expect_missing_scratch_run(zytest::spanmix(), {46, 80, 118, 46, 80, 118});
}

}  // namespace
