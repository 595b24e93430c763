// Files on Windows: SetEndOfFile cuts a file; a file another process holds
// open cannot be removed until its last handle is closed.
#include <windows.h>

#include "host/files.h"
#include "win32_error.h"
#include "win32_text.h"

namespace zyhost {

bool remove_file_once_closed(const std::string& path) {
  // A program stopped by Ctrl-C or by the time limit has ended, but what it
  // started (ended with its job) may still hold the file for a moment, and
  // the library's handles refuse delete sharing: the removal is refused
  // until the last of them is closed. Retried for up to 30 s.
  const std::wstring name = wide_text(path);
  for (int tries = 0;; ++tries) {
    if (DeleteFileW(name.c_str())) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return true;
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || tries >= 600)
      return false;
    Sleep(50);
  }
}

std::string cut_file(const std::string& path, std::uint64_t length) {
  HANDLE h = CreateFileW(wide_text(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return win32_error_text(GetLastError());
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(length);
  std::string error;
  if (!SetFilePointerEx(h, at, nullptr, FILE_BEGIN) || !SetEndOfFile(h))
    error = win32_error_text(GetLastError());
  CloseHandle(h);
  return error;
}

}  // namespace zyhost
