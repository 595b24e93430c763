// Plain Win32 transfers: WriteFile and ReadFile at the file's own position.
#include <windows.h>

#include "seq_file.h"

namespace zybench {
namespace {

std::string failure(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": system error " + std::to_string(GetLastError());
}

// The header holds the handle as a long long and so needs no windows.h; INVALID_HANDLE_VALUE is -1
// in that form, the same value that marks a closed SeqFile.
HANDLE as_handle(long long h) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(h)); }

// Win32 transfers take a 32-bit count; stay well below it.
constexpr std::size_t kMaxChunk = std::size_t(1) << 30;

}  // namespace

SeqFile::~SeqFile() { close(); }

bool SeqFile::is_open() const { return handle_ != -1; }

std::string SeqFile::create(const std::string& path) {
  close();
  // While this handle is open, others may open the file for reading only, and sharing for deletion
  // is not granted, so close() has to come before remove_file().
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return failure("cannot create", path);
  handle_ = static_cast<long long>(reinterpret_cast<INT_PTR>(h));
  return {};
}

std::string SeqFile::open_read(const std::string& path) {
  close();
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return failure("cannot open", path);
  handle_ = static_cast<long long>(reinterpret_cast<INT_PTR>(h));
  return {};
}

std::string SeqFile::write(const void* buf, std::size_t n) {
  const char* p = static_cast<const char*>(buf);
  while (n > 0) {
    // A request of 2.5 GiB goes out as 1 GiB, 1 GiB and 0.5 GiB, so the cast to DWORD loses
    // nothing.
    const DWORD want = static_cast<DWORD>(n < kMaxChunk ? n : kMaxChunk);
    DWORD put = 0;
    // A call that succeeds but moves nothing also ends the loop, which could otherwise spin.
    if (!WriteFile(as_handle(handle_), p, want, &put, nullptr) || put == 0)
      return failure("write failed on", "the file");
    p += put;
    n -= put;
  }
  return {};
}

std::string SeqFile::read(void* buf, std::size_t n) {
  char* p = static_cast<char*>(buf);
  while (n > 0) {
    const DWORD want = static_cast<DWORD>(n < kMaxChunk ? n : kMaxChunk);
    DWORD got = 0;
    if (!ReadFile(as_handle(handle_), p, want, &got, nullptr))
      return failure("read failed on", "the file");
    // ReadFile reports end of file as success with zero bytes, so this needs its own test.
    if (got == 0) return "read failed: the file ends early";
    p += got;
    n -= got;
  }
  return {};
}

std::string SeqFile::close() {
  if (handle_ == -1) return {};
  HANDLE h = as_handle(handle_);
  // Cleared first, so that a failed CloseHandle is not tried again by the destructor on a stale
  // handle.
  handle_ = -1;
  if (!CloseHandle(h)) return failure("close failed on", "the file");
  return {};
}

std::string remove_file(const std::string& path) {
  if (!DeleteFileA(path.c_str())) return failure("cannot remove", path);
  return {};
}

}  // namespace zybench
