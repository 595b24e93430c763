// Memory natively: /proc/meminfo, /proc/self/status and getrusage(2).
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/memory.h"

namespace zyhost {
namespace {

// A "Name:  <n> kB" line of a /proc file, in bytes; -1 when absent.
std::int64_t proc_kib_field(const char* file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, name.size(), name) == 0) return std::atoll(line.c_str() + name.size()) * 1024;
  return -1;
}

}  // namespace

std::uint64_t available_memory_bytes() {
  const std::int64_t available = proc_kib_field("/proc/meminfo", "MemAvailable:");
  return available > 0 ? static_cast<std::uint64_t>(available) : 0;
}

void restart_peak_memory() {
  // "5" resets the peak resident size (VmHWM) to the current one.
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

std::int64_t peak_memory_bytes() {
  const std::int64_t hwm = proc_kib_field("/proc/self/status", "VmHWM:");
  if (hwm >= 0) return hwm;
  struct rusage usage;
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
  return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

}  // namespace zyhost
