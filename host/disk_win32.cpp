// Disk figures on Windows. Free space is asked of the folder itself: the
// runtime's std::filesystem::space asks of the folder above a name without
// a trailing slash (under Wine another file system where the folder is a
// mount point, and a figure for a folder that does not exist).
// The allocated size is GetCompressedFileSize's, which the file system
// answers with the blocks a sparse or compressed file holds. Wine answers
// it with the file's length (the host's holes stay unseen), so there the
// figure is unknown.
#include <windows.h>

#include "host/disk.h"
#include "win32_text.h"

namespace zyhost {
namespace {

bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

}  // namespace

std::uint64_t free_bytes(const std::string& folder) {
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExW(wide_text(folder).c_str(), &available, nullptr, nullptr)) return 0;
  return static_cast<std::uint64_t>(available.QuadPart);
}

std::int64_t allocated_bytes(const std::string& path) {
  if (under_wine()) return -1;
  DWORD high = 0;
  const DWORD low = GetCompressedFileSizeW(wide_text(path).c_str(), &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return -1;
  return static_cast<std::int64_t>((std::uint64_t(high) << 32) | low);
}

}  // namespace zyhost
