// The files the programs make, removed by their exact names only: each
// program's <name>.zy in the temp folder, and (the main job) the launcher's
// spangrow-<n>.zy that appeared while it ran, each name built here from its
// folder and number, so that no folder name can split or widen one.
#ifndef ZY_RUNNER_SCRATCH_FILES_H
#define ZY_RUNNER_SCRATCH_FILES_H

#include <set>
#include <string>

namespace spanrun {

struct Plan;

class ScratchFiles {
 public:
  explicit ScratchFiles(const Plan& plan) : plan_(plan) {}

  // The launcher's files before its run, and those made since.
  void note_launcher_files_before();
  void note_launcher_files_after();

  // Removes each file that is there, saying "<what> <file> (<n> bytes)".
  void remove_all(const std::string& what) const;

 private:
  std::set<std::string> launcher_numbers() const;

  const Plan& plan_;
  std::set<std::string> before_, made_;
};

}  // namespace spanrun

#endif
