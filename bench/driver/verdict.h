// The benchmark's verdict on each native target. A figure measured over
// several runs meets or misses its limit only when every run agrees: when
// the runs' range holds the limit, the measurement cannot tell, and says so.
#ifndef ZY_BENCH_VERDICT_H
#define ZY_BENCH_VERDICT_H

#include <string>
#include <vector>

#include "results.h"

namespace zybench {

enum class Verdict { met, missed, noise };

const char* verdict_text(Verdict v);  // "met", "missed", "within noise"

// How a figure must stand to its limit: "within 1.10 x" allows the limit
// itself, "under 100 ms" does not.
enum class Bound { at_most, under };

// `low` and `high`: the smallest and largest value of the figure over the
// runs (the same for a figure taken once). Met when the whole range keeps
// the bound, missed when none of it does, within noise otherwise.
Verdict verdict_for(double low, double high, double limit, Bound bound);

// The limit of a program held to a ratio of its baseline; 0 for the others.
double ratio_target(const std::string& program);

// What a check's figure is, in the unit of its limit.
enum class Measure { ratio, seconds, bytes, run };

struct Check {
  std::string target;  // "spanslow within 1.10 x baseline"
  std::string figure;  // "1.118 (1.08-1.15)"
  Verdict verdict;
  Measure measure;
  double limit;  // 1.10, 0.1 (seconds), 1048576 (bytes); 0 for a run
};

// The checks of one row of the native section against its targets; a row
// whose program failed has one check, missed.
std::vector<Check> checks_of(const Row& row);

// Missed when any check is, else within noise when any is, else met.
Verdict worst(const std::vector<Check>& checks);

// What the benchmark exits with: 1 when a program failed or could not run,
// 3 when a target was missed, 0 otherwise (a figure within noise included).
int exit_status(bool all_ran, const std::vector<Check>& checks);

}  // namespace zybench

#endif
