/*
 * Reports the peak working set, rounded down to whole KiB.
 */
#include <windows.h>

#include <psapi.h>

#include "spanslow_library_share_peak.h"

long own_peak_kib() {
  PROCESS_MEMORY_COUNTERS counters;
  ZeroMemory(&counters, sizeof counters);
  // A zero peak counts as unknown, like a failed call.
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) ||
      counters.PeakWorkingSetSize == 0) {
    return -1;
  }
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}
