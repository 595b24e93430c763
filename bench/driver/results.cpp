/*
 * Reduces a row's paired runs to single figures. Index i of a time list and of its baseline list
 * belong to the same pair, so ratios and differences are formed pair by pair before a median is
 * taken.
 */
#include "results.h"

#include "stats.h"

namespace zybench {

double Row::time_median() const { return median(times); }

double Row::baseline_median() const { return median(baseline_times); }

namespace {

std::vector<double> pair_ratios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  // Unpaired runs at the end are ignored, and pairs with a zero baseline dropped, so the result
  // can be shorter than either list.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (b[i] > 0) r.push_back(a[i] / b[i]);
  return r;
}

// Not the ratio of the medians: 2, 4, 9 over 1, 4, 3 gives ratios 2, 1, 3 and so 2, where the
// medians would give 4/3.
double median_ratio(const std::vector<double>& a, const std::vector<double>& b) {
  return median(pair_ratios(a, b));
}

}  // namespace

std::vector<double> Row::ratios() const { return pair_ratios(times, baseline_times); }

double Row::ratio() const { return median_ratio(times, baseline_times); }

double Row::cpu_ratio() const { return median_ratio(cpu_times, baseline_cpu_times); }

std::vector<double> Row::differences() const {
  std::vector<double> d;
  for (std::size_t i = 0; i < times.size() && i < baseline_times.size(); ++i)
    d.push_back(times[i] - baseline_times[i]);
  return d;
}

double Row::added_seconds() const { return median(differences()); }

}  // namespace zybench
