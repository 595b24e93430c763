// The move on Windows: the library's request for the writer lock is an
// exclusive LockFileEx of the byte at 2**63 - 1. Its handles refuse delete
// sharing, so another file can take the name only once the library has
// closed the file it made: the move fails the lock as a file system without
// locks does, and puts its own file on the name as that handle closes.
#include <windows.h>

#include <memory>

#include "bystander_lock.h"
#include "support/files.h"
#include "syscall_hooks.h"
#include "taken_meanwhile.h"

namespace zytest {
namespace {

struct Armed {
  bool armed = false;
  Meanwhile move = Meanwhile::shared_lock;
  std::string path;
  std::vector<unsigned char> other;
  std::unique_ptr<BystanderLock> lock;
  HANDLE made = nullptr;  // the library's handle of the file it made, for other_file
};
Armed g_armed;

bool asks_for_the_writer_lock(DWORD flags, const OVERLAPPED* ov) {
  return (flags & LOCKFILE_EXCLUSIVE_LOCK) && ov && ov->Offset == 0xffffffffu &&
         ov->OffsetHigh == 0x7fffffffu;
}

BOOL WINAPI meanwhile_lock(HANDLE file, DWORD flags, DWORD reserved, DWORD low, DWORD high,
                           LPOVERLAPPED ov) {
  if (g_armed.armed && asks_for_the_writer_lock(flags, ov)) {
    g_armed.armed = false;
    if (g_armed.move == Meanwhile::other_file) {
      g_armed.made = file;
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
    }
    g_armed.lock = std::make_unique<BystanderLock>(
        g_armed.path, 0,
        g_armed.move == Meanwhile::shared_lock ? BystanderMode::shared : BystanderMode::exclusive);
  }
  return LockFileEx(file, flags, reserved, low, high, ov);
}

BOOL WINAPI meanwhile_close(HANDLE file) {
  const BOOL closed = CloseHandle(file);
  if (g_armed.made && file == g_armed.made) {
    g_armed.made = nullptr;
    DeleteFileA(g_armed.path.c_str());
    write_bytes(g_armed.path, g_armed.other);
  }
  return closed;
}

}  // namespace

void arm_meanwhile(Meanwhile move, const std::string& path,
                   const std::vector<unsigned char>& other) {
  g_armed.armed = true;
  g_armed.move = move;
  g_armed.path = path;
  g_armed.other = other;
  g_armed.made = nullptr;
  zy_test_set_syscall("LockFileEx", reinterpret_cast<zy_test_syscall>(&meanwhile_lock));
  zy_test_set_syscall("CloseHandle", reinterpret_cast<zy_test_syscall>(&meanwhile_close));
}

void end_meanwhile() {
  zy_test_reset_syscalls();
  g_armed.armed = false;
  g_armed.made = nullptr;
  g_armed.lock.reset();
}

}  // namespace zytest
