#include "wine_host_locks.h"

#include <windows.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "mix64.h"
#include "windows_calls.h"
#include "zyntra.h"

namespace zy {
namespace {

bool running_under_wine() {
  static const bool wine = [] {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
  }();
  return wine;
}

// A byte for the test lock that no other lock of the host is likely to
// start at: the test lock is found in the table by its range alone, since
// the table names the host's file and process, which a Windows program does
// not know. Far below the writer lock's byte, so that the host never joins
// the two into one range, and below 2**63, where Wine takes host locks.
std::uint64_t host_lock_test_byte() {
  static std::uint64_t count = 0;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  const std::uint64_t x = mix64((std::uint64_t(GetCurrentProcessId()) << 40) ^
                                static_cast<std::uint64_t>(now.QuadPart) ^ (++count << 20));
  return (std::uint64_t(1) << 62) + (x >> 3);  // in [2**62, 2**62 + 2**61)
}

enum class HostLock { shown, absent, no_table, unreadable };

// The host's table as Wine shows the host's own files.
constexpr const char* kHostLockTable = "\\\\?\\unix\\proc\\locks";

// One line of the table: "<n>: POSIX  ADVISORY  WRITE <pid> <dev>:<inode>
// <start> <end>"; `wanted` is " <start> <end>" of the test lock.
bool shows_write_lock(const char* line, const char* wanted) {
  return std::strstr(line, " WRITE ") && std::strstr(line, wanted);
}

// Whether the host's table holds a write lock of exactly [byte, byte]. Read
// with the system's own calls (a C runtime stream may not be had: the
// runtime gives a program a fixed number of them), line by line.
HostLock host_lock_table_shows(std::uint64_t byte) {
  PlatformFile table;
  if (create_file(kHostLockTable, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                  &table) != ZY_OK) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? HostLock::no_table
                                                                          : HostLock::unreadable;
  }
  char wanted[48];
  std::snprintf(wanted, sizeof wanted, " %" PRIu64 " %" PRIu64, byte, byte);
  char chunk[4096], line[512];
  std::size_t in_line = 0;
  HostLock seen = HostLock::absent;
  for (;;) {
    DWORD got = 0;
    if (!ZY_SYSCALL(ReadFile)(as_handle(table), chunk, sizeof chunk, &got, nullptr)) {
      seen = HostLock::unreadable;
      break;
    }
    if (got == 0) {
      line[in_line] = '\0';  // a last line without its line end
      if (shows_write_lock(line, wanted)) seen = HostLock::shown;
      break;
    }
    for (DWORD i = 0; i < got && seen == HostLock::absent; ++i) {
      // A line longer than the buffer (none is) is judged by its start.
      if (chunk[i] != '\n' && in_line + 1 < sizeof line) line[in_line++] = chunk[i];
      if (chunk[i] != '\n') continue;
      line[in_line] = '\0';
      in_line = 0;
      if (shows_write_lock(line, wanted)) seen = HostLock::shown;
    }
    if (seen != HostLock::absent) break;
  }
  ZY_SYSCALL(CloseHandle)(as_handle(table));
  return seen;
}

}  // namespace

bool host_keeps_no_lock(PlatformFile file) {
  if (!running_under_wine()) return false;
  const std::uint64_t byte = host_lock_test_byte();
  if (lock_byte(file, byte, LockKind::exclusive) != ZY_OK) return false;
  const HostLock seen = host_lock_table_shows(byte);
  unlock_byte(file, byte);
  return seen == HostLock::absent || seen == HostLock::unreadable;
}

}  // namespace zy
