// Medians and ranges of repeated measurements.
#ifndef ZY_BENCH_STATS_H
#define ZY_BENCH_STATS_H

#include <algorithm>
#include <vector>

namespace zybench {

// Median of the values (mean of the two middle ones for an even count);
// 0 for none.
inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

inline double minimum(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

inline double maximum(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace zybench

#endif
