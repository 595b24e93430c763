// The Windows build's system calls, shared by the platform layer
// (file_win32.cpp) and the check of Wine's host locks
// (wine_host_locks_win32.cpp): every call goes through one table of slots
// (syscall_table.h), and a failure is reported as the C runtime's errno
// value, so that a status names the same cause on both builds.
#ifndef ZY_LIBLIB_WINDOWS_CALLS_H
#define ZY_LIBLIB_WINDOWS_CALLS_H

#include <windows.h>

#include <cstdint>

#include "platform_handle.h"
#include "syscall_table.h"

namespace zy {

enum Slot {
  slot_CreateFileA, slot_GetFileType, slot_CloseHandle, slot_ReadFile, slot_WriteFile,
  slot_GetFileSizeEx, slot_SetFilePointerEx, slot_SetEndOfFile, slot_DeviceIoControl,
  slot_GetFileAttributesA, slot_LockFileEx, slot_UnlockFileEx, slot_GetFileInformationByHandle,
  slot_SetFileInformationByHandle,
};
extern Syscall g_syscalls[];

int errno_of(DWORD error);

inline HANDLE as_handle(PlatformFile file) { return reinterpret_cast<HANDLE>(file); }

// The OVERLAPPED of a positioned call (a synchronous handle's offset).
OVERLAPPED at_offset(std::uint64_t offset);

// CreateFileA; *existed (when given) tells whether the file was there
// before the call.
int create_file(const char* path, DWORD access, DWORD share, DWORD disposition,
                PlatformFile* out, bool* existed = nullptr);

// A lock of the one byte at `byte`, never waited for: ZY_ELOCKED when
// another handle's lock stands in the way, ENOLCK where the file system has
// no locks.
enum class LockKind { exclusive, shared };
int lock_byte(PlatformFile file, std::uint64_t byte, LockKind kind);
int unlock_byte(PlatformFile file, std::uint64_t byte);

}  // namespace zy

#endif
