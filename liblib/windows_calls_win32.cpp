#include "windows_calls.h"

#include <cerrno>

#include "zyntra.h"

// The Windows SDK's code for a write that needs disk space the user's quota
// (or a sparse file's hole) cannot have; mingw-w64's headers lack it.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace zy {

Syscall g_syscalls[] = {
    ZY_SYSCALL_SLOT(CreateFileA),      ZY_SYSCALL_SLOT(GetFileType),
    ZY_SYSCALL_SLOT(CloseHandle),      ZY_SYSCALL_SLOT(ReadFile),
    ZY_SYSCALL_SLOT(WriteFile),        ZY_SYSCALL_SLOT(GetFileSizeEx),
    ZY_SYSCALL_SLOT(SetFilePointerEx), ZY_SYSCALL_SLOT(SetEndOfFile),
    ZY_SYSCALL_SLOT(DeviceIoControl),  ZY_SYSCALL_SLOT(GetFileAttributesA),
    ZY_SYSCALL_SLOT(LockFileEx),       ZY_SYSCALL_SLOT(UnlockFileEx),
    ZY_SYSCALL_SLOT(GetFileInformationByHandle), ZY_SYSCALL_SLOT(SetFileInformationByHandle),
};

Syscall* platform_syscalls(std::size_t* count) {
  *count = sizeof g_syscalls / sizeof g_syscalls[0];
  return g_syscalls;
}

int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
      return ENOENT;
    case ERROR_INVALID_NAME:
      return EINVAL;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED:  // a write into a hole of a sparse file
      return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    default:
      return EIO;
  }
}

OVERLAPPED at_offset(std::uint64_t offset) {
  OVERLAPPED ov{};
  ov.Offset = static_cast<DWORD>(offset & 0xffffffffu);
  ov.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return ov;
}

int create_file(const char* path, DWORD access, DWORD share, DWORD disposition,
                PlatformFile* out, bool* existed) {
  HANDLE h = ZY_SYSCALL(CreateFileA)(path, access, share, nullptr, disposition,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return errno_of(GetLastError());
  if (existed) *existed = disposition == OPEN_EXISTING || GetLastError() == ERROR_ALREADY_EXISTS;
  *out = reinterpret_cast<PlatformFile>(h);
  return ZY_OK;
}

int lock_byte(PlatformFile file, std::uint64_t byte, LockKind kind) {
  OVERLAPPED ov = at_offset(byte);
  const DWORD flags =
      LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (ZY_SYSCALL(LockFileEx)(as_handle(file), flags, 0, 1, 0, &ov)) return ZY_OK;
  const DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return ZY_ELOCKED;
  // A file system without locks could not keep a second writer out.
  return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION ? ENOLCK : errno_of(error);
}

int unlock_byte(PlatformFile file, std::uint64_t byte) {
  OVERLAPPED ov = at_offset(byte);
  return ZY_SYSCALL(UnlockFileEx)(as_handle(file), 0, 1, 0, &ov) ? ZY_OK
                                                                 : errno_of(GetLastError());
}

}  // namespace zy
