// Platform layer for POSIX systems: open(2), pread(2), pwrite(2), fstat(2),
// ftruncate(2) with 64-bit offsets; an open-file-description lock (fcntl(2)
// F_OFD_SETLK) on one byte for the writer lock.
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
};
Syscall g_syscalls[] = {
    ZY_SYSCALL_SLOT(open),   ZY_SYSCALL_SLOT(close), ZY_SYSCALL_SLOT(pread),
    ZY_SYSCALL_SLOT(pwrite), ZY_SYSCALL_SLOT(fstat), ZY_SYSCALL_SLOT(ftruncate),
    ZY_SYSCALL_SLOT(fcntl),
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

}  // namespace

Syscall* platform_syscalls(std::size_t* count) {
  *count = sizeof g_syscalls / sizeof g_syscalls[0];
  return g_syscalls;
}

int platform_create(const char* path, CreateMode mode, PlatformFile* out) {
  const int flags = O_RDWR | O_CREAT | (mode == CreateMode::no_clobber ? O_EXCL : 0);
  return open_retrying(path, flags, out);
}

int platform_open(const char* path, bool writable, PlatformFile* out) {
  // O_NONBLOCK, so that a FIFO or device is refused at once rather than
  // waited on inside open(2); a regular file gets blocking mode back below.
  const int status = open_retrying(path, (writable ? O_RDWR : O_RDONLY) | O_NONBLOCK, out);
  if (status == EISDIR) return ZY_ENOTZY;  // a directory opened for writing
  if (status != ZY_OK) return status;
  // Only a regular file can be ours; a directory, FIFO or device is refused.
  const int fd = static_cast<int>(*out);
  struct stat st;
  int err = ZY_OK;
  if (ZY_SYSCALL(fstat)(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    err = ZY_ENOTZY;
  } else {
    const int flags = ZY_SYSCALL(fcntl)(fd, F_GETFL);
    if (flags < 0 || ZY_SYSCALL(fcntl)(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) err = errno;
  }
  if (err != ZY_OK) ZY_SYSCALL(close)(fd);
  return err;
}

int platform_close(PlatformFile file) {
  // close(2) is not retried on EINTR: the descriptor is gone either way.
  if (ZY_SYSCALL(close)(static_cast<int>(file)) != 0 && errno != EINTR) return errno;
  return ZY_OK;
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
int set_writer_lock(PlatformFile file, short type) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(kWriterLockByte);
  lock.l_len = 1;
  int rc;
  do {
    rc = ZY_SYSCALL(fcntl)(static_cast<int>(file), F_OFD_SETLK, &lock);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? ZY_OK : errno;
}
}  // namespace

int platform_lock_writer(PlatformFile file) {
  const int status = set_writer_lock(file, F_WRLCK);
  if (status == EAGAIN || status == EACCES) return ZY_ELOCKED;
  // A file system without locks (EOPNOTSUPP, or EINVAL from a kernel
  // without these locks) could not keep a second writer out: no writing.
  if (status == EOPNOTSUPP || status == EINVAL) return ENOLCK;
  return status;
}

int platform_unlock_writer(PlatformFile file) { return set_writer_lock(file, F_UNLCK); }

int platform_identity(PlatformFile file, FileIdentity* out) {
  struct stat st;
  if (ZY_SYSCALL(fstat)(static_cast<int>(file), &st) != 0) return errno;
  out->volume = static_cast<std::uint64_t>(st.st_dev);
  out->index = static_cast<std::uint64_t>(st.st_ino);
  return ZY_OK;
}

}  // namespace zy
