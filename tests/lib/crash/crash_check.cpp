/*
 * Turns a killed writer's step reports into a verdict on every value in the file it left. The plan
 * of writes is first entered into the judge, each write marked as done, possibly in part, or not
 * begun. The record count is then read and may promote the write under way to done, so it has to
 * be taken before any state is looked up for judging. Values are compared last, each against the
 * written value, the blank, or either.
 */
#include "crash_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "zyntra.h"

namespace zytest {

// The highest step is taken from the index in the line, not by counting lines: "wrote 4" gives
// writes_done 5. A carriage return is dropped first, since the step names are compared whole.
Progress parse_progress(const std::string& out) {
  Progress p;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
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

void LeftFileJudge::plan(int kind, std::size_t at, Done d, bool adds_record) {
  state_[{kind, at}] = d;
  if (!adds_record) return;
  // A record index implies all records below it, so a completed write to record 2 requires a count
  // of at least 3, gaps included.
  if (d == Done::all) min_records_ = std::max(min_records_, at + 1);
  if (d == Done::maybe) {
    maybe_records_ = std::max(maybe_records_, at + 1);
    maybe_ = {kind, at};
  }
}

// A place that was never planned counts as not written, so gap records must read blank.
Done LeftFileJudge::state(int kind, std::size_t at) const {
  auto it = state_.find({kind, at});
  return it == state_.end() ? Done::none : it->second;
}

std::size_t LeftFileJudge::count_records(int id, int var, int rank) {
  // One past the most the writes may have counted ends the search: a count
  // that high fails below and a lying count cannot keep the loop going.
  const std::size_t most = std::max(min_records_, maybe_records_);
  std::size_t records = 0;
  for (;; ++records) {
    std::vector<std::size_t> at(static_cast<std::size_t>(rank), 0);
    at[0] = records;
    signed char v;
    const int s = zy_get_var1_schar(id, var, at.data(), &v);
    if (s == ZY_EINVALCOORDS) break;
    // Only the index matters here, so a value too large for a signed char, such as a stamp of
    // 5000, still proves that the record exists.
    if (s != ZY_OK && s != ZY_ERANGE) {
      ADD_FAILURE() << "record " << records << ": " << zy_strerror(s);
      break;
    }
    if (records > most) break;
  }
  EXPECT_GE(records, min_records_) << "a completed write's records are counted";
  EXPECT_LE(records, most) << "no record counted before it was written";
  // The count is evidence only if the write under way would raise it. With 3 records completed and
  // record 4 under way, a count of 5 makes that write done, while a count of 3 leaves it
  // uncertain.
  if (maybe_records_ > min_records_ && records >= maybe_records_) state_[maybe_] = Done::all;
  return records;
}

int LeftFileJudge::byte_blank() const { return fill_ ? ZY_FILL_BYTE : 0; }
int LeftFileJudge::int_blank() const { return fill_ ? ZY_FILL_INT : 0; }

void LeftFileJudge::judge(Done d, int got, int written, int blank, const char* what,
                          std::size_t at) {
  // A write under way is judged value by value, so a mix of new and blank values passes.
  const bool ok = d == Done::all    ? got == written
                  : d == Done::none ? got == blank
                                    : got == written || got == blank;
  if (ok) return;
  // Every wrong value is counted, but only the first five are printed.
  if (wrong_++ < 5)
    ADD_FAILURE() << what << " " << at << ": read " << got << ", written " << written << ", blank "
                  << blank << " ("
                  << (d == Done::all    ? "done"
                      : d == Done::none ? "not written"
                                        : "under way")
                  << ")";
}

CrashChecker::CrashChecker(const CrashPlan& plan, const Progress& progress)
    : plan_(plan), judge_(plan.fill) {
  const std::size_t total = plan.writes.size();
  // A closed file counts as fully written. Otherwise, with 3 writes done, indexes 0 to 2 are done,
  // 3 is under way and the rest are not begun.
  const std::size_t done = progress.closed ? total : progress.writes_done;
  for (std::size_t i = 0; i < total; ++i) {
    const CrashWrite& w = plan.writes[i];
    const Done d = !progress.defined ? Done::none
                   : i < done        ? Done::all
                   : i == done       ? Done::maybe
                                     : Done::none;
    judge_.plan(w.kind, w.at, d, w.kind != CrashWrite::grid_block);
  }
}

std::size_t CrashChecker::check(int id) {
  int grid, slab, stamp;
  EXPECT_EQ(ZY_OK, zy_inq_varid(id, "grid", &grid));
  EXPECT_EQ(ZY_OK, zy_inq_varid(id, "slab", &slab));
  EXPECT_EQ(ZY_OK, zy_inq_varid(id, "stamp", &stamp));
  // The judge's tally keeps growing, so the difference gives this call's wrong values alone.
  const std::size_t before = judge_.wrong();
  const std::size_t records = judge_.count_records(id, slab, 3);

  std::vector<signed char> buf(kBlockRows * kGridCols), expected(buf.size());
  for (std::size_t b = 0; b < kGridBlocks; ++b) {
    const std::size_t start[2] = {b * kBlockRows, 0}, count[2] = {kBlockRows, kGridCols};
    EXPECT_EQ(ZY_OK, zy_get_vara_schar(id, grid, start, count, buf.data()));
    for (std::size_t r = 0; r < kBlockRows; ++r)
      grid_row(plan_, b * kBlockRows + r, &expected[r * kGridCols]);
    judge_all(judge_.state(CrashWrite::grid_block, b), buf, expected, "grid block", b);
  }
  buf.resize(kSlabRows * kSlabCols);
  expected.resize(buf.size());
  for (std::size_t r = 0; r < records; ++r) {
    const std::size_t start[3] = {r, 0, 0}, count[3] = {1, kSlabRows, kSlabCols};
    EXPECT_EQ(ZY_OK, zy_get_vara_schar(id, slab, start, count, buf.data()));
    for (std::size_t row = 0; row < kSlabRows; ++row)
      slab_row(plan_, r, row, &expected[row * kSlabCols]);
    judge_all(judge_.state(CrashWrite::slab_record, r), buf, expected, "slab record", r);
    int v = 0;
    EXPECT_EQ(ZY_OK, zy_get_var1_int(id, stamp, &r, &v));
    judge_.judge(judge_.state(CrashWrite::stamp_record, r), v, stamp_value(plan_, r),
                 judge_.int_blank(), "stamp", r);
  }
  return judge_.wrong() - before;
}

void CrashChecker::judge_all(Done d, const std::vector<signed char>& got,
                             const std::vector<signed char>& written, const char* what,
                             std::size_t at) {
  // Comparing whole buffers spares the per-value loop when a completed write matches.
  if (d == Done::all && got == written) return;
  for (std::size_t i = 0; i < got.size(); ++i)
    judge_.judge(d, got[i], written[i], judge_.byte_blank(), what, at);
}

}  // namespace zytest
