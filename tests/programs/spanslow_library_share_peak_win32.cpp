#include <windows.h>

#include <psapi.h>

#include "spanslow_memory_probe_peak.h"

long probe_peak_kib() {
  PROCESS_MEMORY_COUNTERS counters;
  ZeroMemory(&counters, sizeof counters);
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) ||
      counters.PeakWorkingSetSize == 0) {
    return -1;
  }
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}
