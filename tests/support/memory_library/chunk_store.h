// The values of the in-memory library, held as chunks of 4 KiB that equal
// chunks share: the test programs write the same few patterns over and over,
// so gigabytes of values take a few megabytes. Each chunk counts the places
// that hold it and goes when the last one lets it go.
#ifndef ZY_TESTS_SUPPORT_MEMORY_LIBRARY_CHUNK_STORE_H
#define ZY_TESTS_SUPPORT_MEMORY_LIBRARY_CHUNK_STORE_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zymemory {

constexpr std::size_t kChunkBytes = 4096;

class ChunkStore {
 public:
  // The id of a chunk holding these kChunkBytes bytes, shared with an equal
  // one where there is one; the caller holds one reference to it.
  std::uint32_t hold(const unsigned char* bytes);
  // Gives up one reference (id 0: none).
  void release(std::uint32_t id);
  const unsigned char* bytes(std::uint32_t id) const { return chunks_[id - 1].bytes.data(); }

 private:
  struct Chunk {
    std::vector<unsigned char> bytes;
    std::uint64_t hash = 0;
    std::uint32_t refs = 0;
  };
  std::uint32_t add(const unsigned char* bytes, std::uint64_t hash);

  std::vector<Chunk> chunks_;  // chunk id - 1
  std::vector<std::uint32_t> unused_;
  std::unordered_multimap<std::uint64_t, std::uint32_t> by_hash_;
  std::uint32_t last_ = 0;  // most runs repeat the chunk just held
};

}  // namespace zymemory

#endif
