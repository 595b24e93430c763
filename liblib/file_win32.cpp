// Platform layer for Windows: CreateFileA, ReadFile/WriteFile at an explicit
// 64-bit offset (OVERLAPPED on a synchronous handle), GetFileSizeEx and
// SetEndOfFile; LockFileEx for the writer lock. System errors are reported
// as the C runtime's errno values, so that a status names the same cause on
// both builds.
#include <cerrno>
#include <windows.h>

#include "platform_file.h"
#include "zyntra.h"

namespace zy {
namespace {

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

HANDLE as_handle(PlatformFile file) { return reinterpret_cast<HANDLE>(file); }

int create_file(const char* path, DWORD access, DWORD disposition, PlatformFile* out) {
  HANDLE h = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return errno_of(GetLastError());
  *out = reinterpret_cast<PlatformFile>(h);
  return ZY_OK;
}

OVERLAPPED at_offset(std::uint64_t offset) {
  OVERLAPPED ov{};
  ov.Offset = static_cast<DWORD>(offset & 0xffffffffu);
  ov.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return ov;
}

}  // namespace

int platform_create(const char* path, CreateMode mode, PlatformFile* out) {
  const DWORD disposition = mode == CreateMode::no_clobber ? CREATE_NEW : OPEN_ALWAYS;
  const int status = create_file(path, GENERIC_READ | GENERIC_WRITE, disposition, out);
  return status == EEXIST ? ZY_EEXIST : status;
}

int platform_open(const char* path, bool writable, PlatformFile* out) {
  const DWORD access = GENERIC_READ | (writable ? GENERIC_WRITE : 0);
  const int status = create_file(path, access, OPEN_EXISTING, out);
  if (status != ZY_OK) {
    // CreateFile refuses a directory (access denied): it is no file of ours.
    const DWORD attributes = GetFileAttributesA(path);
    const bool directory =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    return directory ? ZY_ENOTZY : status;
  }
  // Only a regular file can be ours: a pipe, console or device is refused.
  if (GetFileType(as_handle(*out)) != FILE_TYPE_DISK) {
    CloseHandle(as_handle(*out));
    return ZY_ENOTZY;
  }
  return ZY_OK;
}

int platform_close(PlatformFile file) {
  return CloseHandle(as_handle(file)) ? ZY_OK : errno_of(GetLastError());
}

int platform_read_once(PlatformFile file, void* buf, std::size_t n, std::uint64_t offset,
                       std::size_t* done) {
  OVERLAPPED ov = at_offset(offset);
  DWORD got = 0;
  if (!ReadFile(as_handle(file), buf, static_cast<DWORD>(n), &got, &ov)) {
    const DWORD error = GetLastError();
    if (error != ERROR_HANDLE_EOF) return errno_of(error);
    got = 0;
  }
  *done = got;
  return ZY_OK;
}

int platform_write_once(PlatformFile file, const void* buf, std::size_t n,
                        std::uint64_t offset, std::size_t* done) {
  OVERLAPPED ov = at_offset(offset);
  DWORD put = 0;
  if (!WriteFile(as_handle(file), buf, static_cast<DWORD>(n), &put, &ov))
    return errno_of(GetLastError());
  *done = put;
  return ZY_OK;
}

int platform_size(PlatformFile file, std::uint64_t* size) {
  LARGE_INTEGER li;
  if (!GetFileSizeEx(as_handle(file), &li)) return errno_of(GetLastError());
  *size = static_cast<std::uint64_t>(li.QuadPart);
  return ZY_OK;
}

int platform_set_size(PlatformFile file, std::uint64_t size) {
  LARGE_INTEGER li;
  li.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFilePointerEx(as_handle(file), li, nullptr, FILE_BEGIN) ||
      !SetEndOfFile(as_handle(file)))
    return errno_of(GetLastError());
  return ZY_OK;
}

// The writer lock is one byte at the top of the 64-bit range, where no data
// can lie, so it never blocks a read or write of another handle. Locks
// belong to the handle: two handles of one file conflict even inside one
// process.
namespace {
OVERLAPPED writer_lock_byte() { return at_offset(~std::uint64_t(0) - 1); }
}  // namespace

int platform_lock_writer(PlatformFile file) {
  OVERLAPPED ov = writer_lock_byte();
  if (LockFileEx(as_handle(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                 &ov))
    return ZY_OK;
  const DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return ZY_ELOCKED;
  return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION ? ZY_OK : errno_of(error);
}

int platform_unlock_writer(PlatformFile file) {
  OVERLAPPED ov = writer_lock_byte();
  return UnlockFileEx(as_handle(file), 0, 1, 0, &ov) ? ZY_OK : errno_of(GetLastError());
}

int platform_identity(PlatformFile file, FileIdentity* out) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(as_handle(file), &info)) return errno_of(GetLastError());
  out->volume = info.dwVolumeSerialNumber;
  out->index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return ZY_OK;
}

}  // namespace zy
