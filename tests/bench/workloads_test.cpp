// The baseline of each program moves the bytes that the program hands the
// library plus the fill the library writes (liblib/FORMAT.md), in the same
// transfer sizes, and nothing the program does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "workloads.h"

namespace {

using zybench::Workload;

// The program's workload, or null when there is none (the caller asserts).
const Workload* find(const std::string& program) {
  static const std::vector<Workload> all = zybench::workloads();
  auto it = std::find_if(all.begin(), all.end(), [&](const Workload& w) { return w.program == program; });
  return it == all.end() ? nullptr : &*it;
}

std::size_t occurrences(const std::vector<std::string>& steps, const std::string& step) {
  return static_cast<std::size_t>(std::count(steps.begin(), steps.end(), step));
}

constexpr std::uint64_t kHeaders = 256 * 2;  // one header written and read per file

TEST(Workloads, SpanslowMovesEverySlabOnceEachWay) {
  const Workload* found = find("spanslow");
  ASSERT_NE(found, nullptr) << "no workload of spanslow";
  const Workload& w = *found;
  EXPECT_EQ(occurrences(w.baseline_steps, "w1046529x4104"), 1u);
  EXPECT_EQ(occurrences(w.baseline_steps, "r1046529x4104"), 1u);
  EXPECT_EQ(occurrences(w.baseline_steps, "create"), 1u);
  EXPECT_EQ(zybench::plan_bytes(w.baseline_steps), 2 * (4104ull * 1023 * 1023 + 2) + kHeaders);
  EXPECT_TRUE(w.big);
}

TEST(Workloads, SpanmixWritesTheRowsAndTheFillOfEachFormat) {
  const Workload* found = find("spanmix");
  ASSERT_NE(found, nullptr) << "no workload of spanmix";
  const Workload& w = *found;
  // Six files: three cases in each of the two formats.
  EXPECT_EQ(occurrences(w.baseline_steps, "create"), 6u);
  EXPECT_EQ(occurrences(w.baseline_steps, "remove"), 6u);
  EXPECT_EQ(occurrences(w.baseline_steps, "w2097153x2048"), 2u);
  const std::uint64_t rows = 2048ull * 2097153;
  const std::uint64_t fill = 1024ull * 2097153 * 2;  // the 16-bit variable, whole
  const std::uint64_t small = 2 * (1 + 1) + 2 * 1 + 2 * (2 + 4);  // single values each way
  EXPECT_EQ(zybench::plan_bytes(w.baseline_steps), 2 * (rows + fill) + small + 6 * kHeaders);
}

TEST(Workloads, SpanoneIsTwoSmallFiles) {
  const Workload* found = find("spanone");
  ASSERT_NE(found, nullptr) << "no workload of spanone";
  const Workload& w = *found;
  EXPECT_EQ(occurrences(w.baseline_steps, "create"), 2u);
  EXPECT_EQ(occurrences(w.baseline_steps, "remove"), 2u);
  EXPECT_LT(zybench::plan_bytes(w.baseline_steps), 4096u);
  EXPECT_FALSE(w.big);
}

}  // namespace
