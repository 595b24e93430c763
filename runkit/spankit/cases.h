// The cases of one program's run, read from what it printed, as the main
// job reads them (tools/main-job.d/cases.awk holds the same rules): a case
// line starts with the case's progress text and ends with its verdict, or
// with "N failures"; the launcher's one case is its whole run.
#ifndef ZY_RUNKIT_CASES_H
#define ZY_RUNKIT_CASES_H

#include <string>
#include <vector>

namespace spankit {

struct Case {
  std::string name;
  std::string result;  // passed, failed, error, skipped
  std::string body;    // what the report shows for a case that did not pass
};

// How the run ended, for the cases that take its end.
struct RunEnd {
  bool exited_ok = false;       // exit status 0
  std::string stop_result;      // failed, error (stopped by the job) or skipped (never ran)
  std::string end_message;      // for the case that takes the end
  std::string not_run;          // for the cases after it
};

// The progress texts of the program's cases in run order; empty for the
// launcher (and any program of one case).
std::vector<std::string> case_titles(const std::string& program);
// The program's planned programs: the four of the test set.
const std::vector<std::string>& test_set_programs();

std::vector<Case> read_cases(const std::string& program, const std::string& output,
                             const RunEnd& end);

}  // namespace spankit

#endif
