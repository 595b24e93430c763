/*
 * Judges a row against its targets. checks_of picks the targets by program name and launcher flag,
 * and verdict_for compares each figure's range over the runs with its limit. worst then reduces a
 * list of checks to one verdict, from which exit_status derives the exit code.
 */
#include "verdict.h"

#include <algorithm>
#include <cstdint>

#include "stats.h"
#include "units.h"

namespace zybench {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// At exactly the limit the two bounds differ: 1.10 keeps "at most 1.10", but 100 ms does not keep
// "under 100 ms".
bool keeps(double value, double limit, Bound bound) {
  return bound == Bound::at_most ? value <= limit : value < limit;
}

std::string seconds_range(const std::vector<double>& v) {
  return human_seconds(median(v)) + " (" + human_seconds(minimum(v)) + " to " +
         human_seconds(maximum(v)) + ")";
}

// A figure taken once (a peak over all runs): the range is the figure.
Check single_bytes(const std::string& target, const std::string& figure, double value,
                   double limit) {
  // With low equal to high the verdict is met or missed, never noise.
  return Check{target, figure, verdict_for(value, value, limit, Bound::under), Measure::bytes,
               limit};
}

Check seconds_under(const std::string& target, const std::vector<double>& v, double limit) {
  return Check{target, seconds_range(v), verdict_for(minimum(v), maximum(v), limit, Bound::under),
               Measure::seconds, limit};
}

}  // namespace

const char* verdict_text(Verdict v) {
  switch (v) {
    case Verdict::met: return "met";
    case Verdict::missed: return "missed";
    case Verdict::noise: return "within noise";
  }
  return "?";
}

// For ratios 1.08 to 1.15 and a limit of 1.10, the high end breaks the bound and the low end keeps
// it, so the verdict is noise. At 1.12 to 1.15 both break it: missed.
Verdict verdict_for(double low, double high, double limit, Bound bound) {
  if (low > high) std::swap(low, high);
  if (keeps(high, limit, bound)) return Verdict::met;
  if (!keeps(low, limit, bound)) return Verdict::missed;
  return Verdict::noise;
}

double ratio_target(const std::string& program) {
  if (program == "spanmix") return 1.15;
  if (program == "spanslow") return 1.10;
  return 0;
}

std::vector<Check> checks_of(const Row& r) {
  if (r.failed)
    return {Check{r.program + " runs to success", "failed", Verdict::missed, Measure::run, 0}};
  std::vector<Check> checks;
  // A target of 0 counts as false, so programs without a ratio target skip this block.
  if (const double target = ratio_target(r.program)) {
    const std::vector<double> ratios = r.ratios();
    checks.push_back(Check{r.program + " within " + fixed(target, 2) + " x baseline",
                           fixed(r.ratio(), 3) + " (" + fixed(minimum(ratios), 2) + "-" +
                               fixed(maximum(ratios), 2) + ")",
                           verdict_for(minimum(ratios), maximum(ratios), target, Bound::at_most),
                           Measure::ratio, target});
  }
  if (r.program == "spanone") {
    checks.push_back(seconds_under("spanone whole run under 100 ms", r.times, 0.1));
    checks.push_back(single_bytes("spanone file under 1 MiB allocated at its largest",
                                  human_bytes(r.disk_peak_bytes), double(r.disk_peak_bytes), kMiB));
  }
  if (r.is_launcher) {
    // Judges the paired differences, not the launcher's own times; the limit is in seconds.
    checks.push_back(seconds_under("launcher adds under 5 ms", r.differences(), 0.005));
  }
  // Unknown peak memory cannot meet its limit.
  const double rss = r.peak_rss_kib < 0 ? 16 * kMiB : r.peak_rss_kib * 1024.0;
  // Added for each row that ran, so the list is never empty. Unknown memory enters as exactly 16
  // MiB, which the strict bound turns into missed.
  checks.push_back(single_bytes(r.program + " peak resident memory under 16 MiB",
                                r.peak_rss_kib < 0 ? "?" : human_bytes(std::uint64_t(rss)), rss,
                                16 * kMiB));
  return checks;
}

Verdict worst(const std::vector<Check>& checks) {
  // An empty list counts as met. Noise is only remembered, because a later check may still be
  // missed.
  Verdict v = Verdict::met;
  for (const Check& c : checks) {
    if (c.verdict == Verdict::missed) return Verdict::missed;
    if (c.verdict == Verdict::noise) v = Verdict::noise;
  }
  return v;
}

int exit_status(bool all_ran, const std::vector<Check>& checks) {
  if (!all_ran) return 1;
  return worst(checks) == Verdict::missed ? 3 : 0;
}

}  // namespace zybench
