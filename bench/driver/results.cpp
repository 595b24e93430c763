#include "results.h"

#include "stats.h"

namespace zybench {

double Row::time_median() const { return median(times); }

double Row::baseline_median() const { return median(baseline_times); }

double Row::ratio() const {
  std::vector<double> r;
  for (std::size_t i = 0; i < times.size() && i < baseline_times.size(); ++i)
    if (baseline_times[i] > 0) r.push_back(times[i] / baseline_times[i]);
  return median(r);
}

double Row::added_seconds() const {
  std::vector<double> d;
  for (std::size_t i = 0; i < times.size() && i < baseline_times.size(); ++i)
    d.push_back(times[i] - baseline_times[i]);
  return median(d);
}

}  // namespace zybench
