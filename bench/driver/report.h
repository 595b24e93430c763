// Output of the benchmark: the table on standard output, the same figures as
// CSV, a gnuplot script and data for the plot of the ratios, and the checks
// of the native figures against their targets.
#ifndef ZY_BENCH_REPORT_H
#define ZY_BENCH_REPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "results.h"

namespace zybench {

std::string human_bytes(std::uint64_t bytes);  // "4.00 GiB", "812 B"
std::string human_seconds(double s);           // "12.3 ms", "10.52 s"

void print_table(const Section& section);
bool write_csv(const std::vector<Section>& sections, const std::string& path);

// Writes <dir>/ratios.dat and <dir>/ratios.gp and runs gnuplot on it when
// gnuplot is on PATH; returns the PNG path, or an empty string with a note
// printed when no plot was made.
std::string write_plot(const std::vector<Section>& sections, const std::string& dir);

// Prints one line per target with the figure and its limit; returns how many
// were missed (a failed program counts as a miss).
int check_targets(const Section& native);

}  // namespace zybench

#endif
