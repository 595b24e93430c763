// Files that survive their writer: a writer child is killed at seeded
// moments (during the fill, between and inside writes, in close) and the
// file it leaves is reopened and checked against what it reported done.
// Completed writes read back exactly, everything else as the fill value
// (fill on) or zero (fill off); writes under way at the kill may show in
// part; the open may be refused only for a file whose definitions had not
// ended, with ZY_EUNFILLED only while the fill ran.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "crash_plan.h"
#include "support/files.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "zy_test_util.h"

namespace zytest {
namespace {

// What the writer reported before it died.
struct Progress {
  bool created = false, defined = false, closed = false;
  std::size_t writes_done = 0;
  std::string error;  // a library call the writer saw fail
};

// Lines that match nothing are skipped, and output cut short by the kill is normal: fields not
// reached keep their defaults, so empty output means that not even the create was reported.
Progress parse_progress(const std::string& out) {
  Progress p;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    // Windows text-mode output ends lines in CR LF; with the CR left on, the exact comparisons
    // below would fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "created")
      p.created = true;
    else if (line == "defined")
      p.defined = true;
    else if (line == "closed")
      p.closed = true;
    else if (line.rfind("wrote ", 0) == 0)
      p.writes_done = std::stoul(line.substr(6)) + 1;
    else if (line.rfind("error ", 0) == 0)
      p.error = line;
  }
  return p;
}

// How far one write got: its values must all be there, may be there in
// part, or must not be there.
enum class Done { all, maybe, none };

// Turns plan and progress into a state for each planned write, then judges the file's contents by
// those states. A place the plan never writes has no entry and counts as none.
class Checker {
 public:
  Checker(const CrashPlan& plan, const Progress& progress) : plan_(plan) {
    const std::size_t total = plan.writes.size();
    const std::size_t done = progress.closed ? total : progress.writes_done;
    for (std::size_t i = 0; i < total; ++i) {
      const CrashWrite& w = plan.writes[i];
      // The index alone gives the state, taking writes to run in plan order. With 3 writes
      // reported, 0 to 2 are all, 3 is maybe and the rest none; once the close was reported, no
      // write is left as maybe.
      const Done d = !progress.defined ? Done::none
                     : i < done        ? Done::all
                     : i == done       ? Done::maybe
                                       : Done::none;
      // A later entry overwrites an earlier one for the same place, so this relies on the plan
      // writing each place at most once.
      if (w.kind == CrashWrite::grid_block) grid_[w.at] = d;
      if (w.kind == CrashWrite::slab_record) slab_[w.at] = d;
      if (w.kind == CrashWrite::stamp_record) stamp_[w.at] = d;
      // The last completed slab write sets the figure, so the plan must list slab records in
      // rising order for it to be the highest. Record 4 completed means at least 5 records.
      if (w.kind == CrashWrite::slab_record && d == Done::all) min_records_ = w.at + 1;
      if (w.kind == CrashWrite::slab_record && d == Done::maybe) maybe_records_ = w.at + 1;
    }
  }

  // Checks the open file; returns the number of wrong values found.
  std::size_t check(int id) {
    wrong_ = 0;
    int grid, slab, stamp;
    EXPECT_EQ(ZY_OK, zy_inq_varid(id, "grid", &grid));
    EXPECT_EQ(ZY_OK, zy_inq_varid(id, "slab", &slab));
    EXPECT_EQ(ZY_OK, zy_inq_varid(id, "stamp", &stamp));
    const std::size_t records = record_count(id, slab);
    EXPECT_GE(records, min_records_) << "a completed write's records are counted";
    // With records 0 to 2 done and record 3 under way, a count of 3 or 4 is right. The max matters
    // when no slab write was under way, as maybe_records_ is then 0.
    EXPECT_LE(records, std::max(min_records_, maybe_records_))
        << "no record counted before it was written";
    // A write that added records and is counted was complete: the count
    // is written after the data.
    if (maybe_records_ > min_records_ && records >= maybe_records_)
      slab_[maybe_records_ - 1] = Done::all;

    std::vector<signed char> buf(kBlockRows * kGridCols), expected(buf.size());
    for (std::size_t b = 0; b < kGridBlocks; ++b) {
      const std::size_t start[2] = {b * kBlockRows, 0}, count[2] = {kBlockRows, kGridCols};
      EXPECT_EQ(ZY_OK, zy_get_vara_schar(id, grid, start, count, buf.data()));
      for (std::size_t r = 0; r < kBlockRows; ++r)
        grid_row(plan_, b * kBlockRows + r, &expected[r * kGridCols]);
      judge_all(state(grid_, b), buf, expected, "grid block", b);
    }
    buf.resize(kSlabRows * kSlabCols);
    expected.resize(buf.size());
    // Slab and stamp of one record are separate writes with separate states: after a kill between
    // them, the slab must be complete while the stamp still reads blank.
    for (std::size_t r = 0; r < records; ++r) {
      const std::size_t start[3] = {r, 0, 0}, count[3] = {1, kSlabRows, kSlabCols};
      EXPECT_EQ(ZY_OK, zy_get_vara_schar(id, slab, start, count, buf.data()));
      for (std::size_t row = 0; row < kSlabRows; ++row)
        slab_row(plan_, r, row, &expected[row * kSlabCols]);
      judge_all(state(slab_, r), buf, expected, "slab record", r);
      int v = 0;
      EXPECT_EQ(ZY_OK, zy_get_var1_int(id, stamp, &r, &v));
      judge(state(stamp_, r), v, stamp_value(plan_, r), plan_.fill ? ZY_FILL_INT : 0, "stamp", r);
    }
    return wrong_;
  }

 private:
  static Done state(const std::map<std::size_t, Done>& m, std::size_t at) {
    auto it = m.find(at);
    return it == m.end() ? Done::none : it->second;
  }

  int blank_byte() const { return plan_.fill ? ZY_FILL_BYTE : 0; }

  // Probes element (n, 0, 0) for rising n, so the count is what reads accept.
  std::size_t record_count(int id, int slab) {
    // The first record that is an invalid coordinate.
    std::size_t n = 0;
    signed char v;
    for (;; ++n) {
      const std::size_t at[3] = {n, 0, 0};
      const int s = zy_get_var1_schar(id, slab, at, &v);
      if (s == ZY_EINVALCOORDS) return n;
      // ZY_ERANGE concerns the value, not the coordinate, so the record exists. Any other error
      // must end the loop, or it could go on without end.
      if (s != ZY_OK && s != ZY_ERANGE) {
        ADD_FAILURE() << "record " << n << ": " << zy_strerror(s);
        return n;
      }
    }
  }

  // Only a completed write can be settled by one comparison of the whole buffer. One under way is
  // judged byte by byte, so any mix of written and blank bytes passes.
  void judge_all(Done d, const std::vector<signed char>& got,
                 const std::vector<signed char>& written, const char* what, std::size_t at) {
    if (d == Done::all && got == written) return;
    for (std::size_t i = 0; i < got.size(); ++i)
      judge(d, got[i], written[i], blank_byte(), what, at);
  }

  void judge(Done d, int got, int written, int blank, const char* what, std::size_t at) {
    const bool ok = d == Done::all    ? got == written
                    : d == Done::none ? got == blank
                                      : got == written || got == blank;
    if (ok) return;
    // At most five messages for each check(), while wrong_ goes on counting.
    if (wrong_++ < 5)
      ADD_FAILURE() << what << " " << at << ": read " << got << ", written " << written
                    << ", blank " << blank << " ("
                    << (d == Done::all    ? "done"
                        : d == Done::none ? "not written"
                                          : "under way")
                    << ")";
  }

  // Held by reference, so the plan must outlive the checker.
  const CrashPlan& plan_;
  std::map<std::size_t, Done> grid_, slab_, stamp_;
  std::size_t min_records_ = 0, maybe_records_ = 0;
  std::size_t wrong_ = 0;
};

// The figures of one table row, printed at its end.
struct Tally {
  // A run that passes its asserts adds to kills or finished, and to one of not_created,
  // refused_before_defined, unfilled and opened. The three killed_ figures add up to kills; wrong
  // counts runs, not values.
  int kills = 0, finished = 0, killed_defining = 0, killed_writing = 0, killed_closing = 0,
      not_created = 0, refused_before_defined = 0, unfilled = 0, opened = 0, wrong = 0;
};

struct CrashCase {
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
    // Gives each run of the table its own repeatable seed: for seed 1, format 1 yields 7921 with
    // fill off and 7922 with fill on, format 2 yields 7923 and 7924.
    const unsigned full_seed = seed * 7919u + static_cast<unsigned>(c.format * 2 + c.fill);
    const CrashPlan plan = make_crash_plan(c.format, c.fill, full_seed);
    const std::string path = tmp.path("crash-" + std::to_string(seed) + ".zy");
    zytest::ProcessRequest req;
    req.program = ZYLIB_CRASH_WRITER;
    req.argv = {"zylib_crash_writer", path};
    // The writer gets as arguments the same plan the checker uses, so the expected values can be
    // worked out again here.
    for (const std::string& a : crash_plan_args(plan)) req.argv.push_back(a);
    const zytest::ProcessResult run = zytest::run_process(req);
    ASSERT_TRUE(run.started);
    const Progress progress = parse_progress(run.out);
    SCOPED_TRACE("seed " + std::to_string(full_seed) + ", kill after step " +
                 std::to_string(plan.kill_after_step) + " + " + std::to_string(plan.kill_delay_us) +
                 " us; writer said:\n" + run.out);
    ASSERT_EQ("", progress.error);
    // The writer can finish before its kill arrives; it must then have reported the close.
    if (run.status == 0) {
      ASSERT_TRUE(progress.closed);
      ++tally.finished;
    } else {
      ++tally.kills;
      ++(!progress.defined                           ? tally.killed_defining
         : progress.writes_done < plan.writes.size() ? tally.killed_writing
                                                     : tally.killed_closing);
      // Any other nonzero status would mean that the writer failed by itself instead of being
      // killed.
      EXPECT_TRUE(run.term_signal != 0 || run.status == 137) << "status " << run.status;
    }

    int id = -1;
    const int status = zy_open(path.c_str(), ZY_MODE_READONLY, &id);
    if (status != ZY_OK) {
      ASSERT_FALSE(progress.defined)
          << "refused after its definitions ended: " << zy_strerror(status);
      // Both conditions are needed: a kill between the create and its report leaves a file, whose
      // refusal must still pass the status checks below.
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
    // The open may succeed although "defined" was never reported, if the kill fell just before the
    // report. Every state is then none, and all data must read blank.
    Checker checker(plan, progress);
    const std::size_t wrong = checker.check(id);
    tally.wrong += wrong != 0;
    EXPECT_EQ(ZY_OK, zy_close(id));
    // A later writer takes over the file left behind.
    ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &id));
    ASSERT_ZY(zy_close(id));
  }
  // A failed ASSERT leaves the test earlier, so this line appears only for a row that went through
  // all its seeds.
  std::printf(
      "crash test, %s: %d runs: %d killed (%d defining, %d writing, %d closing), %d "
      "finished first; %d opened and checked, %d refused as unfilled, %d refused "
      "before their definitions ended, %d killed before the create; %d with a wrong "
      "value\n",
      (std::ostringstream() << c).str().c_str(), kSeeds, tally.kills, tally.killed_defining,
      tally.killed_writing, tally.killed_closing, tally.finished, tally.opened, tally.unfilled,
      tally.refused_before_defined, tally.not_created, tally.wrong);
}

INSTANTIATE_TEST_SUITE_P(Table, Crash,
                         ::testing::Values(CrashCase{1, true}, CrashCase{1, false},
                                           CrashCase{2, true}, CrashCase{2, false}));

}  // namespace
}  // namespace zytest
