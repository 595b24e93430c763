// The cases of one program's run, read from what it printed
// (docs/MAIN-JOB-REPORTS.md): a case line starts with the case's progress
// text and ends with its verdict, or with "N failures"; the launcher's one
// case is its whole run; spancheck prints one verdict line per case.
#ifndef ZY_RUNNER_PRINTED_CASES_H
#define ZY_RUNNER_PRINTED_CASES_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace spanrun {

struct Case {
  std::string name;
  std::string result;  // passed, failed, error, skipped
  std::string body;    // what the report shows for a case that did not pass
  double seconds = 0;  // its own time, or the program's (RunEnd)
};

// How the run ended, for the cases that take its end.
struct RunEnd {
  bool exited_ok = false;       // exit status 0
  long long exit_status = -1;   // its exit status; -1 when it did not exit by itself
  std::string stop_result;      // failed, error (stopped by the job) or skipped (never ran)
  std::string end_message;      // for the case that takes the end
  std::string not_run;          // for the cases after it
  double wall_seconds = 0;      // the program's wall time
  // When its output came (WatchedEnd::arrivals), where each line came as it
  // was written: a case's time then runs from the arrival of the output
  // before its progress text to that of its verdict. Null where the output
  // came in blocks: each case that ran takes the program's wall time.
  const std::vector<std::pair<std::size_t, double>>* arrivals = nullptr;
};

// The progress texts of the program's cases in run order; empty for the
// launcher and spancheck.
std::vector<std::string> case_titles(const std::string& program);

std::vector<Case> read_cases(const std::string& program, const std::string& output,
                             const RunEnd& end);

}  // namespace spanrun

#endif
