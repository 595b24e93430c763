// Plain POSIX transfers: write(2) and read(2) at the file's own position.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "seq_file.h"

namespace zybench {
namespace {

// Reads errno, so call it straight after the failed call, before anything else can change it.
std::string failure(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

SeqFile::~SeqFile() { close(); }

bool SeqFile::is_open() const { return handle_ >= 0; }

std::string SeqFile::create(const std::string& path) {
  close();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return failure("cannot create", path);
  handle_ = fd;
  return {};
}

std::string SeqFile::open_read(const std::string& path) {
  close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure("cannot open", path);
  handle_ = fd;
  return {};
}

std::string SeqFile::write(const void* buf, std::size_t n) {
  const char* p = static_cast<const char*>(buf);
  while (n > 0) {
    // The kernel may take fewer bytes than asked: with 100 wanted and 60 taken, p moves on 60 and
    // the loop asks for 40 more.
    const ssize_t put = ::write(static_cast<int>(handle_), p, n);
    if (put < 0 && errno == EINTR) continue;
    // Zero ends the loop too, since going round again without progress might never finish.
    if (put <= 0) return failure("write failed on", "the file");
    p += put;
    n -= static_cast<std::size_t>(put);
  }
  return {};
}

std::string SeqFile::read(void* buf, std::size_t n) {
  char* p = static_cast<char*>(buf);
  while (n > 0) {
    const ssize_t got = ::read(static_cast<int>(handle_), p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failure("read failed on", "the file");
    // n is above 0 here, so a zero result means end of file, not an empty request.
    if (got == 0) return "read failed: the file ends early";
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return {};
}

std::string SeqFile::close() {
  if (handle_ < 0) return {};
  const int fd = static_cast<int>(handle_);
  // Forget the descriptor before closing it, so that no later call, the destructor's included,
  // closes the same number again. Linux has released it even when close reports EINTR, so that is
  // not treated as an error.
  handle_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return failure("close failed on", "the file");
  return {};
}

std::string remove_file(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return failure("cannot remove", path);
  return {};
}

}  // namespace zybench
