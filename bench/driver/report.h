// Output of the benchmark: the table on standard output, the same figures as
// CSV, and the checks of the native figures against their targets (the plot:
// plot.h).
#ifndef ZY_BENCH_REPORT_H
#define ZY_BENCH_REPORT_H

#include <string>
#include <vector>

#include "results.h"
#include "units.h"
#include "verdict.h"

namespace zybench {

void print_table(const Section& section);
bool write_csv(const std::vector<Section>& sections, const std::string& path);

// Prints one line per target with the figure and its verdict, and a count
// of each verdict; returns the checks.
std::vector<Check> check_targets(const Section& native);

}  // namespace zybench

#endif
