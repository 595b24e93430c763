// What the benchmark's plot shows, panel by panel: the figures held to a
// ratio of their baseline (spanmix, spanslow) on one, those held to a time
// (spanone's whole run, the launcher's added cost) in milliseconds on the
// other, so that neither scale squashes the other.
#ifndef ZY_BENCH_PANELS_H
#define ZY_BENCH_PANELS_H

#include <string>
#include <vector>

#include "results.h"
#include "verdict.h"

namespace zybench {

// The lowest value the millisecond panel's log axis shows; a range reaching
// below it (the launcher can add less than nothing in some pairs) is cut
// there and marked.
constexpr double kLowestMilliseconds = 0.01;

// One bar: median and range of a figure over the runs, the target's limit
// (none: 0) and the verdict, when there is one. `cut`: the range was cut at
// kLowestMilliseconds; `lowest` is then its real lowest value.
struct Bar {
  std::string label;
  double median, low, high, limit;
  const Verdict* verdict;
  bool cut;
  double lowest;
};

struct Panels {
  std::vector<Bar> ratios;  // time / baseline
  std::vector<Bar> times;   // milliseconds
};

// The bars of every measured row of every section; only the native
// section has targets.
Panels plot_panels(const std::vector<Section>& sections);

}  // namespace zybench

#endif
