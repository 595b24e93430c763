// The plot of the benchmark, <dir>/ratios.png: each workload's ratio to its
// baseline with the range of its pairs, the targets as lines and each
// verdict marked, and below it the figures whose targets are times.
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
