#include <sys/resource.h>

#include "spanslow_memory_probe_peak.h"

long probe_peak_kib() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
  return usage.ru_maxrss;  // KiB on Linux
}
