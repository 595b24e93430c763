// A target is met or missed only when every run of the figure agrees; a
// range that holds the limit is within noise, which is no failure of the
// benchmark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/row_name.h"
#include "verdict.h"

namespace {

using zybench::Bound;
using zybench::Check;
using zybench::Measure;
using zybench::Row;
using zybench::Verdict;

constexpr double kMiB = 1024.0 * 1024.0;

// low and high are the ends of the measured range, accepted in either order; a single figure is
// given as both.
struct RuleCase {
  const char* name;
  double low, high, limit;
  Bound bound;
  Verdict expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// without it a failing row would print as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class VerdictRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(VerdictRule, NamesASideOnlyWhenTheWholeRangeIsOnIt) {
  const RuleCase& c = GetParam();
  // Compared as text so that a failure shows words; the std::string makes it a comparison of
  // characters, not of pointers.
  EXPECT_EQ(zybench::verdict_text(zybench::verdict_for(c.low, c.high, c.limit, c.bound)),
            std::string(zybench::verdict_text(c.expected)));
}

// The two bounds differ at the limit itself. at_most counts it as met, so 1.00 to 1.10 against
// 1.10 is met and 1.10 to 1.20 is noise; under counts it as missed, so 0.05 to 0.1 against 0.1 is
// noise and 0.1 to 0.2 is missed.
INSTANTIATE_TEST_SUITE_P(
    Ranges, VerdictRule,
    ::testing::Values(
        RuleCase{"WhollyBelowIsMet", 0.95, 0.98, 1.15, Bound::at_most, Verdict::met},
        RuleCase{"WhollyAboveIsMissed", 1.12, 1.15, 1.10, Bound::at_most, Verdict::missed},
        RuleCase{"HoldingTheLimitIsNoise", 0.94, 1.18, 1.10, Bound::at_most, Verdict::noise},
        RuleCase{"GivenHighFirstIsTheSameRange", 1.18, 0.94, 1.10, Bound::at_most, Verdict::noise},
        RuleCase{"TopOnAnAtMostLimitIsMet", 1.00, 1.10, 1.10, Bound::at_most, Verdict::met},
        RuleCase{"BottomOnAnAtMostLimitIsNoise", 1.10, 1.20, 1.10, Bound::at_most, Verdict::noise},
        RuleCase{"TopOnAnUnderLimitIsNoise", 0.05, 0.1, 0.1, Bound::under, Verdict::noise},
        RuleCase{"BottomOnAnUnderLimitIsMissed", 0.1, 0.2, 0.1, Bound::under, Verdict::missed},
        RuleCase{"SingleFigureUnderIsMet", 8192, 8192, kMiB, Bound::under, Verdict::met},
        RuleCase{"SingleFigureOnAnUnderLimitIsMissed", kMiB, kMiB, kMiB, Bound::under,
                 Verdict::missed}),
    zytest::RowName());

// One row as the driver measures it: `times` against `baselines`, pair by pair.
struct RowCase {
  const char* name;
  const char* program;
  // In seconds; times[i] is judged against baselines[i], so the order within each list matters.
  std::vector<double> times, baselines;
  Measure measure;  // the check looked at
  Verdict expected;
};

Row measured(const RowCase& c) {
  Row r;
  r.program = c.program;
  r.is_launcher = r.program == "launcher";
  r.times = c.times;
  r.baseline_times = c.baselines;
  // The fixed memory and disk figures must stay within their targets, or the cases that expect met
  // would fail on the worst of the row's checks.
  r.peak_rss_kib = 4096;
  r.disk_peak_bytes = 8192;
  return r;
}

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowChecks : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowChecks, JudgeTheRangeOfTheRunsNotTheirMedian) {
  const RowCase& c = GetParam();
  const std::vector<Check> checks = zybench::checks_of(measured(c));
  // Counted because the loop alone would pass when no check has the wanted measure.
  int found = 0;
  for (const Check& check : checks) {
    if (check.measure != c.measure) continue;
    ++found;
    EXPECT_EQ(zybench::verdict_text(check.verdict), std::string(zybench::verdict_text(c.expected)))
        << check.target << ": " << check.figure;
  }
  EXPECT_EQ(found, 1);
  EXPECT_EQ(zybench::verdict_text(zybench::worst(checks)),
            std::string(zybench::verdict_text(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowChecks,
    ::testing::Values(
        // Median 1.191 over the limit 1.15, yet one pair at 0.80.
        RowCase{"SpanmixMedianOverButAPairUnder", "spanmix", {8.0, 11.91, 16.6}, {10, 10, 10},
                Measure::ratio, Verdict::noise},
        RowCase{"SpanmixEveryPairUnder", "spanmix", {9.5, 9.6, 9.8}, {10, 10, 10},
                Measure::ratio, Verdict::met},
        // The pair-by-pair ratio counts, not the ratio of the medians (1.0 here).
        RowCase{"SpanslowEveryPairOverWhateverTheMedians", "spanslow", {2.3, 4.6, 6.9},
                {2.0, 4.0, 6.0}, Measure::ratio, Verdict::missed},
        RowCase{"SpanslowPairsAroundTheLimit", "spanslow", {9.4, 11.1, 11.8}, {10, 10, 10},
                Measure::ratio, Verdict::noise},
        RowCase{"SpanoneOneRunOver100ms", "spanone", {0.0015, 0.0016, 0.12}, {0.001, 0.001, 0.001},
                Measure::seconds, Verdict::noise},
        RowCase{"SpanoneEveryRunOver100ms", "spanone", {0.11, 0.2, 0.15}, {0.001, 0.001, 0.001},
                Measure::seconds, Verdict::missed},
        RowCase{"LauncherUnder5msInEveryPair", "launcher", {0.0027, 0.0030, 0.0025},
                {0.0015, 0.0014, 0.0016}, Measure::seconds, Verdict::met},
        RowCase{"LauncherAround5ms", "launcher", {0.0055, 0.0070, 0.0050},
                {0.0015, 0.0014, 0.0016}, Measure::seconds, Verdict::noise}),
    zytest::RowName());

TEST(RowChecks, AFailedProgramIsOneMissedCheck) {
  Row r;
  r.program = "spanslow";
  r.failed = true;
  const std::vector<Check> checks = zybench::checks_of(r);
  // An ASSERT, since indexing checks[0] in an empty vector would be undefined.
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].verdict, Verdict::missed);
  EXPECT_EQ(checks[0].measure, Measure::run);
}

TEST(RowChecks, UnknownPeakMemoryIsMissed) {
  RowCase c{"", "spanmix", {9.5}, {10}, Measure::bytes, Verdict::missed};
  Row r = measured(c);
  // Taken as a plain number, -1 would lie under the limit and pass. The ratio here is 0.95, which
  // is met, so the miss comes from the memory figure alone.
  r.peak_rss_kib = -1;
  EXPECT_EQ(zybench::worst(zybench::checks_of(r)), Verdict::missed);
}

struct StatusCase {
  const char* name;
  bool all_ran;
  std::vector<Verdict> verdicts;
  int status;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class BenchStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(BenchStatus, FailsOnlyOnAMissOrAProgramThatDidNotRun) {
  const StatusCase& c = GetParam();
  std::vector<Check> checks;
  for (Verdict v : c.verdicts) checks.push_back(Check{"t", "f", v, Measure::ratio, 1});
  EXPECT_EQ(zybench::exit_status(c.all_ran, checks), c.status);
}

// A program that did not run outranks a miss: a missed verdict gives 1 when all_ran is false and 3
// when it is true. An empty list of checks gives 0.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, BenchStatus,
    ::testing::Values(StatusCase{"AllMet", true, {Verdict::met, Verdict::met}, 0},
                      StatusCase{"WithinNoiseIsNoError", true, {Verdict::met, Verdict::noise}, 0},
                      StatusCase{"AMissIsThree", true, {Verdict::noise, Verdict::missed}, 3},
                      StatusCase{"AProgramThatDidNotRunIsOne", false, {Verdict::missed}, 1},
                      StatusCase{"NoNativeChecks", true, {}, 0}),
    zytest::RowName());

}  // namespace
