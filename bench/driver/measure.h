// Runs the measurements of one build tree: each test program paired run by
// run with its baseline, and the launcher paired with the real program it
// starts.
#ifndef ZY_BENCH_MEASURE_H
#define ZY_BENCH_MEASURE_H

#include <string>
#include <vector>

#include "results.h"

namespace zybench {

// Where a build tree keeps its programs and how they are started.
struct Tree {
  std::string name;                    // "native" or "wine"
  std::string build;                   // the build directory
  std::vector<std::string> emulator;   // put before every command (Wine's runner)
  std::string exe_suffix;              // "" or ".exe"
  std::string scratch_root;            // working directory of the children
  std::string scratch_dir;             // where "d:/temp" lies, as this process sees it
  std::string baseline_exe;
};

Tree native_tree(const std::string& build);
Tree wine_tree(const std::string& build);

// Counted runs of each kind.
struct Counts {
  int one = 51;     // spanone, and its baseline
  int mix = 3;
  int slow = 3;
  int launch = 50;  // through the launcher, and directly
};

// `only` empty: everything; otherwise names from spanone, spanmix, spanslow,
// launcher.
Section measure_tree(const Tree& tree, const Counts& counts, const std::vector<std::string>& only,
                     const std::string& log_dir);

}  // namespace zybench

#endif
