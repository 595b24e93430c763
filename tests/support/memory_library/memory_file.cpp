/*
 * Stores the values of variables as lists of chunk ids in one shared ChunkStore, and works out
 * their shape from the file's dimensions. Writes split a byte range at chunk boundaries and swap
 * each touched chunk for a new one; reads walk the same boundaries. Id 0 marks a chunk never
 * written, which reads as fill values or zeros and takes no space in the store.
 */
#include "memory_file.h"

#include <algorithm>
#include <cstring>

#include "zyntra.h"

namespace zymemory {
namespace {

// The bytes that a chunk of v reads as before anything was written to it.
// Chunks begin at multiples of 4096, so the pattern starts on a value.
const unsigned char* blank_chunk(const Variable& v) {
  static unsigned char zeros[kChunkBytes];
  static unsigned char filled[5][kChunkBytes];
  static bool made[5];
  if (!v.filled || v.type < 1 || v.type > 4) return zeros;
  // Each type's pattern is built on first use and then shared by all variables of that type.
  if (!made[v.type]) {
    const int fill = v.type == ZY_TYPE_BYTE    ? ZY_FILL_BYTE
                     : v.type == ZY_TYPE_CHAR  ? ZY_FILL_CHAR
                     : v.type == ZY_TYPE_SHORT ? ZY_FILL_SHORT
                                               : ZY_FILL_INT;
    const unsigned size = type_size(v.type);
    for (std::size_t i = 0; i < kChunkBytes; i += size) {
      if (size == 1) {
        const signed char b = static_cast<signed char>(fill);
        std::memcpy(&filled[v.type][i], &b, 1);
      } else if (size == 2) {
        const std::int16_t s = static_cast<std::int16_t>(fill);
        std::memcpy(&filled[v.type][i], &s, 2);
      } else {
        const std::int32_t w = fill;
        std::memcpy(&filled[v.type][i], &w, 4);
      }
    }
    made[v.type] = true;
  }
  return filled[v.type];
}

}  // namespace

ChunkStore& store() {
  static ChunkStore* s = new ChunkStore;  // outlives every file, also at exit
  return *s;
}

// Bytes per value, or 0 for an unknown type.
unsigned type_size(int type) {
  switch (type) {
    case ZY_TYPE_BYTE:
    case ZY_TYPE_CHAR:
      return 1;
    case ZY_TYPE_SHORT:
      return 2;
    case ZY_TYPE_INT:
      return 4;
    default:
      return 0;
  }
}

MemoryFile::~MemoryFile() {
  // Gives back the one reference that each chunk slot holds; id 0 is ignored by release().
  for (Variable& v : vars)
    for (std::uint32_t id : v.chunks) store().release(id);
}

// Only the first dimension is looked at; a variable without dimensions is never a record variable.
bool MemoryFile::is_record(const Variable& v) const {
  return !v.dimids.empty() && dims[static_cast<std::size_t>(v.dimids[0])].length == ZY_UNLIMITED;
}

// The first dimension of a record variable has no fixed length, so the file's current record count
// stands in for it.
std::uint64_t MemoryFile::length(const Variable& v, std::size_t d) const {
  if (d == 0 && is_record(v)) return records;
  return dims[static_cast<std::size_t>(v.dimids[d])].length;
}

// Skips the record dimension: (unlimited, 3, 4) gives 12, and a variable without dimensions gives
// 1.
std::uint64_t MemoryFile::values_per_record(const Variable& v) const {
  std::uint64_t n = 1;
  for (std::size_t d = is_record(v) ? 1 : 0; d < v.dimids.size(); ++d) n *= length(v, d);
  return n;
}

// With at = 4090 and n = 10, end is 4100 and two chunks are needed: the first pass puts 6 bytes at
// offset 4090 of chunk 0, the second 4 bytes at the start of chunk 1.
void write_bytes(Variable& v, std::uint64_t at, const unsigned char* src, std::uint64_t n) {
  const std::uint64_t end = at + n;
  const std::uint64_t chunks_needed = (end + kChunkBytes - 1) / kChunkBytes;
  if (v.chunks.size() < chunks_needed) v.chunks.resize(static_cast<std::size_t>(chunks_needed), 0);
  unsigned char merged[kChunkBytes];
  for (std::uint64_t pos = at; pos < end;) {
    const std::size_t c = static_cast<std::size_t>(pos / kChunkBytes);
    const std::uint64_t chunk_start = std::uint64_t{c} * kChunkBytes;
    const std::size_t from = static_cast<std::size_t>(pos - chunk_start);
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkBytes - from, end - pos));
    std::uint32_t id;
    if (take == kChunkBytes) {
      id = store().hold(src);
    } else {
      const std::uint32_t old = v.chunks[c];
      // Chunks may be shared, so a partial write never edits one in place: it merges old or blank
      // bytes with the new ones in a local copy.
      std::memcpy(merged, old ? store().bytes(old) : blank_chunk(v), kChunkBytes);
      std::memcpy(merged + from, src, take);
      id = store().hold(merged);
    }
    // Released only after the new hold, so rewriting equal bytes keeps the chunk alive instead of
    // freeing and rebuilding it.
    store().release(v.chunks[c]);
    v.chunks[c] = id;
    src += take;
    pos += take;
  }
}

void read_bytes(const Variable& v, std::uint64_t at, unsigned char* dst, std::uint64_t n) {
  const std::uint64_t end = at + n;
  for (std::uint64_t pos = at; pos < end;) {
    const std::size_t c = static_cast<std::size_t>(pos / kChunkBytes);
    const std::size_t from = static_cast<std::size_t>(pos - std::uint64_t{c} * kChunkBytes);
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkBytes - from, end - pos));
    // A position past the last chunk reads as blank too, so reading never grows the variable.
    const std::uint32_t id = c < v.chunks.size() ? v.chunks[c] : 0;
    std::memcpy(dst, (id ? store().bytes(id) : blank_chunk(v)) + from, take);
    dst += take;
    pos += take;
  }
}

}  // namespace zymemory
