/*
 * Turns the writer's output into a Progress, then holds the file it left against the plan. The
 * constructor gives each planned write a Done state and works out how many records the file may
 * count. check then reads the whole grid and each counted record, and judge compares every value
 * with the planned one, the blank or either, depending on that state.
 */
#include "crash_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "zyntra.h"

namespace zytest {

// Each "wrote" line overwrites the count, so the last one decides: "wrote 4" gives writes_done 5,
// as indices start at 0.
Progress parse_progress(const std::string& out) {
  Progress p;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    // Text output on Windows ends lines in \r\n, and a \r left on would make every comparison
    // below fail.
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

// The plan is kept by reference, so it must outlive the checker.
CrashChecker::CrashChecker(const CrashPlan& plan, const Progress& progress) : plan_(plan) {
  const std::size_t total = plan.writes.size();
  const std::size_t done = progress.closed ? total : progress.writes_done;
  for (std::size_t i = 0; i < total; ++i) {
    const CrashWrite& w = plan.writes[i];
    // With 3 writes reported, writes 0 to 2 are all, write 3 is maybe, since the kill may have
    // come inside it or before its report, and later ones are none.
    const Done d = !progress.defined ? Done::none
                   : i < done        ? Done::all
                   : i == done       ? Done::maybe
                                     : Done::none;
    if (w.kind == CrashWrite::grid_block) grid_[w.at] = d;
    if (w.kind == CrashWrite::slab_record) slab_[w.at] = d;
    if (w.kind == CrashWrite::stamp_record) stamp_[w.at] = d;
    // The plan lists slab records in increasing order, so the last assignment is the highest.
    // Stamps need no bound of their own: each follows the slab of the same record.
    if (w.kind == CrashWrite::slab_record && d == Done::all) min_records_ = w.at + 1;
    if (w.kind == CrashWrite::slab_record && d == Done::maybe) maybe_records_ = w.at + 1;
  }
}

std::size_t CrashChecker::check(int id) {
  wrong_ = 0;
  int grid, slab, stamp;
  EXPECT_EQ(ZY_OK, zy_inq_varid(id, "grid", &grid));
  EXPECT_EQ(ZY_OK, zy_inq_varid(id, "slab", &slab));
  EXPECT_EQ(ZY_OK, zy_inq_varid(id, "stamp", &stamp));
  const std::size_t records = record_count(id, slab);
  EXPECT_GE(records, min_records_) << "a completed write's records are counted";
  EXPECT_LE(records, std::max(min_records_, maybe_records_))
      << "no record counted before it was written";
  // A write that added records and is counted was complete: the count is
  // written after the data.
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

Done CrashChecker::state(const std::map<std::size_t, Done>& m, std::size_t at) {
  // Records the plan skipped have no entry and must read as blank.
  auto it = m.find(at);
  return it == m.end() ? Done::none : it->second;
}

int CrashChecker::blank_byte() const { return plan_.fill ? ZY_FILL_BYTE : 0; }

// The first record that is an invalid coordinate.
std::size_t CrashChecker::record_count(int id, int slab) {
  // Probes the first value of each record until the library rejects the coordinate; the index
  // reached is the count.
  std::size_t n = 0;
  signed char v;
  for (;; ++n) {
    const std::size_t at[3] = {n, 0, 0};
    const int s = zy_get_var1_schar(id, slab, at, &v);
    if (s == ZY_EINVALCOORDS) return n;
    // A range error concerns the value, not the coordinate, so the record still counts.
    if (s != ZY_OK && s != ZY_ERANGE) {
      ADD_FAILURE() << "record " << n << ": " << zy_strerror(s);
      return n;
    }
  }
}

void CrashChecker::judge_all(Done d, const std::vector<signed char>& got,
                             const std::vector<signed char>& written, const char* what,
                             std::size_t at) {
  // Spares the value-by-value pass when a completed write matches in full.
  if (d == Done::all && got == written) return;
  for (std::size_t i = 0; i < got.size(); ++i) judge(d, got[i], written[i], blank_byte(), what, at);
}

void CrashChecker::judge(Done d, int got, int written, int blank, const char* what,
                         std::size_t at) {
  // Under way, each value is judged alone, so a block that is half written and half blank passes.
  const bool ok = d == Done::all    ? got == written
                  : d == Done::none ? got == blank
                                    : got == written || got == blank;
  if (ok) return;
  // Every wrong value is counted, but only the first five are printed, so one bad block cannot
  // flood the output.
  if (wrong_++ < 5)
    ADD_FAILURE() << what << " " << at << ": read " << got << ", written " << written << ", blank "
                  << blank << " ("
                  << (d == Done::all    ? "done"
                      : d == Done::none ? "not written"
                                        : "under way")
                  << ")";
}

}  // namespace zytest
