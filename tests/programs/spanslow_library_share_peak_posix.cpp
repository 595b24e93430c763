/*
 * Asks getrusage about the calling process alone, leaving out its children.
 */
#include <sys/resource.h>

#include "spanslow_library_share_peak.h"

long own_peak_kib() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
  return usage.ru_maxrss;  // KiB on Linux
}
