// What the job runs: its front (main job or kit), the tree, the build steps
// and the planned programs with their needs. Data only; the job runs it
// (job.h), the front says where its files are and what it tells the user
// (front.h).
#ifndef ZY_RUNNER_PLAN_H
#define ZY_RUNNER_PLAN_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/watched_run.h"

namespace spanrun {

// What differs between the job's two fronts: the main job (tools/main-job,
// natively, a Windows tree under Wine included) and the run kit
// (run-tests.cmd on a Windows machine).
struct Front {
  enum Kind { main_job, kit } kind = main_job;
  std::string name = "main-job";  // the start of its messages ("main-job: ...") and summary
  std::string again;              // what the user runs again
  char separator = '/';           // of the paths it makes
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

}  // namespace spanrun

#endif
