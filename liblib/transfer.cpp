#include "transfer.h"

#include <algorithm>
#include <vector>

#include "checked.h"
#include "zyntra.h"

namespace zy {
namespace {

bool range_ok(std::uint64_t offset, std::uint64_t n) {
  std::uint64_t end;
  return checked_add(offset, n, &end) && end <= kMaxFileOffset;
}

}  // namespace

int read_some(PlatformFile file, void* buf, std::size_t n, std::uint64_t offset,
              std::size_t* got) {
  *got = 0;
  if (!range_ok(offset, n)) return ZY_EINVALCOORDS;
  auto* p = static_cast<unsigned char*>(buf);
  while (*got < n) {
    const std::size_t want = std::min(n - *got, kMaxTransfer);
    std::size_t done = 0;
    const int status = platform_read_once(file, p + *got, want, offset + *got, &done);
    if (status != ZY_OK) return status;
    if (done == 0) break;  // end of file
    *got += done;
  }
  return ZY_OK;
}

int read_once(PlatformFile file, void* buf, std::size_t n, std::uint64_t offset,
              std::size_t* got) {
  *got = 0;
  if (!range_ok(offset, n) || n > kMaxTransfer) return ZY_EINVALCOORDS;
  return platform_read_once(file, buf, n, offset, got);
}

int read_fully(PlatformFile file, void* buf, std::size_t n, std::uint64_t offset) {
  std::size_t got = 0;
  const int status = read_some(file, buf, n, offset, &got);
  if (status != ZY_OK) return status;
  return got < n ? ZY_ETRUNC : ZY_OK;
}

int write_fully(PlatformFile file, const void* buf, std::size_t n, std::uint64_t offset) {
  if (!range_ok(offset, n)) return ZY_EINVALCOORDS;
  const auto* p = static_cast<const unsigned char*>(buf);
  std::size_t put = 0;
  while (put < n) {
    const std::size_t want = std::min(n - put, kMaxTransfer);
    std::size_t done = 0;
    const int status = platform_write_once(file, p + put, want, offset + put, &done);
    if (status != ZY_OK) return status;
    if (done == 0) return ZY_EIO;  // no progress and no errno: never report success
    put += done;
  }
  return ZY_OK;
}

int ensure_file_size(PlatformFile file, std::uint64_t size) {
  std::uint64_t now = 0;
  if (int s = platform_size(file, &now)) return s;
  return now < size ? platform_set_size(file, size) : ZY_OK;
}

int grow_over_new_records(PlatformFile file, std::uint64_t counted_end, std::uint64_t new_end) {
  std::uint64_t now = 0;
  if (int s = platform_size(file, &now)) return s;
  if (now > counted_end) {
    if (int s = platform_set_size(file, counted_end)) return s;
    now = counted_end;
  }
  return now < new_end ? platform_set_size(file, new_end) : ZY_OK;
}

int write_pattern(PlatformFile file, const unsigned char* pattern, unsigned pattern_size,
                  std::uint64_t offset, std::uint64_t nbytes) {
  if (nbytes == 0) return ZY_OK;
  if (!range_ok(offset, nbytes)) return ZY_EINVALCOORDS;
  const std::size_t buf_bytes =
      static_cast<std::size_t>(std::min<std::uint64_t>(nbytes, kFillBufferBytes));
  std::vector<unsigned char> buf(buf_bytes);
  for (std::size_t i = 0; i < buf_bytes; ++i) buf[i] = pattern[i % pattern_size];
  while (nbytes > 0) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(nbytes, buf_bytes));
    const int status = write_fully(file, buf.data(), chunk, offset);
    if (status != ZY_OK) return status;
    offset += chunk;
    nbytes -= chunk;
  }
  return ZY_OK;
}

}  // namespace zy
