// Platform layer for Windows: CreateFileA, ReadFile/WriteFile at an explicit
// 64-bit offset (OVERLAPPED on a synchronous handle), GetFileSizeEx and
// SetEndOfFile; LockFileEx for the writer lock; a created file is marked
// sparse once its lock is held, and one that a failed create made is
// deleted through its disposition. The calls and their errno values:
// windows_calls.h.
#include <cerrno>
#include <windows.h>

// The Windows SDK's code for a device that does not exist; mingw-w64's
// headers lack it.
#ifndef ERROR_NO_SUCH_DEVICE
#define ERROR_NO_SUCH_DEVICE 433L
#endif

#include "platform_file.h"
#include "wine_host_locks.h"
#include "windows_calls.h"
#include "zyntra.h"

namespace zy {
namespace {

// Other handles may read and write the file, but not delete it while it is
// open here: a removed file that is still open would only be marked for
// deletion, and a create of its name would then open that same file again
// and lose everything written to it once the last handle closes (Wine does
// so; Windows refuses the create). So remove() of a file open here fails
// with "Permission denied", and the file stays until it is closed.
constexpr DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Opens path as a file of the library: only a regular file can be ours. A
// directory, which CreateFile refuses (access denied), a device that it
// cannot open (ERROR_NO_SUCH_DEVICE: under Wine a host's UNIX socket, or a
// device without a driver), and a pipe, console or device it opens are
// refused with ZY_ENOTZY.
int open_regular(const char* path, DWORD access, DWORD disposition, PlatformFile* out,
                 bool* existed = nullptr) {
  const int status = create_file(path, access, kShareMode, disposition, out, existed);
  if (status != ZY_OK) {
    if (GetLastError() == ERROR_NO_SUCH_DEVICE) return ZY_ENOTZY;
    const DWORD attributes = ZY_SYSCALL(GetFileAttributesA)(path);
    const bool directory =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    return directory ? ZY_ENOTZY : status;
  }
  if (ZY_SYSCALL(GetFileType)(as_handle(*out)) != FILE_TYPE_DISK) {
    ZY_SYSCALL(CloseHandle)(as_handle(*out));
    return ZY_ENOTZY;
  }
  return ZY_OK;
}

// Whether an existing name is no regular file: CREATE_NEW refuses a FIFO or
// socket as it refuses a file, for being there. Opened for no access, which
// reads nothing and waits for nothing.
bool names_no_regular_file(const char* path) {
  PlatformFile file;
  const int status = open_regular(path, 0, OPEN_EXISTING, &file);
  if (status == ZY_OK) ZY_SYSCALL(CloseHandle)(as_handle(file));
  return status == ZY_ENOTZY;
}

}  // namespace

int platform_create(const char* path, CreateMode mode, PlatformFile* out, bool* made) {
  const DWORD disposition = mode == CreateMode::no_clobber ? CREATE_NEW : OPEN_ALWAYS;
  bool existed = true;
  const int status =
      open_regular(path, GENERIC_READ | GENERIC_WRITE, disposition, out, &existed);
  *made = status == ZY_OK && !existed;
  if (status == EEXIST) return names_no_regular_file(path) ? ZY_ENOTZY : ZY_EEXIST;
  return status;
}

// A sparse file takes no disk space for the parts never written: without it,
// a write far past the data makes NTFS write zeros up to it first.
void platform_prepare_new_data(PlatformFile file) {
  DWORD returned = 0;
  ZY_SYSCALL(DeviceIoControl)(as_handle(file), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0,
                              &returned, nullptr);
}

int platform_open(const char* path, bool writable, PlatformFile* out) {
  const DWORD access = GENERIC_READ | (writable ? GENERIC_WRITE : 0);
  return open_regular(path, access, OPEN_EXISTING, out);
}

int platform_close(PlatformFile file) {
  return ZY_SYSCALL(CloseHandle)(as_handle(file)) ? ZY_OK : errno_of(GetLastError());
}

void platform_discard_made(const char* path, PlatformFile file) {
  // The library's handles refuse delete sharing: the file is closed first,
  // then opened again for deletion alone, and deleted only if the name
  // still leads to the file that was made.
  FileIdentity made;
  const bool known = platform_identity(file, &made) == ZY_OK;
  platform_close(file);
  PlatformFile again = 0;
  if (!known || create_file(path, DELETE | FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            OPEN_EXISTING, &again) != ZY_OK)
    return;
  FileIdentity named;
  if (platform_identity(again, &named) == ZY_OK && named == made) {
    FILE_DISPOSITION_INFO dispose{};
    dispose.DeleteFile = TRUE;
    ZY_SYSCALL(SetFileInformationByHandle)(as_handle(again), FileDispositionInfo, &dispose,
                                           sizeof dispose);
  }
  platform_close(again);
}

int platform_read_once(PlatformFile file, void* buf, std::size_t n, std::uint64_t offset,
                       std::size_t* done) {
  OVERLAPPED ov = at_offset(offset);
  DWORD got = 0;
  if (!ZY_SYSCALL(ReadFile)(as_handle(file), buf, static_cast<DWORD>(n), &got, &ov)) {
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
  if (!ZY_SYSCALL(WriteFile)(as_handle(file), buf, static_cast<DWORD>(n), &put, &ov))
    return errno_of(GetLastError());
  *done = put;
  return ZY_OK;
}

int platform_size(PlatformFile file, std::uint64_t* size) {
  LARGE_INTEGER li;
  if (!ZY_SYSCALL(GetFileSizeEx)(as_handle(file), &li)) return errno_of(GetLastError());
  *size = static_cast<std::uint64_t>(li.QuadPart);
  return ZY_OK;
}

int platform_set_size(PlatformFile file, std::uint64_t size) {
  LARGE_INTEGER li;
  li.QuadPart = static_cast<LONGLONG>(size);
  if (ZY_SYSCALL(SetFilePointerEx)(as_handle(file), li, nullptr, FILE_BEGIN) &&
      ZY_SYSCALL(SetEndOfFile)(as_handle(file)))
    return ZY_OK;
  // The size is never negative: an invalid parameter here is a length the
  // file system cannot hold (under Wine on ext4 the seek past it fails so),
  // and the file would be too large, as ftruncate says natively.
  const DWORD error = GetLastError();
  return error == ERROR_INVALID_PARAMETER ? EFBIG : errno_of(error);
}

// The writer lock is the byte at kWriterLockByte, where no data can lie, so
// it never blocks a read or write of another handle. Locks belong to the
// handle: two handles of one file conflict even inside one process. Wine
// turns such a lock (below 2**63 only) into a lock of the host, so writers
// in other Wine prefixes and native ones meet it too; where the host's file
// system has no locks, Wine keeps it in its own server alone, which only
// the host's lock table tells (wine_host_locks.h).
namespace {

// For platform_same_locked_file: far past any data, above the byte that
// earlier builds locked (2**64 - 2); under Wine a lock this high stays in
// the process's own Wine server, which is all that comparing two handles of
// one process needs.
constexpr std::uint64_t kSameFileProbeByte = 0xfffffffffffffffbULL;

}  // namespace

int platform_lock_writer(PlatformFile file) {
  const int status = lock_byte(file, kWriterLockByte, LockKind::exclusive);
  if (status == ZY_ELOCKED) {
    // A writer's lock is exclusive: when a shared one fits, only readers'
    // shared locks are there.
    if (lock_byte(file, kWriterLockByte, LockKind::shared) != ZY_OK) return ZY_ELOCKED;
    unlock_byte(file, kWriterLockByte);
    return ZY_EREADLOCK;
  }
  if (status != ZY_OK) return status;
  if (host_keeps_no_lock(file)) {
    unlock_byte(file, kWriterLockByte);
    return ENOLCK;
  }
  return ZY_OK;
}

int platform_unlock_writer(PlatformFile file) { return unlock_byte(file, kWriterLockByte); }

int platform_same_locked_file(PlatformFile holder, PlatformFile other, bool* same) {
  if (int s = lock_byte(holder, kSameFileProbeByte, LockKind::exclusive)) return s;
  const int tried = lock_byte(other, kSameFileProbeByte, LockKind::exclusive);
  if (tried == ZY_OK) unlock_byte(other, kSameFileProbeByte);
  unlock_byte(holder, kSameFileProbeByte);
  *same = tried == ZY_ELOCKED;
  return tried == ZY_OK || *same ? ZY_OK : tried;
}

int platform_identity(PlatformFile file, FileIdentity* out) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!ZY_SYSCALL(GetFileInformationByHandle)(as_handle(file), &info))
    return errno_of(GetLastError());
  out->volume = info.dwVolumeSerialNumber;
  out->index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return ZY_OK;
}

std::uint64_t platform_process_id() { return GetCurrentProcessId(); }

}  // namespace zy
