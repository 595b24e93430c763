// Figures as the table, the target lines and the plot show them.
#ifndef ZY_BENCH_UNITS_H
#define ZY_BENCH_UNITS_H

#include <cstdint>
#include <string>

namespace zybench {

std::string fixed(double v, int decimals);     // "1.118" for (1.1184, 3)
std::string human_bytes(std::uint64_t bytes);  // "4.00 GiB", "812 B"
std::string human_seconds(double s);           // "12.3 ms", "10.52 s"

}  // namespace zybench

#endif
