/*
 * Turns measured rows into plot bars. A row that ran and has times gives one bar: spanone and the
 * launcher go to the millisecond panel, the rest to the ratio panel. Only rows of the native
 * section get checks, which supply a bar's limit, label line and verdict.
 */
#include "panels.h"

#include "stats.h"
#include "units.h"

namespace zybench {
namespace {

const Verdict kVerdicts[] = {Verdict::met, Verdict::missed, Verdict::noise};

// The checks die with each loop pass, so bars point into this static table instead. It is indexed
// by enum value and must keep the order of Verdict.
const Verdict* stable(Verdict v) { return &kVerdicts[static_cast<int>(v)]; }

const Check* find(const std::vector<Check>& checks, Measure m) {
  for (const Check& c : checks)
    if (c.measure == m) return &c;
  return nullptr;
}

bool held_to_a_time(const Row& r) { return r.program == "spanone" || r.is_launcher; }

// Milliseconds on a log axis: what lies below its lowest value is drawn there.
Bar millisecond_bar(const std::string& label, const std::vector<double>& seconds, double limit,
                    const Verdict* verdict) {
  std::vector<double> ms;
  bool cut = false;
  for (double v : seconds) {
    // A log axis cannot show zero or less. A launcher difference of -0.002 s becomes -2 ms: drawn
    // at 0.01, `cut` set, `lowest` -2.
    cut = cut || v * 1000 < kLowestMilliseconds;
    ms.push_back(v * 1000 < kLowestMilliseconds ? kLowestMilliseconds : v * 1000);
  }
  return Bar{label, median(ms), minimum(ms), maximum(ms), limit, verdict, cut,
             minimum(seconds) * 1000};
}

}  // namespace

Panels plot_panels(const std::vector<Section>& sections) {
  Panels p;
  for (const Section& s : sections)
    for (const Row& r : s.rows) {
      if (r.failed || r.times.empty()) continue;
      const bool native = s.name == "native";
      // The backslash and n stay two characters in the data file, where a real newline would end
      // the record.
      const std::string section = sections.size() > 1 ? "\\n" + s.name : "";
      const std::vector<Check> checks = native ? checks_of(r) : std::vector<Check>{};
      if (!held_to_a_time(r)) {
        const Check* ratio = find(checks, Measure::ratio);
        std::string label = r.program + section;
        if (ratio) label += "\\n<= " + fixed(ratio->limit, 2) + " x";
        const std::vector<double> pairs = r.ratios();
        p.ratios.push_back(Bar{label, r.ratio(), minimum(pairs), maximum(pairs),
                               ratio ? ratio->limit : 0, ratio ? stable(ratio->verdict) : nullptr,
                               false, minimum(pairs)});
        continue;
      }
      const Check* time = find(checks, Measure::seconds);
      std::string label = (r.is_launcher ? "launcher adds" : "spanone whole run") + section;
      if (time) label += "\\n< " + fixed(time->limit * 1000, 0) + " ms";
      p.times.push_back(millisecond_bar(label, r.is_launcher ? r.differences() : r.times,
                                        time ? time->limit * 1000 : 0,
                                        time ? stable(time->verdict) : nullptr));
    }
  return p;
}

}  // namespace zybench
