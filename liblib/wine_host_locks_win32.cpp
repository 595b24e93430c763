#include "wine_host_locks.h"

#include <windows.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace zy {

bool running_under_wine() {
  static const bool wine = [] {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
  }();
  return wine;
}

std::uint64_t host_lock_test_byte() {
  static std::uint64_t count = 0;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  std::uint64_t x = (std::uint64_t(GetCurrentProcessId()) << 40) ^
                    static_cast<std::uint64_t>(now.QuadPart) ^ (++count << 20);
  // splitmix64's finaliser spreads every input bit over the result.
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return (std::uint64_t(1) << 62) + (x >> 3);  // in [2**62, 2**62 + 2**61)
}

HostLock host_lock_table_shows(std::uint64_t byte) {
  // Read through the C runtime: the table is no file of the library, and
  // its reads are none of the library's system calls.
  std::FILE* table = std::fopen("\\\\?\\unix\\proc\\locks", "r");
  if (!table) return HostLock::unknown;
  // A line: "<n>: POSIX  ADVISORY  WRITE <pid> <dev>:<inode> <start> <end>".
  char wanted[48];
  std::snprintf(wanted, sizeof wanted, " %" PRIu64 " %" PRIu64, byte, byte);
  char line[512];
  HostLock seen = HostLock::absent;
  while (seen == HostLock::absent && std::fgets(line, sizeof line, table))
    if (std::strstr(line, " WRITE ") && std::strstr(line, wanted)) seen = HostLock::shown;
  std::fclose(table);
  return seen;
}

}  // namespace zy
