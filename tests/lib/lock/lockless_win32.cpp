// The lockless file system on Windows: LockFileEx fails.
#include <windows.h>

#include "lockless.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

SystemError g_code = 0;

BOOL WINAPI lockless_lock(HANDLE, DWORD, DWORD, DWORD, DWORD, LPOVERLAPPED) {
  // LockFileEx reports failure as FALSE, with the reason left for GetLastError.
  SetLastError(static_cast<DWORD>(g_code));
  return FALSE;
}

}  // namespace

std::vector<NoLockError> no_lock_errors() {
  return {{"ERROR_NOT_SUPPORTED", ERROR_NOT_SUPPORTED},
          {"ERROR_INVALID_FUNCTION", ERROR_INVALID_FUNCTION}};
}

void make_locks_fail(SystemError code) {
  // The code is in place before the hook can be called; a later call replaces it for the locks
  // that follow.
  g_code = code;
  zy_test_set_syscall("LockFileEx", reinterpret_cast<zy_test_syscall>(&lockless_lock));
}

}  // namespace zytest
