// Whole transfers over the platform layer: split into calls of at most
// kMaxTransfer bytes, short transfers continued, offsets range-checked.
#ifndef ZY_LIBLIB_TRANSFER_H
#define ZY_LIBLIB_TRANSFER_H

#include <cstddef>
#include <cstdint>

#include "platform_file.h"

namespace zy {

// Reads n bytes at offset; ZY_ETRUNC when the file ends before them. The
// library makes every file it writes as long as its data, so declared data
// past the end means the file was cut short or made anew under this handle.
int read_fully(PlatformFile file, void* buf, std::size_t n, std::uint64_t offset);

// Reads up to n bytes at offset; *got is less than n only at the end of file.
int read_some(PlatformFile file, void* buf, std::size_t n, std::uint64_t offset,
              std::size_t* got);

// One read of up to n bytes at offset (n at most kMaxTransfer): *got is less
// than n at the end of the file, and in the rare case that the system moved
// fewer bytes.
int read_once(PlatformFile file, void* buf, std::size_t n, std::uint64_t offset,
              std::size_t* got);

// Writes n bytes at offset; anything short of all of them is an error.
int write_fully(PlatformFile file, const void* buf, std::size_t n, std::uint64_t offset);

// Writes nbytes at offset, repeating the value pattern of pattern_size bytes
// (1, 2 or 4), through one bounded buffer.
int write_pattern(PlatformFile file, const unsigned char* pattern, unsigned pattern_size,
                  std::uint64_t offset, std::uint64_t nbytes);

// Makes the file at least `size` bytes long (never shorter). Done before a
// long fill, so that a size the system cannot hold fails at once.
int ensure_file_size(PlatformFile file, std::uint64_t size);

// Before a write adds records: makes the file end at `counted_end` (the end
// of the records the header counts) and then grows it to `new_end`. Bytes
// past the counted records belong to no record yet; a writer killed before
// it counted them may have left its values there, and the new records must
// not show them. A file that ends at counted_end already is only grown.
int grow_over_new_records(PlatformFile file, std::uint64_t counted_end, std::uint64_t new_end);

// Size of the buffer write_pattern uses.
constexpr std::size_t kFillBufferBytes = std::size_t(4) << 20;

}  // namespace zy

#endif
