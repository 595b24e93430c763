// On Windows a reader's handle takes a shared LockFileEx lock; a handle
// with write access an exclusive one. It lets other handles delete the file,
// as many programs' handles do: so only the library's own care keeps it
// from removing a file that is another program's.
#include <windows.h>

#include "common/bystander_lock.h"

namespace zytest {

std::vector<BystanderKind> bystander_kinds() { return {{"SharedLockFileEx", 0}}; }

BystanderLock::BystanderLock(const std::string& path, int, BystanderMode mode) {
  const bool exclusive = mode == BystanderMode::exclusive;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | (exclusive ? GENERIC_WRITE : 0),
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  handle_ = reinterpret_cast<long long>(h);
  OVERLAPPED ov{};
  ov.Offset = 0xffffffffu;
  ov.OffsetHigh = 0x7fffffffu;
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  locked_ = LockFileEx(h, flags, 0, 1, 0, &ov) != 0;
}

BystanderLock::~BystanderLock() { release(); }

void BystanderLock::release() {
  if (handle_ >= 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
  locked_ = false;
}

}  // namespace zytest
