// The move on Windows: the library's request for the writer lock is an
// exclusive LockFileEx of the byte at 2**63 - 1. Its handles refuse delete
// sharing, so another file can take the name only once the library has
// closed the file it made: the move fails the lock as a file system without
// locks does, and puts its own file on the name as that handle closes.
#include <windows.h>

#include "syscall_hooks.h"
#include "common/taken_meanwhile.h"

namespace zytest {
namespace {

HANDLE g_made = nullptr;  // the library's handle of the file it made, for other_file

bool asks_for_the_writer_lock(DWORD flags, const OVERLAPPED* ov) {
  return (flags & LOCKFILE_EXCLUSIVE_LOCK) && ov && ov->Offset == 0xffffffffu &&
         ov->OffsetHigh == 0x7fffffffu;
}

BOOL WINAPI meanwhile_lock(HANDLE file, DWORD flags, DWORD reserved, DWORD low, DWORD high,
                           LPOVERLAPPED ov) {
  Meanwhile move;
  if (asks_for_the_writer_lock(flags, ov) && take_armed_move(&move)) {
    if (move == Meanwhile::other_file) {
      g_made = file;
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
    }
    take_other_programs_lock(move, 0);
  }
  return LockFileEx(file, flags, reserved, low, high, ov);
}

BOOL WINAPI meanwhile_close(HANDLE file) {
  const BOOL closed = CloseHandle(file);
  if (g_made && file == g_made) {
    g_made = nullptr;
    put_other_programs_file();
  }
  return closed;
}

}  // namespace

void install_meanwhile_watch() {
  g_made = nullptr;
  zy_test_set_syscall("LockFileEx", reinterpret_cast<zy_test_syscall>(&meanwhile_lock));
  zy_test_set_syscall("CloseHandle", reinterpret_cast<zy_test_syscall>(&meanwhile_close));
}

}  // namespace zytest
