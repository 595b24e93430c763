// Files that survive their writer, killed at every system call that changes
// the file: the child zylib_crash_at_call dies, through the test build's
// table of system calls, at call 1, 2, ... of a create run or of a reopen
// that appends records (and, at each large write, also once after half its
// bytes), and the file it leaves is checked against the steps it reported:
// completed writes read back exactly, the write under way may show in part
// unless its new records are counted (the count is written last), the rest
// reads as the fill value (fill on) or zero (fill off). Then a later writer
// takes the file over: it adds three records to a file it can open (they read
// as blank, never as what the killed writer left past the count), or makes
// a file it cannot open anew, trying it once more for writing while its
// definitions are open (that refused open must leave it its lock).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "crash_at_call_plan.h"
#include "crash_check.h"
#include "support/files.h"
#include "support/process.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

struct CallCrashCase {
  const char* name;
  int format;
  bool fill;
  bool append;  // a reopen that appends, else a create run
};

void PrintTo(const CallCrashCase& c, std::ostream* os) { *os << c.name; }

// What the writer reported before it died.
struct Steps {
  bool opened = false, defined = false, closed = false;
  std::size_t writes_done = 0;  // counted from its first write
  unsigned long calls = 0;
  std::vector<unsigned long> cuttable;
  std::string error;
};

Steps parse_steps(const std::string& out) {
  Steps s;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "created" || word == "opened") s.opened = true;
    if (word == "defined") s.defined = true;
    if (word == "wrote") ++s.writes_done;
    if (word == "closed") s.closed = true;
    if (word == "calls") words >> s.calls;
    if (word == "cuttable")
      for (unsigned long n; words >> n;) s.cuttable.push_back(n);
    if (word == "error") s.error = line;
  }
  return s;
}

ProcessResult run_writer(const CallCrashCase& c, const std::string& path, std::size_t first,
                         std::size_t last, unsigned long at, bool half) {
  ProcessRequest req;
  req.program = ZYLIB_CRASH_AT_CALL;
  req.argv = {"zylib_crash_at_call",    path,
              std::to_string(c.format), c.fill ? "fill" : "nofill",
              std::to_string(first),    std::to_string(last),
              std::to_string(at),       half ? "half" : "whole"};
  return run_process(req);
}

// The file a killed writer left, held against what it reported.
class LeftFile {
 public:
  LeftFile(const CallCrashCase& c, std::size_t first, const Steps& steps) : judge_(c.fill) {
    const std::vector<CallWrite>& writes = call_writes();
    for (std::size_t i = 0; i < writes.size(); ++i) {
      Done d = Done::none;
      if (i < first)
        d = Done::all;
      else if (steps.defined && (steps.closed || i < first + steps.writes_done))
        d = Done::all;
      else if (steps.defined && i == first + steps.writes_done)
        d = Done::maybe;
      judge_.plan(writes[i].kind, writes[i].at, d, writes[i].kind != CallWrite::grid_block);
    }
  }

  // Checks every value of the file open as id; returns its record count.
  std::size_t check(int id) {
    const std::size_t records = judge_.count_records(id, 2, 1);
    for (std::size_t b = 0; b < kCallGridRows / kCallBlockRows; ++b) {
      std::vector<signed char> got(kCallBlockRows * kCallGridCols);
      const std::size_t start[2] = {b * kCallBlockRows, 0},
                        count[2] = {kCallBlockRows, kCallGridCols};
      EXPECT_EQ(ZY_OK, zy_get_vara_schar(id, 0, start, count, got.data()));
      for (std::size_t i = 0; i < got.size(); ++i)
        judge_.judge(judge_.state(CallWrite::grid_block, b), got[i],
                     call_grid_value(b * kCallBlockRows + i / kCallGridCols, i % kCallGridCols),
                     judge_.byte_blank(), "grid block", b);
    }
    for (std::size_t r = 0; r < records; ++r) {
      std::vector<signed char> got(kCallSlabBytes);
      const std::size_t start[2] = {r, 0}, count[2] = {1, kCallSlabBytes};
      EXPECT_EQ(ZY_OK, zy_get_vara_schar(id, 1, start, count, got.data()));
      for (std::size_t i = 0; i < got.size(); ++i)
        judge_.judge(judge_.state(CallWrite::slab_record, r), got[i], call_slab_value(r, i),
                     judge_.byte_blank(), "slab record", r);
      int v = 0;
      EXPECT_EQ(ZY_OK, zy_get_var1_int(id, 2, &r, &v));
      judge_.judge(judge_.state(CallWrite::stamp_record, r), v, call_stamp_value(r),
                   judge_.int_blank(), "stamp", r);
    }
    return records;
  }

  std::size_t wrong() const { return judge_.wrong(); }

 private:
  LeftFileJudge judge_;
};

// A later writer adds three records to the file it opened: all read blank
// but for the one value it writes, whatever the killed writer left.
void add_three_records(const CallCrashCase& c, const std::string& path, int id,
                       std::size_t records) {
  ASSERT_ZY(zy_set_fill(id, c.fill ? ZY_FILL_ON : ZY_FILL_OFF, nullptr));
  const std::size_t at = records + 2;
  const int value = 77;
  ASSERT_ZY(zy_put_var1_int(id, 2, &at, &value));
  ASSERT_ZY(zy_close(id));
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  const int byte_blank = c.fill ? ZY_FILL_BYTE : 0;
  for (std::size_t r = records; r <= at; ++r) {
    std::vector<signed char> got(kCallSlabBytes);
    const std::size_t start[2] = {r, 0}, count[2] = {1, kCallSlabBytes};
    ASSERT_ZY(zy_get_vara_schar(id, 1, start, count, got.data()));
    EXPECT_EQ(std::vector<signed char>(kCallSlabBytes, static_cast<signed char>(byte_blank)), got)
        << "slab record " << r << ", added by the later writer";
    int v = 0;
    ASSERT_ZY(zy_get_var1_int(id, 2, &r, &v));
    EXPECT_EQ(r == at ? value : (c.fill ? ZY_FILL_INT : 0), v) << "stamp " << r;
  }
  ASSERT_ZY(zy_close(id));
}

// A later writer makes anew a file it cannot open; while its definitions
// are open, another open for writing of the file is refused and takes
// nothing from it.
void make_anew(const CallCrashCase& c, const std::string& path) {
  int id, rec, stamp, other = -1;
  ASSERT_ZY(zy_create(path.c_str(), c.format == 2 ? ZY_MODE_64BIT_OFFSET : 0, &id));
  EXPECT_EQ(ZY_ENOTZY, zy_open(path.c_str(), ZY_MODE_WRITE, &other));
  ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &rec));
  ASSERT_ZY(zy_def_var(id, "stamp", ZY_TYPE_INT, 1, &rec, &stamp));
  ASSERT_ZY(zy_enddef(id));
  const std::size_t at = 1;
  const int value = 78;
  ASSERT_ZY(zy_put_var1_int(id, stamp, &at, &value));
  ASSERT_ZY(zy_close(id));
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  int v = 0;
  EXPECT_EQ(ZY_OK, zy_get_var1_int(id, 0, &at, &v));
  EXPECT_EQ(value, v);
  ASSERT_ZY(zy_close(id));
}

class CrashAtCall : public ::testing::TestWithParam<CallCrashCase> {};

TEST_P(CrashAtCall, EveryKillLeavesWhatWasCompletedAndALaterWriterShowsNothingElse) {
  const CallCrashCase c = GetParam();
  TempDir tmp;
  const std::size_t first = c.append ? kCallAppendFrom : 0, last = call_writes().size();
  const std::string base = tmp.path("base.zy");
  if (c.append) {
    const ProcessResult made = run_writer(c, base, 0, first, 0, false);
    ASSERT_TRUE(parse_steps(made.out).closed) << made.out << made.err;
  }
  std::vector<unsigned char> base_bytes =
      c.append ? read_bytes(base) : std::vector<unsigned char>();

  // A run that is not killed counts the calls.
  const std::string counted = tmp.path("counted.zy");
  if (c.append) write_bytes(counted, base_bytes);
  const ProcessResult whole_run = run_writer(c, counted, first, last, 0, false);
  const Steps all = parse_steps(whole_run.out);
  ASSERT_TRUE(all.closed) << whole_run.out << whole_run.err;
  ASSERT_GT(all.calls, 3u);

  int runs = 0, made_anew = 0, added_to = 0, files_wrong = 0;
  for (unsigned long at = 1; at <= all.calls; ++at) {
    for (bool half : {false, true}) {
      if (half && std::find(all.cuttable.begin(), all.cuttable.end(), at) == all.cuttable.end())
        continue;
      const std::string path = tmp.path("killed-" + std::to_string(at) + (half ? "h" : "") + ".zy");
      if (c.append) write_bytes(path, base_bytes);
      const ProcessResult run = run_writer(c, path, first, last, at, half);
      ++runs;
      const Steps steps = parse_steps(run.out);
      SCOPED_TRACE("killed at changing call " + std::to_string(at) + (half ? " (half done)" : "") +
                   "; the writer said:\n" + run.out);
      ASSERT_TRUE(run.started);
      ASSERT_EQ("", steps.error);
      ASSERT_FALSE(steps.closed) << "the writer was not killed";

      int id = -1;
      const int status = zy_open(path.c_str(), ZY_MODE_READONLY, &id);
      if (status != ZY_OK) {
        EXPECT_FALSE(c.append || steps.defined)
            << "refused after its definitions ended: " << zy_strerror(status);
        EXPECT_TRUE(status == ZY_ENOTZY || (c.fill && status == ZY_EUNFILLED))
            << zy_strerror(status);
        make_anew(c, path);
        ++made_anew;
      } else {
        LeftFile left(c, first, steps);
        const std::size_t records = left.check(id);
        files_wrong += left.wrong() != 0;
        ASSERT_ZY(zy_close(id));
        ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &id));
        add_three_records(c, path, id, records);
        ++added_to;
      }
      std::remove(path.c_str());
      if (HasFatalFailure()) return;
    }
  }
  std::printf(
      "crash at every call, %s: %lu changing calls, %d runs killed; %d files refused "
      "and made anew, %d added to by a later writer; %d with a wrong value\n",
      c.name, all.calls, runs, made_anew, added_to, files_wrong);
}

INSTANTIATE_TEST_SUITE_P(Runs, CrashAtCall,
                         ::testing::Values(CallCrashCase{"CreateFormat1FillOn", 1, true, false},
                                           CallCrashCase{"CreateFormat1FillOff", 1, false, false},
                                           CallCrashCase{"CreateFormat2FillOn", 2, true, false},
                                           CallCrashCase{"CreateFormat2FillOff", 2, false, false},
                                           CallCrashCase{"AppendFormat1FillOn", 1, true, true},
                                           CallCrashCase{"AppendFormat1FillOff", 1, false, true},
                                           CallCrashCase{"AppendFormat2FillOn", 2, true, true},
                                           CallCrashCase{"AppendFormat2FillOff", 2, false, true}),
                         zytest::RowName());

}  // namespace
}  // namespace zytest
