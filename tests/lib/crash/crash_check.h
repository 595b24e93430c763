// The crash tests' checker: the file a killed writer left held against what
// it reported (crash_test.cpp, crash_at_call_test.cpp). LeftFileJudge is the
// part both share: how far each write got, the record count, the verdict on
// each value read.
#ifndef ZY_TESTS_LIB_CRASH_CHECK_H
#define ZY_TESTS_LIB_CRASH_CHECK_H

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "crash_plan.h"

namespace zytest {

// What the writer reported before it died.
struct Progress {
  bool created = false, defined = false, closed = false;
  std::size_t writes_done = 0;
  std::string error;  // a library call the writer saw fail
};

Progress parse_progress(const std::string& out);

// How far one write got: its values must all be there, may be there in
// part, or must not be there.
enum class Done { all, maybe, none };

class LeftFileJudge {
 public:
  explicit LeftFileJudge(bool fill) : fill_(fill) {}

  // One write of the writer's plan: its kind (a number of the caller's),
  // its index, how far it got and whether its index is a record it adds.
  void plan(int kind, std::size_t at, Done d, bool adds_record);
  Done state(int kind, std::size_t at) const;

  // Reads the record count of the record variable `var` of rank `rank`
  // (the first record index refused as outside the shape; any other refusal
  // is a failure) and checks it against the writes: every completed write's
  // records are counted, none that was not begun. The count is written
  // after the data, so a write under way whose records are counted was
  // complete: it is judged so from here on.
  std::size_t count_records(int id, int var, int rank);

  // One value read against what was written and the blank the file holds
  // where nothing was: a gtest failure for the first few that are wrong.
  void judge(Done d, int got, int written, int blank, const char* what, std::size_t at);
  int byte_blank() const;
  int int_blank() const;
  std::size_t wrong() const { return wrong_; }

 private:
  bool fill_;
  std::map<std::pair<int, std::size_t>, Done> state_;
  std::size_t min_records_ = 0, maybe_records_ = 0;
  std::pair<int, std::size_t> maybe_{-1, 0};
  std::size_t wrong_ = 0;
};

class CrashChecker {
 public:
  CrashChecker(const CrashPlan& plan, const Progress& progress);

  // Checks the file open as id (every value and the record count) with
  // gtest failures for what is wrong; returns the number of wrong values.
  std::size_t check(int id);

 private:
  void judge_all(Done d, const std::vector<signed char>& got,
                 const std::vector<signed char>& written, const char* what, std::size_t at);

  const CrashPlan& plan_;
  LeftFileJudge judge_;
};

}  // namespace zytest

#endif
