// The job: the plan of what it runs (build steps, then the planned
// programs), the run itself (free space first, output as it comes, the time
// limit, a stop request at any point) and its record, from which the
// summary and reports are made (reports.h). What differs between the main
// job and the kit is its front (front.h).
#ifndef ZY_RUNNER_JOB_H
#define ZY_RUNNER_JOB_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "printed_cases.h"
#include "front.h"
#include "host/watched_run.h"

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

struct BuildStep {
  std::string name;
  std::vector<std::string> argv;
};

struct Plan {
  Front front;
  std::string tree;      // the folder whose programs run
  std::string source;    // where the build steps run (the main job's source folder)
  bool windows = false;  // Windows programs (the kit, or a tree run under Wine)
  std::vector<BuildStep> build;
  zyhost::StopRequest stopped_before;  // one that came before the job (during its set-up)
  std::vector<std::string> programs;   // planned, in run order
  std::map<std::string, std::uint64_t> needs;
  // The programs that check each case's own need and skip the case that
  // does not fit (spancheck): their need is shown with the memory it takes,
  // and they are never stopped for space.
  std::map<std::string, std::uint64_t> memory_needs;
  std::string time_limit = "3600";
  std::string library;  // given (the kit); else found in the tree
};

// Runs the plan to its end and returns the job's exit status.
int run_job(const Plan& plan);

}  // namespace spanrun

#endif
