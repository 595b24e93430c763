#include "plot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "panels.h"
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

std::string quoted(const std::string& s) { return '"' + s + '"'; }

// Where a bar's words go: above its range and its target; a cut range's
// note is a third line, so they start higher (on the millisecond panel's
// log axis).
double words_at(const Bar& b) { return std::max(b.high, b.limit) * (b.cut ? 1.8 : 1); }

// Columns: x, label, median, low, high, colour, limit ('?': none), verdict,
// where the bar's words go (above its range and its target), and where a
// cut range's mark goes ('?': not cut).
void write_bars(std::ofstream& d, const std::vector<Bar>& bars) {
  int x = 0;
  for (const Bar& b : bars) {
    std::string mark = b.verdict ? verdict_text(*b.verdict) : "no target";
    if (b.cut) mark += "\\nrange cut: lowest " + fixed(b.lowest, 2) + " ms";
    d << x++ << ' ' << quoted(b.label) << ' ' << b.median << ' ' << b.low << ' ' << b.high << ' '
      << colour(b.verdict) << ' ' << (b.limit > 0 ? fixed(b.limit, 3) : "?") << ' ' << quoted(mark)
      << ' ' << words_at(b) << ' ' << (b.cut ? fixed(b.low, 3) : "?") << '\n';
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

bool any_cut(const std::vector<Bar>& bars) {
  for (const Bar& b : bars)
    if (b.cut) return true;
  return false;
}

void write_script(std::ofstream& g, const std::string& data, const std::string& png,
                  const Panels& p) {
  const bool both = !p.ratios.empty() && !p.times.empty();
  g << "set terminal png size 1100," << (both ? 960 : 540) << "\n"
    << "set output '" << png << "'\n"
    << "set datafile missing '?'\n"
       "set style fill solid 0.55 border -1\n"
       "set boxwidth 0.6\n"
       "set grid ytics\n"
       "set key outside right top\n"
       "set bmargin 5\n";
  if (both) g << "set multiplot layout 2,1\n";
  // Legend entries of the verdict colours, drawn nowhere.
  const std::string keys =
      "NaN with boxes lc rgb '#2e9e44' title 'met', "
      "NaN with boxes lc rgb '#d62728' title 'missed', "
      "NaN with boxes lc rgb '#f0a000' title 'within noise', "
      "NaN with boxes lc rgb '#969696' title 'no target (for information)'";
  const std::string file = "'" + data + "'";
  if (!p.ratios.empty()) {
    g << "set title 'Held to a ratio: time over the baseline, median and range of the pairs'\n"
         "set ylabel 'time / baseline'\n"
      << "set xrange " << x_range(p.ratios) << "\n"
      << "set yrange [0:" << fixed(top_of(p.ratios) * 1.3, 2) << "]\n"
      << "plot " << file << " index 0 using 1:3:(0.6):6:xtic(2) with boxes lc rgb variable notitle, "
      << "'' index 0 using 1:3:4:5 with yerrorbars pt 7 ps 0.8 lw 1.5 lc rgb 'black' "
         "title 'range of the pairs', ";
    if (any_limit(p.ratios))
      g << "'' index 0 using ($1-0.42):7:(0.84):(0) with vectors nohead lw 3 lc rgb '#1f4fd0' "
           "title 'target', ";
    g << "'' index 0 using 1:9:(sprintf(\"%s\\n%.3f\", stringcolumn(8), $3)) with labels "
         "offset 0,1.8 notitle, "
      << "1 with lines dashtype 2 lc rgb 'gray' notitle, " << keys << "\n";
  }
  if (!p.times.empty()) {
    g << "set title 'Held to a time: milliseconds, median and range over the runs'\n"
         "set ylabel 'milliseconds'\n"
         "set logscale y\n"
      << "set xrange " << x_range(p.times) << "\n"
      << "set yrange [" << fixed(bottom_of(p.times) / 2, 3) << ":" << fixed(top_of(p.times) * 3, 0)
      << "]\n"
      << "plot " << file
      << " index 1 using 1:3:4:5:6:xtic(2) with yerrorbars pt 7 ps 1.6 lw 2 lc rgb variable "
         "notitle, ";
    if (any_limit(p.times))
      g << "'' index 1 using ($1-0.3):7:(0.6):(0) with vectors nohead lw 3 lc rgb '#1f4fd0' "
           "title 'target', ";
    if (any_cut(p.times))
      g << "'' index 1 using 1:10 with points pt 11 ps 2.5 lc rgb 'black' title 'range cut at "
        << fixed(kLowestMilliseconds, 2) << " ms (lower values not drawn)', ";
    g << "'' index 1 using 1:9:(sprintf(\"%s\\n%.2f ms\", stringcolumn(8), $3)) with labels "
         "offset 0,1.8 notitle, "
      << keys << "\n";
  }
  if (both) g << "unset multiplot\n";
}

}  // namespace

std::string write_plot(const std::vector<Section>& sections, const std::string& dir) {
  const std::string data = dir + "/ratios.dat", script = dir + "/ratios.gp",
                    png = dir + "/ratios.png";
  const Panels p = plot_panels(sections);
  {
    // Two data blocks (gnuplot's "index" 0 and 1), two blank lines apart.
    std::ofstream d(data);
    write_bars(d, p.ratios);
    d << "\n\n";
    write_bars(d, p.times);
    std::ofstream g(script);
    write_script(g, data, png, p);
    if (!d || !g) {
      std::printf("no plot: cannot write %s\n", dir.c_str());
      return {};
    }
  }
  if (p.ratios.empty() && p.times.empty()) {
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
