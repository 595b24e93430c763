// The plot of the benchmark, <dir>/ratios.png: the panels of panels.h, each
// figure with its range, its target as a line and its verdict marked, a
// range cut at the millisecond axis's end marked as cut.
#ifndef ZY_BENCH_PLOT_H
#define ZY_BENCH_PLOT_H

#include <string>
#include <vector>

#include "results.h"

namespace zybench {

// Writes <dir>/ratios.dat and <dir>/ratios.gp and runs gnuplot on them when
// gnuplot is on PATH; returns the PNG path, or an empty string with a note
// printed when no plot was made.
std::string write_plot(const std::vector<Section>& sections, const std::string& dir);

}  // namespace zybench

#endif
