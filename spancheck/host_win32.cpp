// The host on Windows: GetCompressedFileSizeA for the disk a sparse file
// takes, SetEndOfFile to cut a file, GlobalMemoryStatusEx and the process's
// peak working set for memory.
#include <windows.h>
#include <psapi.h>

#include "host.h"

namespace spancheck {
namespace {

// Wine answers GetCompressedFileSize with the file's length: its holes
// are the host's and stay unseen.
bool under_wine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

std::string last_error_text() {
  char text[256] = "";
  const DWORD error = GetLastError();
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 text, sizeof text, nullptr);
  std::string s(text);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "Windows error " + std::to_string(error) : s;
}

}  // namespace

std::int64_t allocated_bytes(const std::string& path) {
  if (under_wine()) return -1;
  DWORD high = 0;
  const DWORD low = GetCompressedFileSizeA(path.c_str(), &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return -1;
  return static_cast<std::int64_t>((std::uint64_t(high) << 32) | low);
}

std::string cut_file(const std::string& path, std::uint64_t length) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return last_error_text();
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(length);
  std::string error;
  if (!SetFilePointerEx(h, at, nullptr, FILE_BEGIN) || !SetEndOfFile(h)) error = last_error_text();
  CloseHandle(h);
  return error;
}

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

}  // namespace spancheck
