#include "plot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "stats.h"
#include "units.h"
#include "verdict.h"

namespace zybench {
namespace {

// Colours of the verdicts; figures of a section without targets are grey.
const char* colour(const Verdict* v) {
  if (!v) return "9868950";  // #969696
  switch (*v) {
    case Verdict::met: return "3055172";      // #2e9e44
    case Verdict::missed: return "14034728";  // #d62728
    case Verdict::noise: return "15769600";   // #f0a000
  }
  return "0";
}

// One bar of a panel: median and range of a figure over the runs, the
// target's limit (none: 0) and the verdict, when there is one.
struct Bar {
  std::string label;
  double median, low, high, limit;
  const Verdict* verdict;
};

std::string quoted(const std::string& s) { return '"' + s + '"'; }

// Columns: x, label, median, low, high, colour, limit ('?': none), verdict,
// and where the bar's words go (above its range and its target).
void write_bars(std::ofstream& d, const std::vector<Bar>& bars) {
  int x = 0;
  for (const Bar& b : bars) {
    const std::string mark = b.verdict ? verdict_text(*b.verdict) : "no target";
    d << x++ << ' ' << quoted(b.label) << ' ' << b.median << ' ' << b.low << ' ' << b.high << ' '
      << colour(b.verdict) << ' ' << (b.limit > 0 ? fixed(b.limit, 3) : "?") << ' ' << quoted(mark)
      << ' ' << std::max(b.high, b.limit) << '\n';
  }
}

const Verdict kVerdicts[] = {Verdict::met, Verdict::missed, Verdict::noise};

const Verdict* stable(Verdict v) { return &kVerdicts[static_cast<int>(v)]; }

std::string short_name(const Row& r) { return r.is_launcher ? "launcher" : r.program; }

const Check* find(const std::vector<Check>& checks, Measure m) {
  for (const Check& c : checks)
    if (c.measure == m) return &c;
  return nullptr;
}

// Milliseconds on a log axis: a range reaching below 0.01 ms is drawn from there.
std::vector<double> milliseconds(const std::vector<double>& seconds) {
  std::vector<double> ms;
  for (double v : seconds) ms.push_back(v * 1000 < 0.01 ? 0.01 : v * 1000);
  return ms;
}

// What each panel shows; only the native section has targets.
void collect(const std::vector<Section>& sections, std::vector<Bar>* ratios,
             std::vector<Bar>* times) {
  for (const Section& s : sections)
    for (const Row& r : s.rows) {
      if (r.failed || r.times.empty()) continue;
      const bool native = s.name == "native";
      const std::string section = sections.size() > 1 ? "\\n" + s.name : "";
      const std::vector<Check> checks = native ? checks_of(r) : std::vector<Check>{};
      const std::vector<double> pairs = r.ratios();
      const Check* ratio = find(checks, Measure::ratio);
      std::string label = short_name(r) + section;
      if (ratio) label += "\\n<= " + fixed(ratio->limit, 2) + " x";
      // spanone and the launcher are held to times, drawn in the lower panel.
      const Check* time = find(checks, Measure::seconds);
      if (time)
        label += "\\n" + std::string(r.is_launcher ? "adds " : "") + "< " +
                 fixed(time->limit * 1000, 0) + " ms";
      ratios->push_back(Bar{label, r.ratio(), minimum(pairs), maximum(pairs),
                            ratio ? ratio->limit : 0, native ? stable(worst(checks)) : nullptr});
      // The time targets: spanone's whole run, the launcher's added cost.
      if (r.program != "spanone" && !r.is_launcher) continue;
      const std::vector<double> ms = milliseconds(r.is_launcher ? r.differences() : r.times);
      label = (r.is_launcher ? "launcher adds" : "spanone whole run") + section;
      if (time) label += "\\n< " + fixed(time->limit * 1000, 0) + " ms";
      times->push_back(Bar{label, median(ms), minimum(ms), maximum(ms),
                           time ? time->limit * 1000 : 0, time ? stable(time->verdict) : nullptr});
    }
}

// The axis ranges: every bar, its range and its target in view, with room
// above for the labels.
std::string x_range(const std::vector<Bar>& bars) {
  return "[-0.7:" + fixed(double(bars.size()) - 0.3, 1) + "]";
}

double top_of(const std::vector<Bar>& bars) {
  double top = 1;
  for (const Bar& b : bars) top = std::max({top, b.high, b.limit});
  return top;
}

double bottom_of(const std::vector<Bar>& bars) {
  double bottom = 1;
  for (const Bar& b : bars) bottom = std::min(bottom, b.low);
  return bottom;
}

bool any_limit(const std::vector<Bar>& bars) {
  for (const Bar& b : bars)
    if (b.limit > 0) return true;
  return false;
}

void write_script(std::ofstream& g, const std::string& data, const std::string& png,
                  const std::vector<Bar>& ratios, const std::vector<Bar>& times) {
  const bool have_times = !times.empty();
  g << "set terminal png size 1100," << (have_times ? 960 : 540) << "\n"
    << "set output '" << png << "'\n"
    << "set datafile missing '?'\n"
       "set style fill solid 0.55 border -1\n"
       "set boxwidth 0.6\n"
       "set grid ytics\n"
       "set key outside right top\n"
       "set bmargin 5\n";
  if (have_times) g << "set multiplot layout 2,1\n";
  // Legend entries of the verdict colours, drawn nowhere.
  const std::string keys =
      "NaN with boxes lc rgb '#2e9e44' title 'met', "
      "NaN with boxes lc rgb '#d62728' title 'missed', "
      "NaN with boxes lc rgb '#f0a000' title 'within noise', "
      "NaN with boxes lc rgb '#969696' title 'no target (for information)'";
  const std::string file = "'" + data + "'";
  g << "set title 'Time over the baseline: median and range of the pairs'\n"
       "set ylabel 'time / baseline'\n"
    << "set xrange " << x_range(ratios) << "\n"
    << "set yrange [0:" << fixed(top_of(ratios) * 1.3, 2) << "]\n"
    << "plot " << file << " index 0 using 1:3:(0.6):6:xtic(2) with boxes lc rgb variable notitle, "
    << "'' index 0 using 1:3:4:5 with yerrorbars pt 7 ps 0.8 lw 1.5 lc rgb 'black' "
       "title 'range of the pairs', ";
  if (any_limit(ratios))
    g << "'' index 0 using ($1-0.42):7:(0.84):(0) with vectors nohead lw 3 lc rgb '#1f4fd0' "
         "title 'target', ";
  g << "'' index 0 using 1:9:(sprintf(\"%s\\n%.3f\", stringcolumn(8), $3)) with labels "
       "offset 0,1.8 notitle, "
    << "1 with lines dashtype 2 lc rgb 'gray' notitle, " << keys << "\n";
  if (!have_times) return;
  g << "set title 'The figures held to a time: median and range over the runs'\n"
       "set ylabel 'milliseconds'\n"
       "set logscale y\n"
    << "set xrange " << x_range(times) << "\n"
    << "set yrange [" << fixed(bottom_of(times) / 2, 3) << ":" << fixed(top_of(times) * 3, 0)
    << "]\n"
    << "plot " << file
    << " index 1 using 1:3:4:5:6:xtic(2) with yerrorbars pt 7 ps 1.6 lw 2 lc rgb variable "
       "notitle, ";
  if (any_limit(times))
    g << "'' index 1 using ($1-0.3):7:(0.6):(0) with vectors nohead lw 3 lc rgb '#1f4fd0' "
         "title 'target', ";
  g << "'' index 1 using 1:9:(sprintf(\"%s\\n%.2f ms\", stringcolumn(8), $3)) with labels "
       "offset 0,1.8 notitle\n"
    << "unset multiplot\n";
}

}  // namespace

std::string write_plot(const std::vector<Section>& sections, const std::string& dir) {
  const std::string data = dir + "/ratios.dat", script = dir + "/ratios.gp",
                    png = dir + "/ratios.png";
  std::vector<Bar> ratios, times;
  collect(sections, &ratios, &times);
  {
    // Two data blocks (gnuplot's "index" 0 and 1), two blank lines apart.
    std::ofstream d(data);
    write_bars(d, ratios);
    d << "\n\n";
    write_bars(d, times);
    std::ofstream g(script);
    write_script(g, data, png, ratios, times);
    if (!d || !g) {
      std::printf("no plot: cannot write %s\n", dir.c_str());
      return {};
    }
  }
  if (ratios.empty()) {
    std::printf("no plot: no program was measured to the end\n");
    return {};
  }
  if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
    std::printf("no plot: gnuplot is not installed (data in %s)\n", data.c_str());
    return {};
  }
  if (std::system(("gnuplot '" + script + "'").c_str()) != 0) {
    std::printf("no plot: gnuplot failed on %s\n", script.c_str());
    return {};
  }
  return png;
}

}  // namespace zybench
