// The watched ReadFile, WriteFile, SetFilePointerEx, SetEndOfFile and
// GetFileSizeEx of the Windows build.
#include <windows.h>

// The Windows SDK's code for a write that needs disk space the user's quota
// (or a sparse file's hole) cannot have; mingw-w64's headers lack it.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

#include "common/io_watch.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

std::uint64_t offset_of(const OVERLAPPED* ov) {
  return ov == nullptr ? 0 : (std::uint64_t(ov->OffsetHigh) << 32) | ov->Offset;
}

// Carries out a verdict for a transfer; the system call is made only for pass.
template <typename Transfer>
BOOL carry_out(const IoVerdict& v, bool write, DWORD* moved, Transfer transfer) {
  switch (v.action) {
    case IoVerdict::fail:
    case IoVerdict::interrupt:  // no such failure on Windows: the rule's call fails plainly
      SetLastError(v.action == IoVerdict::fail ? static_cast<DWORD>(v.error) : ERROR_IO_DEVICE);
      return FALSE;
    case IoVerdict::zero: *moved = 0; return TRUE;
    case IoVerdict::pretend: *moved = static_cast<DWORD>(v.n); return TRUE;
    case IoVerdict::pass: break;
  }
  const BOOL ok = transfer(static_cast<DWORD>(v.n));
  if (write && ok && *moved > 0) watch_write_done();
  return ok;
}

BOOL WINAPI watched_read(HANDLE file, LPVOID buf, DWORD n, LPDWORD got, LPOVERLAPPED ov) {
  const IoVerdict v = watch_transfer(false, buf, n, offset_of(ov));
  const BOOL ok =
      carry_out(v, false, got, [&](DWORD m) { return ReadFile(file, buf, m, got, ov); });
  if (v.action == IoVerdict::pass && ok && *got > 0) watch_read_done(buf, *got, offset_of(ov));
  return ok;
}

BOOL WINAPI watched_write(HANDLE file, LPCVOID buf, DWORD n, LPDWORD put, LPOVERLAPPED ov) {
  const IoVerdict v = watch_transfer(true, buf, n, offset_of(ov));
  return carry_out(v, true, put, [&](DWORD m) { return WriteFile(file, buf, m, put, ov); });
}

// While sizes only pretend, the library's move of the file pointer to the
// new end is not made either: Wine refuses positions near 2**63.
BOOL WINAPI watched_set_pointer(HANDLE file, LARGE_INTEGER to, PLARGE_INTEGER at, DWORD how) {
  if (!watch_pretends_sizes()) return SetFilePointerEx(file, to, at, how);
  if (at) *at = to;
  watch_size_pretended(static_cast<std::uint64_t>(to.QuadPart));
  return TRUE;
}

BOOL WINAPI watched_size(HANDLE file, PLARGE_INTEGER size) {
  if (!GetFileSizeEx(file, size)) return FALSE;
  std::uint64_t pretended = 0;
  if (watch_pretended_length(&pretended)) size->QuadPart = static_cast<LONGLONG>(pretended);
  return TRUE;
}

// The new end is where the library has just put the file pointer.
BOOL WINAPI watched_set_end(HANDLE file) {
  if (watch_pretends_sizes()) return TRUE;
  LARGE_INTEGER zero{}, at{};
  if (!SetFilePointerEx(file, zero, &at, FILE_CURRENT)) return FALSE;
  const IoVerdict v = watch_set_size(static_cast<std::uint64_t>(at.QuadPart));
  if (v.action == IoVerdict::fail) {
    SetLastError(static_cast<DWORD>(v.error));
    return FALSE;
  }
  if (v.action == IoVerdict::pretend) return TRUE;
  return SetEndOfFile(file);
}

}  // namespace

SystemError disk_full_error() { return ERROR_DISK_FULL; }
SystemError io_error() { return ERROR_IO_DEVICE; }

std::vector<NoRoomError> no_room_errors() {
  return {{"ERROR_DISK_FULL", ERROR_DISK_FULL},
          {"ERROR_HANDLE_DISK_FULL", ERROR_HANDLE_DISK_FULL},
          // what a write into a hole of a sparse file can meet
          {"ERROR_DISK_QUOTA_EXCEEDED", ERROR_DISK_QUOTA_EXCEEDED}};
}

void install_io_watch() {
  zy_test_set_syscall("ReadFile", reinterpret_cast<zy_test_syscall>(&watched_read));
  zy_test_set_syscall("WriteFile", reinterpret_cast<zy_test_syscall>(&watched_write));
  zy_test_set_syscall("SetFilePointerEx", reinterpret_cast<zy_test_syscall>(&watched_set_pointer));
  zy_test_set_syscall("SetEndOfFile", reinterpret_cast<zy_test_syscall>(&watched_set_end));
  zy_test_set_syscall("GetFileSizeEx", reinterpret_cast<zy_test_syscall>(&watched_size));
}

}  // namespace zytest
