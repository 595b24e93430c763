// The platform layer: one file per platform (file_posix.cpp, file_win32.cpp)
// implements these few calls with 64-bit offsets. Each returns ZY_OK or a
// status: a positive errno value for a failed system call, or a ZY_E* code.
#ifndef ZY_LIBLIB_PLATFORM_FILE_H
#define ZY_LIBLIB_PLATFORM_FILE_H

#include <cstddef>
#include <cstdint>

#include "platform_handle.h"

namespace zy {

enum class CreateMode { replace, no_clobber };

// Creates a file for reading and writing, or with CreateMode::replace opens
// an existing one unchanged (the caller truncates it once it holds the
// writer lock). An existing file with no_clobber gives ZY_EEXIST. *made
// tells whether this call made the file (false where it cannot tell). A
// path that names no regular file (a directory, FIFO, socket or device) is
// refused with ZY_ENOTZY, as by platform_open, and left as it is.
int platform_create(const char* path, CreateMode mode, PlatformFile* out, bool* made);
// Readies a created file, whose writer lock the caller holds and which it
// has emptied, for its data: on Windows marks it sparse (a file system that
// cannot keep holes refuses, and the file stays as it is); natively a file
// keeps holes as it is.
void platform_prepare_new_data(PlatformFile file);
int platform_open(const char* path, bool writable, PlatformFile* out);
int platform_close(PlatformFile file);
// Closes a file that platform_create made, after a create that then failed,
// and removes it while path still names that very file.
void platform_discard_made(const char* path, PlatformFile file);

// One positioned transfer of at most n bytes; *done receives the count moved.
// Interrupted calls are retried inside. A read at or past the end of the file
// moves 0 bytes and succeeds. The caller loops over short transfers and keeps
// n at or below kMaxTransfer.
int platform_read_once(PlatformFile file, void* buf, std::size_t n, std::uint64_t offset,
                       std::size_t* done);
int platform_write_once(PlatformFile file, const void* buf, std::size_t n,
                        std::uint64_t offset, std::size_t* done);

int platform_size(PlatformFile file, std::uint64_t* size);
// Sets the file's length (the new part reads as zeros and, where the file
// system allows, takes no disk space).
int platform_set_size(PlatformFile file, std::uint64_t size);

// One writer at a time: an exclusive lock on the open file, which no other
// open of it can take (in this process or another) until it is unlocked or
// closed. ZY_ELOCKED when another open of the file holds it; ZY_EREADLOCK
// when only shared locks stand in the way (which no writer takes: a reader
// of the file holds them); ENOLCK where the file system has no locks.
//
// The lock is on the one byte at 2**63 - 1: data ends there at the latest,
// so no data byte is ever locked, and it lies below 2**63, the most that
// Wine passes on to the host's locks.
constexpr std::uint64_t kWriterLockByte = 0x7fffffffffffffffULL;
int platform_lock_writer(PlatformFile file);
int platform_unlock_writer(PlatformFile file);

// Whether the writer lock that `holder` holds is the one `other` would need:
// the two are opens of one file. Told by a lock of its own on a second byte
// where no data lies, which holder takes and other tries for a moment; an
// identity that two files share (see platform_identity) cannot fool it.
int platform_same_locked_file(PlatformFile holder, PlatformFile other, bool* same);

// What names the file itself, whatever path reached it. Under Wine two
// files on different file systems can report the same one (two fresh tmpfs
// mounts: volume serial 0 and one file index), so an equal identity only
// marks a candidate.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity& o) const { return volume == o.volume && index == o.index; }
};
int platform_identity(PlatformFile file, FileIdentity* out);

// The running process: a child made by fork inherits the handles of the
// process that made them, but not their writer locks.
std::uint64_t platform_process_id();

// Largest count handed to one platform read or write call.
constexpr std::size_t kMaxTransfer = std::size_t(1) << 30;

}  // namespace zy

#endif
