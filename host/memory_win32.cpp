// Memory on Windows: GlobalMemoryStatusEx and the process's peak working
// set.
#include <windows.h>
#include <psapi.h>

#include "host/memory.h"

namespace zyhost {

std::uint64_t available_memory_bytes() {
  MEMORYSTATUSEX status;
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) ? status.ullAvailPhys : 0;
}

void restart_peak_memory() {}

std::int64_t peak_memory_bytes() {
  PROCESS_MEMORY_COUNTERS counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return static_cast<std::int64_t>(counters.PeakWorkingSetSize);
}

}  // namespace zyhost
