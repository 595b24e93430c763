// Platform layer for POSIX systems: open(2), pread(2), pwrite(2), fstat(2),
// ftruncate(2) with 64-bit offsets; stat(2) of a path that open(2) refused;
// an open-file-description lock (fcntl(2) F_OFD_SETLK) on one byte for the
// writer lock; unlink(2) for a file that a failed create made.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform_file.h"
#include "syscall_table.h"
#include "zyntra.h"

static_assert(sizeof(off_t) == 8, "64-bit file offsets are required");

namespace zy {
namespace {

// Every system call below goes through this table (see syscall_table.h).
enum Slot {
  slot_open, slot_close, slot_pread, slot_pwrite, slot_fstat, slot_ftruncate, slot_fcntl,
  slot_stat, slot_lstat, slot_unlink,
};
Syscall g_syscalls[] = {
    ZY_SYSCALL_SLOT(open),   ZY_SYSCALL_SLOT(close), ZY_SYSCALL_SLOT(pread),
    ZY_SYSCALL_SLOT(pwrite), ZY_SYSCALL_SLOT(fstat), ZY_SYSCALL_SLOT(ftruncate),
    ZY_SYSCALL_SLOT(fcntl),  ZY_SYSCALL_SLOT(stat),  ZY_SYSCALL_SLOT(lstat),
    ZY_SYSCALL_SLOT(unlink),
};

int open_flags_cloexec() {
#ifdef O_CLOEXEC
  return O_CLOEXEC;
#else
  return 0;
#endif
}

int open_retrying(const char* path, int flags, PlatformFile* out) {
  int fd;
  do {
    fd = ZY_SYSCALL(open)(path, flags | open_flags_cloexec(), 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == EEXIST ? ZY_EEXIST : errno;
  *out = fd;
  return ZY_OK;
}

// Whether path names something that is there and is no regular file. An
// open of it fails in ways of its own (EISDIR for a directory opened for
// writing, ENXIO for a socket, EEXIST for any name with O_EXCL), which say
// no more than that it cannot be ours.
bool names_no_regular_file(const char* path) {
  struct stat st;
  return ZY_SYSCALL(stat)(path, &st) == 0 && !S_ISREG(st.st_mode);
}

// Opens path only if it is a regular file: a directory, FIFO, socket or
// device is refused with ZY_ENOTZY (and left as it is). O_NONBLOCK, so that
// a FIFO or device is refused at once rather than waited on inside open(2);
// a regular file gets blocking mode back.
int open_regular(const char* path, int flags, PlatformFile* out) {
  const int status = open_retrying(path, flags | O_NONBLOCK, out);
  if (status != ZY_OK) return status != ENOENT && names_no_regular_file(path) ? ZY_ENOTZY : status;
  const int fd = static_cast<int>(*out);
  struct stat st;
  int err = ZY_OK;
  if (ZY_SYSCALL(fstat)(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    err = ZY_ENOTZY;
  } else {
    const int status_flags = ZY_SYSCALL(fcntl)(fd, F_GETFL);
    if (status_flags < 0 || ZY_SYSCALL(fcntl)(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0)
      err = errno;
  }
  if (err != ZY_OK) ZY_SYSCALL(close)(fd);
  return err;
}

// A file's identity, from what fstat(2) or lstat(2) says of it.
FileIdentity identity_of(const struct stat& st) {
  FileIdentity id;
  id.volume = static_cast<std::uint64_t>(st.st_dev);
  id.index = static_cast<std::uint64_t>(st.st_ino);
  return id;
}

}  // namespace

Syscall* platform_syscalls(std::size_t* count) {
  *count = sizeof g_syscalls / sizeof g_syscalls[0];
  return g_syscalls;
}

int platform_create(const char* path, CreateMode mode, PlatformFile* out, bool* made) {
  *made = false;
  const int make = O_RDWR | O_CREAT | O_EXCL;
  if (mode == CreateMode::no_clobber) {
    const int status = open_regular(path, make, out);
    *made = status == ZY_OK;
    return status;
  }
  // An existing file is opened as it is; only where there is none is one
  // made, so that the call knows which it was. A name that appears or goes
  // in between is tried once more.
  for (int round = 0; round < 2; ++round) {
    int status = open_regular(path, O_RDWR, out);
    if (status != ENOENT) return status;
    status = open_regular(path, make, out);
    if (status != ZY_EEXIST) {
      *made = status == ZY_OK;
      return status;
    }
  }
  // A symbolic link to no file (O_EXCL refuses every link): its target is
  // made, and kept should the create fail, since it may be another's.
  return open_regular(path, O_RDWR | O_CREAT, out);
}

int platform_open(const char* path, bool writable, PlatformFile* out) {
  return open_regular(path, writable ? O_RDWR : O_RDONLY, out);
}

void platform_prepare_new_data(PlatformFile) {}

int platform_close(PlatformFile file) {
  // close(2) is not retried on EINTR: the descriptor is gone either way.
  if (ZY_SYSCALL(close)(static_cast<int>(file)) != 0 && errno != EINTR) return errno;
  return ZY_OK;
}

void platform_discard_made(const char* path, PlatformFile file) {
  // The name is looked at itself (a made file is never reached through a
  // link), and it goes only while it still names this file.
  FileIdentity made;
  struct stat named;
  if (platform_identity(file, &made) == ZY_OK && ZY_SYSCALL(lstat)(path, &named) == 0 &&
      S_ISREG(named.st_mode) && identity_of(named) == made)
    ZY_SYSCALL(unlink)(path);
  platform_close(file);
}

int platform_read_once(PlatformFile file, void* buf, std::size_t n, std::uint64_t offset,
                       std::size_t* done) {
  ssize_t got;
  do {
    got = ZY_SYSCALL(pread)(static_cast<int>(file), buf, n, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  if (got < 0) return errno;
  *done = static_cast<std::size_t>(got);
  return ZY_OK;
}

int platform_write_once(PlatformFile file, const void* buf, std::size_t n,
                        std::uint64_t offset, std::size_t* done) {
  ssize_t put;
  do {
    put = ZY_SYSCALL(pwrite)(static_cast<int>(file), buf, n, static_cast<off_t>(offset));
  } while (put < 0 && errno == EINTR);
  if (put < 0) return errno;
  *done = static_cast<std::size_t>(put);
  return ZY_OK;
}

int platform_size(PlatformFile file, std::uint64_t* size) {
  struct stat st;
  if (ZY_SYSCALL(fstat)(static_cast<int>(file), &st) != 0) return errno;
  *size = static_cast<std::uint64_t>(st.st_size);
  return ZY_OK;
}

int platform_set_size(PlatformFile file, std::uint64_t size) {
  int rc;
  do {
    rc = ZY_SYSCALL(ftruncate)(static_cast<int>(file), static_cast<off_t>(size));
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? ZY_OK : errno;
}

// The writer lock is a write lock on the byte at kWriterLockByte, where no
// data can lie. Open-file-description locks belong to the open file, as a
// handle's locks do on Windows: two opens of one file conflict even inside
// one process, and a child that inherits the descriptor shares the lock
// (the library's descriptors are close-on-exec). They meet the process
// locks on the same byte that Wine takes for a Windows program's
// LockFileEx, so a native writer and a Windows one exclude each other.
namespace {

// For platform_same_locked_file: the byte below the writer lock's. Data
// could lie there only in a file of 2**63 - 1 bytes, and these locks stop
// no read or write.
constexpr std::uint64_t kSameFileProbeByte = kWriterLockByte - 1;

int set_lock(PlatformFile file, short type, std::uint64_t byte) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(byte);
  lock.l_len = 1;
  int rc;
  do {
    rc = ZY_SYSCALL(fcntl)(static_cast<int>(file), F_OFD_SETLK, &lock);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? ZY_OK : errno;
}

bool conflict(int status) { return status == EAGAIN || status == EACCES; }

}  // namespace

int platform_lock_writer(PlatformFile file) {
  const int status = set_lock(file, F_WRLCK, kWriterLockByte);
  if (conflict(status)) {
    // A writer's lock is exclusive: when a shared one fits, only readers'
    // shared locks are there.
    if (set_lock(file, F_RDLCK, kWriterLockByte) != ZY_OK) return ZY_ELOCKED;
    set_lock(file, F_UNLCK, kWriterLockByte);
    return ZY_EREADLOCK;
  }
  // A file system without locks (EOPNOTSUPP, or EINVAL from a kernel
  // without these locks) could not keep a second writer out: no writing.
  if (status == EOPNOTSUPP || status == EINVAL) return ENOLCK;
  return status;
}

int platform_unlock_writer(PlatformFile file) { return set_lock(file, F_UNLCK, kWriterLockByte); }

int platform_same_locked_file(PlatformFile holder, PlatformFile other, bool* same) {
  if (int s = set_lock(holder, F_WRLCK, kSameFileProbeByte)) return s;
  const int tried = set_lock(other, F_WRLCK, kSameFileProbeByte);
  if (tried == ZY_OK) set_lock(other, F_UNLCK, kSameFileProbeByte);
  set_lock(holder, F_UNLCK, kSameFileProbeByte);
  *same = conflict(tried);
  return tried == ZY_OK || *same ? ZY_OK : tried;
}

int platform_identity(PlatformFile file, FileIdentity* out) {
  struct stat st;
  if (ZY_SYSCALL(fstat)(static_cast<int>(file), &st) != 0) return errno;
  *out = identity_of(st);
  return ZY_OK;
}

std::uint64_t platform_process_id() { return static_cast<std::uint64_t>(getpid()); }

}  // namespace zy
