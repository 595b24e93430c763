/*
 * Formats figures as short text, choosing unit and decimals by size.
 */
#include "units.h"

#include <cstdio>

namespace zybench {
namespace {

// Three significant digits or so: 4.00, 12.3, 812.
std::string short_number(double v) { return fixed(v, v < 10 ? 2 : v < 100 ? 1 : 0); }

}  // namespace

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string human_bytes(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  const char* units[] = {"KiB", "MiB", "GiB", "TiB"};
  double v = double(bytes) / 1024;
  int u = 0;
  // Stops at TiB, the last unit, so larger values just grow. 1536 bytes give "1.50 KiB".
  while (v >= 1024 && u < 3) {
    v /= 1024;
    ++u;
  }
  return short_number(v) + " " + units[u];
}

std::string human_seconds(double s) {
  // Negative times also come here: -0.002 s gives "-2.00 ms".
  if (s < 1) return short_number(s * 1000) + " ms";
  return fixed(s, 2) + " s";
}

}  // namespace zybench
