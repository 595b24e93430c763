// On Windows a reader's handle takes a shared LockFileEx lock.
#include <windows.h>

#include "bystander_lock.h"

namespace zytest {

std::vector<BystanderKind> bystander_kinds() { return {{"SharedLockFileEx", 0}}; }

// Without LOCKFILE_EXCLUSIVE_LOCK the lock is shared. It covers one byte at offset
// 0x7fffffffffffffff, and a conflict fails at once instead of waiting.
BystanderLock::BystanderLock(const std::string& path, int) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  handle_ = reinterpret_cast<long long>(h);
  OVERLAPPED ov{};
  ov.Offset = 0xffffffffu;
  ov.OffsetHigh = 0x7fffffffu;
  locked_ = LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov) != 0;
}

BystanderLock::~BystanderLock() { release(); }

// Closing the handle also drops its lock; the -1 makes a second call, such as the destructor's, do
// nothing.
void BystanderLock::release() {
  if (handle_ >= 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
  locked_ = false;
}

}  // namespace zytest
