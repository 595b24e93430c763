// The crash test's checker: what the writer reported, and the file it left
// held against it (see crash_test.cpp).
#ifndef ZY_TESTS_LIB_CRASH_CHECK_H
#define ZY_TESTS_LIB_CRASH_CHECK_H

#include <cstddef>
#include <map>
#include <string>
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

class CrashChecker {
 public:
  CrashChecker(const CrashPlan& plan, const Progress& progress);

  // Checks the file open as id (every value and the record count) with
  // gtest failures for what is wrong; returns the number of wrong values.
  std::size_t check(int id);

 private:
  static Done state(const std::map<std::size_t, Done>& m, std::size_t at);
  int blank_byte() const;
  std::size_t record_count(int id, int slab);
  void judge_all(Done d, const std::vector<signed char>& got,
                 const std::vector<signed char>& written, const char* what, std::size_t at);
  void judge(Done d, int got, int written, int blank, const char* what, std::size_t at);

  const CrashPlan& plan_;
  std::map<std::size_t, Done> grid_, slab_, stamp_;
  std::size_t min_records_ = 0, maybe_records_ = 0;
  std::size_t wrong_ = 0;
};

}  // namespace zytest

#endif
