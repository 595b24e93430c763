// The job's record, from which the summary and reports are made
// (reports.h): each program's result, figures, cases and output.
#ifndef ZY_RUNNER_JOB_RECORD_H
#define ZY_RUNNER_JOB_RECORD_H

#include <string>
#include <vector>

#include "printed_cases.h"

namespace spanrun {

// One program's record, with the fields of the reports.
struct ProgramRecord {
  std::string program, result, status, signal, secs, need, hold, free, started, message;
  std::vector<Case> cases;
  std::string output;  // both streams, as it printed them
};

struct JobRecord {
  std::string name;   // the front's, which begins the summary
  std::string suite;  // the reports' suite: the tree and its platform
  std::string started, host, tree, library, library_sha256, reports;
  std::vector<ProgramRecord> programs;
};

}  // namespace spanrun

#endif
