// Files that survive their writer: a writer child is killed at seeded
// moments (during the fill, between and inside writes, in close) and the
// file it leaves is reopened and checked against what it reported done.
// Completed writes read back exactly, everything else as the fill value
// (fill on) or zero (fill off); writes under way at the kill may show in
// part; the open may be refused only for a file whose definitions had not
// ended, with ZY_EUNFILLED only while the fill ran.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "crash_check.h"
#include "crash_plan.h"
#include "support/files.h"
#include "support/process.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

// The figures of one table row, printed at its end.
struct Tally {
  int kills = 0, finished = 0, killed_defining = 0, killed_writing = 0, killed_closing = 0,
      not_created = 0, refused_before_defined = 0, unfilled = 0, opened = 0, wrong = 0;
};

struct CrashCase {
  const char* name;
  int format;
  bool fill;
};

std::ostream& operator<<(std::ostream& os, const CrashCase& c) {
  return os << "format " << c.format << (c.fill ? ", fill on" : ", fill off");
}

class Crash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(Crash, WhatTheWriterCompletedSurvivesItsKill) {
  const CrashCase c = GetParam();
  TempDir tmp;
  Tally tally;
  constexpr unsigned kSeeds = 10;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    const unsigned full_seed = seed * 7919u + static_cast<unsigned>(c.format * 2 + c.fill);
    const CrashPlan plan = make_crash_plan(c.format, c.fill, full_seed);
    const std::string path = tmp.path("crash-" + std::to_string(seed) + ".zy");
    zytest::ProcessRequest req;
    req.program = ZYLIB_CRASH_WRITER;
    req.argv = {"zylib_crash_writer", path};
    for (const std::string& a : crash_plan_args(plan)) req.argv.push_back(a);
    const zytest::ProcessResult run = zytest::run_process(req);
    ASSERT_TRUE(run.started);
    const Progress progress = parse_progress(run.out);
    SCOPED_TRACE("seed " + std::to_string(full_seed) + ", kill after step " +
                 std::to_string(plan.kill_after_step) + " + " + std::to_string(plan.kill_delay_us) +
                 " us; writer said:\n" + run.out);
    ASSERT_EQ("", progress.error);
    if (run.status == 0) {
      ASSERT_TRUE(progress.closed);
      ++tally.finished;
    } else {
      ++tally.kills;
      ++(!progress.defined                           ? tally.killed_defining
         : progress.writes_done < plan.writes.size() ? tally.killed_writing
                                                     : tally.killed_closing);
      EXPECT_TRUE(run.term_signal != 0 || run.status == 137) << "status " << run.status;
    }

    int id = -1;
    const int status = zy_open(path.c_str(), ZY_MODE_READONLY, &id);
    if (status != ZY_OK) {
      ASSERT_FALSE(progress.defined)
          << "refused after its definitions ended: " << zy_strerror(status);
      if (!progress.created && !path_exists(path)) {
        ++tally.not_created;
        continue;
      }
      if (status == ZY_EUNFILLED) {
        EXPECT_TRUE(c.fill) << "no fill ran";
        ++tally.unfilled;
      } else {
        EXPECT_TRUE(status == ZY_ENOTZY || status == ENOENT)
            << status << " " << zy_strerror(status);
        ++tally.refused_before_defined;
      }
      continue;
    }
    ++tally.opened;
    CrashChecker checker(plan, progress);
    const std::size_t wrong = checker.check(id);
    tally.wrong += wrong != 0;
    EXPECT_EQ(ZY_OK, zy_close(id));
    // A later writer takes over the file left behind.
    ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &id));
    ASSERT_ZY(zy_close(id));
  }
  std::printf(
      "crash test, %s: %d runs: %d killed (%d defining, %d writing, %d closing), %d "
      "finished first; %d opened and checked, %d refused as unfilled, %d refused "
      "before their definitions ended, %d killed before the create; %d with a wrong "
      "value\n",
      (std::ostringstream() << c).str().c_str(), kSeeds, tally.kills, tally.killed_defining,
      tally.killed_writing, tally.killed_closing, tally.finished, tally.opened, tally.unfilled,
      tally.refused_before_defined, tally.not_created, tally.wrong);
}

INSTANTIATE_TEST_SUITE_P(FormatsAndFill, Crash,
                         ::testing::Values(CrashCase{"Format1FillOn", 1, true},
                                           CrashCase{"Format1FillOff", 1, false},
                                           CrashCase{"Format2FillOn", 2, true},
                                           CrashCase{"Format2FillOff", 2, false}),
                         RowName());

}  // namespace
}  // namespace zytest
